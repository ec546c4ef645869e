#pragma once
// The relay's serial message protocol: four-byte requests and replies with
// bit-7 framing, a check byte and scrambling with a fixed key or the key of
// the last handshake. Both sides use the same two functions: the editor
// scrambles requests and unscrambles replies, the device the other way round.

#include <array>
#include <cstdint>

namespace ladder {

// One four-byte message of the serial protocol, as it travels.
using Frame = std::array<uint8_t, 4>;

// The key the device's firmware uses for commands with bit 3 set
// (identification and handshake) and in every byte 2.
inline constexpr uint8_t kFixedKey = 0x6D;

enum class Command : uint8_t {
  SetImageAddress = 1,
  ReadImageWord = 2,
  WriteImageWord = 3,
  SetParameterAddress = 5,
  ReadParameterWord = 6,
  WriteParameterWord = 7,
  Identify = 8,   // operand 0: firmware version; operand 1: device code
  Handshake = 9,  // operand: two random bytes the key is derived from
};

// Scrambles a message in place: byte 0 holds the command (bits 0..3),
// bytes 1 and 2 the operand or data; byte 3 becomes the check byte.
void EncyptXmitMessage(Frame& message, uint8_t handshakeKey);

// Unscrambles a message in place; returns the sum of bytes 0..2 modulo 256,
// which equals byte 3 for a valid message.
uint8_t DecryptRcvMessage(Frame& message, uint8_t handshakeKey);

// The key both sides derive from a handshake's two random bytes.
constexpr uint8_t handshakeKeyOf(uint8_t r1, uint8_t r2) {
  return static_cast<uint8_t>((r1 + r2) ^ (r1 ^ r2));
}

// A message as it is built before scrambling.
constexpr Frame makeMessage(Command command, uint16_t operand) {
  return {static_cast<uint8_t>(command), static_cast<uint8_t>(operand & 0xFF), static_cast<uint8_t>(operand >> 8), 0};
}

constexpr uint16_t messageWord(const Frame& message) {
  return static_cast<uint16_t>(message[1] | message[2] << 8);
}

} // namespace ladder
