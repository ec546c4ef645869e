// Properties as written: what reads, what is refused (with the line and the
// reason, in both languages), files that are not properties, and how each
// pattern judges a run tick by tick.

#include <gtest/gtest.h>

#include <random>

#include "common/temporary_folder.hpp"
#include "core/model/file_system.hpp"
#include "core/verify/property.hpp"

namespace ladder {
namespace {

// One tick is 0.1 s: 2 s gives 20 ticks, 500 ms gives 5, and 1.5 min is printed as 90.0 s and
// gives 900. Keywords are matched in any case, resource names are uppercased, and text after "#"
// is dropped.
TEST(Properties, ReadBackAsTheirCanonicalText) {
  const struct {
    const char* text;
    const char* canonical;
    int64_t ticks;
  } cases[] = {
      {"never Q2 and Q3", "never Q2 and Q3", 0},
      {"ALWAYS not q1 or I2 and A32", "always not Q1 or I2 and A32", 0},
      {"if Q4 then not Q5   # same tick", "if Q4 then not Q5", 0},
      {"Q1 within 2 s after I1 rises", "Q1 within 2.0 s after I1 rises", 20},
      {"Q1 within 500ms after I1 falls or I2", "Q1 within 0.5 s after I1 falls or I2", 5},
      {"Q1 within 1.5 min after T16", "Q1 within 90.0 s after T16", 900},
      {"Q1 within 0 s after C1", "Q1 within 0.0 s after C1", 0},
      {"Q3 only after I4 and not I5", "Q3 only after I4 and not I5", 0},
      {"T1 and not C16 can happen", "T1 and not C16 can happen", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PropertyList list = parseProperty(c.text);
    ASSERT_TRUE(list.ok()) << list.error;
    ASSERT_EQ(list.properties.size(), 1u);
    EXPECT_EQ(propertyText(list.properties[0]), c.canonical);
    EXPECT_EQ(list.properties[0].time, c.ticks);
    // The canonical text reads back to the same property.
    EXPECT_EQ(parseProperty(propertyText(list.properties[0])).properties.at(0).first, list.properties[0].first);
  }
}

TEST(Properties, AMalformedLineIsNamedWithItsReasonInBothLanguages) {
  const struct {
    const char* text;
    const char* english;
    const char* turkish;
  } cases[] = {
      {"never Q9", "line 2: unknown resource Q9 (inputs I1..I12, outputs Q1..Q8, auxiliary coils A1..A32, timers T1..T16, counters C1..C16)",
       "satır 2: "},
      {"never", "line 2: a condition is missing after \"never\"", "satır 2: \"never\" sonrasında bir koşul eksik"},
      {"never Q1 and", "line 2: a condition is missing after \"and\"", "satır 2: \"and\" sonrasında bir koşul eksik"},
      {"if Q1 Q2", "line 2: expected \"then\" after \"Q1\"", "satır 2: "},
      {"Q1 within 0.05 s after I1", "line 2: 0.05 s is not a time from 0 to 24 hours in whole tenths of a second (\"2.0 s\", \"500 ms\")",
       "satır 2: "},
      {"Q1 within 25 h after I1", "line 2: 25 h is not a time from 0 to 24 hours in whole tenths of a second (\"2.0 s\", \"500 ms\")",
       "satır 2: "},
      {"Q1 within 2 s I1", "line 2: expected \"after\" after \"s\"", "satır 2: "},
      {"Q1 can", "line 2: expected \"happen\" after \"can\"", "satır 2: "},
      {"never Q1 Q2", "line 2: \"Q2\" is not expected here", "satır 2: \"Q2\" burada beklenmiyor"},
      {"Q1", "line 2: not a property: write \"never ...\", \"always ...\", \"if ... then ...\", \"... within TIME after ...\", "
             "\"... only after ...\" or \"... can happen\"",
       "satır 2: bir özellik değil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = std::string("never Q1 and Q2\n") + c.text + "\nnever Q3\n";
    const PropertyList english = parseProperties(text, Language::English);
    EXPECT_EQ(english.error, c.english);
    EXPECT_EQ(english.errorLine, 2);
    // Nothing is checked when one line is malformed.
    EXPECT_TRUE(english.properties.empty());
    // rfind with position 0 is a starts-with test. Where the expected Turkish text is just "satır
    // 2: ", only the line number is checked.
    EXPECT_EQ(parseProperties(text, Language::Turkish).error.rfind(c.turkish, 0), 0u);
  }
}

TEST(Properties, FilesThatAreNotPropertiesAreRefusedByName) {
  const testing_files::TemporaryFolder folder("properties");
  // Names a path in the folder without creating the file; the "missing" case relies on this.
  const auto at = [&](const std::string& name) { return (folder.path() / name).string(); };
  const auto write = [&](const std::string& name, const std::string& bytes) {
    const std::string path = at(name);
    EXPECT_TRUE(writeFileAtomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end())).ok());
    return path;
  };
  // A fixed seed gives the same garbage bytes on every run.
  std::mt19937 random(7);
  std::string garbage(1024 * 1024, ' ');
  for (char& c : garbage) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
  // One byte over 1 MB, so it is refused even though it is plain ASCII.
  std::string longText(1024 * 1024 + 1, 'x');
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {write("empty.props", "# only a comment\n\n"), "holds no properties"},
      {write("garbage.props", garbage), "is not a properties file: it is not UTF-8 text of at most 1 MB"},
      {write("long.props", longText), "is not a properties file: it is not UTF-8 text of at most 1 MB"},
      {write("nul.props", std::string("never Q1\0", 9)), "is not a properties file"},
      {write("words.props", std::string(1000, 'a') + "\n"), "line 1: unknown resource"},
      {at("missing.props"), "Cannot open properties file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const PropertyList list = readPropertyFile(c.path);
    // Only a part of the message is compared, so the path and other wording in it are not pinned.
    EXPECT_NE(list.error.find(c.error), std::string::npos) << list.error;
    EXPECT_TRUE(list.properties.empty());
  }
}

// A run of states where only the named signals are on, tick by tick.
std::vector<SimulationState> run(const std::vector<std::vector<MachineSignal>>& ticks) {
  // Each state starts all off. Numbers are 1-based, and only inputs and outputs are set; any other
  // kind is ignored.
  std::vector<SimulationState> states(ticks.size());
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    for (const MachineSignal& s : ticks[t]) {
      if (s.kind == ElementKind::Input) states[t].inputStates[static_cast<std::size_t>(s.number - 1)] = 1;
      if (s.kind == ElementKind::Output) states[t].outputStates[static_cast<std::size_t>(s.number - 1)].state = 1;
    }
  }
  return states;
}

// broken is the first tick at which firstViolation reports the property, or -1 when the whole run
// passes.
TEST(Properties, EachPatternJudgesARunAtTheTickItBreaks) {
  const MachineSignal I1{ElementKind::Input, 1}, Q1{ElementKind::Output, 1};
  const struct {
    const char* property;
    std::vector<std::vector<MachineSignal>> ticks;
    int64_t broken;
  } cases[] = {
      {"never Q1", {{}, {}, {Q1}}, 2},
      {"always Q1", {{Q1}, {}}, 1},
      {"if I1 then Q1", {{I1, Q1}, {I1}}, 1},
      // Pressed at tick 0 is a rise: before the start everything is off.
      {"Q1 within 0.2 s after I1 rises", {{I1}, {I1}, {I1}}, 2},
      {"Q1 within 0.2 s after I1 rises", {{I1}, {I1}, {I1, Q1}}, -1},
      {"Q1 within 0 s after I1", {{}, {I1}}, 1},
      // A trigger while one is open does not move the deadline.
      {"Q1 within 0.2 s after I1", {{I1}, {}, {I1}, {}}, 2},
      {"Q1 within 0.2 s after I1", {{I1}, {Q1}, {I1}, {}, {}}, 4},
      {"Q1 only after I1", {{I1, Q1}}, 0},
      {"Q1 only after I1", {{I1}, {Q1}}, -1},
      {"never Q1 falls", {{Q1}, {Q1}, {}}, 2},
      {"Q1 can happen", {{}, {Q1}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    const PropertyList list = parseProperty(c.property);
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(firstViolation(list.properties[0], run(c.ticks)), c.broken);
  }
}

} // namespace
} // namespace ladder
