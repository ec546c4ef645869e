#pragma once
// Random programs that pass the syntax check, with random parameters, SET
// menus and Turkish LCD texts: for properties that must hold for every
// program a user can download.
//
// Each line holds an unbroken run of contacts (or nothing); a coil may hang
// on any line. Per link column, every link whose contacts leave it with one
// horizontal arm gets a vertical run to a line that can take it, and runs
// pass through links without arms, as the check wants them.

#include <random>
#include <string>

#include "core/model/model_operations.hpp"

namespace ladder::testing_program {

class RandomProgram {
 public:
  explicit RandomProgram(uint32_t seed) : random_(seed) {}

  ProgramModel next() {
    ProgramModel m;
    Initialize_All(m);
    usedSides_ = {};
    usedInputs_ = {};
    for (int line = 1; line <= kLineCount; ++line) drawLine(m, line);
    for (int c = 1; c <= kContactColumnCount; ++c) drawLinks(m, c);
    drawParameters(m);
    drawMenu(m);
    return m;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  ContactCell contact() {
    static constexpr std::array<int, 6> kCounts = {0, kInputCount, kOutputCount, kAuxCoilCount, kTimerCount,
                                                   kCounterCount};
    const int kind = pick(1, 6);
    if (kind == 1) return {1, 0, 0};
    return {kind, pick(1, kCounts[kind - 1]), chance(30) ? 1 : 0};
  }

  // A coil that keeps the usage rules: outputs and auxiliary coils take one
  // level or toggle coil, or at most one SET and one RESET coil; a timer or
  // counter input is driven once. Nothing when the drawn resource is taken.
  CoilCell coil() {
    const int kind = pick(3, 6);
    const bool relay = kind == 3 || kind == 4;
    const int number = pick(1, kind == 3 ? kOutputCount : kind == 4 ? kAuxCoilCount : kTimerCount);
    if (!relay) {
      const int input = pick(0, 2);
      auto& used = usedInputs_[kind == 5 ? 0 : 1][number - 1][input];
      if (used) return {};
      used = true;
      return {kind, number, input};
    }
    auto& sides = usedSides_[kind == 3 ? number - 1 : kOutputCount + number - 1];
    // sides: 0 free, 1 level/toggle (exclusive), bit 2 a SET coil, bit 4 a RESET coil
    if (sides == 1) return {};
    const int type = pick(0, 5);
    const bool set = type == 2 || type == 4;
    const bool reset = type == 3 || type == 5;
    if ((!set && !reset && sides != 0) || (set && (sides & 2)) || (reset && (sides & 4))) return {};
    sides |= set ? 2 : reset ? 4 : 1;
    return {kind, number, type};
  }

  void drawLine(ProgramModel& m, int line) {
    // The last line is a full rung, so every vertical run can end there.
    const bool last = line == kLineCount;
    if (!last && chance(20)) return;
    const int first = last ? 1 : pick(1, kContactColumnCount);
    const int end = last ? kContactColumnCount : pick(first, kContactColumnCount);
    for (int c = first; c <= end; ++c) *m.contact(c, line) = contact();
    if (last || chance(60)) *m.coil(line) = coil();
    while (last && m.coil(line)->kind == 0) *m.coil(line) = coil();
  }

  void drawLinks(ProgramModel& m, int c) {
    bool fromAbove = false;
    for (int line = 1; line <= kLineCount; ++line) {
      const bool left = m.contact(c, line)->kind != 0;
      const bool right = c < kContactColumnCount ? m.contact(c + 1, line)->kind != 0 : m.coil(line)->kind != 0;
      bool down;
      if (left != right) {
        down = !fromAbove || chance(30);  // a lone arm needs a vertical one
      } else if (left) {
        down = chance(fromAbove ? 30 : 15);
      } else {
        down = fromAbove;  // an empty link passes a run through
      }
      if (line == kLineCount) down = false;
      *m.link(c, line) = static_cast<int32_t>(shape(left, right, fromAbove, down));
      fromAbove = down;
    }
  }

  static LinkShape shape(bool left, bool right, bool up, bool down) {
    using S = LinkShape;
    static constexpr S kShapes[2][2][2][2] = {
        // [up][down][left][right]
        {{{S::None, S::None}, {S::None, S::LeftRight}}, {{S::None, S::RightDown}, {S::LeftDown, S::LeftRightDown}}},
        {{{S::None, S::RightUp}, {S::LeftUp, S::LeftRightUp}}, {{S::UpDown, S::UpDownRight}, {S::UpDownLeft, S::Cross}}},
    };
    return kShapes[up][down][left][right];
  }

  void drawParameters(ProgramModel& m) {
    for (auto& timer : m.timerSettings) {
      timer.function = pick(0, kTimerModeCount - 1);
      timer.unit = pick(0, kTimeUnitCount - 1);
      const int max = timer.unit >= 2 ? 99 * 60 + 59 : 9999;
      timer.presetA = pick(0, max);
      timer.presetB = pick(0, max);
    }
    for (auto& counter : m.counterSettings) {
      counter.direction = pick(0, 1);
      counter.preset = pick(0, kCounterPresetMax);
    }
  }

  // Windows-1254 text of the characters a user types: ASCII and the Turkish letters.
  std::string text(int maxLength) {
    static constexpr std::string_view kLetters =
        "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZabcçdefgğhıijklmnoöprsştuüvyz0123456789 :.-";
    std::string bytes;
    const int length = pick(0, maxLength);
    for (int i = 0; i < length; ++i) {
      // The literal is UTF-8: collect its characters first.
      static const std::vector<std::string> kCharacters = [] {
        std::vector<std::string> characters;
        for (std::size_t at = 0; at < kLetters.size();) {
          const std::size_t size = (static_cast<unsigned char>(kLetters[at]) & 0x80) ? 2 : 1;
          characters.emplace_back(kLetters.substr(at, size));
          at += size;
        }
        return characters;
      }();
      bytes += kCharacters[pick(0, static_cast<int>(kCharacters.size()) - 1)];
    }
    return bytes;
  }

  void drawMenu(ProgramModel& m) {
    m.menuCodeEnabled = chance(50) ? 1 : 0;
    m.level1Password.assign(std::to_string(pick(1000, 9999)));
    m.level2Password.assign(std::to_string(pick(0, 999)));
    m.passwordMessageA.assignUtf8(text(16));
    m.passwordMessageB.assignUtf8(text(16));
    for (auto& entry : m.menuParameters) {
      entry.item = chance(40) ? pick(0, 47) : -1;
      entry.level = pick(0, 1);
      entry.textA.assignUtf8(text(16));
      entry.textB.assignUtf8(text(16));
    }
  }

  std::mt19937 random_;
  std::array<int, kOutputCount + kAuxCoilCount> usedSides_{};
  std::array<std::array<std::array<bool, 3>, kTimerCount>, 2> usedInputs_{};
};

} // namespace ladder::testing_program
