#pragma once
// Comparing a project with the program a device holds. The verdict is
// exact: the device holds the project's program when every word of the
// program area (the validity marker aside) and of the parameter area is the
// project's. The differences are told in the user's terms (a line and a
// position, a timer or counter parameter, a SET-menu entry), found by
// decoding both images and comparing what they say; a word that differs
// where neither says anything different is listed by its number.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/device/device_image.hpp"
#include "core/device/image_decoder.hpp"
#include "core/model/grid_columns.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

enum class DifferencePlace {
  Contact,        // line, column (contact position 1..5)
  Link,           // line, column (link column 1..5)
  Coil,           // line
  TimerMode,      // number
  TimerPresetA,   // number
  TimerPresetB,   // number
  CounterDirection,  // number
  CounterPreset,     // number
  MenuPasswordFlag,
  Level1Password,
  Level2Password,
  PasswordPrompt,
  MenuEntry,      // number (entry 1..32 in the device's order)
  ProgramWord,    // number = word index, where nothing above covers it
  ParameterWord,  // number = word index
};

struct ImageDifference {
  DifferencePlace place = DifferencePlace::ProgramWord;
  int line = 0;
  int column = 0;
  int number = 0;
  std::string project;  // what the project says there, UTF-8
  std::string device;   // what the device holds there, UTF-8
  friend bool operator==(const ImageDifference&, const ImageDifference&) = default;
};

struct ComparisonResult {
  bool equal = false;
  std::vector<ImageDifference> differences;  // empty exactly when equal
  std::vector<ImageProblem> deviceProblems;  // what did not decode in the device's image
};

// Compares the image built from a project (its marker is not looked at) with
// the areas read from a device.
ComparisonResult CompareImages(const TransferImage& projectImage,
                               const std::array<uint16_t, kProgramWords>& deviceProgram,
                               const std::array<uint16_t, kParameterWords>& deviceParameters,
                               Language language);

// The same for a caller that has decoded both images already: project is
// DecodeDeviceImage of the project's image, device that of the device's areas.
ComparisonResult CompareDecodedImages(const TransferImage& projectImage, const DecodedImage& project,
                                      const std::array<uint16_t, kProgramWords>& deviceProgram,
                                      const std::array<uint16_t, kParameterWords>& deviceParameters,
                                      const DecodedImage& device, Language language);

// Where a difference is ("Line 12, contact 3", "Timer 4 preset tA", ...).
std::string differencePlaceText(const ImageDifference& difference, Language language);

// The grid cell a difference is in, or {0, 0} when it is not in the diagram.
GridCell differenceCell(const ImageDifference& difference);

} // namespace ladder
