/*
 * CheckWarnings first collects usage flags for every output, auxiliary coil, timer and counter,
 * using markUses over all contacts and coils. It then tests them in a fixed order: outputs,
 * auxiliary coils, timers, counters, each from number 1 upward. Each finding is a Warning that
 * carries its table number, the resource number and, for some timer warnings, the timer mode.
 * warningText fills a warning's placeholders from these fields, and warningsMemoLines adds the
 * total line and the numbering.
 */
#include "core/check/warnings_check.hpp"

#include <array>
#include <type_traits>

namespace ladder {
namespace {

// kModeB, kModeE and kModeJ are the indexes of 'B', 'E' and 'J' in kModeLetters.
constexpr std::string_view kModeLetters = "ABCDEFGHIJKL";
constexpr int32_t kModeB = 1, kModeE = 4, kModeJ = 9;

// Usage flags of one output or auxiliary coil.
struct RelayUsage {
  bool contact = false, coil = false;
  std::array<bool, kCoilTypeCount> type{};
  // A relay counts as set when a SET latch or a SET pulse coil drives it, and as reset in the same
  // way for the RESET types.
  bool set() const { return type[static_cast<int>(CoilType::SetLatch)] || type[static_cast<int>(CoilType::SetPulse)]; }
  bool reset() const {
    return type[static_cast<int>(CoilType::ResetLatch)] || type[static_cast<int>(CoilType::ResetPulse)];
  }
};

// Usage flags of one timer or counter: contact, coil and its three inputs.
struct BlockUsage {
  bool contact = false, coil = false;
  std::array<bool, kFunctionInputCount> input{};
};

// Numbers outside 1..N are ignored, and so are coil types outside 0..typeCount-1. if constexpr
// chooses whether the coil type marks a relay type or a block input.
template <typename Usage, std::size_t N>
void markUses(const ProgramModel& m, ElementKind kind, std::array<Usage, N>& usage, int typeCount) {
  const auto code = static_cast<int32_t>(kind);
  for (int c = 1; c <= kContactColumnCount; ++c) {
    for (int l = 1; l <= kLineCount; ++l) {
      const ContactCell& cell = *m.contact(c, l);
      if (cell.kind == code && cell.number >= 1 && cell.number <= static_cast<int32_t>(N)) {
        usage[cell.number - 1].contact = true;
      }
    }
  }
  for (int l = 1; l <= kLineCount; ++l) {
    const CoilCell& coil = *m.coil(l);
    if (coil.kind != code || coil.number < 1 || coil.number > static_cast<int32_t>(N)) continue;
    Usage& u = usage[coil.number - 1];
    u.coil = true;
    if (coil.coilType >= 0 && coil.coilType < typeCount) {
      if constexpr (std::is_same_v<Usage, RelayUsage>) {
        u.type[coil.coilType] = true;
      } else {
        u.input[coil.coilType] = true;
      }
    }
  }
}

} // namespace

std::vector<Warning> CheckWarnings(const ProgramModel& m) {
  std::vector<Warning> warnings;
  // A mode of -1 leaves any '~' in the text unfilled; warningText then writes '?'.
  auto add = [&](int number, int32_t element, int32_t mode = -1) { warnings.push_back({number, element, mode}); };

  std::array<RelayUsage, kOutputCount> outputs{};
  markUses(m, ElementKind::Output, outputs, kCoilTypeCount);
  for (int n = 1; n <= kOutputCount; ++n) {
    const RelayUsage& u = outputs[n - 1];
    // Output warnings: 1 when the output is read but never driven, 2 for SET without RESET, 3 for
    // RESET without SET.
    if (u.contact && !u.coil) add(1, n);
    if (u.set() && !u.reset()) add(2, n);
    if (u.reset() && !u.set()) add(3, n);
  }

  std::array<RelayUsage, kAuxCoilCount> aux{};
  markUses(m, ElementKind::AuxCoil, aux, kCoilTypeCount);
  for (int n = 1; n <= kAuxCoilCount; ++n) {
    const RelayUsage& u = aux[n - 1];
    if (u.contact && !u.coil) add(4, n);
    // Unlike an output, an auxiliary coil that is driven but never read is also warned about
    // (warning 5).
    if (!u.contact && u.coil) add(5, n);
    if (u.set() && !u.reset()) add(6, n);
    if (u.reset() && !u.set()) add(7, n);
  }

  std::array<BlockUsage, kTimerCount> timers{};
  markUses(m, ElementKind::Timer, timers, kFunctionInputCount);
  for (int n = 1; n <= kTimerCount; ++n) {
    const BlockUsage& u = timers[n - 1];
    const int32_t mode = m.timer(n)->function;
    // Input flags 0, 1 and 2 are start, reset and gate.
    const bool start = u.input[0], reset = u.input[1], gate = u.input[2];
    if (u.contact && !u.coil) add(8, n);
    // A timer in mode E is not warned about for being driven without being read.
    if (!u.contact && u.coil && mode != kModeE) add(9, n);
    if (mode == kModeB || mode == kModeJ) {
      // Example in mode B: gate alone gives 11, reset without start gives 12, and start without
      // reset gives 13.
      if (gate && !start && !reset) add(11, n, mode);
      if (!start && reset) add(12, n, mode);
      if (start && !reset) add(13, n, mode);
    } else if (mode == kModeE) {
      if (start) add(14, n);
      if (reset) add(15, n);
    } else if (mode >= 0 && mode < kTimerModeCount) {
      if ((reset || gate) && !start) add(10, n, mode);
    }
  }

  std::array<BlockUsage, kCounterCount> counters{};
  markUses(m, ElementKind::Counter, counters, kFunctionInputCount);
  for (int n = 1; n <= kCounterCount; ++n) {
    const BlockUsage& u = counters[n - 1];
    // Counter input flags 0, 1 and 2 are count, reset and direction. They follow the same pattern
    // as modes B and J, with warnings 18 to 20.
    const bool count = u.input[0], reset = u.input[1], direction = u.input[2];
    if (u.contact && !u.coil) add(16, n);
    if (!u.contact && u.coil) add(17, n);
    if (direction && !count && !reset) add(18, n);
    if (!count && reset) add(19, n);
    if (count && !reset) add(20, n);
  }
  return warnings;
}

std::string warningText(const Warning& warning, Language language) {
  // A number outside the text table gives an empty string.
  if (warning.number < 1 || warning.number > static_cast<int>(warningTexts().size())) return {};
  std::string text(warningTexts()[warning.number - 1].in(language));
  for (char& ch : text) {
    // Every '|' becomes numberChar of the resource number. Every '~' becomes the letter of the
    // mode, or '?' when the mode is -1 or out of range.
    if (ch == '|') ch = numberChar(warning.element);
    if (ch == '~') ch = warning.mode >= 0 && warning.mode < kTimerModeCount ? kModeLetters[warning.mode] : '?';
  }
  return text;
}

std::vector<std::string> warningsMemoLines(const std::vector<Warning>& warnings, Language language) {
  std::vector<std::string> lines;
  // The list holds the total line, one empty line, and one line per warning.
  lines.reserve(warnings.size() + 2);
  lines.push_back(warningTotalLine(static_cast<int>(warnings.size()), language));
  lines.emplace_back();
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    lines.push_back(std::to_string(i + 1) + ". " + warningText(warnings[i], language));
  }
  return lines;
}

} // namespace ladder
