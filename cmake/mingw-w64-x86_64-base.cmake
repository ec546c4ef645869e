# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the
# posix thread model, for std::thread and std::mutex), its programs run by
# Wine under CTest. The compiler's runtime (libstdc++, libgcc, winpthreads)
# is linked as DLLs here: the Windows Qt and the editor share it. The core's
# test build links it in (mingw-w64-x86_64.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs what the build makes, in a prefix of the build's own. Mono and
# Gecko are never offered (nothing here needs .NET or a browser), Wine's
# own messages stay quiet, and no display is used even where one exists.
# Wine makes Unix file names from Windows ones in the locale's character
# set: under the C locale of a bare machine a name beyond ASCII cannot be
# made at all, so Wine always runs in C.UTF-8 (built into Debian's C library).
find_program(LADDER_WINE wine)
if(LADDER_WINE)
  set(LADDER_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "The Wine prefix that runs the tests")
  set(LADDER_WINE_ENV WINEPREFIX=${LADDER_WINEPREFIX} WINEDLLOVERRIDES=mscoree,mshtml= WINEDEBUG=-all DISPLAY= LC_ALL=C.UTF-8)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${LADDER_WINE_ENV} ${LADDER_WINE})
endif()
