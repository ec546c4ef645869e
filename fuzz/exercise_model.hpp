#pragma once
// Takes a loaded model everywhere the editor and the tools take one: both
// checks with their texts in both languages, the device image, the grid's
// cell labels and the panel captions, and, when the syntax check passes, a
// few scans, ticks and panel actions chosen by `actions`.

#include <cstdint>
#include <span>

#include "core/model/program_model.hpp"

namespace ladder {

void exerciseLoadedModel(const ProgramModel& model, std::span<const uint8_t> actions);

} // namespace ladder
