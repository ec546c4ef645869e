#pragma once
// What the window and ladder-tool make of a program read out of a device:
// the decoded project that replaces the work, the lines that tell what did
// not decode, and the verdict of a comparison with the project. The read
// itself is HandleDownloadAll with TransferCommand::Upload or Compare; these
// work on the image it filled.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "core/device/device_image.hpp"
#include "core/device/image_compare.hpp"
#include "core/device/image_decoder.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// The areas a finished read left in image.imageReadBack and
// image.parametersReadBack, decoded into a project.
DecodedImage DecodeReadBack(const TransferImage& image);

// Compare: the project's image (PrepareTransfer built it into
// image.deviceImage and image.deviceParameters) against what was read.
ComparisonResult CompareReadBack(const TransferImage& image, Language language);

// A program read out of a device becomes the work as a new, unnamed project.
// The device holds neither the language, nor the serial port, nor the
// symbol style: those belong to the user's session and stay as they were.
void AdoptReadProgram(ProgramModel& work, ProgramModel read);

// One line per problem (imageProblemText), at most limit + 1 lines: when
// more than that many problems exist, the first `limit` are followed by
// their count ("… and 12 more").
std::vector<std::string> imageProblemLines(const std::vector<ImageProblem>& problems, Language language,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max());

// "The device holds this program." or "The device holds a different
// program: 3 differences."
std::string comparisonSummary(const ComparisonResult& result, Language language);

// One difference on one line: "Line 3, contact 1: project I1, device I2".
std::string differenceLine(const ImageDifference& difference, Language language);

} // namespace ladder
