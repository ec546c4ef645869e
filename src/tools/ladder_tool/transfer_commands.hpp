#pragma once
// ladder-tool image, download and erase: the device image as text, and the
// editor's Download and Erase commands without a window.

#include <ostream>
#include <string>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// Prints the image a download would write. Returns the exit status.
int printImage(ProgramModel& model, Language language, std::ostream& out, std::ostream& err);

// Runs a download (model given) or an erase (model null) over the port.
// Warnings and progress go to err, the result's message to out. Exit status
// 0 for a finished download or erase, 1 otherwise.
int runTransfer(ProgramModel* model, const std::string& port, Language language, std::ostream& out,
                std::ostream& err);

} // namespace ladder
