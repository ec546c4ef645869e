// The local file system on POSIX systems. Both sides are in every build;
// each compiles to nothing on the other (see file_system_windows.cpp).
#ifndef _WIN32

#include "core/model/file_system.hpp"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ladder {
namespace {

// Gives the form Cannot open file "path": reason, with the reason from strerror.
std::string systemError(const char* what, const std::string& path, int err) {
  return std::string(what) + " \"" + path + "\": " + std::strerror(err);
}

// "a.lad" gives ".", "/a.lad" gives "/" and "/x/a.lad" gives "/x".
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class LocalFileSystem final : public FileSystem {
 public:
  // The loop stops once more than maxBytes bytes are held. Each read asks for at most the
  // remainder up to maxBytes + 1, so with maxBytes 100 the first read asks for 101 bytes and never
  // more.
  IoStatus readFile(const std::string& path, std::vector<uint8_t>& contents, std::size_t maxBytes) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {systemError("Cannot open file", path, errno)};
    // Zeroed so that when fstat fails S_ISDIR is false and fstat's errno is reported.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
      const int err = S_ISDIR(info.st_mode) ? EISDIR : errno;
      ::close(fd);
      return {systemError("Cannot open file", path, err)};
    }
    contents.clear();
    uint8_t buffer[65536];
    while (contents.size() <= maxBytes) {
      const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes + 1 - contents.size()));
      if (n < 0) {
        // A read interrupted by a signal is simply retried.
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        return {systemError("Cannot read file", path, err)};
      }
      if (n == 0) break;
      contents.insert(contents.end(), buffer, buffer + n);
    }
    ::close(fd);
    return {};
  }

  IoStatus writeTemporary(const std::string& target, const std::vector<uint8_t>& contents,
                          std::string& tempPath) override {
    // A project that exists but may not be written is refused, as opening it
    // for writing would be; otherwise the new file gets the old one's mode.
    mode_t mode = 0666 & ~currentUmask();
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) return {systemError("Cannot create file", target, EISDIR)};
      if (::access(target.c_str(), W_OK) != 0) return {systemError("Cannot create file", target, errno)};
      // The mask keeps the permission bits, including setuid, setgid and sticky, but not the
      // file-type bits.
      mode = info.st_mode & 07777;
    }

    std::string name = target + ".XXXXXX";
    // mkstemp fills in the six X's and creates the file exclusively with mode 0600, hence the
    // fchmod below.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {systemError("Cannot create file", target, errno)};
    // Every failure after creation closes and unlinks the temporary so no stray file stays beside
    // the target.
    auto fail = [&](int err) {
      ::close(fd);
      ::unlink(name.c_str());
      return IoStatus{systemError("Cannot write file", target, err)};
    };
    std::size_t done = 0;
    // write may take fewer bytes than asked, so it is repeated until all are written.
    while (done < contents.size()) {
      const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(errno);
      }
      done += static_cast<std::size_t>(n);
    }
    // The mode is set before fsync so both contents and mode are on disk before replace renames
    // it.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
      const int err = errno;
      ::unlink(name.c_str());
      return {systemError("Cannot write file", target, err)};
    }
    tempPath = name;
    return {};
  }

  // Tries up to 16 random names of 24 bits; a name already taken gives EEXIST and another try.
  IoStatus keepAside(const std::string& path, std::string& asidePath) override {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const std::string name = path + ".aside-" + std::to_string(random() & 0xFFFFFF);
      if (::link(path.c_str(), name.c_str()) == 0) {
        asidePath = name;
        return {};
      }
      if (errno == EEXIST) continue;
      // These errors mean the file system or device cannot link this file; anything else is
      // reported.
      if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) {
        return {systemError("Cannot create file", name, errno)};
      }
      // No hard links here (FAT and the like): copy instead.
      std::vector<uint8_t> contents;
      if (IoStatus read = readFile(path, contents, SIZE_MAX - 1); !read.ok()) return read;
      // The copy is named path.XXXXXX by writeTemporary, not path.aside-.
      return writeTemporary(path, contents, asidePath);
    }
    return {systemError("Cannot create file", path, EEXIST)};
  }

  IoStatus replace(const std::string& from, const std::string& to) override {
    // rename swaps the name atomically, so to holds either the old file or the new one.
    if (::rename(from.c_str(), to.c_str()) != 0) return {systemError("Cannot create file", to, errno)};
    // Make the new name itself durable.
    const int dir = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // When the folder cannot be opened its fsync is skipped and the replace still counts as done.
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return {};
  }

  void remove(const std::string& path) override { ::unlink(path.c_str()); }

 private:
  // umask can only be read by setting it, so it is set briefly and restored at once.
  static mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
  }
};

} // namespace

// Created on first use and shared by every caller.
FileSystem& localFileSystem() {
  static LocalFileSystem instance;
  return instance;
}

} // namespace ladder

#endif // !_WIN32
