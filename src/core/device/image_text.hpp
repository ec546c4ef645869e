#pragma once
// The device memory as text, one word per line: "program <index> <hex>" for
// the 2048 program words, then "parameter <index> <hex>" for the 128
// parameter words (index in decimal, four lower-case hex digits). Written by
// `ladder-tool image` and by the relay emulator's dump, read by its --load.

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "core/device/device_image.hpp"
#include "core/device/relay_device.hpp"

namespace ladder {

void writeImageText(std::ostream& out, const std::array<uint16_t, kProgramWords>& program,
                    const std::array<uint16_t, kParameterWords>& parameters);

// Reads words into memory; words the text leaves out keep their value. On a
// malformed line returns false with error naming the line.
[[nodiscard]] bool readImageText(std::istream& in, RelayMemory& memory, std::string& error);

} // namespace ladder
