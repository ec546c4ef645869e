# Installs into a scratch prefix and checks that the programs and the
# desktop integration files are where a Linux desktop looks for them.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/ladder-editor bin/ladder-tool bin/relay-emulator
             share/applications/ladder-editor.desktop
             share/icons/hicolor/256x256/apps/ladder-editor.png
             share/mime/packages/ladder-editor.xml)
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
file(REMOVE_RECURSE ${PREFIX})
if(NOT desktop MATCHES "Exec=ladder-editor %f")
  message(FATAL_ERROR "the desktop entry does not pass the opened file to the editor")
endif()
