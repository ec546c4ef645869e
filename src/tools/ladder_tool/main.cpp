#include <iostream>
#include <string>
#include <vector>

#include "tools/ladder_tool/ladder_tool.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// The wide command line parsed into words, as Windows' C runtime would.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The command line as UTF-8, the core's encoding of paths: the narrow argv
// of a Windows program is in the ANSI code page and loses letters such as ş
// or İ outside it.
std::vector<std::string> utf8Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 0; i < count; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), length, nullptr, nullptr);
    arguments.push_back(std::move(argument));
  }
  LocalFree(wide);
  return arguments;
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes as on Linux: UTF-8 texts, "\n" line ends (no text-mode
  // translation), and a console that shows UTF-8.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  const std::vector<std::string> words = utf8Arguments();
  std::vector<const char*> pointers;
  for (const std::string& word : words) pointers.push_back(word.c_str());
  pointers.push_back(nullptr);
  const char* const* arguments = argv;
  if (!words.empty()) {
    argc = static_cast<int>(words.size());
    arguments = pointers.data();
  }
  std::istream* terminal = _isatty(_fileno(stdin)) ? &std::cin : nullptr;
#else
  // erase asks on a terminal only; from a script it needs --yes.
  std::istream* terminal = ::isatty(STDIN_FILENO) ? &std::cin : nullptr;
  const char* const* arguments = argv;
#endif
  return ladder::runLadderTool(argc, arguments, std::cout, std::cerr, terminal);
}
