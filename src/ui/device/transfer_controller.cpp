/*
 * Runs a transfer in two halves. run, on the window's thread, lets the core's PrepareTransfer
 * check a copy of the model and build image_, answering its questions through boxes and signals;
 * HandleDownloadAll then copies the image and port name into a QThread that drives the serial
 * sequence. The worker reports back through calls queued to this object's thread and blocks on the
 * port-open and result boxes, so workerImage_ is read in showResult while the worker still waits.
 * transferEnded, on the thread's finished signal, clears the running state and the input filter;
 * running_ keeps a second command from starting meanwhile.
 */
#include "ui/device/transfer_controller.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWidget>
#include <memory>

#include "core/edit/edits.hpp"
#include "core/device/read_back.hpp"
#include "core/model/set_menu_rules.hpp"
#include "core/text/ui_texts.hpp"
#include "serial/port_names.hpp"
#include "ui/common/dialogs.hpp"
#include "convert/qt_text.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/common/top_row.hpp"
#include "ui/device/differences_window.hpp"
#include "ui/device/port_menu.hpp"

namespace ladder {
namespace {

// The problems box lists at most this many lines, then how many more there are.
constexpr std::size_t kProblemLinesShown = 20;

} // namespace

TransferController::TransferController(QtDocument& document, Dialogs& dialogs, QWidget* window, TopRow& topRow)
    : QObject(window) {
  setObjectName("TransferController");
  host_.window = window;
  host_.document = &document;
  host_.dialogs = &dialogs;
  host_.progressBar = new QProgressBar;
  // The bar's maximum is handed to the core's StepCommProgress with each step.
  host_.progressBar->setRange(0, 200);
  topRow.place(TopRowSlot::CommProgress, host_.progressBar, "CommProgressBar", 125, 21);
  host_.progressBar->hide();
  host_.label = new QLabel;
  topRow.place(TopRowSlot::DownloadLabel, host_.label, "DownloadLabel", 300);
  host_.label->hide();
  buildMenu();
  // The close box is refused while a transfer runs (the window's own
  // question is not even asked).
  host_.window->installEventFilter(this);
  // The window gets the address of the model's language flag and reads it on each use, so it
  // follows a later switch.
  differences_ = new DifferencesWindow(&host_.document->model().languageTurkish, host_.window);
  connect(differences_, &DifferencesWindow::cellRequested, this, &TransferController::cellRequested);
}

void TransferController::buildMenu() {
  menu_ = menuItems_.addMenu(host_.window, MainMenuItem::DataTransfer, "DataTransferMenuItem");
  QMenu* port = menuItems_.addSubmenu(menu_, MainMenuItem::Port, "PortMenuItem");
  // PortMenu takes the submenu as its QObject parent and lives as long as it.
  host_.ports = new PortMenu(port, *host_.document, *host_.dialogs, host_.window);
  menu_->addSeparator();
  connect(menuItems_.add(menu_, MainMenuItem::Download, "DownloadMenuItem"), &QAction::triggered, this,
          &TransferController::DownloadMenuItemClick);
  connect(menuItems_.add(menu_, ui_text::kReadProgramItem, "ReadProgramMenuItem"), &QAction::triggered, this,
          &TransferController::ReadProgramMenuItemClick);
  connect(menuItems_.add(menu_, ui_text::kCompareItem, "CompareMenuItem"), &QAction::triggered, this,
          &TransferController::CompareMenuItemClick);
  menu_->addSeparator();
  connect(menuItems_.add(menu_, MainMenuItem::EraseSoftware, "EraseSoftwareMenuItem"), &QAction::triggered, this,
          &TransferController::EraseSoftwareMenuItemClick);
}

TransferController::~TransferController() {
  // A worker still running is waited for, since its callbacks call back into this object.
  if (worker_) worker_->wait();
}

Language TransferController::language() const { return host_.document->language(); }

void TransferController::DownloadMenuItemClick() { run(TransferCommand::Download); }

void TransferController::EraseSoftwareMenuItemClick() { run(TransferCommand::Erase); }

void TransferController::ReadProgramMenuItemClick() {
  // Checked before the question, so no box appears while a transfer runs.
  if (running_) return;
  // The question of File New: the program read replaces the work.
  if (!askYesNo(*host_.dialogs, host_.window, Message::NewWork, language())) return;
  run(TransferCommand::Upload);
}

void TransferController::CompareMenuItemClick() { run(TransferCommand::Compare); }

void TransferController::updateLanguage(Language language) {
  menuItems_.retranslate(language);
  // The label's resting text; showProgress replaces it with labelText when a transfer starts.
  host_.label->setText(qs(message(Message::DownloadingTo, language)));
  host_.ports->refresh();
  differences_->updateLanguage();
}

QString TransferController::labelText() const {
  // Follows the command last started, not the one in the menu.
  return readsDevice(command_) ? qs(ui_text::kReadingFrom, language()) : qs(message(Message::DownloadingTo, language()));
}

void TransferController::run(TransferCommand command) {
  if (running_) return;
  // Set before preparing, so labelText, called from the starting callback, already names this
  // command.
  command_ = command;
  // Each yes/no question becomes a warning box; only Yes counts as consent.
  auto ask = [this](Message question) {
    return host_.dialogs->message(host_.window, qs(message(question, language())), MessageIcon::Warning,
                                  MessageButtons::YesNo) == MessageAnswer::Yes;
  };
  TransferQuestions questions;
  questions.syntaxFailed = [this](const SyntaxError& error) { emit syntaxErrorFound(error); };
  questions.warningsChecked = [this](const std::vector<Warning>& warnings) { emit warningsChecked(warnings); };
  questions.reviewWarnings = [ask] { return ask(Message::ReviewWarnings); };
  questions.confirmErase = [ask] { return ask(Message::ConfirmErase); };
  // From the moment the core starts, running_ and the input block are in force.
  questions.starting = [this] { showProgress(); };
  questions.imagePrepared = [this](bool menuArranged) {
    if (!menuArranged) {
      host_.dialogs->message(host_.window, qs(message(Message::ArrangeError, language())), MessageIcon::Error,
                             MessageButtons::Ok);
    }
  };
  // Building the image puts the SET-menu records in order: in the project
  // too, as an edit of its own.
  ProgramModel prepared = host_.document->model();
  // The core works on the copy prepared and fills image_; the plan says whether and why it
  // stopped.
  const TransferPlan plan = PrepareTransfer(command, prepared, image_, questions);
  // Only records whose order really changed become an edit; an unchanged order adds none.
  if (prepared.menuParameters != host_.document->model().menuParameters) {
    host_.document->apply(edits::arrangeMenu());
  }
  // The review request is signalled before the go check; whether the transfer still starts is
  // plan.go()'s answer.
  if (plan.stop == TransferStop::ReviewWarnings) emit warningsReviewRequested();
  if (!plan.go()) return;
  HandleDownloadAll(command);
}

void TransferController::showProgress() {
  running_ = true;
  // The filter goes on the whole application, so input for every widget, menus and shortcuts
  // included, passes eventFilter.
  qApp->installEventFilter(this);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  host_.progressBar->setValue(0);
  host_.progressBar->show();
  host_.label->setText(labelText());
  host_.label->show();
  // Paints synchronously, so the bar and label show at once.
  host_.window->repaint();
}

void TransferController::HandleDownloadAll(TransferCommand command) {
  // The worker gets its own copy of the image and of the port's name: it
  // never reads the model.
  auto image = std::make_shared<TransferImage>(image_);
  // Kept so showResult can read what the worker filled in.
  workerImage_ = image;
  const QString port = host_.ports->portName();
  const Language lang = language();
  // Everything the thread needs is captured by value; the shared image lives until both the worker
  // and workerImage_ drop it.
  worker_ = QThread::create([this, command, image, port, lang] {
    SerialTransferPort serial(port, lang);
    TransferEvents events;
    events.stepProgress = [this] {
      // Queued: the slot runs on the controller's thread, where the widgets live, and the worker
      // goes on at once.
      QMetaObject::invokeMethod(this, &TransferController::StepCommProgress, Qt::QueuedConnection);
    };
    events.deviceIdentified = [this](std::string_view name) {
      QMetaObject::invokeMethod(this, [this, text = qs(name)] { SupportedDevice(text); }, Qt::QueuedConnection);
    };
    // The boxes are modal on the window's thread; the worker waits for them.
    events.portNotOpened = [this, port](const std::string& reason) {
      QMetaObject::invokeMethod(
          this, [this, port, text = QString::fromStdString(reason)] { showPortNotOpened(port, text); },
          Qt::BlockingQueuedConnection);
    };
    events.finished = [this](TransferResult result) {
      // Blocking: the worker, and so its thread, ends only after the result box is closed, so
      // finished follows the box.
      QMetaObject::invokeMethod(this, [this, result] { showResult(result); }, Qt::BlockingQueuedConnection);
    };
    // The qualified name calls the core's function, not this member of the same name.
    ladder::HandleDownloadAll(command, *image, serial, events);
  });
  worker_->setObjectName("TransferWorker");
  connect(worker_, &QThread::finished, this, &TransferController::transferEnded);
  worker_->start();
}

void TransferController::StepCommProgress() {
  QProgressBar* bar = host_.progressBar;
  // The next value comes from the current one and the bar's maximum of 200.
  bar->setValue(ladder::StepCommProgress(bar->value(), bar->maximum()));
}

void TransferController::SupportedDevice(const QString& name) {
  // The device's name follows the fixed prefix on the label.
  host_.label->setText(labelText() + name);
  host_.label->repaint();
}

void TransferController::showPortNotOpened(const QString& port, const QString& reason) {
  host_.dialogs->message(host_.window,
                         qs(cannotOpenPortText(port.toStdString(), reason.toStdString(), language())),
                         MessageIcon::Error, MessageButtons::Ok);
}

void TransferController::showResult(TransferResult result) {
  // Kept for the finished signal that transferEnded emits later.
  result_ = result;
  host_.progressBar->hide();
  host_.label->hide();
  // Pairs with setOverrideCursor in showProgress.
  QApplication::restoreOverrideCursor();
  // The worker waits for this call: the image it filled is complete and
  // nothing writes it meanwhile.
  if (result == TransferResult::ProgramRead && command_ == TransferCommand::Upload) {
    showProgramRead(*workerImage_);
    return;
  }
  if (result == TransferResult::ProgramRead && command_ == TransferCommand::Compare) {
    showComparison(*workerImage_);
    return;
  }
  // Any other result, a read for Download or Erase included, gets one box whose icon follows
  // transferSucceeded.
  host_.dialogs->message(host_.window, qs(transferResultText(result, language())),
                         transferSucceeded(result) ? MessageIcon::Information : MessageIcon::Error,
                         MessageButtons::Ok);
}

void TransferController::showProgramRead(const TransferImage& image) {
  DecodedImage decoded = DecodeReadBack(image);
  // The read program is adopted into a copy of the current model, which then replaces the work
  // whole; the ReadFromDevice origin keeps PortMenu's other port in use.
  ProgramModel work = host_.document->model();
  AdoptReadProgram(work, std::move(decoded.model));
  host_.document->replace(std::move(work), ProjectOrigin::ReadFromDevice);
  const Language l = language();
  if (decoded.problems.empty()) {
    host_.dialogs->message(host_.window, qs(transferResultText(TransferResult::ProgramRead, l)),
                           MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  QString text = qs(ui_text::kImageNotDecoded, l) + "\n";
  // The problem list is cut at kProblemLinesShown entries by imageProblemLines.
  for (const std::string& line : imageProblemLines(decoded.problems, l, kProblemLinesShown)) {
    text += "\n" + qs(line);
  }
  host_.dialogs->message(host_.window, text, MessageIcon::Warning, MessageButtons::Ok);
}

void TransferController::showComparison(const TransferImage& image) {
  const ComparisonResult result = CompareReadBack(image, language());
  // Equal images hide a differences window left from before and report in a box; otherwise the
  // window lists what differs.
  if (result.equal) {
    differences_->hide();
    host_.dialogs->message(host_.window, qs(comparisonSummary(result, language())), MessageIcon::Information,
                           MessageButtons::Ok);
    return;
  }
  differences_->showComparison(image);
}

void TransferController::transferEnded() {
  // finished comes as the thread ends, so wait returns at once; deleteLater puts the delete after
  // this signal's handling.
  worker_->wait();
  worker_->deleteLater();
  worker_ = nullptr;
  // Dropping this share frees the worker's image once the thread's copy is gone.
  workerImage_.reset();
  running_ = false;
  // Pairs with installEventFilter in showProgress.
  qApp->removeEventFilter(this);
  host_.window->update();
  emit finished(result_);
}

bool TransferController::blocked(QObject* receiver) const {
  // Walks up from the receiver: anything inside the main window is blocked, but a modal window met
  // first, such as a box shown during the transfer, lets its input through; widgets outside the
  // main window's tree pass as well.
  for (QObject* o = receiver; o; o = o->parent()) {
    if (o == host_.window) return true;
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isWindow() && w->isModal()) return false;  // a box shown during the transfer
  }
  return false;
}

bool TransferController::eventFilter(QObject* watched, QEvent* event) {
  if (!running_) return false;
  switch (event->type()) {
    case QEvent::Close:
      if (watched == host_.window) {
        // Ignoring the event and returning true keeps the window open without its own close
        // handling running.
        event->ignore();
        return true;
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::InputMethod:
      // Only input kinds are filtered; paints, timers and the rest fall to default, so the window
      // keeps drawing.
      return blocked(watched);
    default:
      return false;
  }
}

} // namespace ladder
