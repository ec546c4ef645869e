// The PLCopen XML export: what the document names (its POUs, the program
// instance and its task), its validity against the official TC6 XML 2.01
// schema (with xmllint), and the real PLCopen tool: Beremiz's own project
// model (../shared/tools/beremiz) opens every project, sees its POUs and its
// task, and generates Structured Text that MatIEC compiles with the options
// Beremiz uses. The tool checks are skipped where the tools are not there.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "common/temporary_folder.hpp"
#include "core/iec/st_export.hpp"
#include "diagram_builder.hpp"
#include "iec_projects.hpp"
#include "ladder_version.hpp"
#include "tool_run.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;
using testing_tool::readText;
using testing_tool::shell;
using namespace testing_diagram;

const fs::path kTools = fs::path(LADDER_SOURCE_DIR) / ".." / "shared" / "tools";

using Pous = std::vector<std::pair<std::string, std::string>>;  // name, PLCopen pouType

struct Task {
  std::string configuration, resource, name, interval, priority;
  Pous instances;  // name, typeName
};

// What a PLCopen document names, read with an XML parser.
struct Outline {
  Pous pous;
  std::vector<Task> tasks;
  std::string error;  // the parser's; empty when the document is well formed
};

Outline outlineOf(const std::string& xml) {
  Outline outline;
  QXmlStreamReader reader(QString::fromStdString(xml));
  std::string configuration, resource;
  const auto attribute = [&reader](const char* name) { return reader.attributes().value(name).toString().toStdString(); };
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QString element = reader.name().toString();
    if (element == "pou") outline.pous.emplace_back(attribute("name"), attribute("pouType"));
    if (element == "configuration") configuration = attribute("name");
    if (element == "resource") resource = attribute("name");
    if (element == "task") {
      outline.tasks.push_back({configuration, resource, attribute("name"), attribute("interval"), attribute("priority"), {}});
    }
    if (element == "pouInstance" && !outline.tasks.empty()) {
      outline.tasks.back().instances.emplace_back(attribute("name"), attribute("typeName"));
    }
  }
  if (reader.hasError()) outline.error = reader.errorString().toStdString();
  return outline;
}

// The POUs the Structured Text export declares, from the lines that open them.
Pous stPous(const std::string& st) {
  Pous pous;
  std::istringstream lines(st);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name;
    words >> keyword >> name;
    if (line.rfind("FUNCTION_BLOCK ", 0) == 0) pous.emplace_back(name, "functionBlock");
    if (line.rfind("PROGRAM ", 0) == 0) pous.emplace_back(name, "program");
  }
  return pous;
}

// The POUs a project must hold: a timer block for each mode of a timer it
// exports, the counter block if it exports a counter, and the program.
Pous expectedPous(const ProgramModel& model) {
  std::set<std::string> blocks;
  for (int n = 1; n <= kTimerCount; ++n) {
    if (timerExported(model, n)) blocks.insert("TIMER_" + std::string(1, static_cast<char>('A' + model.timer(n)->function)));
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (counterExported(model, n)) blocks.insert("COUNTER");
  }
  Pous pous;
  for (const std::string& block : blocks) pous.emplace_back(block, "functionBlock");
  pous.emplace_back("relay", "program");
  return pous;
}

Pous sorted(Pous pous) {
  std::sort(pous.begin(), pous.end());
  return pous;
}

ProgramModel everyTimerMode() {
  ProgramModel m = emptyModel();
  for (int mode = 0; mode < kTimerModeCount; ++mode) {
    rung(m, mode + 1, {I(1)}, coilT(mode + 1));
    m.timer(mode + 1)->function = mode;
  }
  return m;
}

ProgramModel counters() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilC(1));
  rung(m, 2, {I(2)}, coilC(2));
  m.counter(2)->direction = 1;
  rung(m, 3, {C(1), C(2)}, coilQ(1));
  return m;
}

// Two timers of one mode share its block; a mode E timer and a counter at
// preset 0 act with nothing driving them.
ProgramModel sharedAndSelfActing() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilT(1));
  rung(m, 2, {I(2)}, coilT(2));
  m.timer(3)->function = 4;
  m.counter(5)->preset = 0;
  return m;
}

TEST(PlcOpenExportTest, TheDocumentNamesItsPousTheProgramInstanceAndItsTask) {
  const Pous program = {{"relay", "program"}};
  Pous timers;
  for (char mode = 'A'; mode <= 'L'; ++mode) timers.emplace_back("TIMER_" + std::string(1, mode), "functionBlock");
  timers.emplace_back("relay", "program");
  const struct {
    const char* name;
    ProgramModel model;
    Pous pous;  // in the document's order
  } cases[] = {
      {"no timers or counters", testing_iec::everyCoilType(), program},
      {"an empty diagram", emptyModel(), program},
      {"every timer mode", everyTimerMode(), timers},
      {"counters up and down", counters(), {{"COUNTER", "functionBlock"}, {"relay", "program"}}},
      {"two timers of one mode, a mode E timer and a counter at preset 0", sharedAndSelfActing(),
       {{"TIMER_A", "functionBlock"}, {"TIMER_E", "functionBlock"}, {"COUNTER", "functionBlock"}, {"relay", "program"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml = exportPlcOpen(c.model, {"case", "", "2026-12-14T10:00:00", "1.1"}).text;
    const Outline outline = outlineOf(xml);
    EXPECT_EQ(outline.error, "");
    EXPECT_EQ(outline.pous, c.pous);
    ASSERT_EQ(outline.tasks.size(), 1u) << xml;
    const Task& task = outline.tasks[0];
    EXPECT_EQ(task.configuration, "config");
    EXPECT_EQ(task.resource, "res");
    EXPECT_EQ(task.name, "tick");
    EXPECT_EQ(task.interval, "T#100ms");
    EXPECT_EQ(task.priority, "0");
    EXPECT_EQ(task.instances, (Pous{{"inst", "relay"}}));
    // The Structured Text export holds the same POUs and runs the same instance.
    const std::string st = exportStructuredText(c.model).text;
    EXPECT_EQ(stPous(st), c.pous);
    EXPECT_NE(st.find("TASK tick(INTERVAL := T#100ms, PRIORITY := 0);\n    PROGRAM inst WITH tick : relay;\n"),
              std::string::npos);
  }
}

// The PLCopen project of every example, of the full diagram and of hostile
// notes validates against the official TC6 XML 2.01 schema.
TEST(PlcOpenExportTest, EveryProjectValidatesAgainstTheSchema) {
  const fs::path schema = kTools / "plcopen" / "tc6_xml_v201.xsd";
  if (!fs::exists(schema)) GTEST_SKIP() << "no PLCopen schema at " << schema.string();
  if (shell("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  testing_files::TemporaryFolder folder("ladder-plcopen");
  const std::vector<fs::path> projects = testing_iec::exampleFiles();
  ProgramModel notes = emptyModel();
  rung(notes, 1, {I(1)}, coilQ(1));
  notes.note(ElementKind::Input, 1)->comment.assignUtf8("<&\"]]> şalter *)");
  notes.lineComment(1)->assignUtf8("]]> END_PROGRAM");
  for (const fs::path& path : projects) {
    SCOPED_TRACE(path.string());
    const ProgramModel model = testing_iec::openExample(path);
    const StExport xml = exportPlcOpen(model, {path.stem().string(), "Ayşe", "2026-12-14T10:00:00", "1.1"});
    ASSERT_TRUE(xml.ok()) << xml.error;
    const fs::path file = folder.path() / (path.parent_path().filename().string() + "-" + path.stem().string() + ".xml");
    std::ofstream(file) << xml.text;
    EXPECT_EQ(shell("xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' 2> /dev/null"), 0)
        << xml.text.substr(0, 2000);
    EXPECT_NE(xml.text.find("<pou name=\"relay\" pouType=\"program\">"), std::string::npos);
    EXPECT_NE(xml.text.find("<task name=\"tick\" interval=\"T#100ms\""), std::string::npos);
  }
  // As a user makes it: ladder-tool export --format plcopen.
  const fs::path made = folder.path() / "made by the tool.xml";
  const std::string example = std::string(LADDER_SOURCE_DIR) + "/examples/tr/car-park-counter.ldr";
  const testing_tool::ToolRun run = testing_tool::tool({"export", example, "--format", "plcopen", "-o", made.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shell("xmllint --noout --schema '" + schema.string() + "' '" + made.string() + "' 2> /dev/null"), 0);
  EXPECT_NE(readText(made).find("<contentHeader name=\"car-park-counter\">"), std::string::npos) << readText(made);

  const StExport hostile = exportPlcOpen(notes, {"notes", "", "2026-12-14T10:00:00", "1.1"});
  const fs::path file = folder.path() / "notes.xml";
  std::ofstream(file) << hostile.text;
  EXPECT_EQ(shell("xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' 2> /dev/null"), 0)
      << hostile.text;
  // The note comes through as the variable's documentation.
  EXPECT_NE(hostile.text.find("<variable name=\"I1\" address=\"%IX0.0\">"), std::string::npos);
  EXPECT_NE(hostile.text.find("şalter"), std::string::npos);
}

// The window and ladder-tool name the project and the time alike.
TEST(PlcOpenExportTest, TheHeaderNamesTheFileWithoutItsSuffix) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/home/u/pump.ldr", "pump"}, {"C:\\Proje\\su pompası.v2.ldr", "su pompası.v2"}, {"", ""}};
  for (const auto& c : cases) {
    const PlcOpenHeader header = plcOpenHeader(c.path, 86400 + 3661);
    EXPECT_EQ(header.projectName, c.name) << c.path;
    EXPECT_EQ(header.creationDateTime, "1970-01-02T01:01:01");
    EXPECT_EQ(header.productVersion, kProgramVersion);
  }
}

// Every example and every project of the MatIEC comparison, opened as
// Beremiz opens a project and built as Beremiz builds it: one Python
// process for all of them, then MatIEC on each generated program.
TEST(PlcOpenExportTest, EveryProjectOpensAndBuildsInBeremiz) {
  const fs::path model = kTools / "beremiz" / "model", matiec = kTools / "matiec";
  if (!fs::exists(model / "PLCControler.py")) GTEST_SKIP() << "no Beremiz project model at " << model.string();
  if (!fs::exists(matiec / "iec2c")) GTEST_SKIP() << "no IEC compiler at " << matiec.string();
  if (shell("/usr/bin/python3 -c 'import lxml.etree, click, numpy, zeroconf, cycler' > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Beremiz needs Python 3 with python3-lxml python3-click python3-numpy python3-zeroconf "
                    "python3-cycler (scripts/setup.sh test installs them)";
  }
  std::vector<testing_iec::NamedProject> projects = testing_iec::comparisonProjects();
  for (const fs::path& path : testing_iec::exampleFiles()) {
    if (path.parent_path().filename() != "en") {  // the English ones are among the comparison's
      projects.push_back({path.parent_path().filename().string() + "/" + path.stem().string(), testing_iec::openExample(path)});
    }
  }
  testing_files::TemporaryFolder folder("ladder-beremiz");
  std::string files;
  for (std::size_t i = 0; i < projects.size(); ++i) {
    const fs::path file = folder.path() / ("project" + std::to_string(i) + ".xml");
    std::ofstream(file) << exportPlcOpen(projects[i].model, {projects[i].name, "", "2026-12-14T10:00:00", "1.1"}).text;
    files += " '" + file.string() + "'";
  }
  const fs::path result = folder.path() / "beremiz.json", log = folder.path() / "beremiz.log";
  ASSERT_EQ(shell("/usr/bin/python3 '" + std::string(LADDER_SOURCE_DIR) + "/tests/fixtures/iec/beremiz_check.py' '" +
                  model.string() + "' '" + result.string() + "'" + files + " > '" + log.string() + "' 2>&1"),
            0)
      << readText(log);
  const nlohmann::json seen = nlohmann::json::parse(readText(result));
  ASSERT_EQ(seen.size(), projects.size());
  int built = 0;
  for (std::size_t i = 0; i < projects.size(); ++i) {
    SCOPED_TRACE(projects[i].name);
    const nlohmann::json& project = seen[i];
    EXPECT_TRUE(project["open_error"].is_null()) << project["open_error"];
    EXPECT_EQ(sorted(project["pous"].get<Pous>()), sorted(expectedPous(projects[i].model)));
    ASSERT_EQ(project["tasks"].size(), 1u) << project.dump();
    EXPECT_EQ(project["tasks"][0]["name"], "tick");
    EXPECT_EQ(project["tasks"][0]["interval"], "T#100ms");
    EXPECT_EQ(project["tasks"][0]["instances"].get<Pous>(), (Pous{{"inst", "relay"}}));
    EXPECT_EQ(project["generate_errors"].size(), 0u) << project["generate_errors"];
    // Beremiz's next step: MatIEC with Beremiz's options.
    const fs::path st = folder.path() / ("project" + std::to_string(i) + ".st");
    const fs::path out = folder.path() / ("c" + std::to_string(i));
    fs::create_directories(out);
    const bool compiled = shell("'" + (matiec / "iec2c").string() + "' -f -l -p -I '" + (matiec / "lib").string() +
                                "' -T '" + out.string() + "' '" + st.string() + "' > '" + out.string() +
                                "/log' 2>&1") == 0;
    EXPECT_TRUE(compiled) << readText(out / "log") << readText(st);
    built += compiled && project["generate_errors"].empty() ? 1 : 0;
  }
  RecordProperty("projects_built", built);
  std::printf("projects opened and built in Beremiz: %d of %zu\n", built, projects.size());
}

} // namespace
} // namespace ladder
