#include "tools/relay_emulator/emulated_line.hpp"

#include <gtest/gtest.h>

namespace ladder {
namespace {

// A request as the editor sends it before any handshake (key 0).
Frame request(Command command, uint16_t operand) {
  Frame m = makeMessage(command, operand);
  EncyptXmitMessage(m, 0);
  return m;
}

std::vector<uint8_t> bytesOf(std::initializer_list<Frame> messages) {
  std::vector<uint8_t> bytes;
  for (const Frame& m : messages) bytes.insert(bytes.end(), m.begin(), m.end());
  return bytes;
}

TEST(EmulatedLineTest, RequestsAreFramedByTheirFirstByte) {
  RelayDevice device(1, 11);
  EmulatedLine line(device, {}, 1);
  const Frame code = request(Command::Identify, 1);
  ASSERT_TRUE(code[0] & 0x80);

  // Noise before a message, and a message cut short by the next one's first byte.
  std::vector<uint8_t> bytes = {0x01, 0x7F, code[0], code[1]};
  const auto more = bytesOf({code, code});
  bytes.insert(bytes.end(), more.begin(), more.end());
  // Split anywhere: the rest of the last message comes with the next read.
  auto replies = line.receive({bytes.data(), bytes.size() - 1});
  EXPECT_EQ(replies.size(), 1u);
  replies = line.receive({bytes.data() + bytes.size() - 1, 1});
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(line.requests(), 2);

  Frame reply = replies[0].bytes;
  DecryptRcvMessage(reply, 0);
  EXPECT_EQ(messageWord(reply), 1);  // the device code
  EXPECT_EQ(replies[0].delay.count(), 0);
}

TEST(EmulatedLineTest, FaultsHitEveryNthRequest) {
  const Frame ask = request(Command::Identify, 1);
  RelayDevice reference(1, 11);
  const Frame clean = *reference.handle(ask);

  const struct {
    const char* what;
    LineFaults faults;
    std::vector<int> answered;   // requests 1..6 that get a reply
    std::vector<int> corrupted;  // of those, with a wrong check byte
    std::vector<int> late;
  } cases[] = {
      {"none", {}, {1, 2, 3, 4, 5, 6}, {}, {}},
      {"drop every 3rd", {3, 0, 0}, {1, 2, 4, 5}, {}, {}},
      {"corrupt every 2nd", {0, 2, 0}, {1, 2, 3, 4, 5, 6}, {2, 4, 6}, {}},
      {"delay every 4th", {0, 0, 4}, {1, 2, 3, 4, 5, 6}, {}, {4}},
      {"all at once", {5, 2, 3}, {1, 2, 3, 4, 6}, {2, 4, 6}, {3, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RelayDevice device(1, 11);
    EmulatedLine line(device, c.faults, 7);
    std::vector<int> answered, corrupted, late;
    for (int n = 1; n <= 6; ++n) {
      for (const LineReply& reply : line.receive(ask)) {
        answered.push_back(n);
        if (reply.bytes != clean) corrupted.push_back(n);
        if (reply.delay == kLateReplyDelay) late.push_back(n);
      }
    }
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(corrupted, c.corrupted);
    EXPECT_EQ(late, c.late);
    EXPECT_EQ(line.requests(), 6);
  }
}

} // namespace
} // namespace ladder
