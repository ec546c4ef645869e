#pragma once
// ladder-tool image, download, erase, upload and compare: the device image
// as text, and the editor's Data Transfer commands without a window.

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

// Reads the program out of the device on the port into project, a new work
// in the language of the messages. What does not decode is listed on err as
// warnings and left out of the project. Progress goes to err, and so does a
// failure's message. Exit status 0 when the program was read; 2 when the
// device has no valid program, is refused or the line failed.
int runUpload(const std::string& port, Language language, std::ostream& err, ProgramModel& project);

// Reads the device on the port and compares it with the project. Prints the
// verdict and one line per difference (place, project's value, device's
// value) to out; progress, failures and what did not decode in the device's
// image to err. Exit status 0 when the device holds the project's program, 1
// when it holds another, 2 when it could not be read.
int runCompare(ProgramModel& model, const std::string& port, Language language, std::ostream& out,
               std::ostream& err);

} // namespace ladder
