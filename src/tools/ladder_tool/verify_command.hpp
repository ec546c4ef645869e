#pragma once
// ladder-tool verify: decides a project's properties for every run (core/
// verify), one line per property with its verdict; writes the run that
// breaks a property as a test script (and, on request, a VCD trace) and,
// for CI servers, a JUnit report with one testcase per property.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct VerifyCommand {
  std::string project;             // the project's path
  std::string propsFile;           // --props, or empty
  std::vector<std::string> props;  // --prop texts
  std::string machine;             // --machine, or empty
  int depth = 60;
  double seconds = 30;
  std::string runsDir;  // empty: NAME-runs beside the project
  std::string junit;
  bool vcd = false;
  Language language = Language::English;
};

// The model is loaded; the syntax check and everything else happen here.
// Exit status: 0 every property holds as asked (proved, or up to the depth
// only), 1 one is violated, vacuous or cannot happen, 2 trouble.
int runVerify(const ProgramModel& model, const VerifyCommand& command, std::ostream& out, std::ostream& err);

} // namespace ladder
