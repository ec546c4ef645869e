/*
 * Compares a project's transfer image with the program and parameter areas read from a device. A
 * word-by-word check gives the verdict, and only when it fails are both images decoded. Comparer
 * then walks the two models in a fixed order: diagram, then timers and counters, then the SET
 * menu. Describer puts each side of a difference into the user's language. Words a decoder flagged
 * that differ are added by index in hex, and an unequal result never comes back with an empty
 * list. differencePlaceText and differenceCell turn a difference into a label and a diagram cell.
 */
#include "core/device/image_compare.hpp"

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "core/model/element_words.hpp"
#include "core/model/set_menu_rules.hpp"
#include "core/text/cp1254.hpp"
#include "core/text/time_display.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// Gives "0x" plus four upper-case hex digits, so 4660 becomes "0x1234". The buffer holds those six
// characters and the terminator.
std::string hexWord(uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

// What each decoded model says at a place, in the user's words.
class Describer {
 public:
  explicit Describer(Language language) : language_(language) {}

  std::string contact(const ContactCell& cell) const { return contactWords(cell, language_); }
  std::string link(int32_t shape) const { return linkWords(shape, language_); }
  std::string coil(const CoilCell& coil) const { return coilWords(coil, language_); }

  // An index outside the mode or unit tables is shown as its raw number instead of indexing the
  // table. A device image with an out-of-range mode can still be described this way.
  std::string timerMode(const TimerSetting& timer) const {
    std::string mode = timer.function >= 0 && timer.function < kTimerModeCount
                           ? text(timerModeTexts()[timer.function].name)
                           : std::to_string(timer.function);
    const std::string unit = timer.unit >= 0 && timer.unit < kTimeUnitCount ? text(timeUnitTexts()[timer.unit])
                                                                           : std::to_string(timer.unit);
    return mode + ", " + unit;
  }

  std::string time(int32_t value, int32_t unit) const { return TimeDisplay(value, unit); }

  std::string direction(int32_t direction) const {
    return text(direction == static_cast<int32_t>(CounterDirection::Down) ? ui_text::kCounterDown
                                                                           : ui_text::kCounterUp);
  }

  std::string flag(uint8_t on) const { return text(on ? ui_text::kOn : ui_text::kOff); }

  // Static because it needs no language. The stored texts are Windows-1254 and are converted to
  // UTF-8 before being quoted side by side.
  static std::string texts(const ShortString<16>& a, const ShortString<16>& b) {
    return "\"" + cp1254ToUtf8(a.bytes()) + "\" / \"" + cp1254ToUtf8(b.bytes()) + "\"";
  }

  // Item -1 is a record without a parameter. Level and item are 0-based in the model and shown
  // 1-based: level 1 with item 4 and no known name gives level mark "2" and name "5".
  std::string menuEntry(const MenuParameter& entry) const {
    if (entry.item == -1) return text(ui_text::kNoElement);
    std::string name(setMenuParameterName(entry.item));
    if (name.empty()) name = std::to_string(entry.item + 1);
    return fillIn(ui_text::kLevelMark.in(language_), {std::to_string(entry.level + 1)}) + ", " + name + ", " +
           texts(entry.textA, entry.textB);
  }

 private:
  std::string text(const Text& t) const { return std::string(t.in(language_)); }
  Language language_;
};

class Comparer {
 public:
  Comparer(const ProgramModel& project, const ProgramModel& device, Language language)
      : p_(project), d_(device), say_(language) {}

  // The order of the three calls is the order of the returned differences. out_ is moved out, so
  // each Comparer is run once.
  std::vector<ImageDifference> run() {
    diagram();
    parameters();
    menu();
    return std::move(out_);
  }

 private:
  void add(DifferencePlace place, int line, int column, int number, std::string project, std::string device) {
    out_.push_back({place, line, column, number, std::move(project), std::move(device)});
  }

  // Each line lists its contacts and links from column 1 rightwards, then its coil, so differences
  // appear in reading order.
  void diagram() {
    for (int line = 1; line <= kLineCount; ++line) {
      for (int c = 1; c <= kContactColumnCount; ++c) {
        const ContactCell& pc = *p_.contact(c, line);
        const ContactCell& dc = *d_.contact(c, line);
        if (pc != dc) add(DifferencePlace::Contact, line, c, 0, say_.contact(pc), say_.contact(dc));
        const int32_t pl = *p_.link(c, line);
        const int32_t dl = *d_.link(c, line);
        // Links are compared only on whether they go up and whether they go down. The decoder
        // rebuilds the left/right part of a shape from the neighbouring contacts and coil, which
        // are compared on their own.
        if (linkInSet(kLinkUpSet, pl) != linkInSet(kLinkUpSet, dl) ||
            linkInSet(kLinkDownSet, pl) != linkInSet(kLinkDownSet, dl)) {
          add(DifferencePlace::Link, line, c, 0, say_.link(pl), say_.link(dl));
        }
      }
      const CoilCell& pk = *p_.coil(line);
      const CoilCell& dk = *d_.coil(line);
      if (pk != dk) add(DifferencePlace::Coil, line, 0, 0, say_.coil(pk), say_.coil(dk));
    }
  }

  // Mode and unit count as one difference. Each preset is shown in its own side's unit, so an
  // equal raw preset under different units reads differently.
  void parameters() {
    for (int t = 1; t <= kTimerCount; ++t) {
      const TimerSetting& pt = *p_.timer(t);
      const TimerSetting& dt = *d_.timer(t);
      if (pt.function != dt.function || pt.unit != dt.unit) {
        add(DifferencePlace::TimerMode, 0, 0, t, say_.timerMode(pt), say_.timerMode(dt));
      }
      if (pt.presetA != dt.presetA) {
        add(DifferencePlace::TimerPresetA, 0, 0, t, say_.time(pt.presetA, pt.unit), say_.time(dt.presetA, dt.unit));
      }
      if (pt.presetB != dt.presetB) {
        add(DifferencePlace::TimerPresetB, 0, 0, t, say_.time(pt.presetB, pt.unit), say_.time(dt.presetB, dt.unit));
      }
    }
    for (int k = 1; k <= kCounterCount; ++k) {
      const CounterSetting& pk = *p_.counter(k);
      const CounterSetting& dk = *d_.counter(k);
      if (pk.direction != dk.direction) {
        add(DifferencePlace::CounterDirection, 0, 0, k, say_.direction(pk.direction), say_.direction(dk.direction));
      }
      if (pk.preset != dk.preset) {
        add(DifferencePlace::CounterPreset, 0, 0, k, std::to_string(pk.preset), std::to_string(dk.preset));
      }
    }
  }

  // The level-1 password is compared only when both sides enable the menu code. When the flag
  // itself differs, only the flag is reported. The level-2 password is always compared, and prompt
  // texts A and B make a single difference.
  void menu() {
    if (p_.menuCodeEnabled != d_.menuCodeEnabled) {
      add(DifferencePlace::MenuPasswordFlag, 0, 0, 0, say_.flag(p_.menuCodeEnabled), say_.flag(d_.menuCodeEnabled));
    } else if (p_.menuCodeEnabled && p_.level1Password != d_.level1Password) {
      add(DifferencePlace::Level1Password, 0, 0, 0, std::string(p_.level1Password.bytes()),
          std::string(d_.level1Password.bytes()));
    }
    if (p_.level2Password != d_.level2Password) {
      add(DifferencePlace::Level2Password, 0, 0, 0, std::string(p_.level2Password.bytes()),
          std::string(d_.level2Password.bytes()));
    }
    if (p_.passwordMessageA != d_.passwordMessageA || p_.passwordMessageB != d_.passwordMessageB) {
      add(DifferencePlace::PasswordPrompt, 0, 0, 0, Describer::texts(p_.passwordMessageA, p_.passwordMessageB),
          Describer::texts(d_.passwordMessageA, d_.passwordMessageB));
    }
    for (int r = 1; r <= kMenuEntryCount; ++r) {
      const MenuParameter& pe = p_.menuParameters[r - 1];
      const MenuParameter& de = d_.menuParameters[r - 1];
      // Only what the device keeps: a record without a parameter holds no text.
      const bool same = pe.item == de.item && pe.level == de.level &&
                        (pe.item == -1 || (pe.textA == de.textA && pe.textB == de.textB));
      if (!same) add(DifferencePlace::MenuEntry, 0, 0, r, say_.menuEntry(pe), say_.menuEntry(de));
    }
  }

  const ProgramModel& p_;
  const ProgramModel& d_;
  Describer say_;
  std::vector<ImageDifference> out_;
};

// Program words from the validity marker onward are left out, so the project image's marker never
// affects the verdict. The whole parameter area counts.
bool imagesEqual(const TransferImage& projectImage, const std::array<uint16_t, kProgramWords>& deviceProgram,
                 const std::array<uint16_t, kParameterWords>& deviceParameters) {
  const auto& program = projectImage.deviceImage;
  return std::equal(program.begin(), program.begin() + kValidityMarkerWord, deviceProgram.begin()) &&
         projectImage.deviceParameters == deviceParameters;
}

} // namespace

ComparisonResult CompareImages(const TransferImage& projectImage,
                               const std::array<uint16_t, kProgramWords>& deviceProgram,
                               const std::array<uint16_t, kParameterWords>& deviceParameters, Language language) {
  // An equal pair returns without decoding either image.
  if (imagesEqual(projectImage, deviceProgram, deviceParameters)) {
    ComparisonResult same;
    same.equal = true;
    return same;
  }
  return CompareDecodedImages(projectImage, DecodeDeviceImage(projectImage.deviceImage, projectImage.deviceParameters),
                              deviceProgram, deviceParameters, DecodeDeviceImage(deviceProgram, deviceParameters),
                              language);
}

ComparisonResult CompareDecodedImages(const TransferImage& projectImage, const DecodedImage& project,
                                      const std::array<uint16_t, kProgramWords>& deviceProgram,
                                      const std::array<uint16_t, kParameterWords>& deviceParameters,
                                      const DecodedImage& device, Language language) {
  ComparisonResult result;
  // Equality is recomputed here, so callers that decoded first get the same verdict. An equal
  // result keeps differences and deviceProblems empty.
  result.equal = imagesEqual(projectImage, deviceProgram, deviceParameters);
  if (result.equal) return result;
  const auto& program = projectImage.deviceImage;
  const auto& parameters = projectImage.deviceParameters;
  result.deviceProblems = device.problems;
  result.differences = Comparer(project.model, device.model, language).run();

  // Words that do not decode on one side can differ while both models say
  // the same: such words are listed by number, with what the device holds.
  constexpr std::size_t kAllWords = kProgramWords + kParameterWords;
  // Program word w uses bit w and parameter word w uses bit kProgramWords + w. A word flagged by
  // both decoders, or by several problems, is listed once.
  std::bitset<kAllWords> listed;  // program words, then parameter words
  // At most one entry per word can be added, hence the cap at kAllWords.
  result.differences.reserve(result.differences.size() +
                             std::min(project.problems.size() + device.problems.size(), kAllWords));
  auto listWord = [&](ImageArea area, int word) {
    const bool inProgram = area == ImageArea::Program;
    // Marker words and indices outside an area are skipped, matching what imagesEqual compares.
    if (inProgram && (word < 0 || word >= kValidityMarkerWord)) return;
    if (!inProgram && (word < 0 || word >= kParameterWords)) return;
    const uint16_t mine = inProgram ? program[word] : parameters[word];
    const uint16_t theirs = inProgram ? deviceProgram[word] : deviceParameters[word];
    const auto slot = static_cast<std::size_t>(inProgram ? word : kProgramWords + word);
    // A problem alone adds nothing: a flagged word equal on both sides is not listed.
    if (mine == theirs || listed.test(slot)) return;
    listed.set(slot);
    result.differences.push_back({inProgram ? DifferencePlace::ProgramWord : DifferencePlace::ParameterWord, 0, 0,
                                  word, hexWord(mine), hexWord(theirs)});
  };
  for (const auto* problems : {&project.problems, &device.problems}) {
    for (const ImageProblem& problem : *problems) listWord(problem.area, problem.word);
  }
  // If the models agree and no flagged word differs, yet imagesEqual failed, every differing word
  // is listed. The result then explains why it is unequal.
  if (result.differences.empty()) {
    for (int w = 0; w < kValidityMarkerWord; ++w) listWord(ImageArea::Program, w);
    for (int w = 0; w < kParameterWords; ++w) listWord(ImageArea::Parameters, w);
  }
  return result;
}


std::string differencePlaceText(const ImageDifference& d, Language language) {
  auto place = [&](const Text& text) {
    return fillIn(text.in(language), {std::to_string(d.line ? d.line : d.number), std::to_string(d.column)});
  };
  switch (d.place) {
    case DifferencePlace::Contact: return place(ui_text::kPlaceContact);
    case DifferencePlace::Link: return place(ui_text::kPlaceLink);
    case DifferencePlace::Coil: return place(ui_text::kPlaceCoil);
    case DifferencePlace::TimerMode: return place(ui_text::kPlaceTimerMode);
    case DifferencePlace::TimerPresetA: return place(ui_text::kPlaceTimerPresetA);
    case DifferencePlace::TimerPresetB: return place(ui_text::kPlaceTimerPresetB);
    case DifferencePlace::CounterDirection: return place(ui_text::kPlaceCounterDirection);
    case DifferencePlace::CounterPreset: return place(ui_text::kPlaceCounterPreset);
    case DifferencePlace::MenuPasswordFlag: return place(ui_text::kPlaceMenuPasswordFlag);
    case DifferencePlace::Level1Password: return place(ui_text::kPlaceLevel1Password);
    case DifferencePlace::Level2Password: return place(ui_text::kPlaceLevel2Password);
    case DifferencePlace::PasswordPrompt: return place(ui_text::kPlacePasswordPrompt);
    case DifferencePlace::MenuEntry: return place(ui_text::kPlaceMenuEntry);
    case DifferencePlace::ProgramWord: return place(ui_text::kPlaceProgramWord);
    case DifferencePlace::ParameterWord: return place(ui_text::kPlaceParameterWord);
  }
  // Reached only for a value outside the enumerators handled above; it yields an empty label.
  return {};
}

// Only contact, link and coil differences map to a cell. Contacts and links translate their column
// through separate functions, and the coil uses the fixed coil column.
GridCell differenceCell(const ImageDifference& d) {
  if (!isValidLine(d.line)) return {};
  switch (d.place) {
    case DifferencePlace::Contact:
      return isValidColumn(d.column) ? GridCell{contactGridColumn(d.column), d.line} : GridCell{};
    case DifferencePlace::Link: return isValidColumn(d.column) ? GridCell{linkGridColumn(d.column), d.line} : GridCell{};
    case DifferencePlace::Coil: return {kGridCoilColumn, d.line};
    default: return {};
  }
}

} // namespace ladder
