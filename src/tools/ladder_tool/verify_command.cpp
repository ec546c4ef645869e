/*
 * Checks a project's properties with the verifier and reports each verdict as a text line, an exit
 * status and optional JUnit XML. runVerify gathers the properties with where each came from, reads
 * the optional machine file and refuses a project that fails the syntax check. It then checks the
 * properties in order with one Verifier, and writeRun saves a run as an .events script and, when
 * asked, a VCD trace. The Checked records feed both junitXml and exitStatus.
 */
#include "tools/ladder_tool/verify_command.hpp"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "tools/ladder_tool/junit_text.hpp"
#include "core/check/syntax_check.hpp"
#include "core/model/file_system.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/verify/verifier.hpp"
#include "core/verify/verify_texts.hpp"
#include "tools/ladder_tool/simulate_command.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;

// 1 when a property is not satisfied; 2 for trouble: bad input, a refused project, a file that
// cannot be written or an internal error of the verifier.
constexpr int kExitFailed = 1;
constexpr int kExitTrouble = 2;

fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A property with where it came from: "pump.props:4" or "--prop 2".
struct Named {
  Property property;
  std::string where;
  std::string runName;  // file name of its run, without extension
};

bool gatherProperties(const VerifyCommand& c, std::vector<Named>& out, std::ostream& err) {
  std::string file = c.propsFile;
  // Only when neither a file nor --prop is given is the file beside the project used: plant.ldr
  // looks for plant.props. c.propsFile stays empty then, so the JUnit properties do not list it.
  if (file.empty() && c.props.empty()) {
    fs::path beside = pathOf(c.project);
    beside.replace_extension(".props");
    std::error_code ignored;
    if (!fs::exists(beside, ignored)) {
      err << fillIn(verify_text::kNoPropertiesGiven.in(c.language), {utf8Of(beside.filename())}) << "\n";
      return false;
    }
    file = utf8Of(beside);
  }
  if (!file.empty()) {
    const PropertyList list = readPropertyFile(file, c.language);
    if (!list.ok()) {
      // The file name is prefixed only when the error has a line; an error with no line gets the
      // message alone.
      err << (list.errorLine > 0 ? file + ": " : std::string()) << list.error << "\n";
      return false;
    }
    const std::string stem = utf8Of(pathOf(file).stem());
    for (const Property& p : list.properties) {
      out.push_back({p, file + ":" + std::to_string(p.line), stem + ".line" + std::to_string(p.line)});
    }
  }
  // --prop properties follow the file's, numbered from 1 in command-line order; the first bad one
  // stops the gathering.
  for (std::size_t i = 0; i < c.props.size(); ++i) {
    const PropertyList one = parseProperty(c.props[i], c.language);
    const std::string where = "--prop " + std::to_string(i + 1);
    if (!one.ok()) {
      err << where << " \"" << c.props[i] << "\": " << one.error << "\n";
      return false;
    }
    out.push_back({one.properties[0], where, "prop" + std::to_string(i + 1)});
  }
  return true;
}

bool writeText(const std::string& path, const std::string& text, const VerifyCommand& c, std::ostream& err) {
  std::error_code ignored;
  // Missing folders are created first; failing to create them is ignored here and shows up as the
  // write's error.
  fs::create_directories(pathOf(path).parent_path(), ignored);
  if (IoStatus written = writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end())); !written.ok()) {
    err << fillIn(verify_text::kCannotWrite.in(c.language), {path, written.error}) << "\n";
    return false;
  }
  return true;
}

// The run of a violation or a "can happen" as a script (and a trace); its path.
std::string writeRun(const ProgramModel& model, const PropertyResult& r, const std::vector<MachineRule>& rules,
                     const Named& named, const VerifyCommand& c, std::ostream& err) {
  fs::path dir = pathOf(c.runsDir);
  // With no runs folder given, runs go next to the project: lines/plant.ldr writes
  // lines/plant-runs/pump.line4.events.
  if (c.runsDir.empty()) dir = pathOf(c.project).parent_path() / pathOf(utf8Of(pathOf(c.project).stem()) + "-runs");
  const std::string script = utf8Of(dir / pathOf(named.runName + ".events"));
  // An empty path tells runVerify that writing failed and the message is already on err.
  if (!writeText(script, runScriptText(r, rules, c.language), c, err)) return {};
  // The trace replays the run for r.tick ticks with the same rules, sampling every tick, into a
  // file beside the script; the replay's unmet expectations are not used.
  if (c.vcd) {
    std::ostringstream trace;
    MachineModel machine(rules);
    SimulateOptions options;
    options.ticks = r.tick;
    options.format = TraceFormat::Vcd;
    options.machine = &machine;
    runSimulation(model, r.run, options, trace);
    if (!writeText(utf8Of(dir / pathOf(named.runName + ".vcd")), trace.str(), c, err)) return {};
  }
  return script;
}

struct Checked {
  Named named;
  PropertyResult result;
  std::string runPath;
};

void writeCase(QXmlStreamWriter& xml, const Checked& c, const std::string& project, Language language) {
  xml.writeStartElement("testcase");
  xml.writeAttribute("classname", junitText(project));
  xml.writeAttribute("name", junitText(c.named.where + ": " + propertyText(c.named.property)));
  xml.writeAttribute("time", junitText(junitSeconds(c.result.seconds)));
  const std::string verdict = verdictText(c.result, language);
  // An internal error becomes <error>; any other verdict that does not pass becomes <failure>,
  // whose body is the run's path or, without one, the verdict; passing verdicts add only
  // system-out.
  if (c.result.verdict == Verdict::InternalError) {
    xml.writeStartElement("error");
    xml.writeAttribute("type", "internal error");
    xml.writeAttribute("message", junitText(verdict));
    xml.writeEndElement();
  } else if (!verdictPasses(c.result.verdict)) {
    xml.writeStartElement("failure");
    xml.writeAttribute("type", "property not satisfied");
    xml.writeAttribute("message", junitText(verdict));
    xml.writeCharacters(junitText(c.runPath.empty() ? verdict : c.runPath));
    xml.writeEndElement();
  }
  xml.writeTextElement("system-out", junitText("property: " + propertyText(c.named.property) + "\nverdict: " + verdict + "\n" +
                                       (c.runPath.empty() ? "" : "run: " + c.runPath + "\n")));
  xml.writeEndElement();
}

std::string junitXml(const std::vector<Checked>& checked, const VerifyCommand& c, double total) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  // Exclusive counts, as exitStatus judges: an internal error counts as an error and never also as
  // a failure.
  int failures = 0, errors = 0;
  for (const Checked& k : checked) {
    if (k.result.verdict == Verdict::InternalError) ++errors;
    else if (!verdictPasses(k.result.verdict)) ++failures;
  }
  // Shared by both elements so their counts agree; only the testsuite gets skipped, always 0, and
  // time is the sum of the per-property seconds.
  const auto counts = [&](bool suite) {
    xml.writeAttribute("tests", QString::number(checked.size()));
    xml.writeAttribute("failures", QString::number(failures));
    xml.writeAttribute("errors", QString::number(errors));
    if (suite) xml.writeAttribute("skipped", "0");
    xml.writeAttribute("time", junitText(junitSeconds(total)));
  };
  xml.writeStartElement("testsuites");
  xml.writeAttribute("name", "ladder-tool verify");
  counts(false);
  xml.writeStartElement("testsuite");
  xml.writeAttribute("name", junitText(c.project));
  counts(true);
  xml.writeStartElement("properties");
  // Empty values are left out, so a run without --machine has no machine property.
  for (const auto& [name, value] : {std::pair{"project", c.project}, {"properties", c.propsFile}, {"machine", c.machine}}) {
    if (value.empty()) continue;
    xml.writeStartElement("property");
    xml.writeAttribute("name", name);
    xml.writeAttribute("value", junitText(value));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  for (const Checked& k : checked) writeCase(xml, k, c.project, c.language);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes.toStdString();
}

int exitStatus(const std::vector<Checked>& checked) {
  int status = 0;
  for (const Checked& k : checked) {
    // An internal error anywhere decides the status at once; otherwise any unsatisfied verdict
    // gives 1, and an empty list gives 0.
    if (k.result.verdict == Verdict::InternalError) return kExitTrouble;
    if (!verdictPasses(k.result.verdict)) status = kExitFailed;
  }
  return status;
}

} // namespace

int runVerify(const ProgramModel& model, const VerifyCommand& c, std::ostream& out, std::ostream& err) {
  std::vector<Named> properties;
  if (!gatherProperties(c, properties, err)) return kExitTrouble;
  MachineRules machine;
  if (!c.machine.empty()) {
    machine = readMachineFile(c.machine, c.language);
    if (!machine.ok()) {
      err << (machine.errorLine > 0 ? c.machine + ": " : std::string()) << machine.error << "\n";
      return kExitTrouble;
    }
  }
  if (const auto refused = CheckSyntax(model)) {
    err << syntaxErrorText(*refused, c.language) << "\n" << verify_text::kNotChecked.in(c.language) << "\n";
    return kExitTrouble;
  }
  for (const Named& n : properties) {
    for (const std::string& w : propertyWarnings(model, n.property, c.language)) {
      err << fillIn(verify_text::kWarning.in(c.language), {n.where + ": " + w}) << "\n";
    }
  }
  VerifyOptions options;
  options.depth = c.depth;
  options.secondsPerProperty = c.seconds;
  const Verifier verifier(model, machine.rules);
  std::vector<Checked> checked;
  double total = 0;
  int proved = 0, bounded = 0, failed = 0;
  for (const Named& n : properties) {
    Checked k{n, verifier.check(n.property, options), {}};
    total += k.result.seconds;
    out << n.where << ": " << propertyText(n.property) << ": " << verdictText(k.result, c.language);
    // A Violated or CanHappen verdict gets a run file even when its run is empty.
    if (!k.result.run.empty() || k.result.verdict == Verdict::Violated || k.result.verdict == Verdict::CanHappen) {
      k.runPath = writeRun(model, k.result, machine.rules, n, c, err);
      // A run that cannot be written stops the whole command: lines already printed stay, but no
      // summary or JUnit file follows.
      if (k.runPath.empty()) return kExitTrouble;
      out << "; " << fillIn(verify_text::kRunWritten.in(c.language), {k.runPath});
    }
    out << "\n";
    // CanHappen counts as proved; each bool adds 0 or 1, and InternalError is counted among the
    // failed.
    proved += k.result.verdict == Verdict::Proved || k.result.verdict == Verdict::CanHappen;
    bounded += k.result.verdict == Verdict::Bounded;
    failed += !verdictPasses(k.result.verdict);
    checked.push_back(std::move(k));
  }
  out << fillIn(verify_text::kSummary.in(c.language), {std::to_string(proved), std::to_string(bounded), std::to_string(failed)})
      << "\n";
  // The JUnit file is written only when a path is given; failing to write it gives 2 even if every
  // property passed.
  if (!c.junit.empty() && !writeText(c.junit, junitXml(checked, c, total), c, err)) return kExitTrouble;
  return exitStatus(checked);
}

} // namespace ladder
