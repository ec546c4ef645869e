# What a Linux installation holds beside the programs (manual pages, icons,
# the desktop entry, the project file type, AppStream metadata, a bash
# completion, the documentation), and the Debian package CPack makes of it
# (bash scripts/setup.sh package).

include(GNUInstallDirs)

# The project's address, named by the AppStream metadata (its screenshots
# lie under docs/ there).
set(LADDER_PROJECT_URL "https://github.com/ladder-editor/ladder-editor" CACHE STRING "The project's home page")
set(LADDER_SCREENSHOT_URL "https://raw.githubusercontent.com/ladder-editor/ladder-editor/main/docs"
    CACHE STRING "Where the screenshots the AppStream metadata names are published")

# The Debian changelog names the same version as the build.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^ladder-editor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/debian/changelog does not start with version ${PROJECT_VERSION}: ${changelog_head}")
endif()

# Manual pages: scdoc sources in docs/man, compressed as Debian keeps them.
find_program(LADDER_SCDOC scdoc)
find_program(LADDER_GZIP gzip)
if(LADDER_SCDOC AND LADDER_GZIP)
  set(man_pages)
  foreach(program ladder-editor ladder-tool relay-emulator)
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${program}.1.scd)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                       COMMAND sh -c "\"$1\" < \"$2\" | \"$3\" -9n > \"$4\"" sh
                               ${LADDER_SCDOC} ${source} ${LADDER_GZIP} ${page}
                       DEPENDS ${source}
                       COMMENT "Manual page ${program}(1)"
                       VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "scdoc not found: the manual pages are not built (apt install scdoc)")
endif()

# Desktop integration: the menu entry, the icon in every size, the project
# file type (update-desktop-database and update-mime-database pick them up).
# The PNG icons are drawn from the SVG (rsvg-convert -w N -h N).
install(FILES ${PROJECT_SOURCE_DIR}/data/ladder-editor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}/ladder-editor.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/ladder-editor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/ladder-editor-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ladder-editor.xml)
configure_file(${PROJECT_SOURCE_DIR}/data/ladder-editor.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/io.github.ladder_editor.LadderEditor.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/io.github.ladder_editor.LadderEditor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/ladder-tool.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ladder-tool)

# The example projects (File > Examples) with their test scripts.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ladder-editor/examples
        FILES_MATCHING PATTERN "*.ldr" PATTERN "*.events" PATTERN "*.machine" PATTERN "README.md")

# Documentation: the guides, the JSON format, the licence terms and the
# changelog, in the package's doc folder.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/ladder-editor)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/docs/kilavuz.md
              ${PROJECT_SOURCE_DIR}/docs/ladder-tool.md ${PROJECT_SOURCE_DIR}/docs/project-json.md
              ${PROJECT_SOURCE_DIR}/docs/text-form.md ${PROJECT_SOURCE_DIR}/docs/machine-rules.md
              ${PROJECT_SOURCE_DIR}/docs/plc-export.md
              ${PROJECT_SOURCE_DIR}/data/debian/copyright
        DESTINATION ${doc_dir})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND sh -c "\"$1\" -9n < \"$2\" > \"$3\"" sh
                           ${LADDER_GZIP} ${PROJECT_SOURCE_DIR}/data/debian/changelog ${CMAKE_BINARY_DIR}/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
                   VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

# The Debian package: dpkg-shlibdeps computes the libraries' packages; what
# is loaded at run time rather than linked is named here (Qt's platform
# plugins, its Turkish translation).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ladder-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ladder Editor developers")
set(CPACK_PACKAGE_CONTACT "Ladder Editor developers <ladder-editor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor, simulator and programmer for a programmable relay")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ladder Editor draws, checks, simulates, prints and downloads the programs\n"
    "of a small programmable relay with an LCD (12 inputs, 8 outputs, 32\n"
    "auxiliary coils, 16 timers, 16 counters), drawn as a 120-line ladder\n"
    "diagram, over a serial port. The interface is in English and Turkish.\n"
    "ladder-tool does the same from the command line.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LADDER_PROJECT_URL})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
include(CPack)
