// The local file system on Windows: wide-character Win32 calls on the UTF-8
// paths the core keeps. Both sides are in every build; each compiles to
// nothing on the other (see file_system_posix.cpp).
#ifdef _WIN32

#include "core/model/file_system.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <random>
#include <string_view>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace ladder {
namespace {

std::optional<std::wstring> widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

// The system's own words for an error, in the user's language, as UTF-8.
std::string errorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text;
  if (length != 0) text = narrow(std::wstring_view(buffer, length));
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.empty()) text = "system error " + std::to_string(code);
  return text;
}

std::string systemError(const char* what, const std::string& path, DWORD code) {
  return std::string(what) + " \"" + path + "\": " + errorText(code);
}

// A path that is not valid UTF-8 names no file Windows could have.
constexpr DWORD kNotUtf8 = ERROR_NO_UNICODE_TRANSLATION;

// Six characters for a file name of our own, as mkstemp makes them.
std::string uniqueSuffix(std::random_device& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

class LocalFileSystem final : public FileSystem {
 public:
  IoStatus readFile(const std::string& path, std::vector<uint8_t>& contents, std::size_t maxBytes) override {
    const auto wide = widen(path);
    if (!wide) return {systemError("Cannot open file", path, kNotUtf8)};
    // A folder cannot be opened this way (no FILE_FLAG_BACKUP_SEMANTICS): the
    // system refuses it with its own reason.
    HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {systemError("Cannot open file", path, GetLastError())};
    contents.clear();
    uint8_t buffer[65536];
    while (contents.size() <= maxBytes) {
      const auto wanted = static_cast<DWORD>(std::min(sizeof buffer, maxBytes + 1 - contents.size()));
      DWORD n = 0;
      if (!ReadFile(file, buffer, wanted, &n, nullptr)) {
        const DWORD err = GetLastError();
        CloseHandle(file);
        return {systemError("Cannot read file", path, err)};
      }
      if (n == 0) break;
      contents.insert(contents.end(), buffer, buffer + n);
    }
    CloseHandle(file);
    return {};
  }

  IoStatus writeTemporary(const std::string& target, const std::vector<uint8_t>& contents,
                          std::string& tempPath) override {
    const auto wideTarget = widen(target);
    if (!wideTarget) return {systemError("Cannot create file", target, kNotUtf8)};
    // A project that exists but may not be written (read-only, a folder,
    // denied to this user, held by another program) is refused, as opening
    // it for writing would be. Opening it changes nothing in it.
    HANDLE existing = CreateFileW(wideTarget->c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
      CloseHandle(existing);
    } else if (const DWORD err = GetLastError(); err != ERROR_FILE_NOT_FOUND) {
      return {systemError("Cannot create file", target, err)};
    }

    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const std::string name = target + "." + uniqueSuffix(random);
      const auto wideName = widen(name);
      // Write-through sends every write to the disk; FlushFileBuffers below
      // also flushes what the file system keeps about the file.
      HANDLE file = CreateFileW(wideName->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
      if (file == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) continue;
        return {systemError("Cannot create file", target, err)};
      }
      auto fail = [&](DWORD err) {
        CloseHandle(file);
        DeleteFileW(wideName->c_str());
        return IoStatus{systemError("Cannot write file", target, err)};
      };
      std::size_t done = 0;
      while (done < contents.size()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - done, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(file, contents.data() + done, chunk, &n, nullptr)) return fail(GetLastError());
        done += n;
      }
      if (!FlushFileBuffers(file)) return fail(GetLastError());
      if (!CloseHandle(file)) {
        const DWORD err = GetLastError();
        DeleteFileW(wideName->c_str());
        return {systemError("Cannot write file", target, err)};
      }
      tempPath = name;
      return {};
    }
    return {systemError("Cannot create file", target, ERROR_FILE_EXISTS)};
  }

  IoStatus keepAside(const std::string& path, std::string& asidePath) override {
    const auto widePath = widen(path);
    if (!widePath) return {systemError("Cannot create file", path, kNotUtf8)};
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const std::string name = path + ".aside-" + std::to_string(random() & 0xFFFFFF);
      const auto wideName = widen(name);
      if (CreateHardLinkW(wideName->c_str(), widePath->c_str(), nullptr)) {
        asidePath = name;
        return {};
      }
      const DWORD err = GetLastError();
      if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS) continue;
      if (err != ERROR_INVALID_FUNCTION && err != ERROR_NOT_SUPPORTED && err != ERROR_NOT_SAME_DEVICE &&
          err != ERROR_TOO_MANY_LINKS) {
        return {systemError("Cannot create file", name, err)};
      }
      // No hard links here (FAT, exFAT, some network shares): copy instead.
      std::vector<uint8_t> contents;
      if (IoStatus read = readFile(path, contents, SIZE_MAX - 1); !read.ok()) return read;
      return writeTemporary(path, contents, asidePath);
    }
    return {systemError("Cannot create file", path, ERROR_FILE_EXISTS)};
  }

  IoStatus replace(const std::string& from, const std::string& to) override {
    const auto wideFrom = widen(from);
    const auto wideTo = widen(to);
    if (!wideFrom || !wideTo) return {systemError("Cannot create file", to, kNotUtf8)};
    if (GetFileAttributesW(wideTo->c_str()) == INVALID_FILE_ATTRIBUTES) {
      if (!MoveFileExW(wideFrom->c_str(), wideTo->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {systemError("Cannot create file", to, GetLastError())};
      }
      return {};
    }
    // ReplaceFileW carries the old file's attributes and permissions over to
    // the new one. It is given a name for the old file as well: when it fails
    // after moving the old file away (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) the
    // old file is there and goes back; without that name Windows leaves it
    // under a name of its own choosing, and Wine deletes it.
    const auto wideOld = unusedName(to + ".replaced-");
    if (!wideOld) return {systemError("Cannot create file", to, ERROR_FILE_EXISTS)};
    if (ReplaceFileW(wideTo->c_str(), wideFrom->c_str(), wideOld->c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
      DeleteFileW(wideOld->c_str());
      return {};
    }
    const DWORD err = GetLastError();
    if (err == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      MoveFileExW(wideOld->c_str(), wideTo->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    return {systemError("Cannot create file", to, err)};
  }

  void remove(const std::string& path) override {
    if (const auto wide = widen(path)) DeleteFileW(wide->c_str());
  }

 private:
  // prefix plus six characters, naming nothing that exists yet.
  static std::optional<std::wstring> unusedName(const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      auto wide = widen(prefix + uniqueSuffix(random));
      if (wide && GetFileAttributesW(wide->c_str()) == INVALID_FILE_ATTRIBUTES &&
          GetLastError() == ERROR_FILE_NOT_FOUND) {
        return wide;
      }
    }
    return std::nullopt;
  }
};

} // namespace

FileSystem& localFileSystem() {
  static LocalFileSystem instance;
  return instance;
}

} // namespace ladder

#endif // _WIN32
