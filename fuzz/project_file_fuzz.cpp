// Project files under a fuzzer. A random byte string almost never carries a
// valid checksum, so most inputs are taken as the plain data area of a file
// instead (mostly with a readable version and device code), which reaches
// every loaded-model path; one in 32 of those is sealed into a whole file
// with a correct checksum and loaded as a file, the others are loaded from
// the clear data area directly, which is much faster. Every loaded
// model then goes through the checks, the device image and the simulation;
// the bytes past the data area choose the panel actions.
#include <algorithm>
#include <cstdlib>

#include "exercise_model.hpp"
#include "exercise_project.hpp"
#include "project_image_tools.hpp"

namespace {

// A valid file to seal data areas into, encoded once.
const std::vector<uint8_t>& baseImage() {
  static const std::vector<uint8_t> image = [] {
    ladder::ProgramModel empty;
    return ladder::encodeProject(empty, ladder::ScrambleSeed{3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
  }();
  return image;
}

// The key stream of that file's seed, computed once.
const std::vector<uint8_t>& baseKeyStream() {
  static const std::vector<uint8_t> stream = ladder::crafting::keyStream(baseImage());
  return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  std::optional<ProgramModel> model;
  std::span<const uint8_t> actions;
  if (size == 0 || data[0] % 4 == 0) {
    // The bytes as a whole file, mostly refused by the checksum.
    if (!exerciseProjectImage({data, size}, &model)) std::abort();
  } else {
    std::vector<uint8_t> plain(kProjectDataSize, 0);
    const std::size_t taken = std::min(size - 1, plain.size());
    std::copy_n(data + 1, taken, plain.begin());
    if (data[0] % 8 != 1) {
      crafting::putInt32(plain, 20, data[0] % 16 < 8 ? 10 : 11);
      crafting::putInt32(plain, 24, 1);
    }
    if (data[0] % 32 == 2) {
      std::vector<uint8_t> image = baseImage();
      crafting::sealWith(image, plain, baseKeyStream());
      if (!exerciseProjectImage(image, &model)) std::abort();
    } else {
      ProjectData clear;
      std::copy(plain.begin(), plain.end(), clear.begin());
      if (!exerciseProjectData(clear, &model)) std::abort();
    }
    actions = std::span<const uint8_t>(data + 1 + taken, size - 1 - taken);
    if (actions.empty()) actions = std::span<const uint8_t>(data, std::min<size_t>(size, 12));
  }
  if (model) exerciseLoadedModel(*model, actions);
  return 0;
}
