#pragma once
// Download and erase: identify the device, check its firmware, invalidate
// the stored program, then (download only) write and read back both areas
// in groups of words, each after a fresh handshake, compare, and mark the
// program valid. Up to six failed exchanges in the whole transfer are
// tolerated; a failed group is sent again from its first word.

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "core/device/device_image.hpp"
#include "core/device/serial_link.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

inline constexpr int32_t kMaxMessageFailures = 7;
inline constexpr uint8_t kSupportedFirmwareVersion = 11;
inline constexpr int32_t kSupportedDeviceCode = 1;
// After a request whose reply did not come within the port's time-out, the
// line is watched this long and whatever arrives is dropped before the next
// request goes out. The relay answers in a few milliseconds; a reply that
// comes at all is in within 200 ms after the 1500 ms time-out, and 100 ms
// more are kept as a margin. So one slow answer costs one failed exchange,
// not two (the next exchange would otherwise take the stale reply as its
// own, since reply command codes are not compared).
inline constexpr std::chrono::milliseconds kLateReplyGuard{300};
// Progress steps of a download: every bulk group but the last of its phase
// (512 image groups written and read, 128 parameter groups written and read).
inline constexpr int kDownloadProgressSteps = 511 + 511 + 127 + 127;
// Progress steps of reading a program out: the read half of a download, the
// marker group aside.
inline constexpr int kUploadProgressSteps = 510 + 127;

enum class TransferResult : int32_t {
  Failed = -1,             // seven exchanges failed, or a word read back differs (message 34)
  Downloaded = 0,          // written, verified and marked valid (message 61)
  UnsupportedDevice = 1,   // message 62
  FirmwareMismatch = 2,    // message 63
  Erased = 3,              // program marked invalid (message 65)
  ProgramRead = 4,         // both areas read out of a device whose program is valid
  NoValidProgram = 5,      // the device's program is marked invalid: nothing more was read
};

// The name of a device code ("KV4-P", "KV4-T"), empty for unknown codes.
std::string_view deviceName(int32_t deviceCode);
// Only device code 1 can be programmed by this editor.
bool SupportedDevice(int32_t deviceCode);

// The message a result is reported with.
std::string transferResultText(TransferResult result, Language language);

// The position of a progress bar of 0..200 after one more step (it wraps to 0).
int StepCommProgress(int position, int maximum = 200);

struct TransferEvents {
  std::function<void()> stepProgress;                        // once per bulk group
  std::function<void(std::string_view name)> deviceIdentified;  // a supported device answered
  // HandleDownloadAll only: the port could not be opened (message 33); the
  // transfer goes on when this returns.
  std::function<void(const std::string& reason)> portNotOpened;
  // HandleDownloadAll only: the result, reported before the port is closed.
  std::function<void(TransferResult result)> finished;
};

// The link state and command operations of one transfer.
class DeviceSession {
 public:
  DeviceSession(SerialLink& link, TransferImage& image);

  // HandleMessage: one exchange of the transmit buffer; false counts a failure.
  bool HandleMessage();

  bool SendHandshake();
  bool RequestFirmwareVersion();
  bool RequestDeviceCode();
  bool SetImageWriteAddress();
  bool SetImageReadAddress();
  bool WriteImageWord();
  bool ReadImageWord();
  bool SetParameterWriteAddress();
  bool SetParameterReadAddress();
  bool WriteParameterWord();
  bool ReadParameterWord();

  const Frame& receiveMessage() const { return receive_; }
  uint8_t handshakeKey() const { return handshakeKey_; }
  void seed(uint32_t value) { random_.seed(value); }

  int32_t messageFailures = 0;
  int32_t imageWriteAddress = 0, imageReadAddress = 0;
  int32_t parameterWriteAddress = 0, parameterReadAddress = 0;
  int32_t imageWriteGroupStart = 0, imageReadGroupStart = 0;
  int32_t parameterWriteGroupStart = 0, parameterReadGroupStart = 0;
  int32_t connectedDeviceCode = 0;
  int64_t exchanges = 0;  // every HandleMessage, for diagnostics and tests

 private:
  bool exchange(Command command, uint16_t operand);

  SerialLink& link_;
  TransferImage& image_;
  Frame transmit_{};
  Frame receive_{};
  uint8_t handshakeKey_ = 0;
  std::mt19937 random_;
};

// Reads the program out of a device: identification and firmware check as
// for a download, then the validity marker; when it is valid, the program
// area (words 0..2043) into image.imageReadBack and the parameter area into
// image.parametersReadBack, in the download's groups. Nothing is written.
TransferResult HandleUpload(DeviceSession& session, TransferImage& image, const TransferEvents& events = {});

// HandleDownload: runs a download (eraseOnly false) or an erase over the
// session's link with its image, which PrepareDownload has built.
TransferResult HandleDownload(bool eraseOnly, DeviceSession& session, TransferImage& image,
                              const TransferEvents& events = {});

} // namespace ladder
