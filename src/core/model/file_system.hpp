#pragma once
// The few file operations a project save and open need, behind an interface
// so tests can inject failures (a full disk, a refused rename) between them.
// Paths are UTF-8. The machine's own file system speaks POSIX or, built for
// Windows, Win32 (file_system_posix.cpp, file_system_windows.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ladder {

// Empty error text = success; otherwise the system's own words.
struct IoStatus {
  std::string error;
  bool ok() const { return error.empty(); }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reads a whole file, or its first maxBytes + 1 bytes when it is longer
  // (enough to tell that it is too long without reading all of it).
  [[nodiscard]] virtual IoStatus readFile(const std::string& path, std::vector<uint8_t>& contents,
                                          std::size_t maxBytes = SIZE_MAX - 1) = 0;
  // Writes contents to a new temporary file in the folder of target and
  // flushes it to the disk; tempPath receives its name. Fails when target
  // exists and may not be written.
  [[nodiscard]] virtual IoStatus writeTemporary(const std::string& target, const std::vector<uint8_t>& contents,
                                                std::string& tempPath) = 0;
  // Gives an existing file a second, temporary name beside it (a hard link;
  // where the file system has none, a flushed copy); asidePath receives it.
  [[nodiscard]] virtual IoStatus keepAside(const std::string& path, std::string& asidePath) = 0;
  // Puts from in the place of to, replacing to: an atomic rename on POSIX;
  // on Windows ReplaceFileW, which carries to's attributes and permissions
  // over. On failure to is as it was.
  [[nodiscard]] virtual IoStatus replace(const std::string& from, const std::string& to) = 0;
  virtual void remove(const std::string& path) = 0;
};

// The machine's own file system.
FileSystem& localFileSystem();

// Writes a whole file through a temporary beside it, so that path holds
// either its old contents or all of the new ones.
[[nodiscard]] IoStatus writeFileAtomically(const std::string& path, const std::vector<uint8_t>& contents,
                                           FileSystem& fs = localFileSystem());

} // namespace ladder
