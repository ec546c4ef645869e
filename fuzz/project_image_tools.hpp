#pragma once
// Helpers for crafting project file images: unscramble the data area of an
// image and scramble a changed one back with a fresh checksum, so tests and
// the fuzzer can build checksum-valid files with any content.

#include <cstdint>
#include <cstring>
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

// The key stream of an image's seed over the whole data area.
inline std::vector<uint8_t> keyStream(const std::vector<uint8_t>& image) {
  ScrambleKey key(seedOf(image));
  std::vector<uint8_t> stream(kProjectDataSize);
  for (auto& byte : stream) byte = key.next();
  return stream;
}

// The sum of the eight bytes of a word.
inline uint32_t byteSum(uint64_t word) {
  uint64_t pairs = (word & 0x00FF00FF00FF00FFull) + ((word >> 8) & 0x00FF00FF00FF00FFull);
  pairs += pairs >> 16;
  pairs += pairs >> 32;
  return static_cast<uint32_t>(pairs & 0xFFFF);
}

// Scrambles plain into image with a key stream of image's seed and stores
// the checksum. A word of eight bytes a turn: the fuzzer seals many inputs.
inline void sealWith(std::vector<uint8_t>& image, const std::vector<uint8_t>& plain,
                     const std::vector<uint8_t>& stream) {
  uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + 8 <= kProjectDataSize; i += 8) {
    uint64_t p, k;
    std::memcpy(&p, plain.data() + i, 8);
    std::memcpy(&k, stream.data() + i, 8);
    const uint64_t scrambled = p ^ k;
    std::memcpy(image.data() + kProjectDataOffset + i, &scrambled, 8);
    sum += byteSum(scrambled);
  }
  for (; i < kProjectDataSize; ++i) {
    image[kProjectDataOffset + i] = static_cast<uint8_t>(plain[i] ^ stream[i]);
    sum += image[kProjectDataOffset + i];
  }
  for (int b = 0; b < 4; ++b) image[16 + b] = static_cast<uint8_t>(sum >> (8 * b));
}

// Scrambles plain into image with image's seed and stores the checksum.
inline void seal(std::vector<uint8_t>& image, const std::vector<uint8_t>& plain) {
  sealWith(image, plain, keyStream(image));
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
