# Cross build of the core and its tests for 64-bit Windows with Debian's
# MinGW-w64 compilers, the test programs run by Wine under CTest:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DLADDER_CORE_ONLY=ON -DLADDER_GTEST_SOURCE_DIR=/usr/src/googletest
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-base.cmake)

# libstdc++, libgcc and winpthreads are linked in, so a test program runs
# without their DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
