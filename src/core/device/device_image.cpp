/*
 * PrepareDownload fills the program area in steps: contact columns, coils, and timer modes with
 * counter directions. It then reorders the SET-menu records in the model itself and writes the
 * menu from the reordered records, and finally fills the parameter area. The menu must be arranged
 * before writeSetMenu, because writeMenuItemLists writes every record between the first and last
 * record of a level, which is only right when each level's records are contiguous. Both areas
 * start zeroed, so any word no step writes, the validity marker words included, stays 0.
 * OperandCode and its two callers give the bit-memory word each contact or coil names.
 */
#include "core/device/device_image.hpp"

#include <algorithm>

#include "core/model/model_operations.hpp"

namespace ladder {
namespace {

// One bit per line (or per counter): word start + (i - 1) div 8, bit (i - 1) mod 8.
void setMapBit(std::array<uint16_t, kProgramWords>& image, int start, int index) {
  // Example: index 10 with start s sets bit 1 of word s + 1. Only the low byte of each word is
  // used.
  image[start + (index - 1) / 8] |= static_cast<uint16_t>(1u << ((index - 1) % 8));
}

// The group of a coil type in the coil-type maps.
int coilTypeGroup(int32_t coilType) {
  // The result is the position of the coil type in kCoilTypeGroups, whose order differs from the
  // type codes. A code not found there maps to group 0.
  for (int group = 0; group < kCoilTypeCount; ++group) {
    if (static_cast<int32_t>(kCoilTypeGroups[group]) == coilType) return group;
  }
  return 0;
}

} // namespace

uint16_t OperandCode(int blockStartByte, int32_t number) {
  if (number < 1) return 0;
  // The byte index keeps only its low 8 bits. Example: block 3 with number 10 gives byte 4 and
  // mask 0x02, so the code is 0x0402.
  const int64_t byte = blockStartByte + (int64_t{number} - 1) / 8;
  return static_cast<uint16_t>(((byte & 0xFF) << 8) | (1u << ((number - 1) % 8)));
}

uint16_t contactOperandCode(const ContactCell& cell) {
  // Wire is tested before the blocks because it has its own fixed code.
  if (cell.kind == static_cast<int32_t>(ElementKind::Wire)) return kWireContactCode;
  for (const OperandBlock& block : kContactBlocks) {
    if (static_cast<int32_t>(block.kind) == cell.kind) return OperandCode(block.startByte, cell.number);
  }
  return kEmptyContactCode;  // empty (and any kind no editor writes)
}

// Outputs and auxiliary coils take the block of their side (any of the six
// coil types); timers and counters the block of the input the coil drives.
uint16_t coilOperandCode(const CoilCell& coil) {
  const bool relayType = coil.coilType >= 0 && coil.coilType < kCoilTypeCount;
  const bool reset = coil.coilType == static_cast<int32_t>(CoilType::ResetLatch) ||
                     coil.coilType == static_cast<int32_t>(CoilType::ResetPulse);
  for (const OperandBlock& block : kCoilBlocks) {
    if (static_cast<int32_t>(block.kind) != coil.kind) continue;
    const bool relay = block.coilType < 0;
    // Output and auxiliary blocks are chosen by side (SET or RESET), so all six relay types land
    // in one of two blocks. Timer and counter blocks must match the coil type exactly. A coil that
    // matches no block gives 0.
    if (relay ? relayType && block.resets == reset : block.coilType == coil.coilType) {
      return OperandCode(block.startByte, coil.number);
    }
  }
  return 0;
}

std::array<uint16_t, 16> lcdTextWords(std::string_view textA, std::string_view textB) {
  const auto a = ConvertToLCDText(textA);
  const auto b = ConvertToLCDText(textB);
  std::array<uint16_t, 16> words{};
  // Each word packs one character of each text, with text B in the upper part.
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(128 * b[i] + a[i]);
  return words;
}

uint16_t passwordValue(std::string_view password) {
  unsigned value = 0;
  for (std::size_t i = 0; i < password.size() && i < 4; ++i) {
    const char c = password[i];
    // Only the first four characters count, and a non-digit counts as 0: "12a4" gives 1204. The
    // largest result, 9999, fits in 16 bits.
    value = value * 10 + (c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0') : 0);
  }
  return static_cast<uint16_t>(value);
}

namespace {

using ProgramArea = std::array<uint16_t, kProgramWords>;

// Normally-closed maps, vertical link maps and contact operands.
void writeContactColumns(const ProgramModel& model, ProgramArea& image) {
  for (int c = 1; c <= kContactColumnCount; ++c) {
    for (int line = 1; line <= kLineCount; ++line) {
      const ContactCell& cell = *model.contact(c, line);
      const bool element = cell.kind != static_cast<int32_t>(ElementKind::Empty) &&
                           cell.kind != static_cast<int32_t>(ElementKind::Wire);
      // Empty and wire cells never set a normally-closed bit, whatever their flag holds.
      if (element && cell.normallyClosed == 1) setMapBit(image, kNormallyClosedMaps + kLineMapWords * (c - 1), line);
      const int32_t link = *model.link(c, line);
      // The down and up maps of a column are 15 words apart, and columns are 30 words apart.
      // Column 2 therefore has its down map at 105 and its up map at 120.
      if (linkInSet(kLinkDownSet, link)) setMapBit(image, kLinkDownMaps + 2 * kLineMapWords * (c - 1), line);
      if (linkInSet(kLinkUpSet, link)) setMapBit(image, kLinkUpMaps + 2 * kLineMapWords * (c - 1), line);
      image[kContactOperandBase[c - 1] + line] = contactOperandCode(cell);
    }
  }
}

// Coil operands, and the coil-type maps of outputs and auxiliary coils.
void writeCoils(const ProgramModel& model, ProgramArea& image) {
  for (int line = 1; line <= kLineCount; ++line) {
    const CoilCell& coil = *model.coil(line);
    image[kCoilOperandBase + line] = coilOperandCode(coil);
    // Coil types outside the relay range get an operand word but no coil-type map bit.
    if (coil.coilType < 0 || coil.coilType >= kCoilTypeCount) continue;
    const int group = coilTypeGroupWord(coilTypeGroup(coil.coilType));
    if (coil.kind == static_cast<int32_t>(ElementKind::Output) && isValidNumber(ElementKind::Output, coil.number)) {
      // Outputs use one bit each (bit n-1) in the group's first word. Auxiliary coils use the map
      // in the following words.
      image[group] |= static_cast<uint16_t>(1u << (coil.number - 1));
    } else if (coil.kind == static_cast<int32_t>(ElementKind::AuxCoil) &&
               isValidNumber(ElementKind::AuxCoil, coil.number)) {
      setMapBit(image, group + 1, coil.number);
    }
  }
}

void writeTimersAndCounters(const ProgramModel& model, ProgramArea& image) {
  for (int t = 1; t <= kTimerCount; ++t) {
    const TimerSetting& timer = *model.timer(t);
    // Example: function 3 with unit 1 gives the word 35.
    image[kTimerModeBase + t] = static_cast<uint16_t>(timer.function + kTimerUnitFactor * timer.unit);
  }
  for (int k = 1; k <= kCounterCount; ++k) {
    if (model.counter(k)->direction == static_cast<int32_t>(CounterDirection::Down)) {
      setMapBit(image, kCounterDirectionMap, k);
    }
  }
}

// Item lists: level 1 from word 1092, a 0, level 2, a 0; word 1091 tells
// where level 2 begins.
void writeMenuItemLists(const ProgramModel& model, ProgramArea& image) {
  // Level-0 records that show an item form the first list, and level-1 records form the second.
  // Each list runs from its first record to its last.
  int first1 = 0, last1 = 0, first2 = 0, last2 = 0;
  for (int r = 1; r <= kMenuEntryCount; ++r) {
    const MenuParameter& e = model.menuParameters[r - 1];
    if (e.level == 0 && e.item != -1) {
      if (!first1) first1 = r;
      last1 = r;
    }
    if (e.level == 1) {
      if (!first2) first2 = r;
      last2 = r;
    }
  }
  // The item is stored plus one, so item 0 becomes 1 and 0 can mark the end of a list.
  auto entry = [&](int r) { return static_cast<uint16_t>(model.menuParameters[r - 1].item + 1); };
  if (first1) {
    for (int r = first1; r <= last1; ++r) image[kLevel2ListStartWord + r] = entry(r);
  }
  image[kLevel2ListStartWord + 1 + last1] = 0;
  if (first2) {
    // Example: level-0 records 1 to 3 and level-1 records 4 to 5 give items in words 1092 to 1094,
    // a 0 in 1095, items in 1096 to 1097, a 0 in 1098, and 5 in word 1091 (1091 + 5 = 1096).
    for (int r = first2; r <= last2; ++r) image[kLevel2ListStartWord + 1 + r] = entry(r);
    image[kLevel2ListStartWord + 2 + last2] = 0;
    image[kLevel2ListStartWord] = static_cast<uint16_t>(first2 + 1);
  } else {
    image[kLevel2ListStartWord + 2 + last1] = 0;
    // With no level-1 records, the second list is just the 0 at word 1093 + last1, and word 1091
    // points there.
    image[kLevel2ListStartWord] = static_cast<uint16_t>(last1 + 2);
  }
}

// Passwords, item lists, the password prompt and the menu texts.
void writeSetMenu(const ProgramModel& model, ProgramArea& image) {
  // The level-1 password is written only when the menu code is enabled. The level-2 password is
  // always written.
  if (model.menuCodeEnabled == 1) {
    image[kMenuCodeEnabledWord] = 1;
    image[kLevel1PasswordWord] = passwordValue(model.level1Password.bytes());
  }
  image[kLevel2PasswordWord] = passwordValue(model.level2Password.bytes());
  writeMenuItemLists(model, image);

  const auto prompt = lcdTextWords(model.passwordMessageA.bytes(), model.passwordMessageB.bytes());
  std::copy(prompt.begin(), prompt.end(), image.begin() + kPasswordPromptWords);
  for (int r = 1; r <= kMenuEntryCount; ++r) {
    const MenuParameter& e = model.menuParameters[r - 1];
    const bool shown = e.item != -1;
    // Records with item -1 get blank text, so nothing stale from the model reaches the display.
    const auto words = lcdTextWords(shown ? e.textA.bytes() : "", shown ? e.textB.bytes() : "");
    std::copy(words.begin(), words.end(), image.begin() + kMenuTextWords + 16 * (r - 1));
  }
}

// Timer and counter presets, and the three fixed words.
void writeParameters(const ProgramModel& model, std::array<uint16_t, kParameterWords>& parameters) {
  for (int t = 1; t <= kTimerCount; ++t) {
    // Presets are cut to 16 bits.
    parameters[timerPresetWord(t, false)] = static_cast<uint16_t>(model.timer(t)->presetA);
    parameters[timerPresetWord(t, true)] = static_cast<uint16_t>(model.timer(t)->presetB);
  }
  for (int k = 1; k <= kCounterCount; ++k) {
    parameters[counterPresetWord(k)] = static_cast<uint16_t>(model.counter(k)->preset);
  }
  // The fixed words are written last, after the presets.
  for (const auto& [word, value] : kFixedParameterWords) parameters[word] = value;
}

} // namespace

PrepareResult PrepareDownload(ProgramModel& model, TransferImage& out) {
  out.deviceImage.fill(0);
  out.imageReadBack.fill(0xFFFF);
  writeContactColumns(model, out.deviceImage);
  writeCoils(model, out.deviceImage);
  writeTimersAndCounters(model, out.deviceImage);
  // The result is taken before the menu is written. A failed arrangement does not stop the
  // download image from being built.
  const PrepareResult result{ArrangeMenuItemsInOrderByLevel(model)};
  writeSetMenu(model, out.deviceImage);

  out.deviceParameters.fill(0);
  out.parametersReadBack.fill(0xFFFF);
  writeParameters(model, out.deviceParameters);
  return result;
}

} // namespace ladder
