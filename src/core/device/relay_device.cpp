#include "core/device/relay_device.hpp"

namespace ladder {

std::optional<Frame> RelayDevice::handle(Frame request) {
  if (DecryptRcvMessage(request, key_) != request[3]) return std::nullopt;
  const uint8_t command = request[0] & 0x0F;
  const uint16_t operand = messageWord(request);
  uint16_t data = operand;

  switch (static_cast<Command>(command)) {
    case Command::Handshake:
      key_ = handshakeKeyOf(request[1], request[2]);
      break;
    case Command::Identify:
      data = operand == 0 ? firmwareReply_ : static_cast<uint16_t>(deviceCode_);
      break;
    case Command::SetImageAddress: imageAddress_ = operand; break;
    case Command::WriteImageWord:
      if (imageAddress_ < kProgramWords) memory_.program[imageAddress_] = operand;
      ++imageAddress_;
      break;
    case Command::ReadImageWord: data = operand < kProgramWords ? memory_.program[operand] : 0xFFFF; break;
    case Command::SetParameterAddress: parameterAddress_ = operand; break;
    case Command::WriteParameterWord:
      if (parameterAddress_ < kParameterWords) memory_.parameters[parameterAddress_] = operand;
      ++parameterAddress_;
      break;
    case Command::ReadParameterWord:
      data = operand < kParameterWords ? memory_.parameters[operand] : 0xFFFF;
      break;
    default: break;  // unknown commands are answered with their operand
  }

  Frame reply = makeMessage(static_cast<Command>(command), data);
  // The reply to a handshake uses the fixed key (its command has bit 3 set);
  // every later reply the new key.
  EncyptXmitMessage(reply, key_);
  return reply;
}

} // namespace ladder
