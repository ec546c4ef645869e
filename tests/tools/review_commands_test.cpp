// ladder-tool text, diff and git-setup, in-process and, for git, with the
// real programs.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <vector>

#include "common/temporary_folder.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "tool_run.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;
using testing_tool::readText;
using testing_tool::shell;

using testing_tool::ToolRun;
using testing_tool::tool;

// A start/stop rung with its comment and a timer.
ProgramModel sample() {
  ProgramModel m;
  Initialize_All(m);
  m.languageTurkish = 0;
  *m.contact(1, 1) = {2, 1, 0};
  *m.contact(2, 1) = {2, 2, 1};
  for (int c = 1; c <= kContactColumnCount; ++c) *m.link(c, 1) = 1;
  for (int c = 3; c <= kContactColumnCount; ++c) *m.contact(c, 1) = {1, 0, 0};
  *m.coil(1) = {3, 1, 0};
  m.lineComment(1)->assignUtf8("Motor");
  return m;
}

class ReviewCommandsTest : public ::testing::Test {
 protected:
  std::string save(const std::string& name, ProgramModel model) const {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(saveProject(model, path, SaveBackup::None).ok());
    return path;
  }

  testing_files::TemporaryFolder folder_{"ladder-review-test"};
  const fs::path dir_ = folder_.path();
};

// Exit statuses follow the usual diff convention, as checked below: 0 when the projects are the
// same, 1 when they differ, and 2 when a file cannot be read.
TEST_F(ReviewCommandsTest, DiffSaysSameDifferentOrTroubleByItsStatus) {
  // A Turkish name with spaces, as users name their projects.
  const std::string before = save("Pompa şeması 1.ldr", sample());
  ProgramModel changed = sample();
  changed.contact(2, 1)->normallyClosed = 0;
  changed.timer(4)->presetA = 99;
  changed.fileVersion = 7;
  const std::string after = save("Pompa şeması 2.ldr", changed);
  const std::string damaged = (dir_ / "damaged.ldr").string();
  // Text that is not a project at all. The trouble cases below use it to get status 2.
  std::ofstream(damaged, std::ios::binary) << "not a project";

  const ToolRun same = tool({"diff", before, before});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "No differences.\n");

  const ToolRun text = tool({"diff", before, after});
  EXPECT_EQ(text.status, 1) << text.err;
  EXPECT_NE(text.out.find("line 1 changed:\n  - ─[I1]────[/I2]"), std::string::npos) << text.out;
  // The preset is printed in tenths, with three digits before the point. So 99 prints as 009.9,
  // and the untouched value printed as 001.0 stands for 10.
  EXPECT_NE(text.out.find("T4 tA: 001.0 → 009.9\n"), std::string::npos) << text.out;
  // The writer stamps its own file version, so two versions compare by content.
  EXPECT_EQ(text.out.find("file version"), std::string::npos) << text.out;

  const ToolRun json = tool({"diff", "--format", "json", before, after});
  ASSERT_EQ(json.status, 1) << json.err;
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_FALSE(parsed["same"].get<bool>());
  // Exactly two entries: the line change comes first and the timer change second. The version
  // change adds none.
  ASSERT_EQ(parsed["changes"].size(), 2u);
  EXPECT_EQ(parsed["changes"][0]["area"], "line");
  EXPECT_EQ(parsed["changes"][0]["old_line"], 1);
  EXPECT_EQ(parsed["changes"][1]["subject"], "T4");
  EXPECT_EQ(parsed["changes"][1]["after"], "009.9");

  // One pair has a damaged first file and the other a missing second file. In each case stdout
  // must stay empty and the error must name the bad one, which the ternary picks.
  for (const auto& [first, second] : {std::pair{damaged, after}, std::pair{before, (dir_ / "missing.ldr").string()}}) {
    const ToolRun trouble = tool({"diff", first, second});
    EXPECT_EQ(trouble.status, 2);
    EXPECT_TRUE(trouble.out.empty()) << trouble.out;
    EXPECT_NE(trouble.err.find(first == damaged ? first : second), std::string::npos) << trouble.err;
  }
  // text refuses the damaged file the same way, with its name and a colon leading the error.
  const ToolRun textOfDamaged = tool({"text", damaged});
  EXPECT_EQ(textOfDamaged.status, 2);
  EXPECT_TRUE(textOfDamaged.out.empty());
  EXPECT_NE(textOfDamaged.err.find("damaged.ldr: "), std::string::npos) << textOfDamaged.err;
}

// Without --apply the tool only prints what to set up: the attributes line and the git config
// command that makes git run "ladder-tool text" on .ldr files.
TEST_F(ReviewCommandsTest, GitSetupPrintsAndChangesNothingUnlessAsked) {
  const ToolRun printed = tool({"git-setup"});
  EXPECT_EQ(printed.status, 0);
  EXPECT_NE(printed.out.find("*.ldr diff=ladder\n"), std::string::npos);
  EXPECT_NE(printed.out.find("git config diff.ladder.textconv \"ladder-tool text\"\n"), std::string::npos);
}

// Two commits of a project in a fresh repository: git diff, log -p and show
// print the changed ladder line as text once git-setup --apply has run.
TEST_F(ReviewCommandsTest, GitDiffReadsProjectsAsText) {
  if (shell("git --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
  const fs::path repo = dir_ / "repo";
  fs::create_directories(repo);
  // The build's own directory goes first on PATH so that git's textconv runs this ladder-tool.
  // HOME and GIT_CONFIG_NOSYSTEM=1 keep the user's and the system's git settings out of the run.
  const std::string toolDir = fs::path(LADDER_TOOL_BINARY).parent_path().string();
  // Exported, so that every command of a line sees them: a fresh machine
  // has no name or address for git's commits.
  const std::string in = "cd '" + repo.string() + "' && export PATH='" + toolDir + "':\"$PATH\" HOME='" +
                         dir_.string() +
                         "' GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t "
                         "GIT_COMMITTER_EMAIL=t@t && ";
  ASSERT_EQ(shell(in + "git init -q ."), 0);
  ASSERT_EQ(shell(in + "ladder-tool git-setup --apply > /dev/null"), 0);
  // After one --apply, .gitattributes must hold exactly this one line.
  EXPECT_EQ(readText(repo / ".gitattributes"), "*.ldr diff=ladder\n");
  // A second --apply adds nothing.
  ASSERT_EQ(shell(in + "ladder-tool git-setup --apply > /dev/null"), 0);
  EXPECT_EQ(readText(repo / ".gitattributes"), "*.ldr diff=ladder\n");

  // The relative name lands the project inside the repository, because save joins it to dir_.
  save("repo/pump.ldr", sample());
  ASSERT_EQ(shell(in + "git add -A && git commit -q -m first"), 0);
  ProgramModel changed = sample();
  changed.contact(2, 1)->normallyClosed = 0;
  save("repo/pump.ldr", changed);
  ASSERT_EQ(shell(in + "git commit -q -a -m second"), 0);

  for (const char* command : {"git diff HEAD~1 HEAD", "git log -p -1", "git show HEAD"}) {
    SCOPED_TRACE(command);
    const fs::path out = dir_ / "git.out";
    // git diff exits 0 here even though the files differ, because --exit-code is not given. Each
    // command's output is written to a file and then read back.
    ASSERT_EQ(shell(in + command + " > '" + out.string() + "'"), 0);
    const std::string diff = readText(out);
    EXPECT_EQ(diff.find("Binary files"), std::string::npos) << diff;
    EXPECT_NE(diff.find("-line 001: ─[I1]────[/I2]"), std::string::npos) << diff;
    EXPECT_NE(diff.find("+line 001: ─[I1]────[I2]"), std::string::npos) << diff;
  }
}

} // namespace
} // namespace ladder
