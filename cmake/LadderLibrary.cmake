# Core and tool code is built twice when tests are on: once plainly for the
# programs, once with AddressSanitizer and UndefinedBehaviorSanitizer for the
# tests ("<name>_checked"). Both come from the same source list, so nothing is
# listed twice. Where there are no sanitizers (MinGW) the tests link the plain
# library under the twin's name.

if(MINGW)
  set(ladder_sanitizers_default OFF)
else()
  set(ladder_sanitizers_default ON)
endif()
option(LADDER_SANITIZERS "Build the tests' twins of the libraries with ASan and UBSan" ${ladder_sanitizers_default})

add_library(ladder_sanitizers INTERFACE)
target_compile_options(ladder_sanitizers INTERFACE
  -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_link_options(ladder_sanitizers INTERFACE -fsanitize=address,undefined)

# ladder_library(NAME SOURCES ... [INCLUDE dir] [DEPENDS lib ...] [EXTERNAL lib ...])
# DEPENDS names other ladder libraries (their checked twin is used by the twin);
# EXTERNAL names third-party targets used as they are.
function(ladder_library name)
  cmake_parse_arguments(ARG "" "INCLUDE" "SOURCES;DEPENDS;EXTERNAL" ${ARGN})
  set(variants ${name})
  if(BUILD_TESTING AND LADDER_SANITIZERS)
    list(APPEND variants ${name}_checked)
  endif()
  foreach(target IN LISTS variants)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${ARG_INCLUDE})
    target_link_libraries(${target} PUBLIC ${ARG_EXTERNAL})
    if(target STREQUAL name)
      target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    else()
      foreach(dep IN LISTS ARG_DEPENDS)
        target_link_libraries(${target} PUBLIC ${dep}_checked)
      endforeach()
      target_link_libraries(${target} PUBLIC ladder_sanitizers)
    endif()
  endforeach()
  if(BUILD_TESTING AND NOT LADDER_SANITIZERS)
    add_library(${name}_checked ALIAS ${name})
  endif()
endfunction()
