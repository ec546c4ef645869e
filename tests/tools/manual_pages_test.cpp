// The manual pages and the programs' own help describe the same commands
// and options: a command or option added to one and not the other fails.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "core/text/ui_texts.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"

namespace ladder {
namespace {

using Names = std::set<std::string>;

// Returns an empty string when the file cannot be opened, which manualSource reports as a failure.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string manualSource(const std::string& program) {
  const std::string text = readFile(std::string(LADDER_SOURCE_DIR) + "/docs/man/" + program + ".1.scd");
  EXPECT_FALSE(text.empty()) << program;
  return text;
}

// The lines of a manual page's section ("# COMMANDS") up to the next one.
std::vector<std::string> sectionLines(const std::string& page, const std::string& heading) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // Each heading starting "# " switches inside on or off, so lines before the first heading and
    // in other sections are dropped, and heading lines are never kept.
    if (line.rfind("# ", 0) == 0) inside = line == "# " + heading;
    else if (inside) lines.push_back(line);
  }
  return lines;
}

// Every "--option" in a text.
Names optionsIn(const std::string& text) {
  Names names;
  const auto optionChar = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  // A "--" counts only when a lower-case letter follows; the name then runs over letters and
  // hyphens, e.g. "*--ticks* _N_" gives "--ticks". Setting at to end - 2 makes the next search
  // start at end, past the name.
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    if (at + 2 >= text.size() || text[at + 2] < 'a' || text[at + 2] > 'z') continue;
    std::size_t end = at + 2;
    while (end < text.size() && optionChar(text[end])) ++end;
    names.insert(text.substr(at, end - at));
    at = end - 2;
  }
  return names;
}

// The lower-case word (hyphens inside it) at the start of text (after
// prefix), or nothing.
std::string wordAfter(const std::string& text, const std::string& prefix) {
  if (text.rfind(prefix, 0) != 0) return {};
  std::size_t end = prefix.size();
  // The word must begin with a letter, so wordAfter("*--x*", "*") gives nothing while
  // wordAfter("*simulate* _FILE_", "*") gives "simulate".
  while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] == '-' && end > prefix.size()))) {
    ++end;
  }
  return text.substr(prefix.size(), end - prefix.size());
}

// The options a help text lists in its "Options:" block, --help aside.
Names helpOptions(const std::string& help) {
  const std::size_t start = help.find("Options:");
  const std::size_t end = help.find("Subcommands:");
  if (start == std::string::npos) return {};
  // Only the text between "Options:" and "Subcommands:" is searched, so options named in the
  // subcommand list don't count; without "Subcommands:" the search runs to the end.
  Names names = optionsIn(help.substr(start, end == std::string::npos ? std::string::npos : end - start));
  names.erase("--help");
  return names;
}

// The options of a section's entries ("*--port* _PATH_" lines), --help aside.
Names entryOptions(const std::vector<std::string>& lines) {
  Names names;
  for (const std::string& line : lines) {
    // Only lines starting "*-" are entries; options mentioned in the descriptions below them are
    // ignored.
    if (line.rfind("*-", 0) == 0) names.merge(optionsIn(line));
  }
  names.erase("--help");
  return names;
}

// Runs "ladder-tool <args> --help" in process and returns stdout, expecting status 0; the argv
// pointers point into args, which outlives the call.
std::string ladderToolHelp(std::vector<std::string> args) {
  args.insert(args.begin(), "ladder-tool");
  args.push_back("--help");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  EXPECT_EQ(runLadderTool(static_cast<int>(argv.size()), argv.data(), out, err), 0);
  return out.str();
}

TEST(ManualPagesTest, LadderToolsCommandsAndOptionsAreTheHelps) {
  const std::string page = manualSource("ladder-tool");

  // "*simulate* _FILE.ldr_ *--ticks* _N_ ..." starts each command's entry.
  std::map<std::string, Names> documented;
  for (const std::string& line : sectionLines(page, "COMMANDS")) {
    const std::string name = wordAfter(line, "*");
    // Requires the closing "*" right after the word, so only "*name*" entries count, and the
    // options after it are that command's documented ones.
    if (!name.empty() && line.compare(1 + name.size(), 1, "*") == 0) {
      documented[name] = optionsIn(line.substr(name.size() + 2));
    }
  }

  const std::string help = ladderToolHelp({});
  Names listed;
  ASSERT_NE(help.find("Subcommands:"), std::string::npos) << help;
  std::istringstream in(help.substr(help.find("Subcommands:")));
  for (std::string line; std::getline(in, line);) {
    const std::string name = wordAfter(line, "  ");
    // Help lists each command indented two spaces and followed by a space.
    if (!name.empty() && line.compare(2 + name.size(), 1, " ") == 0) listed.insert(name);
  }
  Names documentedNames;
  for (const auto& [name, options] : documented) documentedNames.insert(name);
  EXPECT_EQ(documentedNames, listed) << help;

  for (const auto& [name, options] : documented) {
    // Each documented command's options must match its own --help output.
    EXPECT_EQ(options, helpOptions(ladderToolHelp({name}))) << name;
  }
  // The options before the command.
  Names global = entryOptions(sectionLines(page, "GLOBAL OPTIONS"));
  global.erase("--help");
  EXPECT_EQ(global, helpOptions(help));

  // The bash completion offers the same commands.
  const std::string completion = readFile(std::string(LADDER_SOURCE_DIR) + "/data/ladder-tool.bash");
  // The completion script holds its commands in a commands="..." assignment; start + 10 skips
  // those 10 characters.
  const std::size_t start = completion.find("commands=\"");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = completion.find('"', start + 10);
  Names completed;
  std::istringstream words(completion.substr(start + 10, end - start - 10));
  for (std::string word; words >> word;) completed.insert(word);
  EXPECT_EQ(completed, listed);
}

TEST(ManualPagesTest, TheEmulatorsOptionsAreItsHelps) {
  FILE* pipe = popen("'" LADDER_EMULATOR_BINARY "' --help", "r");
  ASSERT_NE(pipe, nullptr);
  std::string help;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) help.append(buffer, n);
  // WEXITSTATUS takes the exit code out of the wait status pclose returns.
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
  EXPECT_EQ(entryOptions(sectionLines(manualSource("relay-emulator"), "OPTIONS")), helpOptions(help)) << help;
}

TEST(ManualPagesTest, TheEditorsOptionsAreItsHelps) {
  const Names documented = entryOptions(sectionLines(manualSource("ladder-editor"), "OPTIONS"));
  // The editor's help text exists per language, and both versions must list the manual page's
  // options.
  for (const Language language : {Language::English, Language::Turkish}) {
    Names help = optionsIn(std::string(ui_text::kCommandLineHelp.in(language)));
    help.erase("--help");
    EXPECT_EQ(documented, help);
  }
}

} // namespace
} // namespace ladder
