# What the Windows build takes from beside the Windows Qt
# (LADDER_WINDOWS_EXTRAS, the "ladder" folder of its install): Qt's bundled
# libjpeg with its API headers, as JPEG::JPEG, and QSvgGenerator built from
# Debian's qtsvg source, as Qt6::Svg.
set(LADDER_WINDOWS_EXTRAS "" CACHE PATH "The ladder/ folder of the Windows Qt made by scripts/build-qt-windows.sh")
if(NOT EXISTS "${LADDER_WINDOWS_EXTRAS}/libjpeg/lib/libjpeg.a")
  message(FATAL_ERROR "LADDER_WINDOWS_EXTRAS must name the ladder/ folder of the Windows Qt "
                      "(scripts/build-qt-windows.sh prints the install; add /ladder)")
endif()

add_library(JPEG::JPEG STATIC IMPORTED)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION ${LADDER_WINDOWS_EXTRAS}/libjpeg/lib/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${LADDER_WINDOWS_EXTRAS}/libjpeg/include)

add_library(Qt6::Svg STATIC IMPORTED)
set_target_properties(Qt6::Svg PROPERTIES
  IMPORTED_LOCATION ${LADDER_WINDOWS_EXTRAS}/svggenerator/lib/libqsvggenerator.a
  INTERFACE_INCLUDE_DIRECTORIES ${LADDER_WINDOWS_EXTRAS}/svggenerator/include
  INTERFACE_LINK_LIBRARIES Qt6::Gui)
