#pragma once
// The Download and Erase commands as one sequence, for the window and for
// ladder-tool alike. The first part runs on the program model on the
// caller's thread: the checks and the question before anything is sent, then
// the device image. The second part touches only that image: it opens the
// port, runs the transfer, reports the result and closes the port, so a
// window may run it on another thread while it keeps painting.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/device/device_image.hpp"
#include "core/device/serial_link.hpp"
#include "core/device/transfer.hpp"

namespace ladder {

// Download and Erase write to the device; Upload and Compare only read it.
enum class TransferCommand { Download, Erase, Upload, Compare };

// Upload and Compare read the device's program; nothing is written.
inline bool readsDevice(TransferCommand command) {
  return command == TransferCommand::Upload || command == TransferCommand::Compare;
}


// Why a command stopped before the transfer.
enum class TransferStop {
  None,            // the image is prepared: go on with the transfer
  SyntaxError,     // the diagram failed the syntax check
  ReviewWarnings,  // Yes at message 55: the warnings are reviewed instead
  EraseDeclined,   // No at message 64
};

// The caller's part in the steps before the transfer. Unset callbacks are
// skipped; an unset question counts as No.
struct TransferQuestions {
  // A download found a syntax error; the caller reports it.
  std::function<void(const SyntaxError&)> syntaxFailed;
  // A download ran the warnings check (the list may be empty).
  std::function<void(const std::vector<Warning>&)> warningsChecked;
  // The review question, asked only when warnings exist: true (Yes) reviews them and sends nothing.
  std::function<bool()> reviewWarnings;
  // The erase question: true (Yes) goes on with the erase.
  std::function<bool()> confirmErase;
  // The command goes ahead: the progress display is due (before the image is built).
  std::function<void()> starting;
  // The image is built; false when the SET menu could not be arranged (message 101).
  std::function<void(bool menuArranged)> imagePrepared;
};

struct TransferPlan {
  TransferStop stop = TransferStop::None;
  std::optional<SyntaxError> syntaxError;
  std::vector<Warning> warnings;
  bool menuArranged = true;
  bool go() const { return stop == TransferStop::None; }
};

// DownloadMenuItemClick / EraseSoftwareMenuItemClick up to the transfer, and
// PrepareDownload. A download checks the syntax (an error stops it) and the
// warnings (which only ask); an erase asks message 64 and checks nothing.
// Both build the image from the model, which arranges its SET-menu records
// by level: that is the one change made to the model. Upload asks and checks
// nothing; Compare builds the image from a copy, so the model is untouched.
[[nodiscard]] TransferPlan PrepareTransfer(TransferCommand command, ProgramModel& model, TransferImage& image,
                                           const TransferQuestions& questions);

// The serial port behind a transfer, opened just before the first exchange
// and closed after the result has been reported.
class TransferPort {
 public:
  virtual ~TransferPort() = default;
  // OpenCommPort: the configured line, or null with the system's reason.
  virtual SerialLink* open(std::string& reason) = 0;
  // CloseCommPort: the line's earlier settings back, then closed.
  virtual void close() = 0;
};

// The line part of HandleDownloadAll: opens the port (one that cannot be
// opened is reported through events.portNotOpened, and the transfer then runs
// on a closed line and fails), runs HandleDownload (Upload and Compare:
// HandleUpload, which fills the read-back arrays), reports the result through
// events.finished and closes the port.
TransferResult HandleDownloadAll(TransferCommand command, TransferImage& image, TransferPort& port,
                                 const TransferEvents& events = {});

// Downloads and erases that finished report with the information icon,
// everything else with the error icon.
inline bool transferSucceeded(TransferResult result) {
  return result == TransferResult::Downloaded || result == TransferResult::Erased ||
         result == TransferResult::ProgramRead;
}

// The progress bar's steps of a command.
inline int transferProgressSteps(TransferCommand command) {
  return readsDevice(command) ? kUploadProgressSteps : kDownloadProgressSteps;
}

// The port-open failure as the box shows it: message 33, then the port and
// the system's reason on a line of their own.
std::string cannotOpenPortText(const std::string& port, const std::string& reason, Language language);

} // namespace ladder
