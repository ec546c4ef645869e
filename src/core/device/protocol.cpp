/*
 * Scrambles and unscrambles one frame in place: a check byte over bytes 0..2, XOR with the chosen
 * key, and bit 7 of bytes 1..3 carried in bits 6..4 of byte 0.
 */
#include "core/device/protocol.hpp"

namespace ladder {
namespace {

uint8_t keyFor(uint8_t byte0, uint8_t handshakeKey) { return (byte0 & 0x08) ? kFixedKey : handshakeKey; }

} // namespace

void EncyptXmitMessage(Frame& m, uint8_t handshakeKey) {
  // Bit 7 is set before summing, so the check byte covers it, and the receiver's sum keeps it too.
  m[0] |= 0x80;
  m[3] = static_cast<uint8_t>(m[0] + m[1] + m[2]);
  m[0] &= 0x8F;
  const uint8_t k = keyFor(m[0], handshakeKey);
  m[1] ^= k;
  m[2] ^= k ^ kFixedKey;
  m[3] ^= k;
  if (m[1] & 0x80) m[0] |= 0x40;
  if (m[2] & 0x80) m[0] |= 0x20;
  if (m[3] & 0x80) m[0] |= 0x10;
  m[1] &= 0x7F;
  m[2] &= 0x7F;
  m[3] &= 0x7F;
}

uint8_t DecryptRcvMessage(Frame& m, uint8_t handshakeKey) {
  if (m[0] & 0x40) m[1] |= 0x80;
  if (m[0] & 0x20) m[2] |= 0x80;
  if (m[0] & 0x10) m[3] |= 0x80;
  m[0] &= 0x8F;
  const uint8_t k = keyFor(m[0], handshakeKey);
  m[1] ^= k;
  m[2] ^= k ^ kFixedKey;
  m[3] ^= k;
  return static_cast<uint8_t>(m[0] + m[1] + m[2]);
}

} // namespace ladder
