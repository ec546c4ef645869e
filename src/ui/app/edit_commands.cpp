/*
 * Wires the Edit menu's actions to the core undo history and line clipboard. modelChanged records
 * steps; key, mouse and focus events on the grid also queue it, so each finished edit becomes one
 * step. Undo, redo, cut and paste rewrite the model and emit modelReplaced. Every command except
 * the cross-reference does nothing while a simulation runs. The cross-reference window is
 * refreshed after changes only while it is visible.
 */
#include "ui/app/edit_commands.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

#include "core/edit/line_clipboard.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/app/cross_reference_window.hpp"
#include "ui/common/dialogs.hpp"
#include "common/qt_text.hpp"
#include "ui/editor/ladder_grid.hpp"

namespace ladder {
namespace {


// The private clipboard format of copied lines; paste accepts only this, never plain text.
QString mimeType() { return QString::fromLatin1(kLineFragmentMimeType.data(), kLineFragmentMimeType.size()); }

} // namespace

EditCommands::EditCommands(ProgramModel& model, const SimulationState& simulation, LadderDrawGrid& grid,
                           Dialogs& dialogs, QWidget* window)
    : QObject(window), model_(model), simulation_(simulation), grid_(grid), dialogs_(dialogs), window_(window) {
  menu_ = new QMenu(window);
  menu_->setObjectName("EditMenuItem");
  menu_->menuAction()->setObjectName("EditMenuItem");
  // Each action gets an object name, window-wide shortcuts and a slot on this object, and is
  // returned to be kept.
  auto add = [this](const char* name, QList<QKeySequence> keys, void (EditCommands::*slot)()) {
    QAction* a = menu_->addAction(QString());
    a->setObjectName(name);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  undo_ = add("UndoMenuItem", QKeySequence::keyBindings(QKeySequence::Undo), &EditCommands::undo);
  redo_ = add("RedoMenuItem", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
              &EditCommands::redo);
  menu_->addSeparator();
  cut_ = add("CutMenuItem", QKeySequence::keyBindings(QKeySequence::Cut), &EditCommands::cut);
  copy_ = add("CopyMenuItem", QKeySequence::keyBindings(QKeySequence::Copy), &EditCommands::copy);
  paste_ = add("PasteMenuItem", QKeySequence::keyBindings(QKeySequence::Paste), &EditCommands::paste);
  menu_->addSeparator();
  crossReference_ = add("CrossReferenceMenuItem", {QKeySequence(Qt::CTRL | Qt::Key_R)},
                        &EditCommands::showCrossReference);
  // Enabled state is checked only as the menu opens. Undo asks the history, and paste needs the
  // lines format on the clipboard. Cut and copy are never switched off here.
  connect(menu_, &QMenu::aboutToShow, this, [this] {
    undo_->setEnabled(history_.canUndo(model_));
    redo_->setEnabled(history_.canRedo());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    paste_->setEnabled(data && data->hasFormat(mimeType()));
  });
  // The menu's check above may leave entries off; their shortcuts must work
  // again once it closes.
  connect(menu_, &QMenu::aboutToHide, this, [this] {
    // Each entry follows the Edit menu's own enabled state, so a disabled menu still disables the
    // shortcuts.
    for (QAction* a : {undo_, redo_, paste_}) a->setEnabled(menu_->menuAction()->isEnabled());
  });

  xrefWindow_ = new CrossReferenceWindow(model_, window);
  // Jumps to the chosen cell only while editing, then brings the main window forward with focus on
  // the grid.
  connect(xrefWindow_, &CrossReferenceWindow::cellRequested, this, [this](GridCell cell) {
    if (!editing()) return;
    grid_.setCurrentCell(cell.column, cell.row);
    grid_.setFocus(Qt::OtherFocusReason);
    window_->activateWindow();
  });

  // Link drawing ends when Shift is let go, the mouse button is released or
  // the focus moves; the path drawn is then recorded as one step.
  grid_.installEventFilter(this);
  // Keys and focus reach the grid, while mouse releases reach its viewport, so both are watched.
  grid_.viewport()->installEventFilter(this);
  history_.reset(model_);
}

EditCommands::~EditCommands() = default;

void EditCommands::updateLanguage(Language l) {
  menu_->setTitle(qs(ui_text::kEditMenu, l));
  undo_->setText(qs(ui_text::kUndo, l));
  redo_->setText(qs(ui_text::kRedo, l));
  cut_->setText(qs(ui_text::kCut, l));
  copy_->setText(qs(ui_text::kCopy, l));
  paste_->setText(qs(ui_text::kPaste, l));
  crossReference_->setText(qs(ui_text::kCrossReferenceItem, l));
  xrefWindow_->updateLanguage();
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // Several events in one pass of the event loop queue a single check.
      if (!recordQueued_) {
        recordQueued_ = true;
        // The zero timer lets the grid handle the event first, so the model already holds its
        // result when it is compared.
        QTimer::singleShot(0, this, [this] {
          recordQueued_ = false;
          modelChanged();
        });
      }
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void EditCommands::modelChanged() {
  // Nothing is recorded mid-drawing; the release or focus event that ends the link triggers the
  // check again.
  if (grid_.linkDrawMode()) return;
  // Listeners hear nothing unless commit reports a new step.
  if (history_.commit(model_)) {
    if (xrefWindow_->isVisible()) xrefWindow_->refresh();
    emit historyChanged();
  }
}

void EditCommands::resetHistory() {
  history_.reset(model_);
  if (xrefWindow_->isVisible()) xrefWindow_->refresh();
  emit historyChanged();
}

void EditCommands::markSaved() {
  history_.markSaved(model_);
  emit historyChanged();
}

void EditCommands::markUnsaved() {
  history_.markUnsaved();
  emit historyChanged();
}

bool EditCommands::isModified() const { return history_.isModified(model_); }

void EditCommands::undo() {
  if (!editing()) return;
  if (!history_.undo(model_)) return;
  if (xrefWindow_->isVisible()) xrefWindow_->refresh();
  emit modelReplaced();
  emit historyChanged();
}

void EditCommands::redo() {
  if (!editing()) return;
  if (!history_.redo(model_)) return;
  if (xrefWindow_->isVisible()) xrefWindow_->refresh();
  emit modelReplaced();
  emit historyChanged();
}

std::pair<int, int> EditCommands::selectedLines() const {
  const QRect block = grid_.selection();
  // Only rows count; the columns are ignored, so whole lines are copied.
  return {block.top(), block.bottom()};
}

QMimeData* EditCommands::mimeFor(int first, int last) const {
  const LineFragment fragment = copyLines(model_, first, last);
  auto* data = new QMimeData;
  // The lines go on the clipboard twice: as JSON in the private format for paste, and as text for
  // other programs. The clipboard takes ownership of the data.
  data->setData(mimeType(), QByteArray::fromStdString(fragmentToJson(fragment)));
  data->setText(QString::fromStdString(fragmentToText(fragment, first)));
  return data;
}

void EditCommands::copy() {
  if (!editing()) return;
  const auto [first, last] = selectedLines();
  QApplication::clipboard()->setMimeData(mimeFor(first, last));
}

void EditCommands::cut() {
  if (!editing()) return;
  modelChanged();  // whatever came before is its own step
  const auto [first, last] = selectedLines();
  QApplication::clipboard()->setMimeData(mimeFor(first, last));
  // Deletes first to last inclusive, so rows 3 to 5 remove 3 lines. The cursor then moves to the
  // first removed row, in the same column.
  deleteLines(model_, first, last - first + 1);
  grid_.setCurrentCell(grid_.currentCell().column, first);
  // The cut becomes its own undo step.
  modelChanged();
  emit modelReplaced();
}

void EditCommands::paste() {
  if (!editing()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(mimeType())) return;
  const std::optional<LineFragment> fragment = fragmentFromJson(data->data(mimeType()).toStdString());
  if (!fragment || fragment->lines.empty()) return;
  // Pending edits are recorded first, so the paste can be undone on its own.
  modelChanged();
  const int line = grid_.currentCell().row;
  // When pasteLosesLines reports a loss, the warning must be answered Yes; any other answer leaves
  // the model as it was.
  if (pasteLosesLines(model_, line, static_cast<int>(fragment->lines.size())) &&
      dialogs_.message(window_, qs(message(Message::LastLineNotEmpty, languageFromFlag(model_.languageTurkish))),
                       MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  pasteLines(model_, line, *fragment);
  modelChanged();
  emit modelReplaced();
}

void EditCommands::showCrossReference() {
  // Refreshed before showing, since changes refresh it only while it is visible.
  xrefWindow_->refresh();
  xrefWindow_->show();
  xrefWindow_->raise();
  xrefWindow_->activateWindow();
}

} // namespace ladder
