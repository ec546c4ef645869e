#pragma once
// Runs ladder-tool in-process, as its command line would, and keeps what it
// printed; runs shell commands and reads what they wrote.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

// A shell command's exit status (-1 when it did not exit).
inline int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace ladder::testing_tool
