#pragma once
// ladder-tool: project files from the command line. The whole program runs
// in this function so that tests can drive it in-process.

#include <istream>
#include <ostream>

namespace ladder {

// Exit status: 0 success; 1 the diagram failed the syntax check (check,
// simulate, download), a transfer did not finish (download, erase) or the
// device holds another program (compare); 2 a file that cannot be read,
// written or parsed, a usage error, or a device that could not be read
// (upload, compare).
int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
// terminal: the input of the terminal the tool runs on, where `erase` asks
// before it goes ahead; null when there is none.
int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, std::istream* terminal);

} // namespace ladder
