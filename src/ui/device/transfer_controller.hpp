#pragma once
// TransferController: the Data Transfer commands of the main window:
// Download, Erase, Read Program from Device and Compare with Device.
// It asks the questions and builds the image on the window's thread (the
// one sequence of the core, over the open project's model), then runs the
// transfer on a worker thread that owns the serial port and sees only the
// prepared image. Progress and the device's name come back as queued calls;
// the port-open failure and the result are shown while the worker waits,
// so the boxes come in the order of the sequence. While a transfer runs the
// window keeps painting, takes no input (shortcuts included) and refuses to
// close; there is no cancel. A program read out of a device replaces the
// open project as new, unsaved work; a comparison that finds differences
// shows them in the differences window, which this controller owns.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/device/transfer_sequence.hpp"
#include "core/model/grid_columns.hpp"

class QLabel;
class QProgressBar;
class QThread;
class QWidget;

namespace ladder {

class Dialogs;
class DifferencesWindow;
class PortMenu;
class QtDocument;

// What the controller uses of the main window.
struct TransferHost {
  QWidget* window = nullptr;
  QtDocument* document = nullptr;
  Dialogs* dialogs = nullptr;
  PortMenu* ports = nullptr;
  QProgressBar* progressBar = nullptr;  // CommProgressBar, 0..200
  QLabel* label = nullptr;              // DownloadLabel
  std::function<void(const SyntaxError&)> showSyntaxError;      // selects the cell and shows the box
  std::function<void(const std::vector<Warning>&)> showWarnings;  // fills the list and the red panel
  std::function<void()> reviewWarnings;  // the warnings window, modally
  // Read Program: the question File New asks; false leaves the work alone.
  std::function<bool()> confirmNewWork;
  // A place in the differences window was chosen: select its cell.
  std::function<void(GridCell cell)> selectCell;
};

class TransferController : public QObject {
  Q_OBJECT

 public:
  explicit TransferController(TransferHost host, QObject* parent = nullptr);
  ~TransferController() override;

  void DownloadMenuItemClick();
  void EraseSoftwareMenuItemClick();
  void ReadProgramMenuItemClick();
  void CompareMenuItemClick();
  bool running() const { return running_; }
  DifferencesWindow* differencesWindow() const { return differences_; }
  // The differences window in the current language.
  void updateLanguage();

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
  // A finished read: the work replaced (Read Program) or the verdict (Compare).
  void showProgramRead(const TransferImage& image);
  void showComparison(const TransferImage& image);
  // "Downloading to device : " or "Reading from device : ".
  QString labelText() const;
  void transferEnded();
  // Input for the main window, its menus and its shortcuts; boxes opened
  // during the transfer still take theirs.
  bool blocked(QObject* receiver) const;
  Language language() const;

  TransferHost host_;
  TransferImage image_;  // built here, copied to the worker
  std::shared_ptr<TransferImage> workerImage_;  // the worker's copy, read once it has reported the result
  TransferCommand command_ = TransferCommand::Download;
  QThread* worker_ = nullptr;
  DifferencesWindow* differences_ = nullptr;
  TransferResult result_ = TransferResult::Failed;
  bool running_ = false;
};

} // namespace ladder
