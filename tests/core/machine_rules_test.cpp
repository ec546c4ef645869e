// Machine rules: their grammar, their messages and their timing in ticks.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/sim/machine_rules.hpp"
#include "core/sim/scan_engine.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

TEST(MachineRulesTest, ReadsEveryFormAndWritesItBack) {
  const struct {
    const char* line;
    const char* written;  // as machineRuleText writes it back
  } cases[] = {
      {"I3 follows Q1 after 2.0 s", "I3 follows Q1 after 2.0 s"},
      {"I3 follows Q1 on after 2.0 s, off after 0.5 s", "I3 follows Q1 on after 2.0 s, off after 0.5 s"},
      {"I3 follows Q1 off after 500 ms", "I3 follows Q1 off after 0.5 s"},
      {"I4 follows not Q1", "I4 follows not Q1"},
      {"I5 pulses 0.3 s when Q2 rises", "I5 pulses 0.3 s when Q2 rises"},
      {"i5 PULSES 3s when t2 falls   # a comment", "I5 pulses 3.0 s when T2 falls"},
      {"I6 follows Q1 and not Q2 after 1.0 s", "I6 follows Q1 and not Q2 after 1.0 s"},
      {"I6 follows Q1 and not A2 or C16 and I12", "I6 follows Q1 and not A2 or C16 and I12"},
      {"I7 is on between 1:00:00 and 1:30:00", "I7 is on between 1:00:00 and 1:30:00"},
      {"I8 follows Q8 after 1.5 min", "I8 follows Q8 after 90.0 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const MachineRules read = parseMachineRules(c.line);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rules.size(), 1u);
    const std::string written = machineRuleText(read.rules[0]);
    EXPECT_EQ(written, c.written);
    const MachineRules again = parseMachineRules(written);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.rules[0].condition, read.rules[0].condition);
    EXPECT_EQ(again.rules[0].onDelay, read.rules[0].onDelay);
    EXPECT_EQ(again.rules[0].pulse, read.rules[0].pulse);
  }
  const MachineRule pulse = parseMachineRules("i5 PULSES 3s when t2 falls").rules.at(0);
  EXPECT_EQ(pulse.pulse, 30);  // "3s" is three seconds
  EXPECT_FALSE(pulse.rising);
  const MachineRule window = parseMachineRules("\n# machine\nI7 is on between 1:00:00 and 1:30:00\n").rules.at(0);
  EXPECT_EQ(window.line, 3);
  // A rule keeps the comment of its line, for the rules window.
  EXPECT_EQ(parseMachineRules("I5 pulses 3s when T2 falls   #  door # 2 \r\n").rules.at(0).comment, "door # 2");
  EXPECT_EQ(window.comment, "");
  EXPECT_EQ(window.from, 36000);
  EXPECT_EQ(window.to, 54000);
}

TEST(MachineRulesTest, AMalformedLineIsNamedWithAClearMessageInBothLanguages) {
  const struct {
    const char* text;
    const char* english;
    const char* turkish;
  } cases[] = {
      {"I13 follows Q1", "line 1: unknown resource I13", "satır 1: bilinmeyen kaynak I13"},
      {"I1 follows Q9", "line 1: unknown resource Q9", "satır 1: bilinmeyen kaynak Q9"},
      {"# header\nQ1 follows I1", "line 2: Q1 cannot follow a rule: only inputs I1..I12 can",
       "satır 2: Q1 bir kurala uyamaz: yalnızca I1..I12 girişleri uyabilir"},
      {"I1 follows Q1 after -1 s", "line 1: -1 s is not a time from 0 to 24 hours",
       "satır 1: -1 s, 0 ile 24 saat arasında"},
      {"I1 follows Q1 after 25 h", "line 1: 25 h is not a time from 0 to 24 hours",
       "satır 1: 25 h, 0 ile 24 saat arasında"},
      {"I1 follows Q1 after 0.05 s", "line 1: 0.05 s is not a time", "satır 1: 0.05 s, 0 ile 24"},
      {"I1 pulses 0 s when Q1 rises", "line 1: 0 is not a time", "satır 1: 0, 0 ile 24"},
      {"I2 follows Q1\nI3 follows Q2\nI2 follows A1", "line 3: I2 already follows the rule of line 1",
       "satır 3: I2 zaten 1. satırdaki kurala uyuyor"},
      {"I1 becomes Q1", "line 1: not a rule", "satır 1: kural değil"},
      {"I1 follows Q1 later", "line 1: not a rule", "satır 1: kural değil"},
      {"I7 is on between 1:30:00 and 1:00:00", "line 1: the window from 1:30:00 to 1:00:00 is empty",
       "satır 1: 1:30:00 ile 1:00:00 arasındaki aralık boş"},
      {"I7 is on between 1:00 and 2:00:00", "line 1: 1:00 is not a time of the simulation clock",
       "satır 1: 1:00 bir simülasyon saati"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MachineRules english = parseMachineRules(c.text, Language::English);
    EXPECT_FALSE(english.ok());
    EXPECT_TRUE(english.rules.empty());
    EXPECT_EQ(english.error.rfind(c.english, 0), 0u) << english.error;
    const MachineRules turkish = parseMachineRules(c.text, Language::Turkish);
    EXPECT_EQ(turkish.error.rfind(c.turkish, 0), 0u) << turkish.error;
  }
}

// Line 1: I1 drives Q1; line 2: I3 drives Q2. The rules drive I2.
ProgramModel program() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1));
  rung(m, 2, {I(3)}, coilQ(2));
  return m;
}

// Runs rules with a script to its last line; the ticks at which I2 changed.
std::vector<std::pair<int64_t, bool>> i2Changes(const ProgramModel& model, const char* rules, const char* script) {
  MachineModel machine(parseMachineRules(rules).rules);
  std::istringstream in(script);
  ParsedScript parsed = parseScript(in, kMaxScriptTime);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  SimulationState state;
  EnterSimulation(state, model);
  ScriptRunner runner(model, state, parsed.events);
  runner.setMachine(&machine);
  std::vector<std::pair<int64_t, bool>> changes;
  bool last = false;
  runner.begin();
  for (;;) {
    const bool now = state.inputStates[1] != 0;
    if (now != last) changes.emplace_back(runner.tick(), now);
    last = now;
    if (runner.done()) break;
    runner.step();
  }
  return changes;
}

TEST(MachineRulesTest, RulesActAtTheTicksCountedByHand) {
  // I1 is pressed after tick 5 and released after tick 40: the rules see Q1
  // from the scan of tick 6 to that of tick 40 (a change made by a script
  // line is seen at the next tick).
  const char* q1From6To40 = "5 press I1\n40 release I1\n100 expect Q1 0\n";
  using Changes = std::vector<std::pair<int64_t, bool>>;
  const struct {
    const char* rules;
    const char* script;
    Changes expected;
  } cases[] = {
      {"I2 follows Q1 after 2.0 s", q1From6To40, {{26, true}, {61, false}}},
      {"I2 follows Q1 on after 1.0 s, off after 0.5 s", q1From6To40, {{16, true}, {46, false}}},
      {"I2 follows not Q1", q1From6To40, {{0, true}, {6, false}, {41, true}}},
      {"I2 pulses 0.3 s when Q1 rises", q1From6To40, {{6, true}, {9, false}}},
      {"I2 pulses 0.3 s when Q1 falls", q1From6To40, {{41, true}, {44, false}}},
      {"I2 is on between 0:00:01 and 0:00:02", "30 expect Q1 0\n", {{10, true}, {20, false}}},
      // The combination: Q1 and not Q2; I3 switches Q2 on after tick 10.
      {"I2 follows Q1 and not Q2", "5 press I1\n10 press I3\n20 release I3\n30 expect Q1 1\n",
       {{6, true}, {11, false}, {21, true}}},
      // Held by hand: the rule wants I2 off, the script holds it from 5 to 10.
      {"I2 follows Q1", "5 press I2\n10 release I2\n20 expect Q1 0\n", {{5, true}, {10, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rules);
    EXPECT_EQ(i2Changes(program(), c.rules, c.script), c.expected);
  }
}

TEST(MachineRulesTest, ALoopWithoutDelaySettlesByTheTickOrder) {
  // Q1 is on while I2 is off, and I2 follows Q1: each tick the rule answers
  // the scan before it, so I2 changes every tick and nothing hangs.
  ProgramModel m = emptyModel();
  rung(m, 1, {I(2, true)}, coilQ(1));
  const auto changes = i2Changes(m, "I2 follows Q1", "1000 expect Q1 0\n1000 expect Q1 1\n");
  ASSERT_GE(changes.size(), 500u);
  EXPECT_EQ(changes[0], std::make_pair(int64_t{1}, true));
}

} // namespace
} // namespace ladder
