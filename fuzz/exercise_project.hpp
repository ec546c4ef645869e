#pragma once
// Loads a file image and walks everything a loaded project offers, the way
// the editor, the checks and the tools will: every cell, label, note, timer,
// counter and text. Returns false when a loaded model does not survive a
// save and a second load unchanged. A loaded model is also copied to
// `loadedModel` when one is given.

#include <cstdint>
#include <optional>
#include <span>

#include "core/model/program_model.hpp"
#include "core/model/project_file.hpp"

namespace ladder {

bool exerciseProjectImage(std::span<const uint8_t> image, std::optional<ProgramModel>* loadedModel = nullptr);
// The same for the data area in the clear, past the scrambling and the
// checksum: the quick way for a fuzzer to reach loaded models.
bool exerciseProjectData(const ProjectData& plain, std::optional<ProgramModel>* loadedModel = nullptr);

} // namespace ladder
