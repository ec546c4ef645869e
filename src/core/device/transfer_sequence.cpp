/*
 * Runs a transfer command in two halves. PrepareTransfer works on the model on the caller's
 * thread: it asks the caller's questions in a fixed order, builds the device image, and returns a
 * plan whose stop field says why nothing more should happen. HandleDownloadAll then uses only the
 * image and the port, and reports the result before it closes the port. cannotOpenPortText formats
 * the message shown when the port cannot be opened.
 */
#include "core/device/transfer_sequence.hpp"

namespace ladder {

TransferPlan PrepareTransfer(TransferCommand command, ProgramModel& model, TransferImage& image,
                             const TransferQuestions& questions) {
  TransferPlan plan;
  // Upload and Compare return here without the syntax, warnings or erase steps. An upload leaves
  // menuArranged at its default of true.
  if (readsDevice(command)) {
    if (questions.starting) questions.starting();
    if (command == TransferCommand::Compare) {
      // The SET-menu arrangement that PrepareDownload makes lands on the copy, so Compare leaves
      // the model untouched while the image still holds what a download would send.
      ProgramModel copy = model;
      plan.menuArranged = PrepareDownload(copy, image).menuArranged;
    } else {
      image = TransferImage{};  // the upload fills it
    }
    if (questions.imagePrepared) questions.imagePrepared(plan.menuArranged);
    return plan;
  }
  if (command == TransferCommand::Download) {
    plan.syntaxError = CheckSyntax(model);
    if (plan.syntaxError) {
      if (questions.syntaxFailed) questions.syntaxFailed(*plan.syntaxError);
      plan.stop = TransferStop::SyntaxError;
      return plan;
    }
    plan.warnings = CheckWarnings(model);
    if (questions.warningsChecked) questions.warningsChecked(plan.warnings);
    // The review question is asked only when the list is nonempty. An unset callback counts as No,
    // so the download goes on.
    if (!plan.warnings.empty() && questions.reviewWarnings && questions.reviewWarnings()) {
      plan.stop = TransferStop::ReviewWarnings;
      return plan;
    }
  } else if (!questions.confirmErase || !questions.confirmErase()) {
    plan.stop = TransferStop::EraseDeclined;
    return plan;
  }
  // starting comes only after every question has been passed, so a command that stops never shows
  // progress.
  if (questions.starting) questions.starting();
  // An erase builds the image alike: only its zero marker is sent.
  plan.menuArranged = PrepareDownload(model, image).menuArranged;
  if (questions.imagePrepared) questions.imagePrepared(plan.menuArranged);
  return plan;
}

TransferResult HandleDownloadAll(TransferCommand command, TransferImage& image, TransferPort& port,
                                 const TransferEvents& events) {
  std::string reason;
  ClosedLink closed;
  SerialLink* link = port.open(reason);
  // A port that cannot be opened still runs the transfer, on a ClosedLink, so the exchanges fail
  // and finished is still called with that result.
  if (!link) {
    if (events.portNotOpened) events.portNotOpened(reason);
    link = &closed;
  }
  DeviceSession session(*link, image);
  const TransferResult result = readsDevice(command)
                                    ? HandleUpload(session, image, events)
                                    : HandleDownload(command == TransferCommand::Erase, session, image, events);
  if (events.finished) events.finished(result);
  port.close();
  return result;
}

std::string cannotOpenPortText(const std::string& port, const std::string& reason, Language language) {
  std::string text = message(Message::CannotOpenPort, language);
  // With port "COM3" and an empty reason, the message gets "\nCOM3" appended. With both set it
  // gets "\nCOM3: " followed by the reason. With both empty it stays as it is.
  if (!port.empty() || !reason.empty()) {
    text += "\n" + port;
    if (!port.empty() && !reason.empty()) text += ": ";
    text += reason;
  }
  return text;
}

} // namespace ladder
