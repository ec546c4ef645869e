#include "tools/ladder_tool/transfer_commands.hpp"

#include <QCoreApplication>
#include <memory>

#include "core/check/warnings_check.hpp"
#include "core/device/image_text.hpp"
#include "core/device/transfer.hpp"
#include "ui/device/serial_port_link.hpp"

namespace ladder {
namespace {

constexpr int kMessageCannotOpenPort = 33;
constexpr int kMessageDownloadingTo = 44;
constexpr int kMessageArrangeError = 101;

// QSerialPort wants an application object; ladder-tool has none of its own.
std::unique_ptr<QCoreApplication> ensureApplication() {
  if (QCoreApplication::instance()) return nullptr;
  static int argc = 1;
  static char name[] = "ladder-tool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int printImage(ProgramModel& model, Language language, std::ostream& out, std::ostream& err) {
  TransferImage image;
  if (!PrepareDownload(model, image).menuArranged) err << message(kMessageArrangeError, language) << "\n";
  writeImageText(out, image.deviceImage, image.deviceParameters);
  return 0;
}

int runTransfer(ProgramModel* model, const std::string& port, Language language, std::ostream& out,
                std::ostream& err) {
  const bool eraseOnly = model == nullptr;
  if (model) {
    const auto warnings = CheckWarnings(*model);
    if (!warnings.empty()) {
      for (const std::string& line : warningsMemoLines(warnings, language)) err << line << "\n";
    }
  }

  TransferImage image;
  ProgramModel empty;
  ProgramModel& source = model ? *model : empty;  // an erase sends no program, but builds the image alike
  if (!PrepareDownload(source, image).menuArranged) err << message(kMessageArrangeError, language) << "\n";

  const auto application = ensureApplication();
  SerialPortLink serial;
  ClosedLink closed;
  SerialLink* link = &serial;
  if (!serial.open(QString::fromStdString(port))) {
    err << message(kMessageCannotOpenPort, language) << " (" << port << ": " << serial.errorText().toStdString()
        << ")\n";
    link = &closed;
  }

  const std::string label = message(kMessageDownloadingTo, language);
  std::string device;
  int steps = 0, shownPercent = -1;
  auto showProgress = [&] {
    const int percent = eraseOnly ? 100 : steps * 100 / kDownloadProgressSteps;
    if (percent == shownPercent) return;
    shownPercent = percent;
    err << "\r" << label << device << " " << percent << "%" << std::flush;
  };
  TransferEvents events;
  events.deviceIdentified = [&](std::string_view name) {
    device = name;
    showProgress();
  };
  events.stepProgress = [&] {
    ++steps;
    showProgress();
  };
  err << label << std::flush;

  DeviceSession session(*link, image);
  const TransferResult result = HandleDownload(eraseOnly, session, image, events);
  err << "\n";
  serial.close();

  out << transferResultText(result, language) << "\n";
  return result == TransferResult::Downloaded || result == TransferResult::Erased ? 0 : 1;
}

} // namespace ladder
