// Golden runs of the real ladder-tool: every folder under fixtures/cli holds
// project.json, args (the command line, with {project} and {events} standing
// for the converted project and the folder's events.txt, {dir} for the folder
// itself), and the expected
// stdout, exit status and, where it matters, stderr. Set
// LADDER_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate
// change, then review the diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "common/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<fs::path> fixtures() {
  std::vector<fs::path> dirs;
  for (const auto& entry : fs::directory_iterator(LADDER_CLI_FIXTURES)) {
    if (entry.is_directory()) dirs.push_back(entry.path());
  }
  std::sort(dirs.begin(), dirs.end());
  return dirs;
}

class CliGoldenTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(CliGoldenTest, MatchesExpectedOutput) {
  const fs::path dir = GetParam();
  const ladder::testing_files::TemporaryFolder folder("ladder-golden-" + dir.filename().string());
  const fs::path& work = folder.path();
  const std::string tool = LADDER_TOOL_BINARY;
  const fs::path project = work / "project.ldr";
  ASSERT_EQ(run("'" + tool + "' ldr '" + (dir / "project.json").string() + "' '" + project.string() + "'"), 0);

  std::string args = readText(dir / "args");
  args.erase(args.find_last_not_of("\n") + 1);
  args = replaceAll(args, "{project}", "'" + project.string() + "'");
  args = replaceAll(args, "{events}", "'" + (dir / "events.txt").string() + "'");
  args = replaceAll(args, "{dir}", dir.string());
  const fs::path out = work / "stdout", err = work / "stderr";
  const int status = run("'" + tool + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'");
  // Paths in messages are shown as the placeholders of args.
  const std::string stderrText = replaceAll(readText(err), (dir / "events.txt").string(), "{events}");
  const std::string stdoutText = replaceAll(readText(out), dir.string(), "{dir}");

  if (std::getenv("LADDER_UPDATE_GOLDEN")) {
    writeText(dir / "expected.txt", stdoutText);
    writeText(dir / "expected-status", std::to_string(status) + "\n");
    if (status != 0 && !stderrText.empty()) writeText(dir / "expected-stderr.txt", stderrText);
  }
  EXPECT_EQ(std::to_string(status) + "\n", readText(dir / "expected-status"));
  EXPECT_EQ(stdoutText, readText(dir / "expected.txt"));
  if (fs::exists(dir / "expected-stderr.txt")) {
    EXPECT_EQ(stderrText, readText(dir / "expected-stderr.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CliGoldenTest, ::testing::ValuesIn(fixtures()),
                         [](const auto& info) {
                           std::string name = info.param.filename().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
