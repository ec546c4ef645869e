#include "core/device/device_image.hpp"

#include "core/model/model_operations.hpp"

namespace ladder {
namespace {

// One bit per line (or per counter): word start + (i - 1) div 8, bit (i - 1) mod 8.
void setMapBit(std::array<uint16_t, kProgramWords>& image, int start, int index) {
  image[start + (index - 1) / 8] |= static_cast<uint16_t>(1u << ((index - 1) % 8));
}

// Coil-type groups in word order: level, toggle, SET latch, SET pulse,
// RESET latch, RESET pulse (SET pulse comes before RESET latch).
constexpr std::array<int, kCoilTypeCount> kCoilTypeGroup = {0, 1, 2, 4, 3, 5};

} // namespace

uint16_t OperandCode(int blockStartByte, int32_t number) {
  if (number < 1) return 0;
  const int64_t byte = blockStartByte + (int64_t{number} - 1) / 8;
  return static_cast<uint16_t>(((byte & 0xFF) << 8) | (1u << ((number - 1) % 8)));
}

uint16_t contactOperandCode(const ContactCell& cell) {
  switch (cell.kind) {
    case static_cast<int32_t>(ElementKind::Wire): return 0x0002;
    case static_cast<int32_t>(ElementKind::Input): return OperandCode(1, cell.number);
    case static_cast<int32_t>(ElementKind::AuxCoil): return OperandCode(3, cell.number);
    case static_cast<int32_t>(ElementKind::Output): return OperandCode(7, cell.number);
    case static_cast<int32_t>(ElementKind::Timer): return OperandCode(8, cell.number);
    case static_cast<int32_t>(ElementKind::Counter): return OperandCode(10, cell.number);
    default: return 0x0001;  // empty (and any kind no editor writes)
  }
}

uint16_t coilOperandCode(const CoilCell& coil) {
  const bool reset = coil.coilType == static_cast<int32_t>(CoilType::ResetLatch) ||
                     coil.coilType == static_cast<int32_t>(CoilType::ResetPulse);
  const bool relayType = coil.coilType >= 0 && coil.coilType < kCoilTypeCount;
  switch (coil.kind) {
    case static_cast<int32_t>(ElementKind::Output):
      return relayType ? OperandCode(reset ? 2 : 1, coil.number) : 0;
    case static_cast<int32_t>(ElementKind::AuxCoil):
      return relayType ? OperandCode(reset ? 7 : 3, coil.number) : 0;
    case static_cast<int32_t>(ElementKind::Timer):
      switch (coil.coilType) {
        case static_cast<int32_t>(TimerInput::Start): return OperandCode(11, coil.number);
        case static_cast<int32_t>(TimerInput::Reset): return OperandCode(13, coil.number);
        case static_cast<int32_t>(TimerInput::Gate): return OperandCode(21, coil.number);
        default: return 0;
      }
    case static_cast<int32_t>(ElementKind::Counter):
      switch (coil.coilType) {
        case static_cast<int32_t>(CounterInput::Reset): return OperandCode(15, coil.number);
        case static_cast<int32_t>(CounterInput::Direction): return OperandCode(17, coil.number);
        case static_cast<int32_t>(CounterInput::Count): return OperandCode(19, coil.number);
        default: return 0;
      }
    default: return 0;
  }
}

std::array<uint8_t, 16> ConvertToLCDText(std::string_view cp1254) {
  std::array<uint8_t, 16> lcd;
  lcd.fill(' ');
  for (std::size_t i = 0; i < lcd.size() && i < cp1254.size(); ++i) {
    const auto c = static_cast<uint8_t>(cp1254[i]);
    switch (c) {
      case 208: lcd[i] = 0; break;  // Ğ
      case 240: lcd[i] = 1; break;  // ğ
      case 222: lcd[i] = 2; break;  // Ş
      case 254: lcd[i] = 3; break;  // ş
      case 199: lcd[i] = 4; break;  // Ç
      case 231: lcd[i] = 5; break;  // ç
      case 253: lcd[i] = 6; break;  // ı
      case 220:
      case 252: lcd[i] = 7; break;  // Ü ü
      case 214:
      case 246: lcd[i] = 8; break;  // Ö ö
      case 221: lcd[i] = 'i'; break;  // İ
      default: lcd[i] = c < 32 || c > 127 ? ' ' : c; break;
    }
  }
  return lcd;
}

std::array<uint16_t, 16> lcdTextWords(std::string_view textA, std::string_view textB) {
  const auto a = ConvertToLCDText(textA);
  const auto b = ConvertToLCDText(textB);
  std::array<uint16_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(128 * b[i] + a[i]);
  return words;
}

uint16_t passwordValue(std::string_view password) {
  unsigned value = 0;
  for (std::size_t i = 0; i < password.size() && i < 4; ++i) {
    const char c = password[i];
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
      if (element && cell.normallyClosed == 1) setMapBit(image, kNormallyClosedMaps + 15 * (c - 1), line);
      const int32_t link = *model.link(c, line);
      if (linkInSet(kLinkDownSet, link)) setMapBit(image, kLinkDownMaps + 30 * (c - 1), line);
      if (linkInSet(kLinkUpSet, link)) setMapBit(image, kLinkUpMaps + 30 * (c - 1), line);
      image[kContactOperandBase[c - 1] + line] = contactOperandCode(cell);
    }
  }
}

// Coil operands, and the coil-type maps of outputs and auxiliary coils.
void writeCoils(const ProgramModel& model, ProgramArea& image) {
  for (int line = 1; line <= kLineCount; ++line) {
    const CoilCell& coil = *model.coil(line);
    image[kCoilOperandBase + line] = coilOperandCode(coil);
    if (coil.coilType < 0 || coil.coilType >= kCoilTypeCount) continue;
    const int group = kCoilTypeMaps + 5 * kCoilTypeGroup[coil.coilType];
    if (coil.kind == static_cast<int32_t>(ElementKind::Output) && isValidNumber(ElementKind::Output, coil.number)) {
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
    image[kTimerModeBase + t] = static_cast<uint16_t>(timer.function + 32 * timer.unit);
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
  auto entry = [&](int r) { return static_cast<uint16_t>(model.menuParameters[r - 1].item + 1); };
  if (first1) {
    for (int r = first1; r <= last1; ++r) image[kLevel2ListStartWord + r] = entry(r);
  }
  image[kLevel2ListStartWord + 1 + last1] = 0;
  if (first2) {
    for (int r = first2; r <= last2; ++r) image[kLevel2ListStartWord + 1 + r] = entry(r);
    image[kLevel2ListStartWord + 2 + last2] = 0;
    image[kLevel2ListStartWord] = static_cast<uint16_t>(first2 + 1);
  } else {
    image[kLevel2ListStartWord + 2 + last1] = 0;
    image[kLevel2ListStartWord] = static_cast<uint16_t>(last1 + 2);
  }
}

// Passwords, item lists, the password prompt and the menu texts.
void writeSetMenu(const ProgramModel& model, ProgramArea& image) {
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
    const auto words = lcdTextWords(shown ? e.textA.bytes() : "", shown ? e.textB.bytes() : "");
    std::copy(words.begin(), words.end(), image.begin() + kMenuTextWords + 16 * (r - 1));
  }
}

// Timer and counter presets, and the three fixed words.
void writeParameters(const ProgramModel& model, std::array<uint16_t, kParameterWords>& parameters) {
  for (int t = 1; t <= kTimerCount; ++t) {
    parameters[2 * (t - 1)] = static_cast<uint16_t>(model.timer(t)->presetA);
    parameters[2 * (t - 1) + 1] = static_cast<uint16_t>(model.timer(t)->presetB);
  }
  for (int k = 1; k <= kCounterCount; ++k) parameters[31 + k] = static_cast<uint16_t>(model.counter(k)->preset);
  parameters[100] = 0;
  parameters[101] = 0;
  parameters[102] = 1;
}

} // namespace

PrepareResult PrepareDownload(ProgramModel& model, TransferImage& out) {
  out.deviceImage.fill(0);
  out.imageReadBack.fill(0xFFFF);
  writeContactColumns(model, out.deviceImage);
  writeCoils(model, out.deviceImage);
  writeTimersAndCounters(model, out.deviceImage);
  const PrepareResult result{ArrangeMenuItemsInOrderByLevel(model)};
  writeSetMenu(model, out.deviceImage);

  out.deviceParameters.fill(0);
  out.parametersReadBack.fill(0xFFFF);
  writeParameters(model, out.deviceParameters);
  return result;
}

} // namespace ladder
