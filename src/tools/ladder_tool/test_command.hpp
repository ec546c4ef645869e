#pragma once
// ladder-tool test: runs a project's test scripts, each to the tick of its
// last line, and reports them one line each and, for CI servers, as JUnit XML.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/test_script.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct ScriptOutcome {
  enum class Kind { Passed, Failed, Malformed };
  std::string path;
  Kind kind = Kind::Passed;
  std::string error;                         // Malformed: the message, naming the line
  std::vector<ExpectationResult> results;    // Passed and Failed: every expectation
  std::string machine;                       // the machine file used, or the script's own rules
  double seconds = 0;
  std::size_t unmetCount() const;
};

struct TestReport {
  std::string project;
  std::string machine;  // the --machine file, for the scripts that name none
  std::vector<ScriptOutcome> scripts;
  double seconds = 0;
  std::size_t count(ScriptOutcome::Kind kind) const;
};

// The scripts named on the command line: files as given, folders as their
// "*.events" files in name order. False with error set when a folder holds
// none or a name is neither.
bool collectScripts(const std::vector<std::string>& arguments, std::vector<std::string>& scripts, std::string& error,
                    Language language);

// Runs every script against the model (which passed the syntax check):
// with the machine a script names, else with `machine` (null for none).
TestReport runTests(const ProgramModel& model, const std::string& project, const std::vector<std::string>& scripts,
                    Language language, const MachineRules* machine = nullptr, const std::string& machinePath = {});

// One line per script (unmet expectations indented under it), then a summary.
void printReport(const TestReport& report, Language language, std::ostream& out);
// 0 when every script passed, 2 when one was malformed or unreadable, else 1.
int reportStatus(const TestReport& report);

// The report as JUnit XML: <testsuites> with one <testsuite> of one
// <testcase> per script, <failure> for unmet expectations and <error> for a
// malformed script. Only what the strictest common schema (the Jenkins xUnit
// plugin's junit-10.xsd) allows: the project and the machine file are
// properties of the suite, each script's path and machine its system-out.
std::string junitXml(const TestReport& report, Language language);

} // namespace ladder
