#pragma once
// ladder-tool: project files from the command line. The whole program runs
// in this function so that tests can drive it in-process.

#include <ostream>

namespace ladder {

// Exit status: 0 success; 1 the diagram failed the syntax check (check,
// simulate); 2 a file that cannot be read, written or parsed, or a usage error.
int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace ladder
