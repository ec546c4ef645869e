#pragma once
// A serial line with the relay at its other end, in-process, with faults
// injected by request number: no reply, a wrong check byte, or a stored word
// that does not keep what was written.

#include <optional>
#include <set>
#include <vector>

#include "core/device/relay_device.hpp"
#include "core/device/serial_link.hpp"

namespace ladder::testing_device {

struct LoggedRequest {
  Command command;
  uint16_t operand;
};

class FakeDeviceLine final : public SerialLink {
 public:
  explicit FakeDeviceLine(int32_t deviceCode = 1, uint16_t firmwareReply = 11) : device(deviceCode, firmwareReply) {}

  void discardInput() override { pending_.reset(); }

  bool write(const Message& message) override {
    ++requests;
    Message plain = message;
    DecryptRcvMessage(plain, device.handshakeKey());
    log.push_back({static_cast<Command>(plain[0] & 0x0F), messageWord(plain)});
    if (drop.count(requests)) {
      pending_.reset();
      return true;
    }
    pending_ = device.handle(message);
    if (pending_ && corrupt.count(requests)) (*pending_)[3] ^= 0x01;
    if (stuckWord) device.memory().program[*stuckWord] |= 0x0100;  // a memory cell that will not hold a 0 bit
    return true;
  }

  bool read(Message& message) override {
    if (!pending_) return false;
    message = *pending_;
    pending_.reset();
    return true;
  }

  // Requests sent after the given request number, in order.
  std::vector<LoggedRequest> after(int request) const {
    return {log.begin() + std::min<std::size_t>(request, log.size()), log.end()};
  }

  RelayDevice device;
  int requests = 0;
  std::set<int> drop;     // request numbers (from 1) that get no reply
  std::set<int> corrupt;  // request numbers whose reply has a wrong check byte
  std::optional<int> stuckWord;
  std::vector<LoggedRequest> log;

 private:
  std::optional<Message> pending_;
};

} // namespace ladder::testing_device
