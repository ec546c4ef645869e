// The editor side of the protocol under a fuzzer: a download or an erase
// over a line to a real relay, where the input decides, request by request,
// what the line does: pass this or the next many exchanges, lose the request or its reply,
// flip a reply bit, deliver the reply late, fail the write, or put any four
// bytes in the reply's place; past the input the relay is gone. The line keeps its own clock, so no input
// makes the transfer wait for real. A transfer must end within a bounded
// number of exchanges, and a download reported as successful over a line
// that never forged a reply must have left the image in the relay.
#include <cstdlib>
#include <deque>
#include <span>

#include "core/device/relay_device.hpp"
#include "core/device/serial_link.hpp"
#include "core/device/transfer.hpp"
#include "core/model/model_operations.hpp"

namespace {

using namespace ladder;

constexpr int64_t kTimeoutMs = 1500;

class ScriptedLine final : public SerialLink {
 public:
  explicit ScriptedLine(std::span<const uint8_t> script) : script_(script) {}

  void discardInput() override { dropArrived(); }
  void discardFor(std::chrono::milliseconds guard) override {
    now_ += guard.count();
    dropArrived();
  }

  bool write(const Frame& message) override {
    if (++requests > kMaxRequests) std::abort();  // the transfer does not end
    if (passLeft_ > 0) {
      --passLeft_;
      deliver(message, 0);
      return true;
    }
    if (at_ >= script_.size()) return true;  // past the script the relay is gone
    switch (next() % 8) {
      case 0: deliver(message, 0); break;
      case 1: break;                              // the request is lost
      case 2: (void)device.handle(message); break;  // the reply is lost
      case 3: {                                    // one reply bit flips
        const uint8_t bit = next();
        if (auto reply = device.handle(message)) {
          (*reply)[(bit >> 3) & 3] ^= static_cast<uint8_t>(1u << (bit & 7));
          line_.push_back({now_, *reply});
        }
        break;
      }
      case 4: deliver(message, int64_t{next()} * 16); break;  // late, up to about 4 s
      case 5: return false;                                   // the port refuses the write
      case 6:                                                 // any four bytes answer
        forged = true;
        (void)device.handle(message);
        line_.push_back({now_ + next() * 8, Frame{next(), next(), next(), next()}});
        break;
      default: passLeft_ = (int{next()} << 4) + 1; deliver(message, 0); break;
    }
    return true;
  }

  bool read(Frame& message) override {
    if (line_.empty() || line_.front().arrival > now_ + kTimeoutMs) {
      now_ += kTimeoutMs;
      return false;
    }
    now_ = std::max(now_, line_.front().arrival);
    message = line_.front().reply;
    line_.pop_front();
    return true;
  }

  // A clean download is under 7,000 exchanges; seven failures may each
  // resend one group, so anything near this bound is a transfer that loops.
  static constexpr int kMaxRequests = 20000;

  RelayDevice device;
  int requests = 0;
  bool forged = false;

 private:
  struct InFlight {
    int64_t arrival;
    Frame reply;
  };

  uint8_t next() { return at_ < script_.size() ? script_[at_++] : 0; }

  void deliver(const Frame& request, int64_t delayMs) {
    if (auto reply = device.handle(request)) line_.push_back({now_ + delayMs, *reply});
  }

  void dropArrived() {
    while (!line_.empty() && line_.front().arrival <= now_) line_.pop_front();
  }

  std::span<const uint8_t> script_;
  std::size_t at_ = 0;
  int passLeft_ = 0;
  int64_t now_ = 0;
  std::deque<InFlight> line_;
};

// A small diagram and its image, built once.
struct Prepared {
  ProgramModel model;
  TransferImage image;
  Prepared() {
    Initialize_All(model);
    *model.contact(1, 1) = ContactCell{static_cast<int32_t>(ElementKind::Input), 1, 0};
    *model.coil(1) = CoilCell{static_cast<int32_t>(ElementKind::Output), 1, 0};
    model.timer(2)->presetA = 1234;
    (void)PrepareDownload(model, image);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Prepared prepared;
  if (size == 0) return 0;
  const bool eraseOnly = data[0] & 1;
  TransferImage image = prepared.image;
  ScriptedLine line({data + 1, size - 1});
  DeviceSession session(line, image);
  const TransferResult result = HandleDownload(eraseOnly, session, image);
  if (result == TransferResult::Downloaded) {
    if (eraseOnly) std::abort();
    if (!line.forged) {
      auto program = prepared.image.deviceImage;
      std::copy(kValidMarker.begin(), kValidMarker.end(), program.begin() + kValidityMarkerWord);
      if (line.device.memory().program != program) std::abort();
      if (line.device.memory().parameters != prepared.image.deviceParameters) std::abort();
    }
  }
  if (result == TransferResult::Erased && !eraseOnly) std::abort();
  return 0;
}
