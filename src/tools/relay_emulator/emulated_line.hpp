#pragma once
// What the relay emulator does with the bytes on its line, without the line:
// it frames the four-byte requests (byte 0 of a message is the only one with
// bit 7 set, so a new byte 0 starts over), hands them to the device and
// injects the faults it was asked for: no reply, a wrong check byte, a reply
// that comes late. The program around it only moves bytes.

#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "core/device/relay_device.hpp"

namespace ladder {

// Every N-th request (counted from 1) gets the fault; 0 never.
struct LineFaults {
  long dropEvery = 0;
  long corruptEvery = 0;
  long delayEvery = 0;
};

// A late reply comes this long after its request: past the editor's 1.5 s
// time-out.
inline constexpr std::chrono::milliseconds kLateReplyDelay{1600};

struct LineReply {
  Frame bytes{};
  std::chrono::milliseconds delay{0};  // to wait before sending it
};

class EmulatedLine {
 public:
  EmulatedLine(RelayDevice& device, LineFaults faults, unsigned seed);

  // Takes bytes as they arrived; returns the replies due, in order.
  std::vector<LineReply> receive(std::span<const uint8_t> bytes);

  // Complete requests seen so far, answered or not.
  long requests() const { return requests_; }

 private:
  RelayDevice& device_;
  LineFaults faults_;
  std::mt19937 random_;
  Frame request_{};
  std::size_t filled_ = 0;
  long requests_ = 0;
};

} // namespace ladder
