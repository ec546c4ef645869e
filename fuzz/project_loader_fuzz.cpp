// libFuzzer entry. A random byte string almost never carries a valid
// checksum, so half of the inputs are taken as the plain data area of a
// file instead and sealed with a correct checksum (and, mostly, a readable
// version and device code), which reaches every loaded-model path.
#include <algorithm>
#include <cstdlib>

#include "exercise_project.hpp"
#include "project_image_tools.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  if (size == 0 || data[0] % 2 == 0) {
    if (!exerciseProjectImage({data, size})) std::abort();
    return 0;
  }
  ProgramModel empty;
  std::vector<uint8_t> image = encodeProject(empty, ScrambleSeed{3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
  std::vector<uint8_t> plain(kProjectDataSize, 0);
  std::copy_n(data + 1, std::min(size - 1, plain.size()), plain.begin());
  if (data[0] % 8 != 1) {
    crafting::putInt32(plain, 20, data[0] % 16 < 8 ? 10 : 11);
    crafting::putInt32(plain, 24, 1);
  }
  crafting::seal(image, plain);
  if (!exerciseProjectImage(image)) std::abort();
  return 0;
}
