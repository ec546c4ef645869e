/*
 * Runs a project's test scripts headless and reports them as text lines, an exit status and JUnit
 * XML. collectScripts flattens the arguments into script paths, and runTests passes each through
 * runOne into a TestReport. printReport, reportStatus and junitXml only read that report. Each
 * script gets its own SimulationRun, so no simulation state carries over between scripts.
 */
#include "tools/ladder_tool/test_command.hpp"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "tools/ladder_tool/junit_text.hpp"
#include "core/sim/simulation_run.hpp"
#include "core/sim/trace_format.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 on every system.
fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A script that cannot be read, or whose machine cannot be built, ends as Malformed with its
// message and no results; otherwise it is replayed and judged Passed or Failed.
ScriptOutcome runOne(const ProgramModel& model, const std::string& path, Language language,
                     const MachineRules* commandLine, const std::string& commandLinePath) {
  const auto started = std::chrono::steady_clock::now();
  ScriptOutcome outcome;
  outcome.path = path;
  const ParsedScript script = readScript(path, kMaxScriptTime, language);
  if (!script.ok()) {
    outcome.kind = ScriptOutcome::Kind::Malformed;
    outcome.error = script.error;
    return outcome;
  }
  MachineRules machine;
  // The script's own machine, a named file or rules written inline, wins over the command-line
  // machine, which is used only when the script names neither.
  if (!script.machineFile.empty() || !script.rules.empty()) {
    machine = machineOfScript(script, path, language);
    // Set before the machine is checked, so a Malformed outcome from a bad machine still records
    // which machine it was.
    outcome.machine = !script.machineFile.empty() ? script.machineFile : std::string("(rules in the script)");
    if (!machine.ok()) {
      outcome.kind = ScriptOutcome::Kind::Malformed;
      outcome.error = machine.error;
      return outcome;
    }
  } else if (commandLine) {
    // A copy: its rules are moved into the replay below, and the caller's machine must stay whole
    // for the scripts after this one.
    machine = *commandLine;
    outcome.machine = commandLinePath;
  }
  SimulationRun run(model, SimulationRun::Tracing::Off);
  replayScript(run, script.events, std::move(machine.rules));
  outcome.results = run.script()->results();
  // A script with no expectations has zero unmet ones and therefore passes.
  outcome.kind = outcome.unmetCount() == 0 ? ScriptOutcome::Kind::Passed : ScriptOutcome::Kind::Failed;
  // Only a replayed script gets a duration; Malformed outcomes return earlier and keep seconds at
  // 0.
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return outcome;
}

} // namespace

std::size_t ScriptOutcome::unmetCount() const {
  return static_cast<std::size_t>(
      std::count_if(results.begin(), results.end(), [](const ExpectationResult& r) { return !r.met(); }));
}

std::size_t TestReport::count(ScriptOutcome::Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(scripts.begin(), scripts.end(), [kind](const ScriptOutcome& s) { return s.kind == kind; }));
}

bool collectScripts(const std::vector<std::string>& arguments, std::vector<std::string>& scripts, std::string& error,
                    Language language) {
  for (const std::string& argument : arguments) {
    std::error_code failed;
    const fs::path path = pathOf(argument);
    // A name that does not exist or cannot be inspected is not a directory either, so it is kept
    // as a file and its failure shows up later as a Malformed outcome.
    if (!fs::is_directory(path, failed)) {
      scripts.push_back(argument);  // a file that cannot be read is reported as its script's error
      continue;
    }
    std::vector<std::string> found;
    // If the folder cannot be opened, failed is set before the first step, nothing is found and
    // the argument is rejected as holding no scripts.
    for (fs::directory_iterator it(path, failed), end; !failed && it != end; it.increment(failed)) {
      // Only the last extension counts: run.events is collected, run.events.bak is not.
      if (it->path().extension() == ".events" && it->is_regular_file(failed)) found.push_back(utf8Of(it->path()));
    }
    if (found.empty()) {
      error = fillIn(ui_text::kTestNoScripts.in(language), {argument});
      return false;
    }
    // Sorted within each folder only; arguments keep their command-line order, and a script
    // reached twice, by file and by folder, is run twice.
    std::sort(found.begin(), found.end());
    scripts.insert(scripts.end(), found.begin(), found.end());
  }
  return true;
}

TestReport runTests(const ProgramModel& model, const std::string& project, const std::vector<std::string>& scripts,
                    Language language, const MachineRules* machine, const std::string& machinePath) {
  const auto started = std::chrono::steady_clock::now();
  TestReport report;
  report.project = project;
  // Left empty when no command-line machine is given, which keeps the machine property out of the
  // JUnit suite.
  report.machine = machine ? machinePath : std::string();
  for (const std::string& path : scripts) report.scripts.push_back(runOne(model, path, language, machine, machinePath));
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return report;
}

void printReport(const TestReport& report, Language language, std::ostream& out) {
  for (const ScriptOutcome& s : report.scripts) {
    switch (s.kind) {
      case ScriptOutcome::Kind::Passed:
        out << fillIn(ui_text::kTestPassed.in(language), {s.path, std::to_string(s.results.size())}) << "\n";
        break;
      case ScriptOutcome::Kind::Failed:
        out << fillIn(ui_text::kTestFailed.in(language),
                      {s.path, std::to_string(s.unmetCount()), std::to_string(s.results.size())})
            << "\n";
        for (const ExpectationResult& r : s.results) {
          if (!r.met()) out << "  " << unmetText(r, language) << "\n";
        }
        break;
      case ScriptOutcome::Kind::Malformed:
        out << fillIn(ui_text::kTestMalformed.in(language), {s.path, s.error}) << "\n";
        break;
    }
  }
  // Each outcome has exactly one of the three kinds, so passed, failed and malformed add up to the
  // total given first.
  out << fillIn(ui_text::kTestSummary.in(language),
                {std::to_string(report.scripts.size()), std::to_string(report.count(ScriptOutcome::Kind::Passed)),
                 std::to_string(report.count(ScriptOutcome::Kind::Failed)),
                 std::to_string(report.count(ScriptOutcome::Kind::Malformed))})
      << "\n";
}

int reportStatus(const TestReport& report) {
  // Malformed outranks failed: one malformed and three failed scripts give 2; an empty report
  // gives 0.
  if (report.count(ScriptOutcome::Kind::Malformed) > 0) return 2;
  return report.count(ScriptOutcome::Kind::Failed) > 0 ? 1 : 0;
}

namespace {

// One script as a test case: its failure or error, and where to find it.
void writeTestCase(QXmlStreamWriter& xml, const std::string& project, const ScriptOutcome& s, Language language) {
  xml.writeStartElement("testcase");
  xml.writeAttribute("classname", junitText(project));
  xml.writeAttribute("name", junitText(s.path));
  xml.writeAttribute("time", junitText(junitSeconds(s.seconds)));
  // A passed script writes no failure or error child, only its system-out.
  if (s.kind == ScriptOutcome::Kind::Failed) {
    std::string details;
    for (const ExpectationResult& r : s.results) {
      if (!r.met()) details += unmetText(r, language) + "\n";
    }
    xml.writeStartElement("failure");
    xml.writeAttribute("type", "unmet expectation");
    xml.writeAttribute("message", junitText(fillIn(ui_text::kTestFailed.in(language),
                                           {s.path, std::to_string(s.unmetCount()), std::to_string(s.results.size())})));
    // The body lists each unmet expectation on its own line, the same text printReport indents
    // under the script.
    xml.writeCharacters(junitText(details));
    xml.writeEndElement();
  } else if (s.kind == ScriptOutcome::Kind::Malformed) {
    xml.writeStartElement("error");
    xml.writeAttribute("type", "malformed script");
    xml.writeAttribute("message", junitText(s.error));
    xml.writeEndElement();
  }
  // What a reader needs to find the script again, and the machine it ran with.
  xml.writeTextElement("system-out", junitText("script: " + s.path + "\n" + (s.machine.empty() ? "" : "machine: " + s.machine + "\n")));
  xml.writeEndElement();
}

} // namespace

std::string junitXml(const TestReport& report, Language language) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  // Computed once and written on both testsuites and its single testsuite, so the two elements
  // carry equal counts.
  const QString tests = QString::number(report.scripts.size());
  const QString failures = QString::number(report.count(ScriptOutcome::Kind::Failed));
  const QString errors = QString::number(report.count(ScriptOutcome::Kind::Malformed));
  const QString time = junitText(junitSeconds(report.seconds));
  xml.writeStartElement("testsuites");
  xml.writeAttribute("name", "ladder-tool test");
  xml.writeAttribute("tests", tests);
  xml.writeAttribute("failures", failures);
  xml.writeAttribute("errors", errors);
  xml.writeAttribute("time", time);
  xml.writeStartElement("testsuite");
  xml.writeAttribute("name", junitText(report.project));
  xml.writeAttribute("tests", tests);
  xml.writeAttribute("failures", failures);
  xml.writeAttribute("errors", errors);
  xml.writeAttribute("skipped", "0");
  xml.writeAttribute("time", time);
  xml.writeStartElement("properties");
  const auto property = [&xml](const char* name, const std::string& value) {
    xml.writeStartElement("property");
    xml.writeAttribute("name", name);
    xml.writeAttribute("value", junitText(value));
    xml.writeEndElement();
  };
  property("project", report.project);
  // Only the command-line machine belongs to the suite; a machine a script names appears in that
  // test case's system-out.
  if (!report.machine.empty()) property("machine", report.machine);
  xml.writeEndElement();
  for (const ScriptOutcome& s : report.scripts) writeTestCase(xml, report.project, s, language);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes.toStdString();
}

} // namespace ladder
