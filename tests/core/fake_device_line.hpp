#pragma once
// A serial line with the relay at its other end, in-process, with faults
// injected by request number: no reply, a wrong check byte, a reply that
// comes late, or a stored word that does not keep what was written. The line
// keeps its own clock in milliseconds: a read that gets nothing costs the
// port's time-out, and late replies arrive at their time on that clock.

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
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

  void discardInput() override { dropArrived(); }

  void discardFor(std::chrono::milliseconds guard) override {
    now += guard.count();
    dropArrived();
  }

  bool write(const Frame& message) override {
    ++requests;
    Frame plain = message;
    DecryptRcvMessage(plain, device.handshakeKey());
    log.push_back({static_cast<Command>(plain[0] & 0x0F), messageWord(plain)});
    if (drop.count(requests)) return true;  // lost on the way: not processed either
    std::optional<Frame> reply = device.handle(message);
    if (stuckWord) device.memory().program[*stuckWord] |= 0x0100;  // a memory cell that will not hold a 0 bit
    if (!reply) return true;
    if (corrupt.count(requests)) (*reply)[3] ^= 0x01;
    const auto late = delay.find(requests);
    line_.push_back({now + (late == delay.end() ? 0 : late->second), requests, *reply});
    return true;
  }

  bool read(Frame& message) override {
    if (line_.empty() || line_.front().arrival > now + kTimeoutMs) {
      now += kTimeoutMs;
      return false;
    }
    now = std::max(now, line_.front().arrival);
    message = line_.front().reply;
    if (line_.front().request != requests) ++staleReads;
    line_.pop_front();
    return true;
  }

  // Requests sent after the given request number, in order.
  std::vector<LoggedRequest> after(int request) const {
    return {log.begin() + std::min<std::size_t>(request, log.size()), log.end()};
  }

  static constexpr int64_t kTimeoutMs = 1500;

  RelayDevice device;
  int requests = 0;
  std::set<int> drop;     // request numbers (from 1) that get no reply
  std::set<int> corrupt;  // request numbers whose reply has a wrong check byte
  std::map<int, int64_t> delay;  // request number -> milliseconds its reply takes
  std::optional<int> stuckWord;
  std::vector<LoggedRequest> log;
  int64_t now = 0;     // the line's clock, in milliseconds
  int staleReads = 0;  // replies read as the answer to a later request

 private:
  struct InFlight {
    int64_t arrival;
    int request;
    Frame reply;
  };

  void dropArrived() {
    while (!line_.empty() && line_.front().arrival <= now) line_.pop_front();
  }

  std::deque<InFlight> line_;
};

} // namespace ladder::testing_device
