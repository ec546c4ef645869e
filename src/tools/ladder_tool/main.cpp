#include <unistd.h>

#include <iostream>

#include "tools/ladder_tool/ladder_tool.hpp"

int main(int argc, char** argv) {
  // erase asks on a terminal only; from a script it needs --yes.
  std::istream* terminal = ::isatty(STDIN_FILENO) ? &std::cin : nullptr;
  return ladder::runLadderTool(argc, argv, std::cout, std::cerr, terminal);
}
