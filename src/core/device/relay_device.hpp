#pragma once
// The device side of the protocol: what the relay does with each request.
// The relay emulator serves it over a serial line, the transfer tests call
// it in-process. Its memory mirrors the program and parameter areas.

#include <array>
#include <cstdint>
#include <optional>

#include "core/device/device_image.hpp"
#include "core/device/protocol.hpp"

namespace ladder {

struct RelayMemory {
  std::array<uint16_t, kProgramWords> program;
  std::array<uint16_t, kParameterWords> parameters;
  RelayMemory() {
    program.fill(0xFFFF);
    parameters.fill(0xFFFF);
  }
};

class RelayDevice {
 public:
  // firmwareReply is the data word of the version reply; its low byte is the version.
  explicit RelayDevice(int32_t deviceCode = 1, uint16_t firmwareReply = 11)
      : deviceCode_(deviceCode), firmwareReply_(firmwareReply) {}

  // Handles one request as it came off the line and returns the scrambled
  // reply, or nothing for a request whose check byte is wrong (the device
  // stays silent and the editor's read times out).
  std::optional<Frame> handle(Frame request);

  RelayMemory& memory() { return memory_; }
  const RelayMemory& memory() const { return memory_; }
  uint8_t handshakeKey() const { return key_; }

 private:
  int32_t deviceCode_;
  uint16_t firmwareReply_;
  uint8_t key_ = 0;
  uint16_t imageAddress_ = 0;
  uint16_t parameterAddress_ = 0;
  RelayMemory memory_;
};

} // namespace ladder
