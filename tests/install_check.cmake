# Installs into a scratch prefix and checks that the programs and the
# desktop integration files are where a Linux desktop looks for them.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/ladder-editor bin/ladder-tool bin/relay-emulator
             share/applications/ladder-editor.desktop
             share/icons/hicolor/256x256/apps/ladder-editor.png
             share/icons/hicolor/16x16/apps/ladder-editor.png
             share/icons/hicolor/scalable/apps/ladder-editor.svg
             share/mime/packages/ladder-editor.xml
             share/metainfo/io.github.ladder_editor.LadderEditor.metainfo.xml
             share/man/man1/ladder-editor.1.gz share/man/man1/ladder-tool.1.gz share/man/man1/relay-emulator.1.gz
             share/bash-completion/completions/ladder-tool
             share/doc/ladder-editor/guide.md share/doc/ladder-editor/kilavuz.md
             share/doc/ladder-editor/copyright share/doc/ladder-editor/changelog.gz
             share/ladder-editor/examples/en/start-stop.ldr share/ladder-editor/examples/tr/start-stop.ldr
             share/ladder-editor/examples/start-stop.events)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "missing after install: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/ladder-editor.desktop desktop)
if(NOT desktop MATCHES "MimeType=application/x-ladder-project;")
  message(FATAL_ERROR "the desktop entry does not name the project file type")
endif()
file(READ ${PREFIX}/share/mime/packages/ladder-editor.xml mime)
if(NOT mime MATCHES "<glob pattern=\"\\*\\.ldr\"/>")
  message(FATAL_ERROR "the MIME type does not match *.ldr")
endif()
# What desktops and software centres read must pass their validators.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/ladder-editor.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output)
    message(FATAL_ERROR "desktop-file-validate: ${output}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                          ${PREFIX}/share/metainfo/io.github.ladder_editor.LadderEditor.metainfo.xml
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${output}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
if(NOT desktop MATCHES "Exec=ladder-editor %f")
  message(FATAL_ERROR "the desktop entry does not pass the opened file to the editor")
endif()
