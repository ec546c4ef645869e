// libFuzzer entry: any byte string as a project file.
#include <cstdlib>

#include "exercise_project.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!ladder::exerciseProjectImage({data, size})) std::abort();
  return 0;
}
