/*
 * Runs transfers between the editor and the relay over a SerialLink, with every request going
 * through DeviceSession::HandleMessage, which scrambles, sends, reads and checks one frame and
 * counts failures. Transfers are built from phases described by PhaseSpec tables: groups of a
 * handshake, a set-address command and then four image words or one parameter word, repeated until
 * the area's last word is passed or failures reach kMaxMessageFailures. The failure count is
 * shared by every phase of a transfer and reset only in identifyDevice. A download marks the
 * stored program invalid, writes and reads back both areas, compares them and then writes the
 * valid marker; an upload checks the marker before reading.
 */
#include "core/device/transfer.hpp"

#include "core/text/ui_texts.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

namespace ladder {
namespace {

constexpr int kImageLastWord = kProgramWords - 1;
constexpr int kParameterLastWord = kParameterWords - 1;

// A phase: its set-address and word commands, the words of a group, the
// last word of its area, and the address pointer and group start it moves.
struct PhaseSpec {
  // These are pointers to DeviceSession members, so that one runPhase drives any of the phases.
  // address is the pointer the word command advances, and groupStart is where a failed group
  // restarts.
  bool (DeviceSession::*setAddress)();
  bool (DeviceSession::*word)();
  int wordsPerGroup;
  int lastWord;
  int32_t DeviceSession::*address;
  int32_t DeviceSession::*groupStart;
};

// One group: a handshake, the set-address command, then the words, as one
// chain that stops at the first failed exchange.
bool sendGroup(DeviceSession& s, const PhaseSpec& p) {
  // Every group begins with a new handshake, so each group runs under a freshly drawn key.
  if (!s.SendHandshake() || !(s.*p.setAddress)()) return false;
  for (int i = 0; i < p.wordsPerGroup; ++i) {
    // The && order stops the chain at the first failed exchange, which may leave the address
    // part-way through the group.
    if (!(s.*p.word)()) return false;
  }
  return true;
}

// Repeats groups from firstWord until the phase's last word is passed (true)
// or the transfer has used up its failures (false). A failed group is sent
// again from its start.
bool runPhase(DeviceSession& s, const PhaseSpec& p, int firstWord, bool progress, const TransferEvents& events) {
  int32_t& address = s.*p.address;
  int32_t& groupStart = s.*p.groupStart;
  address = firstWord;
  bool groupOk = true;
  for (;;) {
    // A failed group is rewound to its start and sent whole again, so words it had already written
    // are written twice.
    if (!groupOk) address = groupStart;
    groupStart = address;
    groupOk = sendGroup(s, p);
    // The end is checked before the failure limit. An image phase from word 0 passes word 2047
    // after 512 groups of four, while a marker phase starting at kValidityMarkerWord needs only
    // one group.
    if (address > p.lastWord) return true;
    // messageFailures is not reset between phases, so every phase of a transfer draws on one
    // budget.
    if (s.messageFailures >= kMaxMessageFailures) return false;
    // The event comes after each group that neither ended the phase nor exhausted the budget,
    // whether that group failed or not.
    if (progress && events.stepProgress) events.stepProgress();
  }
}

constexpr PhaseSpec kImageWrite{&DeviceSession::SetImageWriteAddress, &DeviceSession::WriteImageWord, 4,
                                kImageLastWord, &DeviceSession::imageWriteAddress,
                                &DeviceSession::imageWriteGroupStart};
constexpr PhaseSpec kImageRead{&DeviceSession::SetImageReadAddress, &DeviceSession::ReadImageWord, 4,
                               kImageLastWord, &DeviceSession::imageReadAddress,
                               &DeviceSession::imageReadGroupStart};
constexpr PhaseSpec kParameterWrite{&DeviceSession::SetParameterWriteAddress, &DeviceSession::WriteParameterWord, 1,
                                    kParameterLastWord, &DeviceSession::parameterWriteAddress,
                                    &DeviceSession::parameterWriteGroupStart};
constexpr PhaseSpec kParameterRead{&DeviceSession::SetParameterReadAddress, &DeviceSession::ReadParameterWord, 1,
                                   kParameterLastWord, &DeviceSession::parameterReadAddress,
                                   &DeviceSession::parameterReadGroupStart};

// Writes the four marker words and reads them back; true when they match.
bool writeAndVerifyMarker(DeviceSession& s, TransferImage& image, const std::array<uint16_t, 4>& marker,
                          const TransferEvents& events) {
  // The marker is copied into deviceImage so the ordinary write phase sends it. It stays there
  // afterwards, and the comparison below reads the same words.
  std::copy(marker.begin(), marker.end(), image.deviceImage.begin() + kValidityMarkerWord);
  if (!runPhase(s, kImageWrite, kValidityMarkerWord, false, events)) return false;
  // The marker words of the read-back are reset to 0xFFFF before this read, so the comparison sees
  // nothing left from an earlier transfer.
  std::fill_n(image.imageReadBack.begin() + kValidityMarkerWord, 4, uint16_t{0xFFFF});
  if (!runPhase(s, kImageRead, kValidityMarkerWord, false, events)) return false;
  // The range runs from the marker word to the end of the image, the four marker words.
  return std::equal(image.deviceImage.begin() + kValidityMarkerWord, image.deviceImage.end(),
                    image.imageReadBack.begin() + kValidityMarkerWord);
}

} // namespace

// Codes other than 1 and 2 get an empty name.
std::string_view deviceName(int32_t deviceCode) {
  switch (deviceCode) {
    case 1: return "KV4-P";
    case 2: return "KV4-T";
    default: return {};
  }
}

// Only one code is accepted, even though deviceName knows two.
bool SupportedDevice(int32_t deviceCode) { return deviceCode == kSupportedDeviceCode; }

std::string transferResultText(TransferResult result, Language language) {
  switch (result) {
    case TransferResult::Failed: return message(Message::DeviceDoesNotRespond, language);
    case TransferResult::Downloaded: return message(Message::DownloadSuccessful, language);
    case TransferResult::UnsupportedDevice: return message(Message::UnsupportedDevice, language);
    case TransferResult::FirmwareMismatch: return message(Message::FirmwareMismatch, language);
    case TransferResult::Erased: return message(Message::EraseSuccessful, language);
    case TransferResult::ProgramRead: return std::string(ui_text::kProgramRead.in(language));
    case TransferResult::NoValidProgram: return std::string(ui_text::kNoValidProgram.in(language));
  }
  // This is reached only for a value outside the enumerators listed.
  return {};
}

// The position wraps to 0 at the maximum: with maximum 10, 9 becomes 10 and 10 becomes 0.
int StepCommProgress(int position, int maximum) { return position < maximum ? position + 1 : 0; }

// The random source is seeded at the start of every transfer (identifyDevice).
DeviceSession::DeviceSession(SerialLink& link, TransferImage& image) : link_(link), image_(image) {}

// Every call counts as an exchange, and any failure, whether a write, a time-out or a wrong check
// byte, adds one to messageFailures.
bool DeviceSession::HandleMessage() {
  ++exchanges;
  // The reply buffer is cleared so a failed read cannot leave the previous reply in place for
  // receiveMessage.
  receive_ = {};
  EncyptXmitMessage(transmit_, handshakeKey_);
  // Input is discarded before writing, so stray bytes already on the line are not taken as this
  // reply.
  link_.discardInput();
  bool ok = link_.write(transmit_);
  if (ok && !link_.read(receive_)) {
    // After a time-out the line is drained for kLateReplyGuard, so a slow reply is not read as the
    // answer to the next request.
    link_.discardFor(kLateReplyGuard);
    ok = false;
  }
  if (ok) {
    const uint8_t sum = DecryptRcvMessage(receive_, handshakeKey_);
    // The check byte is valid only when it equals the sum of the unscrambled bytes 0..2.
    ok = sum == receive_[3];
  }
  if (!ok) ++messageFailures;
  return ok;
}

bool DeviceSession::exchange(Command command, uint16_t operand) {
  transmit_ = makeMessage(command, operand);
  return HandleMessage();
}

bool DeviceSession::SendHandshake() {
  std::uniform_int_distribution<int> byte(0, 255);
  const auto r1 = static_cast<uint8_t>(byte(random_));
  const auto r2 = static_cast<uint8_t>(byte(random_));
  // The key is set before sending, but the handshake frame itself is scrambled with kFixedKey
  // because its command has bit 3 set. The device derives the same key from r1 (byte 1) and r2
  // (byte 2) and uses it for later replies.
  handshakeKey_ = handshakeKeyOf(r1, r2);
  return exchange(Command::Handshake, static_cast<uint16_t>(r1 | r2 << 8));
}

bool DeviceSession::RequestFirmwareVersion() { return exchange(Command::Identify, 0); }
bool DeviceSession::RequestDeviceCode() { return exchange(Command::Identify, 1); }

bool DeviceSession::SetImageWriteAddress() {
  return exchange(Command::SetImageAddress, static_cast<uint16_t>(imageWriteAddress));
}
bool DeviceSession::SetImageReadAddress() {
  return exchange(Command::SetImageAddress, static_cast<uint16_t>(imageReadAddress));
}
bool DeviceSession::SetParameterWriteAddress() {
  return exchange(Command::SetParameterAddress, static_cast<uint16_t>(parameterWriteAddress));
}
bool DeviceSession::SetParameterReadAddress() {
  return exchange(Command::SetParameterAddress, static_cast<uint16_t>(parameterReadAddress));
}

bool DeviceSession::WriteImageWord() {
  // An address outside the area sends 0 instead of reading past deviceImage.
  const uint16_t word =
      imageWriteAddress >= 0 && imageWriteAddress < kProgramWords ? image_.deviceImage[imageWriteAddress] : 0;
  ++imageWriteAddress;  // advanced before sending, whatever the outcome
  return exchange(Command::WriteImageWord, word);
}

bool DeviceSession::ReadImageWord() {
  // A read advances its address only after a successful exchange, so a failed read is retried on
  // the same word. The data word comes from the unscrambled reply in receive_.
  if (!exchange(Command::ReadImageWord, static_cast<uint16_t>(imageReadAddress))) return false;
  // An address outside the area is still requested, but the reply is not stored.
  if (imageReadAddress >= 0 && imageReadAddress < kProgramWords) {
    image_.imageReadBack[imageReadAddress] = messageWord(receive_);
  }
  ++imageReadAddress;
  return true;
}

bool DeviceSession::WriteParameterWord() {
  const uint16_t word = parameterWriteAddress >= 0 && parameterWriteAddress < kParameterWords
                            ? image_.deviceParameters[parameterWriteAddress]
                            : 0;
  ++parameterWriteAddress;
  return exchange(Command::WriteParameterWord, word);
}

bool DeviceSession::ReadParameterWord() {
  if (!exchange(Command::ReadParameterWord, static_cast<uint16_t>(parameterReadAddress))) return false;
  if (parameterReadAddress >= 0 && parameterReadAddress < kParameterWords) {
    image_.parametersReadBack[parameterReadAddress] = messageWord(receive_);
  }
  ++parameterReadAddress;
  return true;
}

namespace {

// The opening of every transfer: a fresh random source, the counters at 0,
// then the device code (a supported device is announced) and the firmware
// version (byte 1 of the reply only). None when the transfer may go on.
std::optional<TransferResult> identifyDevice(DeviceSession& s, const TransferEvents& events) {
  std::random_device source;
  // The seed mixes random_device with the clock, so handshake bytes differ between transfers.
  s.seed(source() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // Only the parameter addresses are reset here. HandleDownload resets the image addresses itself,
  // and marker phases get theirs from runPhase's firstWord.
  s.parameterWriteAddress = s.parameterWriteGroupStart = 0;
  s.parameterReadAddress = s.parameterReadGroupStart = 0;
  // Resetting here gives each transfer a fresh failure budget.
  s.messageFailures = 0;
  s.connectedDeviceCode = 0;

  bool ok = false;
  while (!ok && s.messageFailures < kMaxMessageFailures) ok = s.SendHandshake() && s.RequestDeviceCode();
  if (!ok) return TransferResult::Failed;
  // receiveMessage holds the unscrambled reply of the last exchange, with the device code in its
  // data word.
  s.connectedDeviceCode = messageWord(s.receiveMessage());
  // An unsupported device is refused before anything is written to it.
  if (!SupportedDevice(s.connectedDeviceCode)) return TransferResult::UnsupportedDevice;
  if (events.deviceIdentified) events.deviceIdentified(deviceName(s.connectedDeviceCode));

  ok = false;
  while (!ok && s.messageFailures < kMaxMessageFailures) ok = s.SendHandshake() && s.RequestFirmwareVersion();
  if (!ok) return TransferResult::Failed;
  // Only byte 1, the low byte of the data word, is compared with the expected version.
  if (s.receiveMessage()[1] != kSupportedFirmwareVersion) return TransferResult::FirmwareMismatch;
  return std::nullopt;
}

// The program area without its marker, read in the download's groups.
constexpr PhaseSpec kProgramRead{&DeviceSession::SetImageReadAddress, &DeviceSession::ReadImageWord, 4,
                                 kValidityMarkerWord - 1, &DeviceSession::imageReadAddress,
                                 &DeviceSession::imageReadGroupStart};

} // namespace

TransferResult HandleDownload(bool eraseOnly, DeviceSession& s, TransferImage& image, const TransferEvents& events) {
  if (const auto stopped = identifyDevice(s, events)) return *stopped;

  // The stored program is invalid from here until the end of a download.
  bool ok = writeAndVerifyMarker(s, image, kInvalidMarker, events);
  // An erase ends here, having changed only the marker words.
  if (ok && eraseOnly) return TransferResult::Erased;

  if (ok) {
    // The image addresses are reset before the full phases.
    s.imageWriteAddress = s.imageWriteGroupStart = 0;
    s.imageReadAddress = s.imageReadGroupStart = 0;
    // The phases run write, read, write, read, and && stops at the first phase that fails.
    // deviceImage still holds kInvalidMarker in its marker words, so the full write keeps the
    // device marked invalid.
    ok = runPhase(s, kImageWrite, 0, true, events) && runPhase(s, kImageRead, 0, true, events) &&
         runPhase(s, kParameterWrite, 0, true, events) && runPhase(s, kParameterRead, 0, true, events);
  }
  // Whole areas are compared, marker words included, and both sides hold kInvalidMarker there.
  if (ok) ok = image.deviceImage == image.imageReadBack && image.deviceParameters == image.parametersReadBack;
  // The valid marker is written last, so a download cut off before this point leaves the device
  // marked invalid.
  if (ok) ok = writeAndVerifyMarker(s, image, kValidMarker, events);
  return ok ? TransferResult::Downloaded : TransferResult::Failed;
}

TransferResult HandleUpload(DeviceSession& s, TransferImage& image, const TransferEvents& events) {
  // Both read-back areas start as 0xFFFF, so words that were never read hold that value, as after
  // a NoValidProgram stop.
  image.imageReadBack.fill(0xFFFF);
  image.parametersReadBack.fill(0xFFFF);
  if (const auto stopped = identifyDevice(s, events)) return *stopped;

  // The marker first: a device without a valid program is not read further.
  if (!runPhase(s, kImageRead, kValidityMarkerWord, false, events)) return TransferResult::Failed;
  const bool valid = std::equal(kValidMarker.begin(), kValidMarker.end(),
                                image.imageReadBack.begin() + kValidityMarkerWord);
  if (!valid) return TransferResult::NoValidProgram;

  // kProgramRead stops before the marker words, which the marker phase has already read.
  const bool ok = runPhase(s, kProgramRead, 0, true, events) && runPhase(s, kParameterRead, 0, true, events);
  return ok ? TransferResult::ProgramRead : TransferResult::Failed;
}

} // namespace ladder
