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
#include "core/text/language_tables.hpp"
#include "ui/common/menu_items.hpp"

class QLabel;
class QMenu;
class QProgressBar;
class QThread;
class QWidget;

namespace ladder {

class Dialogs;
class DifferencesWindow;
class PortMenu;
class QtDocument;
class TopRow;

// What the controller uses of the main window.
struct TransferHost {
  QWidget* window = nullptr;
  QtDocument* document = nullptr;
  Dialogs* dialogs = nullptr;
  PortMenu* ports = nullptr;
  QProgressBar* progressBar = nullptr;  // CommProgressBar, 0..200
  QLabel* label = nullptr;              // DownloadLabel
};

class TransferController : public QObject {
  Q_OBJECT

 public:
  // Builds the Data Transfer menu with its Port submenu, and places the
  // progress bar and its label in the top row.
  TransferController(QtDocument& document, Dialogs& dialogs, QWidget* window, TopRow& topRow);
  ~TransferController() override;

  QMenu* menu() const { return menu_; }
  PortMenu* portMenu() const { return host_.ports; }

  void DownloadMenuItemClick();
  void EraseSoftwareMenuItemClick();
  void ReadProgramMenuItemClick();
  void CompareMenuItemClick();
  bool running() const { return running_; }
  DifferencesWindow* differencesWindow() const { return differences_; }
  // The menu and the differences window in the current language.
  void updateLanguage(Language language);

 signals:
  // Before a download: the syntax check failed (the cell to select and the
  // box to show), the warnings check ran (for the list and the red panel),
  // the user chose to review the warnings (the list, modally).
  void syntaxErrorFound(const ladder::SyntaxError& error);
  void warningsChecked(const std::vector<ladder::Warning>& warnings);
  void warningsReviewRequested();
  // A place in the differences window was chosen.
  void cellRequested(ladder::GridCell cell);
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

  void buildMenu();

  TransferHost host_;
  MenuItems menuItems_;
  QMenu* menu_ = nullptr;
  TransferImage image_;  // built here, copied to the worker
  std::shared_ptr<TransferImage> workerImage_;  // the worker's copy, read once it has reported the result
  TransferCommand command_ = TransferCommand::Download;
  QThread* worker_ = nullptr;
  DifferencesWindow* differences_ = nullptr;
  TransferResult result_ = TransferResult::Failed;
  bool running_ = false;
};

} // namespace ladder
