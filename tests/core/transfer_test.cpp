/*
 * Runs HandleDownload and HandleUpload against FakeDeviceLine, which counts requests, logs them
 * and can drop, corrupt, delay or misstore chosen ones. The Transfer fixture builds a small
 * diagram, prepares its image, and its run() opens a fresh DeviceSession on the same line,
 * counting progress and recording the device name and message failures. The tests check exchange
 * counts and device memory, the resending of a failed group from its first word, the tolerance of
 * six failures, the refusal of unsupported devices and late replies. Upload reads a downloaded
 * program back out through the same line.
 */
#include "core/device/transfer.hpp"

#include <gtest/gtest.h>

#include "diagram_builder.hpp"
#include "fake_device_line.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;
using testing_device::FakeDeviceLine;
using testing_device::LoggedRequest;

// Exchanges of a clean transfer.
constexpr int kIdentification = 2 * 2;            // handshake + request, for code and version
// Each marker group is a handshake, an address and four words; it is written once and read back
// once: 2 × 6 = 12.
constexpr int kMarker = 2 * (1 + 1 + 4);          // write and read-back groups of the marker
// 512 image groups of six exchanges and 128 parameter groups of three, each written and read: 6144
// + 768 = 6912.
constexpr int kBulk = 2 * 512 * 6 + 2 * 128 * 3;  // image and parameters, written and read
// 4 + 12 + 6912 + 12 = 6940, checked in CleanDownload; the marker exchanges come both before and
// after the bulk.
constexpr int kDownloadExchanges = kIdentification + kMarker + kBulk + kMarker;
// One fewer than each pass's group count, over four passes: 1276.
constexpr int kProgressSteps = 511 + 511 + 127 + 127;

struct Transfer {
  ProgramModel model = emptyModel();
  TransferImage image;
  FakeDeviceLine line;
  int progress = 0;
  std::string device;
  int32_t failures = 0;  // MessageFailures at the end of the last run

  // Device code 1 with firmware 11 is the supported pairing; the timer preset 1234 shows up in the
  // parameter area at index 2.
  explicit Transfer(int32_t deviceCode = 1, uint16_t firmware = 11) : line(deviceCode, firmware) {
    rung(model, 1, {I(1), T(2, true)}, coilQ(1));
    rung(model, 2, {C(3)}, coilA(32, CoilType::ResetLatch));
    model.timer(2)->presetA = 1234;
    model.menuParameters[0].item = 5;
    EXPECT_TRUE(PrepareDownload(model, image).menuArranged);
  }

  // The line is shared across runs, so its request count keeps growing; the Upload tests measure
  // from where it stood.
  TransferResult run(bool eraseOnly) {
    DeviceSession session(line, image);
    TransferEvents events;
    events.stepProgress = [this] { ++progress; };
    events.deviceIdentified = [this](std::string_view name) { device = name; };
    const TransferResult result = HandleDownload(eraseOnly, session, image, events);
    failures = session.messageFailures;
    return result;
  }

  // The image as the device must hold it after a download.
  std::array<uint16_t, kProgramWords> expectedProgram() const {
    // The prepared image does not hold the valid marker; the device must have it after a download.
    auto program = image.deviceImage;
    std::copy(kValidMarker.begin(), kValidMarker.end(), program.begin() + kValidityMarkerWord);
    return program;
  }
};

TEST(TransferTest, CleanDownload) {
  Transfer t;
  EXPECT_EQ(t.run(false), TransferResult::Downloaded);
  EXPECT_EQ(t.line.requests, kDownloadExchanges);
  EXPECT_EQ(kDownloadExchanges, 6940);
  EXPECT_EQ(t.progress, kProgressSteps);
  EXPECT_EQ(t.device, "KV4-P");
  EXPECT_EQ(t.line.device.memory().program, t.expectedProgram());
  EXPECT_EQ(t.line.device.memory().parameters, t.image.deviceParameters);
  EXPECT_EQ(t.line.device.memory().parameters[2], 1234);
}

TEST(TransferTest, EraseInvalidatesOnly) {
  Transfer t;
  // Words before the marker keep the filler, which proves that an erase writes only from the
  // marker word on.
  t.line.device.memory().program.fill(0x4242);
  EXPECT_EQ(t.run(true), TransferResult::Erased);
  EXPECT_EQ(t.line.requests, kIdentification + kMarker);
  EXPECT_EQ(t.progress, 0);
  const auto& program = t.line.device.memory().program;
  for (int i = 0; i < kProgramWords; ++i) {
    ASSERT_EQ(program[i], i >= kValidityMarkerWord ? 0 : 0x4242) << i;
  }
}

TEST(TransferTest, SixFailuresAreToleratedTheSeventhEndsTheTransfer) {
  // Six dropped requests spread over the whole run are tolerated; one more corrupt reply near the
  // end makes the seventh failure.
  const std::set<int> spread = {2, 9, 700, 2500, 4000, 6900};
  {
    Transfer t;
    t.line.drop = spread;
    EXPECT_EQ(t.run(false), TransferResult::Downloaded);
    EXPECT_EQ(t.line.device.memory().program, t.expectedProgram());
  }
  {
    Transfer t;
    t.line.drop = spread;
    t.line.corrupt = {6920};
    EXPECT_EQ(t.run(false), TransferResult::Failed);
    EXPECT_EQ(t.failures, 7);
    // The transfer ended short of the requests a full run would need after its retries.
    EXPECT_LT(t.line.requests, 6960);
    // The device's program stays invalid.
    EXPECT_NE(t.line.device.memory().program[kValidityMarkerWord], kValidMarker[0]);
  }
}

TEST(TransferTest, AFailedGroupIsSentAgainFromItsFirstWord) {
  Transfer t;
  // Image write starts after identification (4) and the marker (12): group 3
  // (words 8..11) is requests 29..34; its third word is request 33.
  t.line.drop = {kIdentification + kMarker + 2 * 6 + 5};
  EXPECT_EQ(t.run(false), TransferResult::Downloaded);
  // The logged requests from the dropped one on begin with the resent group: a handshake, address
  // 8 and the four image words 8 to 11.
  const auto resent = t.line.after(kIdentification + kMarker + 2 * 6 + 5);
  ASSERT_GE(resent.size(), 6u);
  EXPECT_EQ(resent[0].command, Command::Handshake);
  EXPECT_EQ(resent[1].command, Command::SetImageAddress);
  EXPECT_EQ(resent[1].operand, 8);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(resent[2 + i].command, Command::WriteImageWord);
    EXPECT_EQ(resent[2 + i].operand, t.image.deviceImage[8 + i]);
  }
  EXPECT_EQ(t.line.requests, kDownloadExchanges + 5);  // the chain stopped at the third word
  EXPECT_EQ(t.line.device.memory().program, t.expectedProgram());
}

TEST(TransferTest, AFailedReadIsReadAgain) {
  Transfer t;
  // Reads start after identification, the marker and the 512 image write groups of six.
  const int imageReadStart = kIdentification + kMarker + 512 * 6;
  // Group 511 starts 6 × 511 exchanges in; its sixth exchange is the last word.
  t.line.corrupt = {imageReadStart + 6 * 511 + 6};  // the last word of the last image read group
  EXPECT_EQ(t.run(false), TransferResult::Downloaded);
  const auto again = t.line.after(imageReadStart + 6 * 511 + 6);
  EXPECT_EQ(again[1].command, Command::SetImageAddress);
  // The group is read again from its first word: 511 × 4 = 2044.
  EXPECT_EQ(again[1].operand, 2044);
}

TEST(TransferTest, UnsupportedDevicesAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    int32_t code;
    uint16_t firmware;
    TransferResult result;
  } cases[] = {
      {"device code 2", 2, 11, TransferResult::UnsupportedDevice},
      {"firmware 12", 1, 12, TransferResult::FirmwareMismatch},
      {"firmware 10", 1, 10, TransferResult::FirmwareMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transfer t(c.code, c.firmware);
    EXPECT_EQ(t.run(false), c.result);
    for (const auto& request : t.line.log) {
      EXPECT_NE(request.command, Command::WriteImageWord);
      EXPECT_NE(request.command, Command::WriteParameterWord);
    }
    // The marker word keeps the fake device's untouched value, so no write reached it.
    EXPECT_EQ(t.line.device.memory().program[kValidityMarkerWord], 0xFFFF);
  }
  Transfer t(2);
  t.run(false);
  // An unsupported code gets no device name event.
  EXPECT_EQ(t.device, "");  // only a supported device is named
}

TEST(TransferTest, FirmwareIsReadFromByteOneOnly) {
  // The upper byte is set, yet the low byte 11 still counts as the supported firmware.
  Transfer t(1, 11 | 0x0500);
  EXPECT_EQ(t.run(true), TransferResult::Erased);
}

TEST(TransferTest, ADeviceThatStoresAWrongWordIsNeverASuccess) {
  for (int word : {0, 1500, 2045}) {
    SCOPED_TRACE(word);
    Transfer t;
    // The fake stores this word wrongly, so the read-back cannot match and the marker's second
    // word is never made valid.
    t.line.stuckWord = word;
    EXPECT_EQ(t.run(false), TransferResult::Failed);
    EXPECT_NE(t.line.device.memory().program[kValidityMarkerWord + 1], kValidMarker[1]);
  }
}

TEST(TransferTest, AClosedPortFailsAfterSevenExchanges) {
  Transfer t;
  ClosedLink closed;
  DeviceSession session(closed, t.image);
  // Every exchange on a closed link fails; the seventh failure ends the transfer, as with the fake
  // line.
  EXPECT_EQ(HandleDownload(false, session, t.image), TransferResult::Failed);
  EXPECT_EQ(session.exchanges, 7);
}

// The erase's last exchange is the read-back of the marker's last word; its
// reply comes late by the given time after the request.
TEST(TransferTest, ALateReplyCostsOneFailedExchange) {
  // 16 requests make the whole erase, so this is its last exchange.
  const int lastMarkerRead = kIdentification + kMarker;
  const struct {
    int64_t delayMs;
    int failures;
  } cases[] = {
      {1501, 1},  // just after the time-out
      {1600, 1},  // as the emulator's --delay-every does
      {1500 + kLateReplyGuard.count(), 1},  // the end of the guard time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delayMs);
    Transfer t;
    t.line.delay = {{lastMarkerRead, c.delayMs}};
    EXPECT_EQ(t.run(true), TransferResult::Erased);
    EXPECT_EQ(t.failures, c.failures);
    // The late reply was discarded and never read as the answer to a later request.
    EXPECT_EQ(t.line.staleReads, 0);  // the late reply was never taken for another one
    // The whole marker group is sent again: six exchanges more than the erase's 16.
    EXPECT_EQ(t.line.requests, lastMarkerRead + 6);  // the group sent again: handshake, address, four words
    EXPECT_EQ(t.line.device.memory().program[kValidityMarkerWord + 3], 0);
  }
}

// However late a reply comes, it is read as the answer to at most the one
// request after it, and the transfer never ends in a success it did not verify.
TEST(TransferTest, AReplyLaterThanTheGuardNeverMakesAFalseSuccess) {
  const int kMarkerReadWord = kIdentification + kMarker;
  for (int64_t delayMs : {1500 + kLateReplyGuard.count() + 1, int64_t{1900}, int64_t{2500}, int64_t{3400},
                          int64_t{60000}}) {
    // Delays hit the request before the last marker read, the last read itself, and one inside the
    // marker's write half.
    for (int request : {kMarkerReadWord - 1, kMarkerReadWord, kIdentification + kMarker / 2 + 3}) {
      SCOPED_TRACE(::testing::Message() << "delay " << delayMs << " request " << request);
      {
        Transfer t;
        t.line.delay = {{request, delayMs}};
        const TransferResult result = t.run(true);
        EXPECT_TRUE(result == TransferResult::Erased || result == TransferResult::Failed);
        EXPECT_LE(t.line.staleReads, 1);
        // Whether the erase succeeds or fails, the marker word ends at 0.
        EXPECT_EQ(t.line.device.memory().program[kValidityMarkerWord], 0);  // invalid either way
      }
      {
        Transfer t;
        // request + 6940 - 24 - 4 = request + 6912, the same place in the closing marker, shifted
        // by the bulk; together with the next insert, both marker passes of the download are
        // delayed.
        t.line.delay = {{request + kDownloadExchanges - 2 * kMarker - kIdentification, delayMs}};
        t.line.delay.insert({request, delayMs});
        const TransferResult result = t.run(false);
        EXPECT_LE(t.line.staleReads, 2);
        // A download counts as done only with the whole program and parameters in place; otherwise
        // the marker stays invalid.
        if (result == TransferResult::Downloaded) {
          EXPECT_EQ(t.line.device.memory().program, t.expectedProgram());
          EXPECT_EQ(t.line.device.memory().parameters, t.image.deviceParameters);
        } else {
          EXPECT_EQ(result, TransferResult::Failed);
          EXPECT_NE(t.line.device.memory().program[kValidityMarkerWord], kValidMarker[0]);
        }
      }
    }
  }
}

// Reading a program out: the read half of a download after the
// identification and a look at the marker; nothing is ever written.
struct Upload {
  TransferImage read;
  int progress = 0;
  int requestsBefore = 0;

  TransferResult run(FakeDeviceLine& line) {
    // The request count before the upload, so its exchanges can be measured on a line already used
    // for a download.
    requestsBefore = line.requests;
    DeviceSession session(line, read);
    TransferEvents events;
    events.stepProgress = [this] { ++progress; };
    return HandleUpload(session, read, events);
  }

  // True when no image or parameter write is logged after the given request.
  static bool wroteNothing(const FakeDeviceLine& line, int after) {
    for (const LoggedRequest& request : line.after(after)) {
      if (request.command == Command::WriteImageWord || request.command == Command::WriteParameterWord) return false;
    }
    return true;
  }
};

// One marker group read: a handshake, an address and four words.
constexpr int kMarkerRead = 1 + 1 + 4;
// 512 image read groups of six plus 128 parameter read groups of three.
constexpr int kReadHalf = 512 * 6 + 128 * 3;

TEST(TransferTest, UploadReadsBothAreasAndWritesNothing) {
  Transfer t;
  ASSERT_EQ(t.run(false), TransferResult::Downloaded);
  const RelayMemory before = t.line.device.memory();
  Upload u;
  EXPECT_EQ(u.run(t.line), TransferResult::ProgramRead);
  EXPECT_TRUE(std::equal(t.image.deviceImage.begin(), t.image.deviceImage.begin() + kValidityMarkerWord,
                         u.read.imageReadBack.begin()));
  EXPECT_TRUE(std::equal(kValidMarker.begin(), kValidMarker.end(),
                         u.read.imageReadBack.begin() + kValidityMarkerWord));
  EXPECT_EQ(u.read.parametersReadBack, t.image.deviceParameters);
  // The marker group replaces the last group of the program area: as many
  // exchanges as the read half of a download.
  EXPECT_EQ(t.line.requests - u.requestsBefore, kIdentification + kReadHalf);
  EXPECT_EQ(u.progress, kUploadProgressSteps);
  EXPECT_TRUE(Upload::wroteNothing(t.line, u.requestsBefore));
  EXPECT_EQ(t.line.device.memory().program, before.program);
  EXPECT_EQ(t.line.device.memory().parameters, before.parameters);
}

TEST(TransferTest, UploadStopsAtAnInvalidProgramAndAfterSevenFailures) {
  {
    Transfer t;
    // After an erase the upload reads identification and one marker group, then stops with
    // NoValidProgram and no progress.
    ASSERT_EQ(t.run(true), TransferResult::Erased);
    Upload u;
    EXPECT_EQ(u.run(t.line), TransferResult::NoValidProgram);
    EXPECT_EQ(t.line.requests - u.requestsBefore, kIdentification + kMarkerRead);
    EXPECT_EQ(u.progress, 0);
  }
  {
    Transfer t;
    ASSERT_EQ(t.run(false), TransferResult::Downloaded);
    const RelayMemory before = t.line.device.memory();
    Upload u;
    const int start = t.line.requests;
    // Seven drops after the upload starts end it as Failed, still writing nothing.
    t.line.drop = {start + 20, start + 21, start + 22, start + 900, start + 901, start + 2000, start + 3000};
    EXPECT_EQ(u.run(t.line), TransferResult::Failed);
    EXPECT_TRUE(Upload::wroteNothing(t.line, start));
    EXPECT_EQ(t.line.device.memory().program, before.program);
  }
  {
    Transfer t(2);
    Upload u;
    EXPECT_EQ(u.run(t.line), TransferResult::UnsupportedDevice);
  }
}

TEST(TransferTest, ResultsAndProgress) {
  EXPECT_EQ(transferResultText(TransferResult::Downloaded, Language::English),
            "Download is successful. Please first power off and then power on device in order to activate downloaded "
            "data.");
  EXPECT_EQ(transferResultText(TransferResult::Erased, Language::Turkish),
            "Program başarı ile silindi. Cihazınızın enerjisini kesin. Cihazınıza dilediğiniz zaman yeni bir program "
            "yükleyebilirsiniz.");
  EXPECT_EQ(transferResultText(TransferResult::Failed, Language::English), message(Message::DeviceDoesNotRespond, Language::English));
  EXPECT_EQ(transferResultText(TransferResult::NoValidProgram, Language::English),
            "The device holds no valid program.");
  EXPECT_EQ(transferResultText(TransferResult::NoValidProgram, Language::Turkish), "Cihazda geçerli bir program yok.");
  EXPECT_EQ(StepCommProgress(0), 1);
  // The progress step counts 1 to 200 and then wraps to 0.
  EXPECT_EQ(StepCommProgress(199), 200);
  EXPECT_EQ(StepCommProgress(200), 0);
  EXPECT_TRUE(SupportedDevice(1));
  EXPECT_FALSE(SupportedDevice(2));
  // An unsupported code still has a name.
  EXPECT_EQ(deviceName(2), "KV4-T");
}

} // namespace
} // namespace ladder
