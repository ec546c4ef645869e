#pragma once
// The relay emulator and ladder-tool as separate processes, for tests that
// download through a real pseudo-terminal. Needs LADDER_EMULATOR_BINARY and
// LADDER_TOOL_BINARY from the build.

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ladder::testing_tools {

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// ladder-tool with the arguments, its output captured through two files in dir.
inline CommandRun runLadderTool(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string command = "'" LADDER_TOOL_BINARY "'";
  for (const auto& a : args) command += " '" + a + "'";
  // No terminal: erase refuses without --yes, as it does in scripts.
  command += " < /dev/null > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(dir / "out"), readText(dir / "err")};
}

// The emulator, started in the background on a new pseudo-terminal.
class Emulator {
 public:
  explicit Emulator(const std::string& options) {
    const std::string command = "timeout 60 '" LADDER_EMULATOR_BINARY "' --pty --once " + options;
    pipe_ = popen(command.c_str(), "r");
    // The first line is the pseudo-terminal's path. On a loaded machine the
    // read may be interrupted by a signal before the emulator has written
    // it: read again rather than take an empty path.
    char line[256] = {};
    while (pipe_) {
      errno = 0;
      if (fgets(line, sizeof line, pipe_)) {
        path_ = line;
        path_.erase(path_.find_last_not_of("\n") + 1);
        break;
      }
      if (errno != EINTR) break;
      clearerr(pipe_);
    }
    if (path_.empty()) problem_ = "the emulator reported no pseudo-terminal (" + command + ")";
  }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;
  ~Emulator() { finish(); }
  const std::string& path() const { return path_; }
  // Why path() is empty: the emulator did not start or died first.
  const std::string& problem() const { return problem_; }
  int finish() {
    if (!pipe_) return status_;
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  FILE* pipe_ = nullptr;
  std::string path_;
  std::string problem_;
  int status_ = -1;
};

} // namespace ladder::testing_tools
