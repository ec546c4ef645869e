/*
 * Checks the device message layer. EncyptXmitMessage and DecryptRcvMessage must round-trip every
 * command, key and operand, moving bit 7 of bytes 1..3 into byte 0. The tests also cover handshake
 * byte two and the handshake key. DeviceSession exchanges are run over a line that answers with
 * another command, over a closed link, and over a fake device.
 */
#include "core/device/protocol.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/device/transfer.hpp"
#include "fake_device_line.hpp"

namespace ladder {
namespace {

TEST(ProtocolTest, ScramblingRoundTripsForEveryCommandOperandAndKey) {
  std::mt19937 random(42);
  std::vector<uint16_t> operands = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7F7F, 0x8080, 0xFFFF};
  // 9 fixed edge operands plus 64 random ones: 73 operands for each of the 16 commands and 256
  // keys.
  for (int i = 0; i < 64; ++i) operands.push_back(static_cast<uint16_t>(random()));
  for (int command = 0; command < 16; ++command) {
    for (int key = 0; key < 256; ++key) {
      for (uint16_t operand : operands) {
        Frame m = makeMessage(static_cast<Command>(command), operand);
        EncyptXmitMessage(m, static_cast<uint8_t>(key));
        // After scrambling, only byte 0 has bit 7 set.
        ASSERT_TRUE(m[0] & 0x80);
        ASSERT_FALSE((m[1] | m[2] | m[3]) & 0x80);
        // The returned sum must equal byte 3.
        const uint8_t sum = DecryptRcvMessage(m, static_cast<uint8_t>(key));
        ASSERT_EQ(m[0], 0x80 | command);
        ASSERT_EQ(messageWord(m), operand) << command << " " << key;
        ASSERT_EQ(sum, m[3]);
      }
    }
  }
}

TEST(ProtocolTest, BitSevenOfTheDataBytesTravelsInByteZero) {
  // Search a request whose scrambled bytes 1..3 all had bit 7 set.
  bool found = false;
  for (int operand = 0; operand < 0x10000 && !found; ++operand) {
    Frame m = makeMessage(Command::WriteImageWord, static_cast<uint16_t>(operand));
    EncyptXmitMessage(m, 0x35);
    // Bits 4..6 of byte 0 all set means all three data bytes had bit 7 set before it was moved.
    if ((m[0] & 0x70) == 0x70) {
      EXPECT_EQ(m[0], 0xF0 | 3);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(ProtocolTest, HandshakeByteTwoGoesOutUnchanged) {
  for (int r2 = 0; r2 < 256; ++r2) {
    Frame m = makeMessage(Command::Handshake, static_cast<uint16_t>(0x12 | r2 << 8));
    EncyptXmitMessage(m, 0x99);
    // The low seven bits of handshake byte 2 go out unscrambled, and its bit 7 travels in bit 5 of
    // byte 0.
    EXPECT_EQ(m[2], r2 & 0x7F);
    EXPECT_EQ((m[0] & 0x20) != 0, (r2 & 0x80) != 0);
  }
}

TEST(ProtocolTest, HandshakeKeys) {
  // Fixed pairs; 0x80 with 0x80 gives 0x00.
  EXPECT_EQ(handshakeKeyOf(0x01, 0x01), 0x02);
  EXPECT_EQ(handshakeKeyOf(0x0F, 0x01), 0x1E);
  EXPECT_EQ(handshakeKeyOf(0x80, 0x80), 0x00);
}

// A line that answers every request with a valid reply of another command.
class OtherCommandLine final : public SerialLink {
 public:
  void discardInput() override {}
  void discardFor(std::chrono::milliseconds) override {}
  bool write(const Frame&) override { return true; }
  bool read(Frame& m) override {
    m = makeMessage(Command::ReadParameterWord, 0x1234);
    EncyptXmitMessage(m, key);
    return true;
  }
  uint8_t key = 0;
};

TEST(ProtocolTest, ExchangesAndAddressPointers) {
  TransferImage image;
  OtherCommandLine other;
  DeviceSession valid(other, image);
  EXPECT_TRUE(valid.HandleMessage());  // its command code is not compared
  EXPECT_EQ(valid.messageFailures, 0);

  ClosedLink closed;
  DeviceSession s(closed, image);
  s.imageWriteAddress = 10;
  s.imageReadAddress = 20;
  s.parameterWriteAddress = 3;
  s.parameterReadAddress = 4;
  // Every exchange fails on the closed link, and each failure is counted, giving 4.
  EXPECT_FALSE(s.WriteImageWord());
  EXPECT_FALSE(s.ReadImageWord());
  EXPECT_FALSE(s.WriteParameterWord());
  EXPECT_FALSE(s.ReadParameterWord());
  // A write address moves before the send, so it moves even when the send fails: 10 becomes 11 and
  // 3 becomes 4. A read address moves only after a good reply.
  EXPECT_EQ(s.imageWriteAddress, 11);  // writes advance before sending
  EXPECT_EQ(s.imageReadAddress, 20);   // reads only on success
  EXPECT_EQ(s.parameterWriteAddress, 4);
  EXPECT_EQ(s.parameterReadAddress, 4);
  EXPECT_EQ(s.messageFailures, 4);

  testing_device::FakeDeviceLine line;
  line.device.memory().program[20] = 0xBEEF;
  DeviceSession ok(line, image);
  ok.imageReadAddress = 20;
  ASSERT_TRUE(ok.SendHandshake());
  // After the handshake the session and the fake device hold the same key.
  EXPECT_EQ(line.device.handshakeKey(), ok.handshakeKey());
  ASSERT_TRUE(ok.ReadImageWord());
  // The word read at address 20 is stored at index 20 of imageReadBack, and the address then moves
  // to 21.
  EXPECT_EQ(image.imageReadBack[20], 0xBEEF);
  EXPECT_EQ(ok.imageReadAddress, 21);
  ASSERT_TRUE(ok.RequestDeviceCode());
  EXPECT_EQ(messageWord(ok.receiveMessage()), 1);
  ASSERT_TRUE(ok.RequestFirmwareVersion());
  EXPECT_EQ(ok.receiveMessage()[1], 11);
}

} // namespace
} // namespace ladder
