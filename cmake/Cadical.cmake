# CaDiCaL, the SAT solver of the model checker: Debian's libcadical-dev
# (a static library and its header) on Linux; for Windows, the same version
# built from Debian's source by scripts/build-cadical-windows.sh, found
# through LADDER_CADICAL_ROOT (include/ and lib/ below it).
set(LADDER_CADICAL_ROOT "" CACHE PATH "A CaDiCaL build with include/cadical.hpp and lib/libcadical.a")
if(LADDER_CADICAL_ROOT)
  find_path(LADDER_CADICAL_INCLUDE cadical.hpp PATHS ${LADDER_CADICAL_ROOT}/include NO_DEFAULT_PATH)
  find_library(LADDER_CADICAL_LIBRARY NAMES cadical PATHS ${LADDER_CADICAL_ROOT}/lib NO_DEFAULT_PATH)
elseif(NOT CMAKE_CROSSCOMPILING)
  find_path(LADDER_CADICAL_INCLUDE cadical.hpp)
  find_library(LADDER_CADICAL_LIBRARY NAMES cadical)
endif()
if(LADDER_CADICAL_INCLUDE AND LADDER_CADICAL_LIBRARY)
  add_library(ladder_cadical STATIC IMPORTED)
  set_target_properties(ladder_cadical PROPERTIES
    IMPORTED_LOCATION ${LADDER_CADICAL_LIBRARY}
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${LADDER_CADICAL_INCLUDE})
  if(WIN32)
    # CaDiCaL reads its memory use through the process status API.
    set_property(TARGET ladder_cadical PROPERTY INTERFACE_LINK_LIBRARIES psapi)
  endif()
elseif(NOT CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "CaDiCaL not found: install libcadical-dev")
else()
  message(STATUS "CaDiCaL for Windows not found (LADDER_CADICAL_ROOT): the model checker is left out")
endif()
