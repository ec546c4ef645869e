#include "tools/ladder_tool/transfer_commands.hpp"

#include <QCoreApplication>
#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

#include "core/device/image_text.hpp"
#include "core/device/read_back.hpp"
#include "core/device/transfer_sequence.hpp"
#include "core/model/set_menu_rules.hpp"
#include "core/text/ui_texts.hpp"
#include "serial/port_names.hpp"

namespace ladder {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitDiffers = 1;
constexpr int kExitNotRead = 2;

// QSerialPort wants an application object; ladder-tool has none of its own.
std::unique_ptr<QCoreApplication> ensureApplication() {
  if (QCoreApplication::instance()) return nullptr;
  static int argc = 1;
  static char name[] = "ladder-tool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QCoreApplication>(argc, argv);
}

// The erase question on the terminal; y (e in Turkish) goes on, anything else does not.
bool askErase(std::istream& in, Language language, std::ostream& err) {
  err << message(Message::ConfirmErase, language) << ui_text::kEraseAnswer.in(language) << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) return false;
  const auto first = answer.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[first])));
  return c == 'y' || (language == Language::Turkish && c == 'e');
}

// The progress of a transfer on one line of the error stream: the label,
// the device's name once it has answered, and how far the transfer is (an
// erase, which has no steps, shows 100%).
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, std::string label, int steps) : err_(err), label_(std::move(label)), steps_(steps) {
    err_ << label_ << std::flush;
  }

  // The events that move the line; the port-open failure is told on a line of its own.
  TransferEvents events(const std::string& port, Language language) {
    TransferEvents events;
    events.portNotOpened = [this, port, language](const std::string& reason) {
      err_ << "\n" << cannotOpenPortText(port, reason, language) << "\n";
    };
    events.deviceIdentified = [this](std::string_view name) {
      device_ = name;
      show();
    };
    events.stepProgress = [this] {
      ++done_;
      show();
    };
    events.finished = [this](TransferResult) { end(); };
    return events;
  }

  void end() { err_ << "\n"; }

 private:
  void show() {
    const int percent = steps_ == 0 ? 100 : done_ * 100 / steps_;
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    err_ << "\r" << label_ << device_ << " " << percent << "%" << std::flush;
  }

  std::ostream& err_;
  std::string label_;
  std::string device_;
  int steps_ = 0;
  int done_ = 0;
  int shownPercent_ = -1;
};

// Reads both areas of the device over the port into image.imageReadBack and
// image.parametersReadBack (Upload or Compare, prepared by PrepareTransfer),
// with the progress on err. A failure's message goes to err.
TransferResult readDevice(TransferCommand command, TransferImage& image, const std::string& port, Language language,
                          std::ostream& err) {
  const auto application = ensureApplication();
  SerialTransferPort serial(QString::fromStdString(port), language);
  ProgressLine progress(err, std::string(ui_text::kReadingFrom.in(language)), transferProgressSteps(command));
  const TransferResult result = HandleDownloadAll(command, image, serial, progress.events(port, language));
  if (result != TransferResult::ProgramRead) err << transferResultText(result, language) << "\n";
  return result;
}

// What did not decode, under its heading, as warnings on err.
void printImageProblems(const std::vector<ImageProblem>& problems, Language language, std::ostream& err) {
  if (problems.empty()) return;
  err << ui_text::kImageNotDecoded.in(language) << "\n";
  for (const std::string& line : imageProblemLines(problems, language)) err << "  " << line << "\n";
}

} // namespace

int printImage(ProgramModel& model, Language language, std::ostream& out, std::ostream& err) {
  TransferImage image;
  if (!PrepareDownload(model, image).menuArranged) err << message(Message::ArrangeError, language) << "\n";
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
    if (!menuArranged) err << message(Message::ArrangeError, language) << "\n";
  };

  TransferImage image;
  ProgramModel empty;  // an erase from the tool has no project: it builds the image of an empty one
  const TransferPlan plan = PrepareTransfer(command, model ? *model : empty, image, questions);
  if (!plan.go()) return kExitFailed;

  const auto application = ensureApplication();
  SerialTransferPort serial(QString::fromStdString(port), language);
  ProgressLine progress(err, message(Message::DownloadingTo, language),
                        command == TransferCommand::Erase ? 0 : transferProgressSteps(command));
  TransferEvents events = progress.events(port, language);
  events.finished = [&](TransferResult result) {
    progress.end();
    out << transferResultText(result, language) << "\n";
  };
  const TransferResult result = HandleDownloadAll(command, image, serial, events);
  return transferSucceeded(result) ? 0 : kExitFailed;
}

int runUpload(const std::string& port, Language language, std::ostream& err, ProgramModel& project) {
  TransferImage image;
  ProgramModel unused;
  (void)PrepareTransfer(TransferCommand::Upload, unused, image, {});
  if (readDevice(TransferCommand::Upload, image, port, language, err) != TransferResult::ProgramRead) {
    return kExitNotRead;
  }
  DecodedImage decoded = DecodeReadBack(image);
  printImageProblems(decoded.problems, language, err);
  // The decoded project is a new work; it is saved in the language of the messages.
  project = std::move(decoded.model);
  project.languageTurkish = language == Language::Turkish ? 1 : 0;
  return 0;
}

int runCompare(ProgramModel& model, const std::string& port, Language language, std::ostream& out,
               std::ostream& err) {
  TransferQuestions questions;
  questions.imagePrepared = [&](bool menuArranged) {
    if (!menuArranged) err << message(Message::ArrangeError, language) << "\n";
  };
  TransferImage image;
  (void)PrepareTransfer(TransferCommand::Compare, model, image, questions);
  if (readDevice(TransferCommand::Compare, image, port, language, err) != TransferResult::ProgramRead) {
    return kExitNotRead;
  }
  const ComparisonResult result = CompareReadBack(image, language);
  printImageProblems(result.deviceProblems, language, err);
  out << comparisonSummary(result, language) << "\n";
  for (const ImageDifference& difference : result.differences) out << differenceLine(difference, language) << "\n";
  return result.equal ? 0 : kExitDiffers;
}

} // namespace ladder
