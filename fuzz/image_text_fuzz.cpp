// The image text read by `relay-emulator --load` under a fuzzer. A refused
// text names its line; an accepted one, written back out, reads to the same
// memory.
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/device/image_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  RelayMemory memory;
  std::string error;
  if (!readImageText(in, memory, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::ostringstream out;
  writeImageText(out, memory.program, memory.parameters);
  std::istringstream again(out.str());
  RelayMemory reread;
  reread.program.fill(0);
  reread.parameters.fill(0);
  if (!readImageText(again, reread, error)) std::abort();
  if (reread.program != memory.program || reread.parameters != memory.parameters) std::abort();
  return 0;
}
