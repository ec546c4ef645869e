#pragma once
// Runs ladder-tool in-process, as its command line would, and keeps what it
// printed.

#include <sstream>
#include <string>
#include <vector>

#include "tools/ladder_tool/ladder_tool.hpp"

namespace ladder::testing_tool {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline ToolRun tool(std::vector<std::string> args) {
  args.insert(args.begin(), "ladder-tool");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = runLadderTool(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

} // namespace ladder::testing_tool
