#include <iostream>

#include "tools/ladder_tool/ladder_tool.hpp"

int main(int argc, char** argv) { return ladder::runLadderTool(argc, argv, std::cout, std::cerr); }
