#pragma once
// TransferController: the Download and Erase commands of the main window.
// It asks the questions and builds the image on the window's thread (the
// one sequence of the core, over the window's program model), then runs the
// transfer on a worker thread that owns the serial port and sees only the
// prepared image. Progress and the device's name come back as queued calls;
// the port-open failure and the result are shown while the worker waits,
// so the boxes come in the order of the sequence. While a transfer runs the
// window keeps painting, takes no input (shortcuts included) and refuses to
// close; there is no cancel.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/device/transfer_sequence.hpp"

class QLabel;
class QProgressBar;
class QThread;
class QWidget;

namespace ladder {

class Dialogs;
class PortMenu;

// What the controller uses of the main window.
struct TransferHost {
  QWidget* window = nullptr;
  ProgramModel* model = nullptr;
  Dialogs* dialogs = nullptr;
  PortMenu* ports = nullptr;
  QProgressBar* progressBar = nullptr;  // CommProgressBar, 0..200
  QLabel* label = nullptr;              // DownloadLabel
  std::function<void(const SyntaxError&)> showSyntaxError;      // selects the cell and shows the box
  std::function<void(const std::vector<Warning>&)> showWarnings;  // fills the list and the red panel
  std::function<void()> reviewWarnings;  // the warnings window, modally
  std::function<void()> repaint;         // the grid and the window
};

class TransferController : public QObject {
  Q_OBJECT

 public:
  explicit TransferController(TransferHost host, QObject* parent = nullptr);
  ~TransferController() override;

  void DownloadMenuItemClick();
  void EraseSoftwareMenuItemClick();
  bool running() const { return running_; }

 signals:
  // The transfer has ended: its result box was closed and the port is closed.
  void finished(TransferResult result);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void run(TransferCommand command);
  // The window's part of HandleDownloadAll before and after the worker.
  void showProgress();
  void HandleDownloadAll(TransferCommand command);
  void StepCommProgress();
  void SupportedDevice(const QString& name);
  void showPortNotOpened(const QString& port, const QString& reason);
  void showResult(TransferResult result);
  void transferEnded();
  // Input for the main window, its menus and its shortcuts; boxes opened
  // during the transfer still take theirs.
  bool blocked(QObject* receiver) const;
  Language language() const;

  TransferHost host_;
  TransferImage image_;  // built here, copied to the worker
  QThread* worker_ = nullptr;
  TransferResult result_ = TransferResult::Failed;
  bool running_ = false;
};

} // namespace ladder
