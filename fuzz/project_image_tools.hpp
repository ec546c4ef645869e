#pragma once
// Helpers for crafting project file images: unscramble the data area of an
// image and scramble a changed one back with a fresh checksum, so tests and
// the fuzzer can build checksum-valid files with any content.

#include <cstdint>
#include <vector>

#include "core/model/project_file.hpp"

namespace ladder::crafting {

inline ScrambleSeed seedOf(const std::vector<uint8_t>& image) {
  ScrambleSeed seed{};
  for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = image[4 + i];
  return seed;
}

// The plain bytes of offsets 20..25756, indexed by file offset - 20.
inline std::vector<uint8_t> plainData(const std::vector<uint8_t>& image) {
  ScrambleKey key(seedOf(image));
  std::vector<uint8_t> plain(kProjectDataSize);
  for (std::size_t i = 0; i < kProjectDataSize; ++i) plain[i] = image[kProjectDataOffset + i] ^ key.next();
  return plain;
}

// Scrambles plain into image with image's seed and stores the checksum.
inline void seal(std::vector<uint8_t>& image, const std::vector<uint8_t>& plain) {
  ScrambleKey key(seedOf(image));
  uint32_t sum = 0;
  for (std::size_t i = 0; i < kProjectDataSize; ++i) {
    image[kProjectDataOffset + i] = plain[i] ^ key.next();
    sum += image[kProjectDataOffset + i];
  }
  for (int i = 0; i < 4; ++i) image[16 + i] = static_cast<uint8_t>(sum >> (8 * i));
}

inline void putInt32(std::vector<uint8_t>& plain, std::size_t fileOffset, int32_t value) {
  for (int i = 0; i < 4; ++i) plain[fileOffset - kProjectDataOffset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

inline int32_t getInt32(const std::vector<uint8_t>& plain, std::size_t fileOffset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{plain[fileOffset - kProjectDataOffset + i]} << (8 * i);
  return static_cast<int32_t>(v);
}

} // namespace ladder::crafting
