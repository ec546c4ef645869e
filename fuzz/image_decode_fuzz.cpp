// The words read out of a device under a fuzzer: the program area (2048
// words) and the parameter area (128 words), low byte first, missing words 0.
// Decoding never fails; what decodes completely builds the same image again,
// compares equal with it, and decoding is stable.
#include <cstdlib>

#include "core/device/image_compare.hpp"
#include "core/device/image_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  std::array<uint16_t, kProgramWords> program{};
  std::array<uint16_t, kParameterWords> parameters{};
  for (size_t i = 0; i + 1 < size && i / 2 < kProgramWords + kParameterWords; i += 2) {
    const auto word = static_cast<uint16_t>(data[i] | data[i + 1] << 8);
    if (i / 2 < kProgramWords) program[i / 2] = word;
    else parameters[i / 2 - kProgramWords] = word;
  }
  const DecodedImage decoded = DecodeDeviceImage(program, parameters);
  // Texts are made for the first few problems: arbitrary words give
  // thousands, all alike.
  for (std::size_t i = 0; i < decoded.problems.size() && i < 8; ++i) {
    if (imageProblemText(decoded.problems[i], Language::Turkish).empty()) std::abort();
  }

  ProgramModel model = decoded.model;
  TransferImage image;
  (void)PrepareDownload(model, image);
  const DecodedImage again = DecodeDeviceImage(image.deviceImage, image.deviceParameters);
  if (!(again.model == decoded.model)) std::abort();

  // A complete decoding compares equal (and cheaply); the full list of
  // differences, over the two decodings already made, for one input in
  // sixteen.
  if (decoded.complete() || (size > 0 && data[0] % 16 == 0)) {
    const ComparisonResult comparison =
        CompareDecodedImages(image, again, program, parameters, decoded, Language::English);
    if (comparison.equal != comparison.differences.empty()) std::abort();
    if (decoded.complete() && !comparison.equal) std::abort();
    for (std::size_t i = 0; i < comparison.differences.size() && i < 8; ++i) {
      if (differencePlaceText(comparison.differences[i], Language::English).empty()) std::abort();
    }
  }
  return 0;
}
