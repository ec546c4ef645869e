/*
 * Builds the Edit menu's actions and connects each to a method that acts only while no simulation
 * session is active; the cross-reference window is the one exception. Copy and cut put the
 * selected lines on the clipboard in two forms: JSON under a private MIME type, and plain text.
 * Paste reads back only the private form and hands it to the document as an edit. Entries are
 * enabled from the undo state and the clipboard as the menu opens, and reset as it closes. Each
 * document change refreshes the undo and redo captions and a visible cross-reference window.
 */
#include "ui/editor/edit_commands.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

#include "core/edit/edits.hpp"
#include "core/edit/line_clipboard.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/check/cross_reference_window.hpp"
#include "ui/common/dialogs.hpp"
#include "convert/qt_text.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/simulation_session.hpp"

namespace ladder {
namespace {


// The clipboard format name, built from kLineFragmentMimeType on each call. Copy writes this
// format and paste and the menu check test for it, so text copied from another program never
// counts as pastable.
QString mimeType() { return QString::fromLatin1(kLineFragmentMimeType.data(), kLineFragmentMimeType.size()); }

} // namespace

EditCommands::EditCommands(QtDocument& document, const SimulationSession& session, LadderDrawGrid& grid,
                           Dialogs& dialogs, QWidget* window)
    : QObject(window), document_(document), session_(session), grid_(grid), dialogs_(dialogs), window_(window) {
  menu_ = new QMenu(window);
  menu_->setObjectName("EditMenuItem");
  menu_->menuAction()->setObjectName("EditMenuItem");
  // Creates a named action in the menu with its shortcuts and connects it to the given member
  // method. The window-wide context lets the shortcuts fire whenever the main window has focus,
  // with the menu closed.
  auto add = [this](const char* name, QList<QKeySequence> keys, void (EditCommands::*slot)()) {
    QAction* a = menu_->addAction(QString());
    a->setObjectName(name);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  undo_ = add("UndoMenuItem", QKeySequence::keyBindings(QKeySequence::Undo), &EditCommands::undo);
  // Redo gets Ctrl+Y and Ctrl+Shift+Z explicitly rather than the platform's key list.
  redo_ = add("RedoMenuItem", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
              &EditCommands::redo);
  menu_->addSeparator();
  cut_ = add("CutMenuItem", QKeySequence::keyBindings(QKeySequence::Cut), &EditCommands::cut);
  copy_ = add("CopyMenuItem", QKeySequence::keyBindings(QKeySequence::Copy), &EditCommands::copy);
  paste_ = add("PasteMenuItem", QKeySequence::keyBindings(QKeySequence::Paste), &EditCommands::paste);
  menu_->addSeparator();
  crossReference_ = add("CrossReferenceMenuItem", {QKeySequence(Qt::CTRL | Qt::Key_R)},
                        &EditCommands::showCrossReference);
  // Enabled states are computed only here, as the menu opens. With the menu closed the shortcuts
  // call undo, redo and paste directly, and those make their own checks.
  connect(menu_, &QMenu::aboutToShow, this, [this] {
    undo_->setEnabled(document_.canUndo());
    redo_->setEnabled(document_.canRedo());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    paste_->setEnabled(data && data->hasFormat(mimeType()));
  });
  // The menu's check above may leave entries off; their shortcuts must work
  // again once it closes.
  connect(menu_, &QMenu::aboutToHide, this, [this] {
    for (QAction* a : {undo_, redo_, paste_}) a->setEnabled(menu_->menuAction()->isEnabled());
  });

  xrefWindow_ = new CrossReferenceWindow(document_.model(), window);
  // A cell picked in the cross-reference window moves the grid only while editing. The grid then
  // takes focus and the main window is activated, so the keyboard goes back to the diagram.
  connect(xrefWindow_, &CrossReferenceWindow::cellRequested, this, [this](GridCell cell) {
    if (!editing()) return;
    grid_.setCurrentCell(cell.column, cell.row);
    grid_.setFocus(Qt::OtherFocusReason);
    window_->activateWindow();
  });
  // The cross-reference list is rebuilt only while the window is visible. showCrossReference
  // refreshes it before showing, so it is never stale when it appears.
  connect(&document_, &QtDocument::changed, this, [this] {
    updateCaptions();
    if (xrefWindow_->isVisible()) xrefWindow_->refresh();
  });
}

EditCommands::~EditCommands() = default;

bool EditCommands::editing() const { return !session_.active(); }

void EditCommands::updateLanguage(Language l) {
  menu_->setTitle(qs(ui_text::kEditMenu, l));
  updateCaptions();
  cut_->setText(qs(ui_text::kCut, l));
  copy_->setText(qs(ui_text::kCopy, l));
  paste_->setText(qs(ui_text::kPaste, l));
  crossReference_->setText(qs(ui_text::kCrossReferenceItem, l));
  xrefWindow_->updateLanguage();
}

void EditCommands::updateCaptions() {
  const Language l = document_.language();
  // With an edit name, the named caption's placeholder is filled with that name in the language;
  // without one, the plain caption is used.
  const auto caption = [l](const Text& plain, const Text& named, const std::optional<EditName>& name) {
    return name ? qs(fillIn(named.in(l), {editNameText(*name, l)})) : qs(plain, l);
  };
  undo_->setText(caption(ui_text::kUndo, ui_text::kUndoStep, document_.undoName()));
  redo_->setText(caption(ui_text::kRedo, ui_text::kRedoStep, document_.redoName()));
}

void EditCommands::undo() {
  if (editing()) document_.undo();
}

void EditCommands::redo() {
  if (editing()) document_.redo();
}

std::pair<int, int> EditCommands::selectedLines() const {
  const QRect block = grid_.selection();
  return {block.top(), block.bottom()};
}

// The new QMimeData is handed to the clipboard by setMimeData, which takes ownership. The text
// form is also given the first line number.
QMimeData* EditCommands::mimeFor(int first, int last) const {
  const LineFragment fragment = copyLines(document_.model(), first, last);
  auto* data = new QMimeData;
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
  const auto [first, last] = selectedLines();
  QApplication::clipboard()->setMimeData(mimeFor(first, last));
  document_.apply(edits::cutLines(first, last - first + 1));
  grid_.setCurrentCell(grid_.currentCell().column, first);
}

void EditCommands::paste() {
  if (!editing()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(mimeType())) return;
  std::optional<LineFragment> fragment = fragmentFromJson(data->data(mimeType()).toStdString());
  // A malformed fragment or one with no lines is dropped without a message.
  if (!fragment || fragment->lines.empty()) return;
  const int line = grid_.currentCell().row;
  // When pasteLosesLines reports that inserting this many lines at the current line would lose
  // lines, the user is warned. Any answer but Yes cancels the paste.
  if (pasteLosesLines(document_.model(), line, static_cast<int>(fragment->lines.size())) &&
      dialogs_.message(window_, qs(message(Message::LastLineNotEmpty, document_.language())), MessageIcon::Warning,
                       MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  document_.apply(edits::pasteLines(line, std::move(*fragment)));
}

// Works during simulation too.
void EditCommands::showCrossReference() {
  xrefWindow_->refresh();
  xrefWindow_->show();
  xrefWindow_->raise();
  xrefWindow_->activateWindow();
}

} // namespace ladder
