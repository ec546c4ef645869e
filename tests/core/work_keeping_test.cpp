/*
 * Tests the pure helpers behind the recent-projects menu and the timing of recovery copies.
 * withRecentProject puts the opened path first, removes an earlier entry that matches it (ignoring
 * letter case when asked), and drops entries past the eighth. cleanRecentProjects repairs a stored
 * list, and numberedMenuCaption builds menu captions. nextRecoveryCopy picks when the next copy is
 * due.
 */
#include "core/edit/work_keeping.hpp"

#include <gtest/gtest.h>

namespace ladder {
namespace {

using std::chrono::milliseconds;
using List = std::vector<std::string>;

TEST(RecentProjectsTest, NewestFirstWithoutRepeatsAndBounded) {
  struct Case {
    const char* name;
    List list;
    const char* opened;
    bool ignoreCase;
    List expected;
  };
  const Case cases[] = {
      {"first", {}, "/p/a.ldr", false, {"/p/a.ldr"}},
      {"newest first", {"/p/a.ldr"}, "/p/b.ldr", false, {"/p/b.ldr", "/p/a.ldr"}},
      {"reopened moves up", {"/p/a.ldr", "/p/b.ldr", "/p/c.ldr"}, "/p/c.ldr", false,
       {"/p/c.ldr", "/p/a.ldr", "/p/b.ldr"}},
      {"letter case counts on Linux", {"/p/A.ldr"}, "/p/a.ldr", false, {"/p/a.ldr", "/p/A.ldr"}},
      {"not on Windows", {"C:/P/A.LDR", "C:/p/b.ldr"}, "C:/p/a.ldr", true, {"C:/p/a.ldr", "C:/p/b.ldr"}},
      {"the ninth falls off",
       {"1", "2", "3", "4", "5", "6", "7", "8"}, "new", false, {"new", "1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const Case& c : cases) EXPECT_EQ(withRecentProject(c.list, c.opened, c.ignoreCase), c.expected) << c.name;
}

TEST(RecentProjectsTest, StoredListsAreMadeSound) {
  // Empty entries and repeats are removed, and the first occurrence keeps its place.
  EXPECT_EQ(cleanRecentProjects({"", "a", "a", "", "b"}, false), (List{"a", "b"}));
  List many;
  for (int i = 0; i < 100; ++i) many.push_back(std::to_string(i));
  // A stored list of 100 entries is cut to kRecentProjectLimit.
  EXPECT_EQ(cleanRecentProjects(many, false).size(), kRecentProjectLimit);
}

TEST(RecentProjectsTest, Captions) {
  // The index counts from 0, so index 0 gets the access key &1.
  EXPECT_EQ(numberedMenuCaption(0, "pump.ldr"), "&1 pump.ldr");
  // An ampersand in a name is doubled so it is not read as an access key.
  EXPECT_EQ(numberedMenuCaption(7, "R&D.ldr"), "&8 R&&D.ldr");
  // Index 9 gets no number and no access key.
  EXPECT_EQ(numberedMenuCaption(9, "x.ldr"), "x.ldr");
  EXPECT_EQ(numberedMenuCaption(1, "Şişe dolum.ldr"), "&2 Şişe dolum.ldr");
}

TEST(RecoveryScheduleTest, QuietAfterTheLastChangeAndNotTooOften) {
  struct Case {
    const char* name;
    bool changed;
    long lastChange;
    std::optional<long> lastCopy;
    std::optional<long> expected;
  };
  // The cases fit the later of the last change plus 3000 ms and the last copy plus 30000 ms. For
  // example, with a change at 40000 and a copy at 20000, the maximum of 43000 and 50000 is 50000.
  // Without a change the result is nullopt.
  const Case cases[] = {
      {"nothing changed", false, 5000, std::nullopt, std::nullopt},
      {"saved or copied since", false, 5000, 4000, std::nullopt},
      {"first copy after a quiet spell", true, 5000, std::nullopt, 8000},
      {"a later change pushes it on", true, 7000, std::nullopt, 10000},
      {"long after the last copy", true, 100000, 10000, 103000},
      {"steady editing: every 30 s", true, 40000, 20000, 50000},
  };
  for (const Case& c : cases) {
    // Table values are plain milliseconds, wrapped into optional durations so nullopt passes
    // through unchanged.
    const auto lastCopy = c.lastCopy ? std::optional<milliseconds>(milliseconds(*c.lastCopy)) : std::nullopt;
    const auto expected = c.expected ? std::optional<milliseconds>(milliseconds(*c.expected)) : std::nullopt;
    EXPECT_EQ(nextRecoveryCopy(c.changed, milliseconds(c.lastChange), lastCopy), expected) << c.name;
  }
}

} // namespace
} // namespace ladder
