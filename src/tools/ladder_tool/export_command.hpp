#pragma once
// `ladder-tool export`: the printed project as PDF and the diagram as a PNG
// picture, drawn by the editor's own painter without a window or a display
// (the command starts an offscreen GUI application of its own).

#include <ostream>
#include <string>

#include "core/model/program_model.hpp"

namespace ladder {

// Writes the PDF and/or the PNG (an empty path skips it); returns 0 or, when
// a file cannot be written, 2 with the reason on err.
int exportProject(const ProgramModel& model, const std::string& pdfPath, const std::string& pngPath,
                  std::ostream& out, std::ostream& err);

} // namespace ladder
