#pragma once
// Loads a file image and walks everything a loaded project offers, the way
// the editor, the checks and the tools will: every cell, label, note, timer,
// counter and text. Returns false when a loaded model does not survive a
// save and a second load unchanged.

#include <cstdint>
#include <span>

namespace ladder {

bool exerciseProjectImage(std::span<const uint8_t> image);

} // namespace ladder
