/*
 * Frames requests byte by byte, even across calls, and counts each complete one. By that count it
 * drops the request, or corrupts or delays the device's reply.
 */
#include "tools/relay_emulator/emulated_line.hpp"

namespace ladder {
namespace {

bool due(long count, long every) { return every > 0 && count % every == 0; }

} // namespace

EmulatedLine::EmulatedLine(RelayDevice& device, LineFaults faults, unsigned seed)
    : device_(device), faults_(faults), random_(seed) {}

std::vector<LineReply> EmulatedLine::receive(std::span<const uint8_t> bytes) {
  std::vector<LineReply> replies;
  for (const uint8_t byte : bytes) {
    if (byte & 0x80) {
      filled_ = 0;
    } else if (filled_ == 0) {
      continue;  // not inside a message: line noise
    }
    request_[filled_++] = byte;
    if (filled_ < request_.size()) continue;
    filled_ = 0;
    ++requests_;
    if (due(requests_, faults_.dropEvery)) continue;
    auto reply = device_.handle(request_);
    if (!reply) continue;
    LineReply out{*reply, {}};
    // XOR with 1 to 127 flips at least one of the low seven bits of byte 3, so the reply always
    // differs, and bit 7 stays as it was.
    if (due(requests_, faults_.corruptEvery)) out.bytes[3] ^= static_cast<uint8_t>(1 + random_() % 0x7F);
    if (due(requests_, faults_.delayEvery)) out.delay = kLateReplyDelay;
    replies.push_back(out);
  }
  return replies;
}

} // namespace ladder
