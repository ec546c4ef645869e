#include "tools/ladder_tool/transfer_commands.hpp"

#include <QCoreApplication>
#include <cctype>
#include <memory>

#include "core/device/image_text.hpp"
#include "core/device/transfer_sequence.hpp"
#include "core/model/set_menu_rules.hpp"
#include "core/text/ui_texts.hpp"
#include "serial/port_names.hpp"

namespace ladder {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// QSerialPort wants an application object; ladder-tool has none of its own.
std::unique_ptr<QCoreApplication> ensureApplication() {
  if (QCoreApplication::instance()) return nullptr;
  static int argc = 1;
  static char name[] = "ladder-tool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QCoreApplication>(argc, argv);
}

// Message 64 on the terminal; y (e in Turkish) goes on, anything else does not.
bool askErase(std::istream& in, Language language, std::ostream& err) {
  err << message(kMessageConfirmErase, language) << ui_text::kEraseAnswer.in(language) << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) return false;
  const auto first = answer.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[first])));
  return c == 'y' || (language == Language::Turkish && c == 'e');
}

} // namespace

int printImage(ProgramModel& model, Language language, std::ostream& out, std::ostream& err) {
  TransferImage image;
  if (!PrepareDownload(model, image).menuArranged) err << message(kMessageArrangeError, language) << "\n";
  writeImageText(out, image.deviceImage, image.deviceParameters);
  return 0;
}

int runTransfer(ProgramModel* model, const std::string& port, Language language, std::ostream& out,
                std::ostream& err, const EraseConfirmation& confirmation) {
  const TransferCommand command = model ? TransferCommand::Download : TransferCommand::Erase;
  if (command == TransferCommand::Erase && !confirmation.yes && !confirmation.terminal) {
    err << "ladder-tool " << ui_text::kEraseNeedsConfirmation.in(language) << "\n";
    return kExitUsage;
  }

  // The tool prints the warnings and goes on, as No at the window's question does.
  TransferQuestions questions;
  questions.syntaxFailed = [&](const SyntaxError& error) {
    out << syntaxErrorText(error, language) << "\n";
    if (error.kind == SyntaxError::Kind::Cell) {
      out << "cell: line " << error.line << " column " << error.gridColumn << "\n";
    }
  };
  questions.warningsChecked = [&](const std::vector<Warning>& warnings) {
    if (warnings.empty()) return;
    for (const std::string& line : warningsMemoLines(warnings, language)) err << line << "\n";
  };
  questions.confirmErase = [&] {
    if (confirmation.yes) return true;
    if (askErase(*confirmation.terminal, language, err)) return true;
    err << ui_text::kEraseNotConfirmed.in(language) << "\n";
    return false;
  };
  questions.imagePrepared = [&](bool menuArranged) {
    if (!menuArranged) err << message(kMessageArrangeError, language) << "\n";
  };

  TransferImage image;
  ProgramModel empty;  // an erase from the tool has no project: it builds the image of an empty one
  const TransferPlan plan = PrepareTransfer(command, model ? *model : empty, image, questions);
  if (!plan.go()) return kExitFailed;

  const auto application = ensureApplication();
  SerialTransferPort serial(QString::fromStdString(port), language);

  const std::string label = message(kMessageDownloadingTo, language);
  std::string device;
  int steps = 0, shownPercent = -1;
  auto showProgress = [&] {
    const int percent = command == TransferCommand::Erase ? 100 : steps * 100 / kDownloadProgressSteps;
    if (percent == shownPercent) return;
    shownPercent = percent;
    err << "\r" << label << device << " " << percent << "%" << std::flush;
  };
  TransferEvents events;
  events.portNotOpened = [&](const std::string& reason) {
    err << "\n" << cannotOpenPortText(port, reason, language) << "\n";
  };
  events.deviceIdentified = [&](std::string_view name) {
    device = name;
    showProgress();
  };
  events.stepProgress = [&] {
    ++steps;
    showProgress();
  };
  events.finished = [&](TransferResult result) {
    err << "\n";
    out << transferResultText(result, language) << "\n";
  };
  err << label << std::flush;

  const TransferResult result = HandleDownloadAll(command, image, serial, events);
  return transferSucceeded(result) ? 0 : kExitFailed;
}

} // namespace ladder
