#include "core/model/project_file.hpp"

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

namespace ladder {
namespace {

constexpr std::size_t kSeedOffset = 4;
constexpr std::size_t kChecksumOffset = 16;

uint32_t readU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void writeU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The order of the model blocks is written once for both directions. A
// visitor has int32(int32_t&) and bytes(uint8_t*, size_t).
template <typename Visitor, typename Chars>
void visitText(Visitor& v, Chars& s) {
  v.bytes(s.raw.data(), s.raw.size());
}

// The ladder lines: contacts, links, coils and comments.
template <typename Model, typename Visitor>
void visitDiagram(Model& m, Visitor& v) {
  for (auto& column : m.contactGrid) {
    for (auto& cell : column) {
      v.int32(cell.kind);
      v.int32(cell.number);
      v.int32(cell.normallyClosed);
    }
  }
  for (auto& column : m.linkGrid) {
    for (auto& link : column) v.int32(link);
  }
  for (auto& cell : m.coilColumn) {
    v.int32(cell.kind);
    v.int32(cell.number);
    v.int32(cell.coilType);
  }
  for (auto& comment : m.lineComments) visitText(v, comment);
}

// The timers' and counters' settings and the notes of every resource.
template <typename Model, typename Visitor>
void visitResources(Model& m, Visitor& v) {
  auto commented = [&v](auto& r) {
    v.int32(r.showLadderComment);
    visitText(v, r.ladderComment);
    visitText(v, r.comment);
    v.bytes(&r.padding, 1);
  };
  for (auto& t : m.timerSettings) {
    v.int32(t.function);
    v.int32(t.unit);
    v.int32(t.presetA);
    v.int32(t.presetB);
    commented(t);
  }
  for (auto& c : m.counterSettings) {
    v.int32(c.direction);
    v.int32(c.preset);
    commented(c);
  }
  for (auto& n : m.inputNotes) commented(n);
  for (auto& n : m.outputNotes) commented(n);
  for (auto& n : m.auxNotes) commented(n);
}

// The blocks of a project in their order: the header, the diagram, the
// resources, the SET menu and its protection.
template <typename Model, typename Visitor>
void visitBlocks(Model& m, Visitor& v) {
  v.int32(m.fileVersion);
  v.int32(m.deviceCode);
  v.int32(m.languageTurkish);
  v.int32(m.commPortNumber);
  v.int32(m.diagramMode);
  visitDiagram(m, v);
  visitResources(m, v);
  for (auto& e : m.menuParameters) {
    v.int32(e.level);
    v.int32(e.item);
    visitText(v, e.textA);
    visitText(v, e.textB);
    visitText(v, e.comment);
  }
  for (auto& s : m.infoScreens) {
    v.int32(s.item);
    v.int32(s.duration);
    visitText(v, s.textA);
    visitText(v, s.textB);
    visitText(v, s.comment);
  }
  v.bytes(&m.menuCodeEnabled, 1);
  visitText(v, m.level1Password);
  visitText(v, m.level2Password);
  visitText(v, m.passwordMessageA);
  visitText(v, m.passwordMessageB);
}

// Writes the plain bytes of the blocks into a buffer.
struct BlockWriter {
  uint8_t* out;
  std::size_t pos = 0;
  void int32(const int32_t& value) {
    writeU32(out + pos, static_cast<uint32_t>(value));
    pos += 4;
  }
  void bytes(const uint8_t* data, std::size_t n) {
    std::memcpy(out + pos, data, n);
    pos += n;
  }
};

// Reads the plain bytes of the blocks into the model.
struct BlockReader {
  const uint8_t* in;
  std::size_t pos = 0;
  void int32(int32_t& value) {
    value = static_cast<int32_t>(readU32(in + pos));
    pos += 4;
  }
  void bytes(uint8_t* data, std::size_t n) {
    std::memcpy(data, in + pos, n);
    pos += n;
  }
};

// Calls step(i) for i = 0..size-1, eight calls to a turn of the loop: the
// loops over the whole data area are where loading and saving spend their
// time, and the unrolled turns keep their bookkeeping small.
template <typename Step>
void forEachByte(std::size_t size, Step step) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    [&]<std::size_t... j>(std::index_sequence<j...>) { (step(i + j), ...); }(std::make_index_sequence<8>{});
  }
  for (; i < size; ++i) step(i);
}

// The data area XOR the key stream: scrambles and unscrambles alike.
std::array<uint8_t, kProjectDataSize> applyKeyStream(const uint8_t* data, const ScrambleSeed& seed) {
  std::array<uint8_t, kProjectDataSize> out{};
  ScrambleKey key(seed);
  forEachByte(kProjectDataSize, [&](std::size_t i) { out[i] = static_cast<uint8_t>(data[i] ^ key.next()); });
  return out;
}

uint32_t dataChecksum(const uint8_t* image) {
  uint32_t sum = 0;
  forEachByte(kProjectDataSize, [&](std::size_t i) { sum += image[kProjectDataOffset + i]; });
  return sum;
}

} // namespace

ScrambleSeed randomScrambleSeed() {
  std::random_device source;
  std::uniform_int_distribution<int> byte(0, 255);
  ScrambleSeed seed{};
  for (auto& b : seed) b = static_cast<uint8_t>(byte(source));
  return seed;
}

ProjectData encodeProjectData(const ProgramModel& model) {
  ProgramModel written = model;
  written.fileVersion = kProjectFileVersion;
  written.deviceCode = kProjectDeviceCode;
  ProjectData plain{};
  BlockWriter writer{plain.data()};
  visitBlocks(written, writer);
  return plain;
}

LoadResult decodeProjectData(const ProjectData& plain, ProgramModel& model) {
  const auto version = static_cast<int32_t>(readU32(plain.data()));
  if (version != kProjectFileVersion && version != kOldestProjectFileVersion) {
    return {LoadStatus::UnsupportedVersion, version, {}};
  }
  if (static_cast<int32_t>(readU32(plain.data() + 4)) != kProjectDeviceCode) {
    return {LoadStatus::InvalidDeviceCode, version, {}};
  }
  BlockReader reader{plain.data()};
  visitBlocks(model, reader);
  return {LoadStatus::Loaded, version, {}};
}

std::vector<uint8_t> encodeProject(const ProgramModel& model, const ScrambleSeed& seed) {
  const ProjectData plain = encodeProjectData(model);
  std::vector<uint8_t> image(kProjectFileSize, 0);
  writeU32(image.data(), kProjectMagic);
  std::copy(seed.begin(), seed.end(), image.begin() + kSeedOffset);
  const auto scrambled = applyKeyStream(plain.data(), seed);
  std::copy(scrambled.begin(), scrambled.end(), image.begin() + kProjectDataOffset);
  writeU32(image.data() + kChecksumOffset, dataChecksum(image.data()));
  return image;
}

LoadResult decodeProject(std::span<const uint8_t> image, ProgramModel& model) {
  if (image.size() != kProjectFileSize || readU32(image.data()) != kProjectMagic ||
      readU32(image.data() + kChecksumOffset) != dataChecksum(image.data())) {
    return {LoadStatus::Corrupted, 0, {}};
  }
  ScrambleSeed seed{};
  std::copy_n(image.begin() + kSeedOffset, seed.size(), seed.begin());
  return decodeProjectData(applyKeyStream(image.data() + kProjectDataOffset, seed), model);
}

LoadResult openProject(const std::string& path, ProgramModel& model, FileSystem& fs) {
  std::vector<uint8_t> image;
  // A file longer than a project is refused without reading all of it.
  if (IoStatus read = fs.readFile(path, image, kProjectFileSize); !read.ok()) {
    return {LoadStatus::CannotOpen, 0, read.error};
  }
  LoadResult result = decodeProject(image, model);
  if (result.ok()) model.projectFileName = path;
  return result;
}

std::string formatVersionText(int32_t version) {
  // The last three digits of version + 10000 (its hundreds, tens and units).
  int64_t shifted = int64_t{version} + 10000;
  if (shifted < 0) shifted = -shifted;
  const int digits = static_cast<int>(shifted % 1000);
  const int hundreds = digits / 100;
  std::string text;
  if (hundreds != 0) text += static_cast<char>('0' + hundreds);
  text += static_cast<char>('0' + digits / 10 % 10);
  text += '.';
  text += static_cast<char>('0' + digits % 10);
  return text;
}

std::string loadErrorText(const LoadResult& result, Language language) {
  switch (result.status) {
    case LoadStatus::Loaded: return {};
    case LoadStatus::Corrupted: return message(Message::WrongFile, language);
    case LoadStatus::UnsupportedVersion:
      return message(Message::VersionBefore, language) + formatVersionText(result.version) +
             message(Message::VersionAfter, language);
    case LoadStatus::InvalidDeviceCode: return message(Message::InvalidDeviceCode, language);
    case LoadStatus::CannotOpen: return result.systemError;
  }
  return {};
}

std::string_view projectBaseName(std::string_view projectFileName) {
  const std::size_t slash = projectFileName.find_last_of("/\\");
  return slash == std::string_view::npos ? projectFileName : projectFileName.substr(slash + 1);
}

std::string backupFileName(std::string_view projectFileName) {
  // Drop the last four characters, counting a UTF-8 sequence as one.
  std::size_t end = projectFileName.size();
  for (int removed = 0; removed < 4 && end > 0; ++removed) {
    do {
      --end;
    } while (end > 0 && (static_cast<uint8_t>(projectFileName[end]) & 0xC0) == 0x80);
  }
  return std::string(projectFileName.substr(0, end)) + "_backup_.$_$";
}

SaveResult saveProject(ProgramModel& model, const std::string& path, SaveBackup backup, FileSystem& fs) {
  const std::vector<uint8_t> image = encodeProject(model, randomScrambleSeed());

  std::string newFile;
  if (IoStatus written = fs.writeTemporary(path, image, newFile); !written.ok()) return {written.error};

  // The previous version gets a second name before anything is replaced,
  // so that a failure below leaves both files as they were.
  std::string previousCopy;
  if (backup == SaveBackup::KeepPrevious && !fs.keepAside(path, previousCopy).ok()) previousCopy.clear();

  if (IoStatus replaced = fs.replace(newFile, path); !replaced.ok()) {
    fs.remove(newFile);
    if (!previousCopy.empty()) fs.remove(previousCopy);
    return {replaced.error};
  }
  // A backup that cannot be made never stops the save.
  if (!previousCopy.empty() && !fs.replace(previousCopy, backupFileName(path)).ok()) fs.remove(previousCopy);

  model.projectFileName = path;
  model.fileVersion = kProjectFileVersion;
  model.deviceCode = kProjectDeviceCode;
  return {};
}

} // namespace ladder
