#include "core/device/image_decoder.hpp"

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>

#include "core/model/model_limits.hpp"
#include "core/model/model_operations.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

using ProgramArea = std::array<uint16_t, kProgramWords>;
using ParameterArea = std::array<uint16_t, kParameterWords>;

constexpr int kLevel1ListWord = kLevel2ListStartWord + 1;
constexpr uint16_t kBlankLcdWord = 128 * ' ' + ' ';

bool resetsType(CoilType type) { return type == CoilType::ResetLatch || type == CoilType::ResetPulse; }

struct Operand {
  const OperandBlock* block;
  int32_t number;
};

// The resource behind an operand code: exactly one mask bit, in a byte of
// one of the blocks, naming a resource that exists.
template <std::size_t N>
std::optional<Operand> findOperand(const std::array<OperandBlock, N>& blocks, uint16_t code) {
  const int byte = code >> 8;
  const unsigned mask = code & 0xFFu;
  if (!std::has_single_bit(mask)) return std::nullopt;
  const int bit = std::countr_zero(mask);
  for (const OperandBlock& block : blocks) {
    const int number = (byte - block.startByte) * 8 + bit + 1;
    if (byte >= block.startByte && number <= block.count) return Operand{&block, number};
  }
  return std::nullopt;
}

// What the device never receives keeps a new work's values. The new work is
// made once and copied into every decoding (a comparison decodes twice).
const ProgramModel& newWork() {
  static const ProgramModel model = [] {
    ProgramModel initial;
    Initialize_All(initial);
    return initial;
  }();
  return model;
}

class Decoder {
 public:
  Decoder(const ProgramArea& program, const ParameterArea& parameters)
      : program_(program), parameters_(parameters) {
    result_.model = newWork();
  }

  DecodedImage run() {
    decodeContacts();
    decodeCoils();
    decodeLinks();
    decodeTimersAndCounters();
    decodeMenu();
    checkUnusedProgramWords();
    decodeMarker();
    decodePresets();
    sortProblemsByWord();
    return std::move(result_);
  }

 private:
  void report(int word, ImageFault fault, ImageArea area = ImageArea::Program) {
    result_.problems.push_back({area, word, fault});
  }

  // Problems are found region by region; the user reads them in word order,
  // program area first, those of one word in the order they were found. An
  // image of random words has a problem in nearly every word, so this is a
  // counting sort over the 2048 + 128 words rather than a comparison sort.
  void sortProblemsByWord() {
    auto slot = [](const ImageProblem& problem) {
      const int limit = problem.area == ImageArea::Program ? kProgramWords : kParameterWords;
      const int word = std::clamp(problem.word, 0, limit - 1);
      return problem.area == ImageArea::Program ? word : kProgramWords + word;
    };
    std::array<int, kProgramWords + kParameterWords + 1> start{};
    for (const ImageProblem& problem : result_.problems) ++start[slot(problem) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<ImageProblem> sorted(result_.problems.size());
    for (const ImageProblem& problem : result_.problems) sorted[start[slot(problem)]++] = problem;
    result_.problems = std::move(sorted);
  }

  // One bit per line (or counter) in the low byte of each word of a map.
  bool mapBit(int start, int index) const {
    return (program_[start + (index - 1) / 8] >> ((index - 1) % 8)) & 1u;
  }
  void checkLowBytes(int start, int words) {
    for (int w = start; w < start + words; ++w) {
      if (program_[w] & 0xFF00u) report(w, ImageFault::BitsOutsideMap);
    }
  }

  void decodeContacts() {
    ProgramModel& m = result_.model;
    for (int c = 1; c <= kContactColumnCount; ++c) {
      const int ncMap = kNormallyClosedMaps + kLineMapWords * (c - 1);
      checkLowBytes(ncMap, kLineMapWords);
      for (int line = 1; line <= kLineCount; ++line) {
        const int word = kContactOperandBase[c - 1] + line;
        const uint16_t code = program_[word];
        ContactCell& cell = *m.contact(c, line);
        cell = ContactCell{};
        bool resource = false;
        if (code == kEmptyContactCode) {
          cell.kind = static_cast<int32_t>(ElementKind::Empty);
        } else if (code == kWireContactCode) {
          cell.kind = static_cast<int32_t>(ElementKind::Wire);
        } else if (const auto operand = findOperand(kContactBlocks, code)) {
          cell.kind = static_cast<int32_t>(operand->block->kind);
          cell.number = operand->number;
          resource = true;
        } else {
          report(word, ImageFault::ContactWithoutResource);
        }
        if (mapBit(ncMap, line)) {
          if (resource) {
            cell.normallyClosed = 1;
          } else {
            report(ncMap + (line - 1) / 8, ImageFault::NormallyClosedWithoutContact);
          }
        }
      }
    }
  }

  // The coil-type map bit of an output or auxiliary coil in a group.
  bool typeBit(int group, ElementKind kind, int number) const {
    const int start = coilTypeGroupWord(group);
    if (kind == ElementKind::Output) return (program_[start] >> (number - 1)) & 1u;
    return mapBit(start + 1, number);
  }

  void decodeCoils() {
    ProgramModel& m = result_.model;
    // Lines driving each output (index 0..7) and auxiliary coil (8..39), per side.
    constexpr int kRelayCount = kOutputCount + kAuxCoilCount;
    std::array<std::array<std::vector<int>, 2>, kRelayCount> lines;
    auto relayIndex = [](ElementKind kind, int number) {
      return kind == ElementKind::Output ? number - 1 : kOutputCount + number - 1;
    };

    for (int line = 1; line <= kLineCount; ++line) {
      const int word = kCoilOperandBase + line;
      const uint16_t code = program_[word];
      CoilCell& coil = *m.coil(line);
      coil = CoilCell{};
      if (code == 0) continue;
      const auto operand = findOperand(kCoilBlocks, code);
      if (!operand) {
        report(word, ImageFault::CoilWithoutResource);
        continue;
      }
      const OperandBlock& block = *operand->block;
      coil.kind = static_cast<int32_t>(block.kind);
      coil.number = operand->number;
      if (block.coilType >= 0) {
        coil.coilType = block.coilType;
      } else {
        // Until the maps say otherwise: the side's first type.
        coil.coilType = static_cast<int32_t>(block.resets ? CoilType::ResetLatch : CoilType::Coil);
        lines[relayIndex(block.kind, operand->number)][block.resets ? 1 : 0].push_back(line);
      }
    }

    // The outputs' word holds 8 bits, each auxiliary word its low byte.
    for (int group = 0; group < kCoilTypeCount; ++group) checkLowBytes(coilTypeGroupWord(group), kCoilTypeGroupWords);

    for (int relay = 0; relay < kRelayCount; ++relay) {
      const ElementKind kind = relay < kOutputCount ? ElementKind::Output : ElementKind::AuxCoil;
      const int number = relay < kOutputCount ? relay + 1 : relay - kOutputCount + 1;
      for (int side = 0; side < 2; ++side) {
        std::vector<std::pair<CoilType, int>> types;  // type, its map word
        for (int group = 0; group < kCoilTypeCount; ++group) {
          if (resetsType(kCoilTypeGroups[group]) != (side == 1) || !typeBit(group, kind, number)) continue;
          const int start = coilTypeGroupWord(group);
          types.emplace_back(kCoilTypeGroups[group],
                             kind == ElementKind::Output ? start : start + 1 + (number - 1) / 8);
        }
        assignCoilTypes(lines[relay][side], types);
      }
    }
  }

  // The lines of one resource and side take the side's types in map order,
  // the last line repeating the last type. A type left over has no coil; a
  // line without a type keeps its side's first type and is reported.
  void assignCoilTypes(const std::vector<int>& lines, const std::vector<std::pair<CoilType, int>>& types) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (types.empty()) {
        report(kCoilOperandBase + lines[i], ImageFault::CoilWithoutType);
        continue;
      }
      result_.model.coil(lines[i])->coilType = static_cast<int32_t>(types[std::min(i, types.size() - 1)].first);
    }
    for (std::size_t t = lines.size(); t < types.size(); ++t) report(types[t].second, ImageFault::CoilTypeWithoutCoil);
  }

  void decodeLinks() {
    ProgramModel& m = result_.model;
    for (int c = 1; c <= kContactColumnCount; ++c) {
      const int downMap = kLinkDownMaps + 2 * kLineMapWords * (c - 1);
      const int upMap = kLinkUpMaps + 2 * kLineMapWords * (c - 1);
      checkLowBytes(downMap, kLineMapWords);
      checkLowBytes(upMap, kLineMapWords);
      for (int line = 1; line <= kLineCount; ++line) {
        const bool left = m.contact(c, line)->kind != 0;
        const bool right = c < kContactColumnCount ? m.contact(c + 1, line)->kind != 0 : m.coil(line)->kind != 0;
        *m.link(c, line) = static_cast<int32_t>(canonicalLink(left, right, mapBit(upMap, line), mapBit(downMap, line)));
      }
    }
  }

  static LinkShape canonicalLink(bool left, bool right, bool up, bool down) {
    if (up && down) {
      if (left && right) return LinkShape::Cross;
      if (left) return LinkShape::UpDownLeft;
      if (right) return LinkShape::UpDownRight;
      return LinkShape::UpDown;
    }
    if (up) {
      if (left && right) return LinkShape::LeftRightUp;
      return right && !left ? LinkShape::RightUp : LinkShape::LeftUp;
    }
    if (down) {
      if (left && right) return LinkShape::LeftRightDown;
      return right && !left ? LinkShape::RightDown : LinkShape::LeftDown;
    }
    return left || right ? LinkShape::LeftRight : LinkShape::None;
  }

  void decodeTimersAndCounters() {
    ProgramModel& m = result_.model;
    for (int t = 1; t <= kTimerCount; ++t) {
      const int word = kTimerModeBase + t;
      TimerSetting& timer = *m.timer(t);
      timer.function = program_[word] % kTimerUnitFactor;
      timer.unit = program_[word] / kTimerUnitFactor;
      if (!kTimerModeRange.contains(timer.function) || !kTimeUnitRange.contains(timer.unit)) {
        report(word, ImageFault::TimerModeOutOfRange);
      }
    }
    checkLowBytes(kCounterDirectionMap, 2);
    for (int k = 1; k <= kCounterCount; ++k) {
      m.counter(k)->direction = static_cast<int32_t>(mapBit(kCounterDirectionMap, k) ? CounterDirection::Down
                                                                                     : CounterDirection::Up);
    }
  }

  void decodePresets() {
    ProgramModel& m = result_.model;
    for (int t = 1; t <= kTimerCount; ++t) {
      TimerSetting& timer = *m.timer(t);
      const FieldRange range = timePresetRange(timer.unit);
      for (const bool presetB : {false, true}) {
        const int word = timerPresetWord(t, presetB);
        (presetB ? timer.presetB : timer.presetA) = parameters_[word];
        if (!range.contains(parameters_[word])) report(word, ImageFault::PresetOutOfRange, ImageArea::Parameters);
      }
    }
    for (int k = 1; k <= kCounterCount; ++k) {
      const int word = counterPresetWord(k);
      m.counter(k)->preset = parameters_[word];
      if (!kCounterPresetRange.contains(parameters_[word])) {
        report(word, ImageFault::PresetOutOfRange, ImageArea::Parameters);
      }
    }
    std::array<bool, kParameterWords> fixed{};
    for (const auto& [word, value] : kFixedParameterWords) {
      fixed[word] = true;
      if (parameters_[word] != value) report(word, ImageFault::FixedWordWrong, ImageArea::Parameters);
    }
    for (int w = counterPresetWord(kCounterCount) + 1; w < kParameterWords; ++w) {
      if (!fixed[w] && parameters_[w] != 0) report(w, ImageFault::UnusedWordNotZero, ImageArea::Parameters);
    }
  }

  // One character of the LCD back in Windows-1254: the Turkish letters the
  // display has glyphs for (one each for Ü/ü and Ö/ö, read as the capital),
  // and 32..127 as they are.
  static std::optional<char> textCharacter(unsigned lcd) {
    if (lcd < kLcdTurkishLetters.size()) return static_cast<char>(kLcdTurkishLetters[lcd]);
    if (lcd >= 32 && lcd <= 127) return static_cast<char>(lcd);
    return std::nullopt;
  }

  // 16 LCD text words back into the texts of languages A and B, without
  // the blanks the conversion padded them with. False when a word holds
  // something no text converts to (that character is read as a blank).
  bool decodeLcdText(int start, ShortString<16>& textA, ShortString<16>& textB) {
    std::string a, b;
    bool ok = true;
    for (int i = 0; i < 16; ++i) {
      const uint16_t word = program_[start + i];
      const auto ca = textCharacter(word & 0x7Fu);
      const auto cb = textCharacter((word >> 7) & 0x7Fu);
      if (!ca || !cb || (word >> 14) != 0) {
        if (ok) report(start + i, ImageFault::LcdCharacterInvalid);
        ok = false;
      }
      a += ca.value_or(' ');
      b += cb.value_or(' ');
    }
    auto trimmed = [](std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); };
    textA.assign(trimmed(a));
    textB.assign(trimmed(b));
    return ok;
  }

  // A four-digit password from its value, or nothing above 9999.
  std::optional<std::string> password(int word) {
    const uint16_t value = program_[word];
    if (value > 9999) {
      report(word, ImageFault::PasswordOutOfRange);
      return std::nullopt;
    }
    std::string digits = std::to_string(value);
    return std::string(4 - digits.size(), '0') + digits;
  }

  // An item list from `first` up to its closing 0; the entries' words.
  std::vector<int> itemList(int first) {
    std::vector<int> words;
    for (int w = first; w < kPasswordPromptWords && program_[w] != 0; ++w) {
      words.push_back(w);
      if (static_cast<int>(words.size()) > kMenuEntryCount) break;
    }
    return words;
  }

  void decodeMenu() {
    ProgramModel& m = result_.model;
    const uint16_t flag = program_[kMenuCodeEnabledWord];
    if (flag > 1) report(kMenuCodeEnabledWord, ImageFault::MenuFlagInvalid);
    m.menuCodeEnabled = flag == 1 ? 1 : 0;
    if (flag == 1) {
      if (const auto text = password(kLevel1PasswordWord)) m.level1Password.assign(*text);
    } else if (program_[kLevel1PasswordWord] != 0) {
      report(kLevel1PasswordWord, ImageFault::MenuFlagInvalid);
    }
    if (const auto text = password(kLevel2PasswordWord)) m.level2Password.assign(*text);
    decodeLcdText(kPasswordPromptWords, m.passwordMessageA, m.passwordMessageB);

    const MenuLists lists = menuLists();
    int record = 0;
    auto take = [&](const std::vector<int>& words, int level) {
      for (int word : words) {
        if (record >= kMenuEntryCount) return;
        MenuParameter& entry = m.menuParameters[record++];
        entry.level = level;
        entry.item = program_[word] - 1;
        if (!kParameterItemRange.contains(entry.item)) report(word, ImageFault::MenuItemOutOfRange);
        decodeLcdText(kMenuTextWords + 16 * (record - 1), entry.textA, entry.textB);
      }
    };
    take(lists.level1, 0);
    take(lists.level2, 1);
    if (lists.emptyLevel2Record > record) m.menuParameters[lists.emptyLevel2Record - 1].level = 1;
    for (int r = record + 1; r <= kMenuEntryCount; ++r) {
      const int first = kMenuTextWords + 16 * (r - 1);
      const auto text = program_.begin() + first;
      const auto written = std::find_if(text, text + 16, [](uint16_t w) { return w != kBlankLcdWord; });
      if (written != text + 16) report(static_cast<int>(written - program_.begin()), ImageFault::TextOnEmptyMenuEntry);
    }
  }

  // The words of both item lists, and the record a level-2 entry without a
  // parameter points at (0: none).
  struct MenuLists {
    std::vector<int> level1;
    std::vector<int> level2;
    int emptyLevel2Record = 0;
  };

  // Level-1 items from word 1092 up to a 0; word 1091 + (word 1091) is the
  // first level-2 item. After the level-1 list's 0 the level-2 list follows
  // at once, unless a record without a parameter was put at level 2: then
  // the start points at that record's place in the empty lists. Everything
  // else up to the prompt is 0.
  MenuLists menuLists() {
    MenuLists lists;
    lists.level1 = itemList(kLevel1ListWord);
    const int n1 = static_cast<int>(lists.level1.size());
    const int start = kLevel2ListStartWord + program_[kLevel2ListStartWord];
    const int expectedStart = kLevel1ListWord + n1 + 1;
    bool ok = n1 <= kMenuEntryCount && start >= expectedStart && start < kPasswordPromptWords;
    if (ok) {
      lists.level2 = itemList(start);
      if (start > expectedStart) {
        ok = lists.level2.empty() && start - kLevel1ListWord <= kMenuEntryCount;
        lists.emptyLevel2Record = start - kLevel1ListWord;  // 1-based record number
      }
      ok = ok && n1 + static_cast<int>(lists.level2.size()) <= kMenuEntryCount;
    }
    if (!ok) {
      report(kLevel2ListStartWord, ImageFault::MenuListMalformed);
      lists.level2.clear();
      lists.emptyLevel2Record = 0;
    }
    std::array<bool, kPasswordPromptWords - kLevel1ListWord> listed{};
    for (int word : lists.level1) listed[word - kLevel1ListWord] = true;
    for (int word : lists.level2) listed[word - kLevel1ListWord] = true;
    for (int w = kLevel1ListWord; w < kPasswordPromptWords; ++w) {
      if (!listed[w - kLevel1ListWord] && program_[w] != 0) report(w, ImageFault::UnusedWordNotZero);
    }
    return lists;
  }

  // The gaps between the regions, and the word after the last menu text.
  void checkUnusedProgramWords() {
    static constexpr std::array<std::pair<int, int>, 7> kGaps = {{
        {kLinkUpMaps + 2 * kLineMapWords * (kContactColumnCount - 1) + kLineMapWords, kContactOperandBase[0] + 1},
        {kContactOperandBase[1] + kLineCount + 1, kContactOperandBase[2] + 1},
        {kContactOperandBase[3] + kLineCount + 1, kContactOperandBase[4] + 1},
        {kCoilOperandBase + kLineCount + 1, kTimerModeBase + 1},
        {kCounterDirectionMap + 2, kCoilTypeMaps},
        {kCoilTypeMaps + kCoilTypeGroupWords * kCoilTypeCount, kMenuCodeEnabledWord},
        {kMenuTextWords + 16 * kMenuEntryCount, kValidityMarkerWord},
    }};
    for (const auto& [first, end] : kGaps) {
      for (int w = first; w < end; ++w) {
        if (program_[w] != 0) report(w, ImageFault::UnusedWordNotZero);
      }
    }
  }

  void decodeMarker() {
    result_.marker = markerState(program_);
    if (result_.marker == MarkerState::Corrupt) report(kValidityMarkerWord, ImageFault::MarkerCorrupt);
  }

  const ProgramArea& program_;
  const ParameterArea& parameters_;
  DecodedImage result_;
};

} // namespace

MarkerState markerState(const std::array<uint16_t, kProgramWords>& program) {
  const auto marker = program.begin() + kValidityMarkerWord;
  if (std::equal(kValidMarker.begin(), kValidMarker.end(), marker)) return MarkerState::Valid;
  if (std::equal(kInvalidMarker.begin(), kInvalidMarker.end(), marker)) return MarkerState::Invalid;
  return MarkerState::Corrupt;
}

DecodedImage DecodeDeviceImage(const std::array<uint16_t, kProgramWords>& program,
                               const std::array<uint16_t, kParameterWords>& parameters) {
  return Decoder(program, parameters).run();
}

std::string imageProblemText(const ImageProblem& problem, Language language) {
  auto faultText = [](ImageFault fault) -> const Text& {
    switch (fault) {
      case ImageFault::ContactWithoutResource: return ui_text::kFaultContactWithoutResource;
      case ImageFault::CoilWithoutResource: return ui_text::kFaultCoilWithoutResource;
      case ImageFault::NormallyClosedWithoutContact: return ui_text::kFaultNormallyClosedWithoutContact;
      case ImageFault::BitsOutsideMap: return ui_text::kFaultBitsOutsideMap;
      case ImageFault::CoilTypeWithoutCoil: return ui_text::kFaultCoilTypeWithoutCoil;
      case ImageFault::CoilWithoutType: return ui_text::kFaultCoilWithoutType;
      case ImageFault::TimerModeOutOfRange: return ui_text::kFaultTimerModeOutOfRange;
      case ImageFault::PresetOutOfRange: return ui_text::kFaultPresetOutOfRange;
      case ImageFault::MenuFlagInvalid: return ui_text::kFaultMenuFlagInvalid;
      case ImageFault::PasswordOutOfRange: return ui_text::kFaultPasswordOutOfRange;
      case ImageFault::MenuListMalformed: return ui_text::kFaultMenuListMalformed;
      case ImageFault::MenuItemOutOfRange: return ui_text::kFaultMenuItemOutOfRange;
      case ImageFault::LcdCharacterInvalid: return ui_text::kFaultLcdCharacterInvalid;
      case ImageFault::TextOnEmptyMenuEntry: return ui_text::kFaultTextOnEmptyMenuEntry;
      case ImageFault::UnusedWordNotZero: return ui_text::kFaultUnusedWordNotZero;
      case ImageFault::FixedWordWrong: return ui_text::kFaultFixedWordWrong;
      case ImageFault::MarkerCorrupt: return ui_text::kFaultMarkerCorrupt;
    }
    return ui_text::kFaultUnusedWordNotZero;
  };
  const Text& area = problem.area == ImageArea::Program ? ui_text::kProgramWord : ui_text::kParameterWord;
  return std::string(area.in(language)) + " " + std::to_string(problem.word) + ": " +
         std::string(faultText(problem.fault).in(language));
}

} // namespace ladder
