/*
 * Connects a finished read to the rest of the program. The read-back arrays go to the decoder or
 * the comparer, and the results become the work or lines of user text.
 */
#include "core/device/read_back.hpp"

#include <algorithm>
#include <utility>

#include "core/text/ui_texts.hpp"

namespace ladder {

DecodedImage DecodeReadBack(const TransferImage& image) {
  return DecodeDeviceImage(image.imageReadBack, image.parametersReadBack);
}

ComparisonResult CompareReadBack(const TransferImage& image, Language language) {
  return CompareImages(image, image.imageReadBack, image.parametersReadBack, language);
}

void AdoptReadProgram(ProgramModel& work, ProgramModel read) {
  // The three session settings are saved before the move replaces the whole model, then put back.
  // The file name is cleared so the work has none.
  const int32_t language = work.languageTurkish;
  const int32_t port = work.commPortNumber;
  const int32_t symbols = work.diagramMode;
  work = std::move(read);
  work.languageTurkish = language;
  work.commPortNumber = port;
  work.diagramMode = symbols;
  work.projectFileName.clear();
}

std::vector<std::string> imageProblemLines(const std::vector<ImageProblem>& problems, Language language,
                                           std::size_t limit) {
  std::vector<std::string> lines;
  // A single problem past the limit takes the place its count would take.
  const std::size_t shown = problems.size() - std::min(problems.size(), limit) > 1 ? limit : problems.size();
  for (std::size_t i = 0; i < shown; ++i) lines.push_back(imageProblemText(problems[i], language));
  if (shown < problems.size()) {
    lines.push_back(fillIn(ui_text::kMoreProblems.in(language), {std::to_string(problems.size() - shown)}));
  }
  return lines;
}

std::string comparisonSummary(const ComparisonResult& result, Language language) {
  if (result.equal) return std::string(ui_text::kDeviceHoldsProgram.in(language));
  // A single difference has its own text rather than a count of one.
  if (result.differences.size() == 1) return std::string(ui_text::kDeviceDiffersOnce.in(language));
  return fillIn(ui_text::kDeviceDiffers.in(language), {std::to_string(result.differences.size())});
}

std::string differenceLine(const ImageDifference& difference, Language language) {
  return fillIn(ui_text::kDifferenceLine.in(language),
                {differencePlaceText(difference, language), difference.project, difference.device});
}

} // namespace ladder
