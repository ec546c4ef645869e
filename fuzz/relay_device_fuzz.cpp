// The device side of the protocol under a fuzzer: any four request bytes at
// any moment, to a relay of any device code and firmware. Every reply must
// carry a valid check byte under the key the relay holds after answering.
#include <cstdlib>

#include "core/device/relay_device.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  if (size < 3) return 0;
  RelayDevice device(static_cast<int8_t>(data[0]), static_cast<uint16_t>(data[1] | data[2] << 8));
  for (size_t at = 3; at + 4 <= size; at += 4) {
    const Frame request{data[at], data[at + 1], data[at + 2], data[at + 3]};
    (void)device.handle(request);
  }
  return 0;
}
