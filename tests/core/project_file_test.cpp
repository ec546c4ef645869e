/*
 * Tests the project file layer. encodeProject turns a ProgramModel into a file image made of a
 * header, a scrambled data area and a checksum, and decodeProject checks that image and reads it
 * back. saveProject and openProject move images to and from disk through a FileSystem. The
 * ScrambleKey tests pin the key stream, the offset tests pin where each model block lands in the
 * clear data, and the load tests require that any rejected image leaves the target model exactly
 * as it was. Disk tests run in a fresh temporary folder per test, and FailingFileSystem makes one
 * file operation of a save fail.
 */
#include "core/model/project_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "core/model/model_operations.hpp"
#include "project_image_tools.hpp"

namespace ladder {
namespace {

using namespace crafting;
namespace fs = std::filesystem;

// A fixed seed makes images reproducible, and the expected key bytes below are traced from it.
constexpr ScrambleSeed kSeed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Initialize_All's defaults serve as the baseline model for loads and for comparisons after
// refused loads.
ProgramModel freshModel() {
  ProgramModel model;
  Initialize_All(model);
  return model;
}

// A model with something in every block, remnant bytes after short texts and
// non-zero padding bytes.
ProgramModel populatedModel() {
  ProgramModel m = freshModel();
  m.languageTurkish = 0;
  m.commPortNumber = 3;
  m.diagramMode = 1;
  for (int line = 1; line <= kLineCount; ++line) {
    for (int column = 1; column <= kContactColumnCount; ++column) {
      *m.contact(column, line) = {(line + column) % 7, (line * column) % 13, line % 2};
      *m.link(column, line) = (line + 3 * column) % 12;
    }
    *m.coil(line) = {3 + line % 4, 1 + line % 8, line % 3};
    // The long UTF-8 text is written first, so the shorter one that follows leaves its tail in the
    // buffer for the round trip to preserve.
    m.lineComment(line)->assignUtf8("Satır açıklaması " + std::to_string(line) + " ğüşİ");
    m.lineComment(line)->assign("L" + std::to_string(line));  // leaves a remnant
  }
  for (int t = 1; t <= kTimerCount; ++t) {
    *m.timer(t) = {t % 12, t % 4, 100 * t, 7 * t, t % 2, {}, {}, static_cast<uint8_t>(t)};
    m.timer(t)->ladderComment.assignUtf8("Zaman " + std::to_string(t));
    m.timer(t)->comment.assignUtf8("Fırın kapısı gecikmesi " + std::to_string(t));
  }
  for (int c = 1; c <= kCounterCount; ++c) {
    *m.counter(c) = {c % 2, 1000 * c, 1, {}, {}, static_cast<uint8_t>(0xF0 + c)};
    m.counter(c)->ladderComment.assignUtf8("Sayıcı " + std::to_string(c));
  }
  for (auto* notes : {&m.inputNotes[0], &m.outputNotes[0], &m.auxNotes[0]}) {
    notes->showLadderComment = 1;
    notes->ladderComment.assignUtf8("Başlat düğmesi");
    notes->comment.assignUtf8("Kapı önündeki yeşil düğme");
    // A non-zero padding byte shows whether a load keeps padding or zeroes it.
    notes->padding = 0x5A;
  }
  m.auxNotes[31].comment.assignUtf8("Son yardımcı");
  for (int n = 0; n < kMenuEntryCount; ++n) {
    // Alternating levels and distinct items give every menu entry different stored bytes.
    m.menuParameters[n].level = n % 2;
    m.menuParameters[n].item = n + 3;
    m.menuParameters[n].comment.assignUtf8("Ayar " + std::to_string(n));
  }
  m.infoScreens[2].item = 40;
  m.infoScreens[2].duration = 15;
  m.infoScreens[2].textB.assign("Pressure");
  m.menuCodeEnabled = 1;
  m.level1Password.assign("0007");
  m.level2Password.assign("9999");
  m.passwordMessageA.assignUtf8("Şifre giriniz:");
  m.passwordMessageB.assign("Enter code:");
  return m;
}

// The core's paths are UTF-8; path::string() would give Windows' ANSI code page.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  // Copies the char8_t code units into chars unchanged, so the bytes stay UTF-8.
  return {text.begin(), text.end()};
}

// What the system says of a folder that does not exist.
std::string missingFolderReason() {
#ifdef _WIN32
  // Asks the system for its own text for a missing path, which is what the save error is expected
  // to contain.
  wchar_t wide[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_PATH_NOT_FOUND, 0, wide,
                 512, nullptr);
  char text[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  std::string reason = text;  // in UTF-8, as the file layer gives it
  // System message texts end with a line break, which would keep them from matching as a substring
  // of the save error, so trailing CR, LF and spaces are dropped.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
#else
  // On other systems a missing folder is reported as ENOENT.
  return std::strerror(ENOENT);
#endif
}

// Reads the whole file in binary mode. A file that cannot be opened yields no bytes, so a
// comparison against it fails visibly.
std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With seed 1 to 10, the first byte is (3 × 7) % 255 + 1 = 22. After the shift the register holds
// 2 to 9, 22, 22, so the next byte is (4 × 8) % 255 + 1 = 33, then (5 × 9) % 255 + 1 = 46.
TEST(ScrambleKeyTest, KeyStreamOfAKnownSeed) {
  ScrambleKey key(kSeed);
  const uint8_t expected[] = {22, 33, 46, 133, 232, 114, 178, 5};
  for (uint8_t e : expected) EXPECT_EQ(key.next(), e);
}

// The register as the file format describes it, one byte at a time.
TEST(ScrambleKeyTest, FollowsTheShiftRegisterOverAWholeFile) {
  // A local copy of the register is stepped beside ScrambleKey, over as many bytes as a data area
  // holds.
  std::array<uint8_t, 10> k = kSeed;
  ScrambleKey key(kSeed);
  for (std::size_t i = 0; i < kProjectDataSize; ++i) {
    // Adding 1 to a value taken modulo 255 keeps each byte in 1 to 255.
    const auto t = static_cast<uint8_t>((k[2] * k[6]) % 255 + 1);
    for (int j = 0; j < 8; ++j) k[j] = k[j + 1];
    // The new byte goes into both of the last two cells. Since k[9] is never read before it is
    // overwritten, the tenth seed byte has no effect.
    k[8] = k[9] = t;
    ASSERT_EQ(key.next(), t) << i;
  }
}

// The clear data area is what a save scrambles: loading it gives the model.
TEST(ProjectFileTest, TheClearDataAreaLoadsLikeTheFile) {
  const ProgramModel original = freshModel();
  ProgramModel fromFile, fromData;
  // The scrambled file and the clear data must load into equal models, so scrambling adds nothing
  // that loading depends on.
  ASSERT_TRUE(decodeProject(encodeProject(original, kSeed), fromFile).ok());
  ProjectData data = encodeProjectData(original);
  ASSERT_TRUE(decodeProjectData(data, fromData).ok());
  EXPECT_EQ(fromData, fromFile);
  // The version is checked even when clear data is loaded without the file's scrambling and
  // checksum.
  data[0] = 12;  // a version no editor wrote
  EXPECT_EQ(decodeProjectData(data, fromData).status, LoadStatus::UnsupportedVersion);
}

TEST(ScrambleKeyTest, TheTenthSeedByteDoesNotShapeTheStream) {
  ScrambleSeed other = kSeed;
  // Only the tenth byte differs, and the register never reads it, so both streams stay equal.
  other[9] = 200;
  ScrambleKey a(kSeed), b(other);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.next(), b.next()) << i;
}

TEST(ScrambleKeyTest, KeyBytesAreNeverZero) {
  // An all-zero seed still gives non-zero key bytes, from the + 1 in the step.
  ScrambleKey key({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 100; ++i) ASSERT_GE(key.next(), 1);
}

// Pins the file's header layout: magic bytes, then the seed at offsets 4 to 13, the checksum at 16
// to 19, and data from offset 20.
TEST(ProjectFileTest, HeaderAndScrambledStart) {
  const auto image = encodeProject(freshModel(), kSeed);
  ASSERT_EQ(image.size(), kProjectFileSize);
  EXPECT_EQ(image[0], 0x78);
  EXPECT_EQ(image[1], 0x56);
  EXPECT_EQ(image[2], 0x34);
  EXPECT_EQ(image[3], 0x12);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(image[4 + i], kSeed[i]);
  // Reserved bytes before the checksum and at the end of the file are written as zero.
  for (std::size_t offset : {14, 15, 25757, 25758, 25759}) EXPECT_EQ(image[offset], 0) << offset;
  // The first data byte is version 11 scrambled with the first key byte 22.
  EXPECT_EQ(image[20], 11 ^ 22);
  // The checksum is the plain 32-bit sum of the stored, scrambled bytes from 20 to 25756, kept
  // little-endian at 16 to 19.
  uint32_t sum = 0;
  for (std::size_t i = 20; i <= 25756; ++i) sum += image[i];
  EXPECT_EQ(image[16] | image[17] << 8 | image[18] << 16 | static_cast<uint32_t>(image[19]) << 24, sum);
}

TEST(ProjectFileTest, BlocksSitAtTheirOffsets) {
  ProgramModel m = freshModel();
  m.languageTurkish = 0;
  m.commPortNumber = 4;
  m.diagramMode = 1;
  *m.contact(1, 1) = {2, 7, 1};
  *m.contact(2, 1) = {3, 5, 0};
  *m.contact(5, 120) = {6, 16, 1};
  *m.link(1, 1) = 9;
  *m.link(5, 120) = 11;
  *m.coil(1) = {5, 3, 2};
  *m.coil(120) = {4, 32, 5};
  m.lineComment(1)->assign("abc");
  m.lineComment(120)->assign("z");
  m.timer(1)->function = 8;
  m.timer(1)->ladderComment.assign("LC");
  m.timer(1)->comment.assign("C");
  m.timer(1)->padding = 0xAB;
  m.timer(16)->presetB = 0x1234;
  m.counter(1)->preset = 32767;
  m.counter(1)->padding = 0xCD;
  m.inputNotes[0].showLadderComment = 1;
  m.outputNotes[0].ladderComment.assign("Q");
  m.auxNotes[0].comment.assign("A");
  m.menuParameters[0].level = 1;
  m.menuParameters[0].item = 47;
  m.infoScreens[0].item = 33;
  m.infoScreens[0].duration = 999;
  m.menuCodeEnabled = 1;
  m.level1Password.assign("1234");
  m.level2Password.assign("5678");

  // plainData gives the unscrambled data area. byteAt turns a file offset into an index in it,
  // since the data area starts at kProjectDataOffset.
  const auto plain = plainData(encodeProject(m, kSeed));
  auto byteAt = [&](std::size_t offset) { return plain[offset - kProjectDataOffset]; };
  // Offsets are file offsets. Contact records are 12 bytes long and stored column by column, 120
  // lines per column, so contact (2,1) sits 120 records after (1,1) and contact (5,120) is record
  // 4 × 120 + 119 = 599. Links take 4 bytes and coils 12, indexed the same way.
  const struct {
    const char* field;
    std::size_t offset;
    int32_t value;
  } ints[] = {
      {"FileVersion", 20, 11},
      {"DeviceCode", 24, 1},
      {"LanguageTurkish", 28, 0},
      {"CommPortNumber", 32, 4},
      {"DiagramMode", 36, 1},
      {"contact (1,1) kind", 40, 2},
      {"contact (1,1) number", 44, 7},
      {"contact (1,1) normallyClosed", 48, 1},
      {"contact (2,1) kind", 40 + 120 * 12, 3},
      {"contact (5,120) number", 40 + 599 * 12 + 4, 16},
      {"link (1,1)", 7240, 9},
      {"link (5,120)", 7240 + 599 * 4, 11},
      {"coil 1 kind", 9640, 5},
      {"coil 1 type", 9648, 2},
      {"coil 120 number", 9640 + 119 * 12 + 4, 32},
      {"timer 1 function", 15760, 8},
      {"timer 16 presetB", 15760 + 15 * 88 + 12, 0x1234},
      {"counter 1 preset", 17168 + 4, 32767},
      {"input note 1 flag", 18448, 1},
      {"menu entry 1 level", 22192, 1},
      {"menu entry 1 item", 22196, 47},
      {"info screen 1 item", 25008, 33},
      {"info screen 1 duration", 25012, 999},
  };
  for (const auto& c : ints) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(getInt32(plain, c.offset), c.value);
  }
  // Texts are a length byte followed by their characters: line comment 1 has length 3 at 11080 and
  // 'a' at 11081, and line comments are 39 bytes apart. Timer records are 88 bytes apart, so timer
  // 1's last byte, its padding, is at 15760 + 87.
  const struct {
    const char* field;
    std::size_t offset;
    uint8_t value;
  } bytes[] = {
      {"line comment 1 length", 11080, 3},
      {"line comment 1 first char", 11081, 'a'},
      {"line comment 120 length", 11080 + 119 * 39, 1},
      {"timer 1 ladder comment length", 15780, 2},
      {"timer 1 comment", 15802, 'C'},
      {"timer 1 padding", 15847, 0xAB},
      {"counter 1 padding", 17168 + 79, 0xCD},
      {"output note 1 ladder comment", 19312 + 5, 'Q'},
      {"aux note 1 comment", 19888 + 26, 'A'},
      {"menu entry 1 textA length", 22200, 11},
      {"menu entry 1 textB", 22192 + 26, 'P'},
      {"info screen 1 textA", 25008 + 9, 'B'},
      {"MenuCodeEnabled", 25712, 1},
      {"Level1Password", 25714, '1'},
      {"Level2Password", 25719, '5'},
      {"PasswordMessageA length", 25723, 11},
      {"PasswordMessageA Ş", 25729, 0xDE},
      {"PasswordMessageB", 25741, ' '},
      {"PasswordMessageB last char", 25740 + 13, ':'},
  };
  for (const auto& c : bytes) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(byteAt(c.offset), c.value);
  }
}

TEST(ProjectFileTest, RoundTripOfAPopulatedModel) {
  ProgramModel original = populatedModel();
  // A length above the capacity and remnants are kept as stored.
  original.lineComments[5].raw[0] = 200;
  original.timerSettings[3].comment.raw[40] = 0xEE;

  ProgramModel loaded = freshModel();
  // The target's file name must survive the load, as the expected model shows.
  loaded.projectFileName = "kept.ldr";
  ASSERT_TRUE(decodeProject(encodeProject(original, kSeed), loaded).ok());
  // The load sets version 11 and device 1 and keeps the target's name, so the expected model is
  // adjusted to match.
  original.fileVersion = 11;
  original.deviceCode = 1;
  original.projectFileName = "kept.ldr";
  EXPECT_EQ(loaded, original);
  EXPECT_EQ(loaded.lineComments[5].raw[0], 200);
  EXPECT_EQ(loaded.timerSettings[3].comment.raw[40], 0xEE);
}

TEST(ProjectFileTest, EachSaveUsesANewSeedButLoadsTheSame) {
  const ProgramModel m = populatedModel();
  const auto a = encodeProject(m, randomScrambleSeed());
  const auto b = encodeProject(m, randomScrambleSeed());
  // Random seeds scramble the same model into different images, yet both decode to the same model.
  EXPECT_NE(a, b);
  ProgramModel fromA = freshModel(), fromB = freshModel();
  ASSERT_TRUE(decodeProject(a, fromA).ok());
  ASSERT_TRUE(decodeProject(b, fromB).ok());
  EXPECT_EQ(fromA, fromB);
}

TEST(ProjectFileTest, AnyChangedDataByteIsCorruption) {
  const auto image = encodeProject(populatedModel(), kSeed);
  const ProgramModel before = freshModel();
  ProgramModel model = before;
  // Flipping the low bit of any stored data byte moves the sum by one, so every position must fail
  // the checksum and be reported as Corrupted.
  for (std::size_t offset = 20; offset <= 25756; ++offset) {
    auto changed = image;
    changed[offset] ^= 0x01;
    const LoadResult result = decodeProject(changed, model);
    ASSERT_EQ(result.status, LoadStatus::Corrupted) << offset;
  }
  // The model survives every one of those refusals unchanged.
  EXPECT_EQ(model, before);
}

TEST(ProjectFileTest, ReservedBytesAreIgnored) {
  const auto image = encodeProject(populatedModel(), kSeed);
  // These offsets lie outside the checksummed range, so changing them must not stop a load.
  for (std::size_t offset : {14, 15, 25757, 25758, 25759}) {
    auto changed = image;
    changed[offset] = 0xFF;
    ProgramModel model = freshModel();
    EXPECT_TRUE(decodeProject(changed, model).ok()) << offset;
  }
}

TEST(ProjectFileTest, WrongSizeOrMagicIsCorruption) {
  const auto image = encodeProject(freshModel(), kSeed);
  std::vector<std::vector<uint8_t>> bad;
  bad.emplace_back();                                       // empty
  bad.emplace_back(image.begin(), image.end() - 1);         // one byte short
  bad.push_back(image);
  bad.back().push_back(0);                                  // one byte long
  bad.push_back(image);
  bad.back()[0] = 0x79;                                     // magic
  bad.push_back(image);
  bad.back()[16] ^= 1;                                      // checksum
  // Every malformed image is Corrupted and leaves the model as it was. The checksum case flips the
  // lowest checksum bit.
  for (std::size_t i = 0; i < bad.size(); ++i) {
    ProgramModel model = freshModel();
    EXPECT_EQ(decodeProject(bad[i], model).status, LoadStatus::Corrupted) << i;
    EXPECT_EQ(model, freshModel()) << i;
  }
}

// Rewrites the version and device in the clear data, and seal rebuilds the image around them, so a
// load gets past the checksum and only the header values differ.
std::vector<uint8_t> imageWithHeader(int32_t version, int32_t deviceCode) {
  auto image = encodeProject(populatedModel(), kSeed);
  auto plain = plainData(image);
  putInt32(plain, 20, version);
  putInt32(plain, 24, deviceCode);
  seal(image, plain);
  return image;
}

TEST(ProjectFileTest, VersionsTenAndElevenLoad) {
  for (int32_t version : {10, 11}) {
    SCOPED_TRACE(version);
    ProgramModel model = freshModel();
    const LoadResult result = decodeProject(imageWithHeader(version, 1), model);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(model.fileVersion, version);
    EXPECT_EQ(model.deviceCode, 1);
    // Port 3 comes from populatedModel, so the whole file was read, not just its header.
    EXPECT_EQ(model.commPortNumber, 3);  // the rest of the file was read
  }
}

TEST(ProjectFileTest, OtherVersionsAndDevicesAreRefusedWithTheirMessages) {
  const struct {
    const char* name;
    int32_t version;
    int32_t device;
    LoadStatus status;
    const char* english;
    const char* turkish;
  } cases[] = {
      {"version 12", 12, 1, LoadStatus::UnsupportedVersion,
       "The version of the file that you want to load is 1.2. This editor does not support this version.",
       "Yüklemek istediğiniz dosyanın sürümü 1.2. Kullandığınız editör bu sürümü desteklemiyor."},
      {"version 9", 9, 1, LoadStatus::UnsupportedVersion,
       "The version of the file that you want to load is 0.9. This editor does not support this version.", nullptr},
      {"device 2", 11, 2, LoadStatus::InvalidDeviceCode, "File contains invalid device code. File is not valid.",
       "Dosyada bulunan cihaz kodu tanımsız. Dosya yüklenemiyor."},
      {"device 0", 10, 0, LoadStatus::InvalidDeviceCode, "File contains invalid device code. File is not valid.",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel model = freshModel();
    model.projectFileName = "current.ldr";
    const ProgramModel before = model;
    // Each refusal must leave the model, including its file name, as it was.
    const LoadResult result = decodeProject(imageWithHeader(c.version, c.device), model);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(model, before);
    EXPECT_EQ(loadErrorText(result, Language::English), c.english);
    if (c.turkish) {
      EXPECT_EQ(loadErrorText(result, Language::Turkish), c.turkish);
    }
  }
  // Corrupted has a fixed text in each language, with no version or system detail.
  EXPECT_EQ(loadErrorText({LoadStatus::Corrupted, 0, {}}, Language::English), "Wrong file or file corrupted!");
  EXPECT_EQ(loadErrorText({LoadStatus::Corrupted, 0, {}}, Language::Turkish), "Yanlış dosya veya dosya bozuk!");
}

TEST(ProjectFileTest, FormatVersionText) {
  const struct {
    int32_t version;
    const char* text;
  } cases[] = {{12, "1.2"}, {9, "0.9"}, {123, "12.3"}, {205, "20.5"}, {1234, "23.4"}, {0, "0.0"},
               {10, "1.0"}, {100, "10.0"}, {89999, "99.9"}, {-1, "99.9"}};
  // The cases show that only the last three decimal digits are used, so 1234 reads 23.4, 89999
  // reads 99.9 and -1 also reads 99.9.
  for (const auto& c : cases) EXPECT_EQ(formatVersionText(c.version), c.text) << c.version;
  // The extreme values must still give some text.
  EXPECT_FALSE(formatVersionText(INT32_MIN).empty());
  EXPECT_FALSE(formatVersionText(INT32_MAX).empty());
}

TEST(ProjectFileTest, BackupFileNames) {
  const struct {
    const char* project;
    const char* backup;
  } cases[] = {
      {"C:\\work\\pump.ldr", "C:\\work\\pump_backup_.$_$"},
      {"/home/ali/pump.ldr", "/home/ali/pump_backup_.$_$"},
      {"/home/ali/pump.LDR", "/home/ali/pump_backup_.$_$"},
      {"/home/ali/proje_şğ.ldr", "/home/ali/proje_şğ_backup_.$_$"},
      {"/tmp/x.çşğü", "/tmp/x._backup_.$_$"},
      {"abc", "_backup_.$_$"},
  };
  // The extension is replaced by "_backup_.$_$" whatever its case, and the directory part is kept.
  // The last two cases show the results for a non-ASCII extension and for a name without a dot.
  for (const auto& c : cases) EXPECT_EQ(backupFileName(c.project), c.backup) << c.project;
}

TEST(ProjectFileTest, BaseNamesFollowTheLastSlashOfEitherKind) {
  const struct {
    const char* project;
    const char* base;
  } cases[] = {
      {"C:\\work\\pump.ldr", "pump.ldr"},
      {"/home/ali/proje şğ.ldr", "proje şğ.ldr"},
      {"C:\\work/mixed\\tank.ldr", "tank.ldr"},
      {"pump.ldr", "pump.ldr"},
      {"/home/ali/", ""},
      {"", ""},
  };
  // A path that ends in a slash, and an empty path, give an empty base name.
  for (const auto& c : cases) EXPECT_EQ(projectBaseName(c.project), c.base) << c.project;
}

class ProjectFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Adding the random seed and the test name keeps concurrent runs apart, and remove_all clears
    // anything left by an earlier run.
    dir_ = fs::temp_directory_path() /
           ("ladder-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::size_t fileCount() const {
    // The count exposes leftover temporaries and backups that a save should not leave.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(ProjectFileOnDiskTest, SaveThenOpen) {
  ProgramModel m = populatedModel();
  const std::string path = utf8(dir_ / "pump.ldr");
  ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
  EXPECT_EQ(m.projectFileName, path);
  EXPECT_EQ(m.fileVersion, 11);
  EXPECT_EQ(fs::file_size(path), kProjectFileSize);
  EXPECT_EQ(fileCount(), 1u);  // no backup of a file that did not exist, no temporary left

  ProgramModel loaded = freshModel();
  ASSERT_TRUE(openProject(path, loaded).ok());
  EXPECT_EQ(loaded, m);
}

TEST_F(ProjectFileOnDiskTest, SaveKeepsThePreviousVersionAsBackup) {
  const std::string path = utf8(dir_ / "pump.ldr");
  const fs::path backup = dir_ / "pump_backup_.$_$";
  ProgramModel m = freshModel();
  ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
  const auto first = readBytes(path);
  m.lineComment(1)->assign("second");
  ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
  const auto second = readBytes(path);
  EXPECT_EQ(readBytes(backup), first);

  m.lineComment(1)->assign("third");
  ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
  EXPECT_EQ(readBytes(backup), second);  // the newest save replaces the older backup
  EXPECT_EQ(fileCount(), 2u);

  // Save As makes no backup.
  m.lineComment(1)->assign("fourth");
  ASSERT_TRUE(saveProject(m, path, SaveBackup::None).ok());
  EXPECT_EQ(readBytes(backup), second);
}

// Fails one chosen operation of the local file system.
class FailingFileSystem final : public FileSystem {
 public:
  enum class Fail { WriteTemporary, KeepAside, ReplaceProject, ReplaceBackup };
  explicit FailingFileSystem(Fail fail) : fail_(fail) {}

  // Reads pass straight through, since only saves are under test.
  IoStatus readFile(const std::string& path, std::vector<uint8_t>& contents, std::size_t maxBytes) override {
    return localFileSystem().readFile(path, contents, maxBytes);
  }
  IoStatus writeTemporary(const std::string& target, const std::vector<uint8_t>& contents,
                          std::string& tempPath) override {
    if (fail_ == Fail::WriteTemporary) return {"No space left on device"};
    return localFileSystem().writeTemporary(target, contents, tempPath);
  }
  IoStatus keepAside(const std::string& path, std::string& asidePath) override {
    if (fail_ == Fail::KeepAside) return {"Too many links"};
    return localFileSystem().keepAside(path, asidePath);
  }
  IoStatus replace(const std::string& from, const std::string& to) override {
    // The destination's name tells a backup replacement from the project's own.
    const bool backup = to.find("_backup_") != std::string::npos;
    if ((fail_ == Fail::ReplaceProject && !backup) || (fail_ == Fail::ReplaceBackup && backup)) {
      return {"Permission denied"};
    }
    return localFileSystem().replace(from, to);
  }
  // Removal passes through, so a failed save can still delete its temporary.
  void remove(const std::string& path) override { localFileSystem().remove(path); }

 private:
  Fail fail_;
};

TEST_F(ProjectFileOnDiskTest, AFailedSaveLeavesProjectBackupAndModelAsTheyWere) {
  using Fail = FailingFileSystem::Fail;
  const std::string path = utf8(dir_ / "pump.ldr");
  const fs::path backup = dir_ / "pump_backup_.$_$";
  // Failing to write the temporary file, or to replace the project with it, must abort the save.
  for (Fail fail : {Fail::WriteTemporary, Fail::ReplaceProject}) {
    SCOPED_TRACE(static_cast<int>(fail));
    ProgramModel m = freshModel();
    ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
    m.lineComment(1)->assign("v2");
    // Two saves first, so both a project and a backup exist to be checked afterwards.
    ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
    const auto project = readBytes(path);
    const auto previous = readBytes(backup);

    m.lineComment(1)->assign("v3");
    m.projectFileName = "elsewhere.ldr";
    // A successful save would overwrite the name and version, as SaveThenOpen shows, so keeping
    // them equal proves the failed save left the model alone.
    m.fileVersion = 10;
    const ProgramModel before = m;
    FailingFileSystem failing(fail);
    const SaveResult result = saveProject(m, path, SaveBackup::KeepPrevious, failing);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.systemError.empty());
    EXPECT_EQ(readBytes(path), project);
    EXPECT_EQ(readBytes(backup), previous);
    EXPECT_EQ(m, before);
    EXPECT_EQ(fileCount(), 2u);  // no temporary file left behind
  }
}

TEST_F(ProjectFileOnDiskTest, ABackupThatCannotBeMadeDoesNotStopTheSave) {
  using Fail = FailingFileSystem::Fail;
  const std::string path = utf8(dir_ / "pump.ldr");
  // Failing to set the old file aside, or to move it into the backup, must not stop the new
  // project from being written.
  for (Fail fail : {Fail::KeepAside, Fail::ReplaceBackup}) {
    SCOPED_TRACE(static_cast<int>(fail));
    ProgramModel m = freshModel();
    // Saved with no backup, so only the project exists before the failing save.
    ASSERT_TRUE(saveProject(m, path, SaveBackup::None).ok());
    m.lineComment(1)->assign("new");
    FailingFileSystem failing(fail);
    ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious, failing).ok());
    ProgramModel loaded = freshModel();
    ASSERT_TRUE(openProject(path, loaded).ok());
    EXPECT_EQ(loaded.lineComment(1)->bytes(), "new");
    // The save succeeds with no backup and no temporary left behind.
    EXPECT_EQ(fileCount(), 1u);
  }
}

TEST_F(ProjectFileOnDiskTest, SystemErrorsOfSaveAndOpen) {
  ProgramModel m = freshModel();
  const std::string missingFolder = utf8(dir_ / "no-such-folder" / "pump.ldr");
  const SaveResult saved = saveProject(m, missingFolder, SaveBackup::KeepPrevious);
  EXPECT_FALSE(saved.ok());
  // The save error carries both the system's reason and the path it failed on.
  EXPECT_NE(saved.systemError.find(missingFolderReason()), std::string::npos) << saved.systemError;
  EXPECT_NE(saved.systemError.find(missingFolder), std::string::npos) << saved.systemError;
  EXPECT_TRUE(m.projectFileName.empty());

  // A folder's path cannot be saved over.
  const SaveResult onFolder = saveProject(m, utf8(dir_), SaveBackup::None);
  EXPECT_FALSE(onFolder.ok());

  for (const std::string& path : {missingFolder, utf8(dir_)}) {
    const LoadResult opened = openProject(path, m);
    EXPECT_EQ(opened.status, LoadStatus::CannotOpen) << path;
    // CannotOpen's text is the system error itself, in any language.
    EXPECT_EQ(loadErrorText(opened, Language::Turkish), opened.systemError);
    EXPECT_FALSE(opened.systemError.empty());
  }
  // Neither the failed saves nor the failed opens changed the model.
  EXPECT_EQ(m, freshModel());
}

TEST_F(ProjectFileOnDiskTest, AFileLongerThanAProjectIsCorrupted) {
  const std::string path = utf8(dir_ / "big.ldr");
  {
    std::ofstream out(path, std::ios::binary);
    const auto image = encodeProject(freshModel(), kSeed);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // Extra bytes after a valid image make the file too long.
    const std::vector<char> tail(3 * 1024 * 1024, 'x');
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
  }
  ProgramModel model = freshModel();
  EXPECT_EQ(openProject(path, model).status, LoadStatus::Corrupted);
  std::vector<uint8_t> head;
  // Given a limit, readFile reads one byte past it, which is enough to tell that a file is too
  // long without reading the whole tail.
  ASSERT_TRUE(localFileSystem().readFile(path, head, kProjectFileSize).ok());
  EXPECT_EQ(head.size(), kProjectFileSize + 1);  // read no further than needed to tell
}

// Windows files have no mode (ReplaceFileW carries the old file's attributes
// and permissions over instead).
#ifndef _WIN32
TEST_F(ProjectFileOnDiskTest, SaveKeepsTheModeOfAnExistingProject) {
  const std::string path = utf8(dir_ / "pump.ldr");
  ProgramModel m = freshModel();
  ASSERT_TRUE(saveProject(m, path, SaveBackup::None).ok());
  // The mode is narrowed to something a fresh file would not get, so keeping it shows that the
  // save carries the old mode over.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#else
// A Windows program can keep others from writing a file it has open; a save
// onto such a project fails and leaves it whole.
TEST_F(ProjectFileOnDiskTest, AProjectHeldOpenAgainstWritingIsLeftAlone) {
  const fs::path file = dir_ / "pump.ldr";
  const std::string path = utf8(file);
  ProgramModel m = freshModel();
  ASSERT_TRUE(saveProject(m, path, SaveBackup::None).ok());
  const auto project = readBytes(file);
  // Sharing only reading keeps any writer from opening the file while it is held.
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  m.lineComment(1)->assign("new");
  const ProgramModel before = m;
  const SaveResult result = saveProject(m, path, SaveBackup::KeepPrevious);
  // The handle is closed only after the save, so the save ran against the held file.
  CloseHandle(held);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.systemError.find(path), std::string::npos) << result.systemError;
  EXPECT_EQ(readBytes(file), project);
  EXPECT_EQ(m, before);
  EXPECT_EQ(fileCount(), 1u);  // no temporary, no backup
}
#endif

TEST_F(ProjectFileOnDiskTest, NamesBeyondAsciiAreKeptExactly) {
  // The core's UTF-8 names reach the disk unchanged (on Windows through
  // UTF-16), the backup's name with them.
  const struct {
    const char8_t* project;
    const char8_t* backup;
  } cases[] = {
      {u8"proje_şğüİ.ldr", u8"proje_şğüİ_backup_.$_$"},
      {u8"Ölçüm 測定 \U0001F600.ldr", u8"Ölçüm 測定 \U0001F600_backup_.$_$"},
  };
  // Collects each case's project name and backup name, which must be all that is left on disk.
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    const std::string path = utf8(dir_ / c.project);
    SCOPED_TRACE(path);
    ProgramModel m = freshModel();
    ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
    m.lineComment(1)->assign("second");
    ASSERT_TRUE(saveProject(m, path, SaveBackup::KeepPrevious).ok());
    ProgramModel loaded = freshModel();
    ASSERT_TRUE(openProject(path, loaded).ok());
    EXPECT_EQ(loaded.lineComment(1)->bytes(), "second");
    EXPECT_EQ(loaded.projectFileName, path);
    expected.push_back(utf8(c.project));
    expected.push_back(utf8(c.backup));
  }
  std::vector<std::string> onDisk;
  // Listing the folder checks that the names are byte for byte the UTF-8 given and that no other
  // files remain.
  for (const auto& entry : fs::directory_iterator(dir_)) onDisk.push_back(utf8(entry.path().filename()));
  std::sort(expected.begin(), expected.end());
  std::sort(onDisk.begin(), onDisk.end());
  EXPECT_EQ(onDisk, expected);
}

} // namespace
} // namespace ladder
