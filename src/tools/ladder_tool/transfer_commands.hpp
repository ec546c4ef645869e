#pragma once
// ladder-tool image, download and erase: the device image as text, and the
// editor's Download and Erase commands without a window.

#include <istream>
#include <ostream>
#include <string>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// Prints the image a download would write. Returns the exit status.
int printImage(ProgramModel& model, Language language, std::ostream& out, std::ostream& err);

// How an erase is confirmed: on a terminal the user answers message 64;
// without one only --yes lets it go ahead.
struct EraseConfirmation {
  bool yes = false;                // --yes: no question
  std::istream* terminal = nullptr;  // the terminal's input, null when there is none
};

// Runs a download (model given) or an erase (model null) over the port, a
// device path or COM1..COM4. The syntax error goes to out; warnings, the
// erase question and progress go to err, the result's message to out. Exit
// status 0 for a finished download or erase, 1 otherwise (and for an erase
// the user declined), 2 for an erase without a terminal and without --yes.
int runTransfer(ProgramModel* model, const std::string& port, Language language, std::ostream& out,
                std::ostream& err, const EraseConfirmation& confirmation = {});

} // namespace ladder
