# A cross build cannot use the build machine's packages, but a header-only
# library is the same for every target: nlohmann-json comes from the build
# machine's include folder (LADDER_HOST_NLOHMANN_JSON names it). Only the
# library's own folder is put on the include path, through a link in the
# build tree; the whole of /usr/include would hide the target's C headers.
find_path(LADDER_HOST_NLOHMANN_JSON nlohmann/json.hpp
  PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${LADDER_HOST_NLOHMANN_JSON}/nlohmann ${host_headers}/nlohmann SYMBOLIC)

add_library(ladder_host_nlohmann_json INTERFACE)
target_include_directories(ladder_host_nlohmann_json SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json ALIAS ladder_host_nlohmann_json)

# CLI11, header-only too, for the Windows command-line tool.
if(NOT LADDER_CORE_ONLY)
  find_path(LADDER_HOST_CLI11 CLI/CLI.hpp
    PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${LADDER_HOST_CLI11}/CLI ${host_headers}/CLI SYMBOLIC)
  add_library(ladder_host_cli11 INTERFACE)
  target_include_directories(ladder_host_cli11 SYSTEM INTERFACE ${host_headers})
  add_library(CLI11::CLI11 ALIAS ladder_host_cli11)
endif()
