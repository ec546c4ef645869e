#pragma once
// The ".ldr" project file: 25760 bytes, a plain header (magic, ten seed
// bytes, checksum) and every model block scrambled with one continuous key
// stream. Encoding and decoding work on bytes in memory; the file functions
// on top add the temporary-file save with its backup, and the open.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/file_system.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

inline constexpr std::size_t kProjectFileSize = 25760;
inline constexpr std::size_t kProjectDataOffset = 20;
inline constexpr std::size_t kProjectDataSize = 25737;  // offsets 20..25756
inline constexpr uint32_t kProjectMagic = 0x12345678;
inline constexpr int32_t kProjectFileVersion = 11;      // written on save
inline constexpr int32_t kOldestProjectFileVersion = 10;  // same layout, still read
inline constexpr int32_t kProjectDeviceCode = 1;

using ScrambleSeed = std::array<uint8_t, 10>;

// The key register of the scrambler (NextScrambleByte).
// K[0]..K[9]: each step computes t = (K[2] * K[6]) mod 255 + 1, shifts the
// register down by one and leaves t in both K[8] and K[9].
class ScrambleKey {
 public:
  explicit ScrambleKey(const ScrambleSeed& seed) : k_(seed) {}
  // Returns the next key byte, 1..255, and advances the register: K[0..7]
  // take K[1..8], then K[8] and K[9] both take the new byte. The eight bytes
  // move as one word, without a branch: the loops over a whole file spend
  // their time here.
  uint8_t next() {
    const uint8_t t = static_cast<uint8_t>((k_[2] * k_[6]) % 255 + 1);
    uint64_t moved;
    std::memcpy(&moved, k_.data() + 1, sizeof moved);
    std::memcpy(k_.data(), &moved, sizeof moved);
    k_[8] = t;
    k_[9] = t;
    return t;
  }

 private:
  ScrambleSeed k_;
};

// Ten bytes from the system's random source, for a new save.
ScrambleSeed randomScrambleSeed();

// The whole file image of a model, written as version 11 for device 1.
std::vector<uint8_t> encodeProject(const ProgramModel& model, const ScrambleSeed& seed);

// Messages of a file that cannot be loaded.

enum class LoadStatus {
  Loaded,
  Corrupted,           // size, magic or checksum wrong
  UnsupportedVersion,  // version is neither 10 nor 11
  InvalidDeviceCode,   // device code is not 1
  CannotOpen,          // the system refused to open or read the file
};

struct [[nodiscard]] LoadResult {
  LoadStatus status = LoadStatus::Loaded;
  int32_t version = 0;      // the file's version, for UnsupportedVersion
  std::string systemError;  // for CannotOpen
  bool ok() const { return status == LoadStatus::Loaded; }
};

// Checks a file image and, only when every check passed, overwrites the
// model's stored blocks with it (FileVersion takes the file's version,
// DeviceCode 1). The file name and everything else stay.
LoadResult decodeProject(std::span<const uint8_t> image, ProgramModel& model);

// The data area in the clear (file offsets 20..25756): the stored blocks
// without the scrambling and the checksum around them. decodeProjectData
// checks the version and device code as decodeProject does.
using ProjectData = std::array<uint8_t, kProjectDataSize>;
ProjectData encodeProjectData(const ProgramModel& model);
LoadResult decodeProjectData(const ProjectData& plain, ProgramModel& model);

// Opens a project file; on success the model also takes its file name.
LoadResult openProject(const std::string& path, ProgramModel& model, FileSystem& fs = localFileSystem());

// The message a failed open shows: 47, 59 + version + 60, 58, or the system's text.
std::string loadErrorText(const LoadResult& result, Language language);

// FormatVersionText: 12 reads "1.2", 123 reads "12.3", 1234 reads "23.4".
std::string formatVersionText(int32_t version);

// A project's base name: what follows its path's last "\" or "/" (all of
// it when there is none), extension included; the caption, recordings and
// recovery questions name a project so.
std::string_view projectBaseName(std::string_view projectFileName);

// The backup of a project: its last four characters (normally ".ldr")
// replaced by "_backup_.$_$".
std::string backupFileName(std::string_view projectFileName);

enum class SaveBackup { None, KeepPrevious };

struct [[nodiscard]] SaveResult {
  std::string systemError;
  bool ok() const { return systemError.empty(); }
};

// Writes the project with a new random seed. The new image goes to a
// temporary file beside the project and is flushed first; only then does it
// replace the project, and with KeepPrevious (File Save) the previous
// project becomes the backup. On success the model takes the file name,
// FileVersion 11 and DeviceCode 1; on failure nothing changes, on disk or
// in the model.
SaveResult saveProject(ProgramModel& model, const std::string& path, SaveBackup backup,
                       FileSystem& fs = localFileSystem());

} // namespace ladder
