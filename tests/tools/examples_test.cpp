// The example projects: each .ldr is what its JSON source says, passes its
// test script, and reads as its golden text (as the full benchmark diagram
// does). Set LADDER_UPDATE_GOLDEN=1 to rewrite the golden texts after a
// deliberate change, then review the diff.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/review/project_text.hpp"
#include "core/sim/test_script.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;

// The example projects live in per-language folders, en and tr.
const fs::path kExamples = fs::path(LADDER_SOURCE_DIR) / "examples";
// The golden texts are named <language>-<name>.txt.
const fs::path kGolden = fs::path(LADDER_SOURCE_DIR) / "tests" / "fixtures" / "text";

// Binary mode, so line endings are compared byte for byte.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramModel fromJson(const fs::path& path) {
  ProgramModel model;
  // A failed import is reported as a non-fatal failure, and the model is still returned as the
  // import left it.
  const JsonImport imported = projectFromJson(nlohmann::json::parse(readText(path)), model);
  EXPECT_TRUE(imported.ok) << path << ": " << imported.error;
  return model;
}

// Each example: its language folder and its name.
std::vector<std::pair<std::string, std::string>> examples() {
  std::vector<std::pair<std::string, std::string>> found;
  for (const char* language : {"en", "tr"}) {
    for (const auto& entry : fs::directory_iterator(kExamples / language)) {
      if (entry.path().extension() == ".json") found.emplace_back(language, entry.path().stem().string());
    }
  }
  // directory_iterator gives no fixed order, so the list is sorted to keep runs and failure
  // reports stable.
  std::sort(found.begin(), found.end());
  return found;
}

void expectGoldenText(const ProgramModel& model, Language language, const fs::path& golden) {
  const std::string text = projectText(model, language);
  // With LADDER_UPDATE_GOLDEN set, the text is written first, so the comparison that follows
  // passes on that run.
  if (std::getenv("LADDER_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, readText(golden)) << golden;
}

TEST(ExamplesTest, EachIsItsSourcePassesItsScriptAndReadsAsItsText) {
  const auto all = examples();
  // The count is fixed, so an added or lost JSON source fails here.
  ASSERT_EQ(all.size(), 16u);
  for (const auto& [language, name] : all) {
    SCOPED_TRACE(language + "/" + name);
    const fs::path project = kExamples / language / (name + ".ldr");
    ProgramModel opened;
    Initialize_All(opened);
    ASSERT_TRUE(openProject(project.string(), opened).ok());
    const ProgramModel source = fromJson(kExamples / language / (name + ".json"));
    // The comparison goes through the JSON form, so a mismatch prints readably; the message names
    // the command that rebuilds the .ldr.
    EXPECT_EQ(projectToJson(opened), projectToJson(source)) << "run: ladder-tool ldr " << language << "/" << name
                                                            << ".json " << language << "/" << name << ".ldr";
    // The project's language flag must match its folder.
    EXPECT_EQ(opened.languageTurkish, language == "tr" ? 1 : 0);

    // A script has no language folder, so English and Turkish versions of an example run the same
    // script.
    const std::string script = (kExamples / (name + ".events")).string();
    const std::string path = project.string();
    const char* argv[] = {"ladder-tool", "test", path.c_str(), script.c_str()};
    std::ostringstream out, err;
    // runLadderTool takes argc and argv, so the count must stay at 4 to match the array.
    EXPECT_EQ(runLadderTool(4, argv, out, err), 0) << out.str() << err.str();

    expectGoldenText(opened, language == "tr" ? Language::Turkish : Language::English,
                     kGolden / (language + "-" + name + ".txt"));

    // An example with a machine: its script passes with the machine's rules
    // and fails without them.
    const fs::path withMachine = kExamples / (name + "-machine.events");
    if (!fs::exists(withMachine)) continue;
    const std::string machineScript = withMachine.string();
    const char* machineArgv[] = {"ladder-tool", "test", path.c_str(), machineScript.c_str()};
    std::ostringstream machineOut, machineErr;
    EXPECT_EQ(runLadderTool(4, machineArgv, machineOut, machineErr), 0) << machineOut.str() << machineErr.str();
    ParsedScript parsed = readScript(machineScript, kMaxScriptTime);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_FALSE(parsed.machineFile.empty());
    // The same events are replayed without the machine file's rules. At least one expectation must
    // fail, which shows the machine rules are what make the script pass.
    const auto without = runScript(opened, parsed.events);
    EXPECT_TRUE(std::any_of(without.begin(), without.end(), [](const ExpectationResult& r) { return !r.met(); }));
  }
}

TEST(ExamplesTest, TheFullDiagramReadsAsItsText) {
  const ProgramModel model = fromJson(fs::path(LADDER_SOURCE_DIR) / "bench" / "full_diagram.json");
  expectGoldenText(model, Language::English, kGolden / "full-diagram.txt");
}

} // namespace
} // namespace ladder
