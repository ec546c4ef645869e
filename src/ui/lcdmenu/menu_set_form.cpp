/*
 * Runs the LCD menu settings dialog: a table of the set-menu entries over a model of the document,
 * two LCD previews above the table, and buttons, two passwords and the password prompt texts below
 * it. Every change goes to the document as an edit through apply, after which the table models are
 * refreshed; the document's changed signal refreshes them too while the window is visible. Cells
 * are edited through popup lists or frameless line edits laid over the cell, and their key and
 * focus events all come through one event filter. The previews show the selected record or the
 * prompt text, with the device's rendering beside it and its differing characters marked.
 */
#include "ui/lcdmenu/menu_set_form.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>

#include "core/edit/edits.hpp"
#include "core/model/model_operations.hpp"
#include "convert/qt_text.hpp"
#include "ui/lcdmenu/lcd_preview.hpp"
#include "ui/lcdmenu/menu_table_model.hpp"

namespace ladder {
namespace {

// The password edits take four digits, the blanks shown as "_"; the shown
// text keeps every position, so blanks become "0" where they stand.
constexpr char kPasswordMask[] = "9999;_";

// The item-number and parameter popups show ten rows and scroll beyond that.
constexpr int kListRowsShown = 10;

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Focus that leaves for another window or a popup menu is not a move to
// another control of this window, so nothing is committed.
bool leavesForAnotherControl(const QEvent* event) {
  // This is only called for focus-out events, so the cast holds.
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The narrow number columns: the text centred over the whole cell, without
// the style's side margins, so that "32" fits into 20 pixels.
class NarrowCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The style draws the background, selection and focus with the text removed. The text is then
  // drawn centred over the full cell rectangle, in the selected or normal text colour.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = cell.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    painter->save();
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(cell.rect, Qt::AlignCenter, text);
    painter->restore();
  }
};

void setupTable(QTableView* table, int visibleRows) {
  table->verticalHeader()->hide();
  // A minimum section size of 8 lets the fixed row height be smaller than the style's default
  // minimum.
  table->verticalHeader()->setMinimumSectionSize(8);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(MenuSETForm::kRowHeight);
  QHeaderView* header = table->horizontalHeader();
  header->setMinimumSectionSize(8);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setHighlightSections(false);
  header->setFixedHeight(MenuSETForm::kRowHeight);
  // The headers are as wide as the columns allow; a smaller type keeps
  // "Parameter" readable in 55 pixels.
  QFont headerFont = header->font();
  // The header font is 85% of its normal size.
  headerFont.setPointSizeF(headerFont.pointSizeF() * 0.85);
  header->setFont(headerFont);
  auto* narrow = new NarrowCellDelegate(table);
  table->setItemDelegateForColumn(static_cast<int>(MenuColumn::No), narrow);
  table->setItemDelegateForColumn(static_cast<int>(MenuColumn::Level), narrow);
  for (int c = 0; c < kMenuColumnCount; ++c) table->setColumnWidth(c, kMenuColumnWidths[static_cast<std::size_t>(c)]);
  // The view's own editors never open; editing goes only through the form's overlay lists and
  // edits.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the table instead of moving from cell to cell.
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  int columns = 0;
  for (int w : kMenuColumnWidths) columns += w;
  const int frame = 2 * table->frameWidth();
  // The width is the sum of the column widths plus the frame and the always-shown scroll bar. The
  // height holds one extra row for the header, which is also kRowHeight tall. For example, 10
  // visible rows give 11 × kRowHeight plus the frame.
  table->resize(columns + frame + table->verticalScrollBar()->sizeHint().width(),
                MenuSETForm::kRowHeight * (visibleRows + 1) + frame);
}

// The list is tall enough for the given number of rows plus its frame. It is parented to the
// dialog so it can lie over the table, and it stays hidden until a cell opens it.
QListWidget* popupList(QWidget* parent, const char* name, const QStringList& entries, int rowsShown, int width) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->addItems(entries);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->resize(width, rowsShown * list->sizeHintForRow(0) + 2 * list->frameWidth());
  list->hide();
  return list;
}

// A frameless edit one table row high and one column wide, so it covers just the cell it is moved
// onto.
QLineEdit* cellEdit(QWidget* parent, const char* name, int maxLength, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  edit->setFrame(false);
  edit->resize(width, MenuSETForm::kRowHeight);
  edit->hide();
  return edit;
}

} // namespace

MenuSETForm::MenuSETForm(QtDocument& document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), document_(document), dialogs_(dialogs) {
  setObjectName("MenuSETForm");
  setFixedSize(kWidth, kHeight);
  // The widgets must exist before applyLanguage sets their texts.
  buildWidgets();
  applyLanguage();
}

MenuSETForm::~MenuSETForm() = default;

QLabel* MenuSETForm::makeLabel(const char* name, QRect geometry) {
  auto* l = new QLabel(this);
  l->setObjectName(name);
  l->setGeometry(geometry);
  return l;
}

QPushButton* MenuSETForm::makeButton(const char* name, QRect geometry) {
  auto* b = new QPushButton(this);
  b->setObjectName(name);
  b->setGeometry(geometry);
  b->setAutoDefault(false);  // Enter edits cells; it never closes the window
  b->setDefault(false);
  return b;
}

void MenuSETForm::buildWidgets() {
  buildPreviews();
  buildTables();
  // Below the table: the buttons, then the passwords with the prompt beside them.
  const int left = menuGrid_->x();
  // The buttons sit 10 pixels under the table, and the password row 42 pixels below the buttons.
  const int row1 = kGridTop + menuGrid_->height() + 10;
  const int row2 = row1 + 42;
  buildButtons(left, row1);
  buildPasswords(left, row2);
  buildPrompt(left + 330, row2);
  buildCellEditors();
  // Tab goes from the table through both buttons, the check box, the two passwords and the two
  // prompts, and ends at Done.
  setTabOrder(menuGrid_, arrangeButton_);
  setTabOrder(arrangeButton_, deleteLineButton_);
  setTabOrder(deleteLineButton_, menuCodeCheckBox_);
  setTabOrder(menuCodeCheckBox_, level1Edit_);
  setTabOrder(level1Edit_, level2Edit_);
  setTabOrder(level2Edit_, promptAEdit_);
  setTabOrder(promptAEdit_, promptBEdit_);
  setTabOrder(promptBEdit_, doneButton_);
}

void MenuSETForm::buildPreviews() {
  // The previews sit above the table: as typed, and as the device shows it.
  languageLabel_ = makeLabel("LCDLanguageLabel", {60, 8, 250, 16});
  preview_ = new LcdPreview(this);
  preview_->setObjectName("LCDDisplayStringGrid");
  preview_->move(60, 26);
  deviceLabel_ = makeLabel("DeviceDisplayLabel", {340, 8, 250, 16});
  devicePreview_ = new LcdPreview(this);
  devicePreview_->setObjectName("DeviceDisplayStringGrid");
  devicePreview_->move(340, 26);
  markedNote_ = makeLabel("MarkedCharactersLabel", {60, 66, 600, 16});
  markedNote_->hide();
}

void MenuSETForm::buildTables() {
  // The model reads the document's program model directly, and refresh is what makes it show
  // changes.
  menuModel_ = new MenuTableModel(document_.model(), MenuTableModel::Table::SetMenu, this);
  menuGrid_ = new QTableView(this);
  menuGrid_->setObjectName("MenuSETStringGrid");
  menuGrid_->setModel(menuModel_);
  setupTable(menuGrid_, kVisibleRows);
  // The table is centred across the fixed window width.
  const int left = (kWidth - menuGrid_->width()) / 2;
  menuGrid_->move(left, kGridTop);
  // The filter gives Enter on the table to openCellEditor.
  menuGrid_->installEventFilter(this);
  gridLabel_ = makeLabel("MenuSETLabel", {left, kGridTop - 20, 400, 16});
  gridLabel_->setBuddy(menuGrid_);
  // currentChanged covers moves by key or by code. clicked also covers a click on the cell that is
  // already current, where currentChanged does not fire.
  connect(menuGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &MenuSETForm::MenuSETStringGridClick);
  connect(menuGrid_, &QTableView::clicked, this, &MenuSETForm::MenuSETStringGridClick);
  connect(menuGrid_, &QTableView::doubleClicked, this, &MenuSETForm::openCellEditor);

  // The info screens' table is kept out of sight; hidden, it takes no room.
  const int gridBottom = kGridTop + menuGrid_->height();
  // The info-screen model is refreshed along with the menu model, although its table stays hidden.
  runtimeModel_ = new MenuTableModel(document_.model(), MenuTableModel::Table::InfoScreens, this);
  // An undo or a restored copy while the window is open shows at once.
  connect(&document_, &QtDocument::changed, this, [this] {
    if (isVisible()) UpdateCells();
  });
  runtimeGrid_ = new QTableView(this);
  runtimeGrid_->setObjectName("RunTimeStringGrid");
  runtimeGrid_->setModel(runtimeModel_);
  setupTable(runtimeGrid_, kInfoScreenCount);
  runtimeGrid_->move(left, gridBottom + 27);
  runtimeGrid_->hide();
  runtimeLabel_ = makeLabel("RunTimeLabel", {left, gridBottom + 7, 400, 16});
  runtimeLabel_->hide();
}

void MenuSETForm::buildButtons(int left, int row1) {
  arrangeButton_ = makeButton("ArrangeButton", {left, row1, 150, 26});
  deleteLineButton_ = makeButton("DeleteLineButton", {left + 160, row1, 150, 26});
  doneButton_ = makeButton("DoneButton", {left + menuGrid_->width() - 110, row1, 110, 26});
  connect(arrangeButton_, &QPushButton::clicked, this, &MenuSETForm::ArrangeInOrderClick);
  connect(deleteLineButton_, &QPushButton::clicked, this, &MenuSETForm::DeleteLineClick);
  // Done goes through accept and therefore through done(), which commits whatever is being edited.
  connect(doneButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void MenuSETForm::buildPasswords(int left, int row2) {
  menuCodeCheckBox_ = new QCheckBox(this);
  menuCodeCheckBox_->setObjectName("MenuCodeCheckBox");
  menuCodeCheckBox_->setGeometry(left, row2, 170, 22);
  level1Edit_ = new QLineEdit(this);
  level1Edit_->setObjectName("Level1PasswordEdit");
  level1Edit_->setInputMask(kPasswordMask);
  level1Edit_->setGeometry(left + 175, row2, 56, 22);
  level2Label_ = makeLabel("Level2PasswordLabel", {left + 20, row2 + 30, 150, 22});
  level2Edit_ = new QLineEdit(this);
  level2Edit_->setObjectName("Level2PasswordEdit");
  level2Edit_->setInputMask(kPasswordMask);
  level2Edit_->setGeometry(left + 175, row2 + 30, 56, 22);
  level2Label_->setBuddy(level2Edit_);
  intervalLabel_ = makeLabel("PasswordIntervalLabel", {left, row2 + 62, 280, 18});
  // clicked fires only on a user click, not on setChecked in FormShow, so loading the form applies
  // no edit. The first password edit follows the box; the second stays enabled.
  connect(menuCodeCheckBox_, &QCheckBox::clicked, this, [this](bool checked) {
    apply(edits::passwordProtection(checked));
    level1Edit_->setEnabled(checked);
  });
}

void MenuSETForm::buildPrompt(int promptLeft, int row2) {
  promptLabel_ = makeLabel("PasswordMessageLabel", {promptLeft, row2, 300, 22});
  promptALabel_ = makeLabel("PasswordMessageALabel", {promptLeft, row2 + 30, 110, 22});
  promptBLabel_ = makeLabel("PasswordMessageBLabel", {promptLeft, row2 + 60, 110, 22});
  promptAEdit_ = new QLineEdit(this);
  promptAEdit_->setObjectName("PasswordMessageAEdit");
  promptAEdit_->setGeometry(promptLeft + 115, row2 + 30, 150, 22);
  promptBEdit_ = new QLineEdit(this);
  promptBEdit_->setObjectName("PasswordMessageBEdit");
  promptBEdit_->setGeometry(promptLeft + 115, row2 + 60, 150, 22);
  // Typing here only updates the preview. The text is written to the model on focus-out to another
  // control, or when the window closes.
  for (QLineEdit* edit : {promptAEdit_, promptBEdit_}) {
    edit->setMaxLength(kMenuTextLength);
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
      DisplayPasswordMassage(text);
      // The label above the preview names the language whose prompt is being typed.
      languageLabel_->setText((edit == promptAEdit_ ? promptALabel_ : promptBLabel_)->text());
    });
  }
  promptALabel_->setBuddy(promptAEdit_);
  promptBLabel_->setBuddy(promptBEdit_);
}

void MenuSETForm::buildCellEditors() {
  QStringList numbers, levels{"1", "2"}, names;
  // The item-number list holds 1 to kMenuEntryCount; a chosen row r means position r + 1.
  for (int r = 1; r <= kMenuEntryCount; ++r) numbers << QString::number(r);
  for (std::string_view name : setMenuParameterNames()) names << qs(name);
  itemNoList_ = popupList(this, "ItemNoListBox", numbers, kListRowsShown, 44);
  // The level list shows both its rows without scrolling.
  levelList_ = popupList(this, "LevelListBox", levels, 2, 44);
  menuItemsList_ = popupList(this, "MenuItemsListBox", names, kListRowsShown, 64);
  for (QListWidget* list : {itemNoList_, levelList_, menuItemsList_}) {
    list->installEventFilter(this);
    // A double click commits the list just as Enter does.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { commitList(list); });
  }
  // Each edit takes the width of its own column, 3 to 5 in the widths table.
  textAEdit_ = cellEdit(this, "LanguageAEdit", kMenuTextLength, kMenuColumnWidths[3]);
  textBEdit_ = cellEdit(this, "LanguageBEdit", kMenuTextLength, kMenuColumnWidths[4]);
  commentEdit_ = cellEdit(this, "CommentEdit", kMenuCommentLength, kMenuColumnWidths[5]);
  // The language edits write through at every keystroke, so the preview
  // follows the typing.
  for (QLineEdit* edit : {textAEdit_, textBEdit_}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
      const bool isA = edit == textAEdit_;
      // The record is read at the keystroke, and typingKey_ stays the same for the whole session,
      // so the document can join these keystrokes into one undo step.
      const int record = editRecord_;
      if (!apply(edits::menuEntryText(record, isA ? edits::MenuText::LanguageA : edits::MenuText::LanguageB, text.toStdString(),
                                      typingKey_))) {
        // A refused edit leaves the preview and table as they were.
        return;
      }
      const auto column = edit == textAEdit_ ? MenuColumn::LanguageA : MenuColumn::LanguageB;
      // The preview follows the record after the edit, not the text in the edit box.
      showPreview(menuRecordPreview(model(), editRecord_, column, language()));
      menuModel_->refresh();
    });
  }
  for (QWidget* w : std::initializer_list<QWidget*>{textAEdit_, textBEdit_, commentEdit_, level1Edit_, level2Edit_,
                                                   promptAEdit_, promptBEdit_}) {
    // The filter handles Enter, Escape and focus-out for all of these edits.
    w->installEventFilter(this);
  }
}

void MenuSETForm::applyLanguage() {
  // The language comes from the model, so calling this again on each show follows a language
  // change made since the last show.
  const Language l = language();
  auto text = [l](Message name) { return qs(message(name, l)); };
  auto header = [l](MenuColumn c) { return qs(menuHeaderText(c, l)); };
  setWindowTitle(text(Message::LcdSettings));
  gridLabel_->setText(text(Message::LcdMenuSettings));
  runtimeLabel_->setText(text(Message::RuntimeScreens));
  arrangeButton_->setText(text(Message::ArrangeInOrder));
  deleteLineButton_->setText(text(Message::DeleteLine));
  doneButton_->setText(text(Message::Done));
  menuCodeCheckBox_->setText(text(Message::Level1Password));
  level2Label_->setText(text(Message::Level2Password));
  intervalLabel_->setText(text(Message::PasswordInterval));
  promptLabel_->setText(text(Message::PasswordMessage));
  promptALabel_->setText(header(MenuColumn::LanguageA) + ':');
  promptBLabel_->setText(header(MenuColumn::LanguageB) + ':');
  deviceLabel_->setText(text(Message::OnTheDevice));
  markedNote_->setText(text(Message::MarkedCharacters));

  // Names for assistive technology: each control by its caption.
  menuGrid_->setAccessibleName(gridLabel_->text());
  runtimeGrid_->setAccessibleName(runtimeLabel_->text());
  preview_->setAccessibleName(text(Message::LcdPreview));
  devicePreview_->setAccessibleName(text(Message::LcdPreview) + " - " + deviceLabel_->text());
  level1Edit_->setAccessibleName(menuCodeCheckBox_->text());
  level2Edit_->setAccessibleName(level2Label_->text());
  promptAEdit_->setAccessibleName(promptLabel_->text() + ' ' + promptALabel_->text());
  promptBEdit_->setAccessibleName(promptLabel_->text() + ' ' + promptBLabel_->text());
  itemNoList_->setAccessibleName(header(MenuColumn::No));
  levelList_->setAccessibleName(header(MenuColumn::Level));
  menuItemsList_->setAccessibleName(header(MenuColumn::Parameter));
  textAEdit_->setAccessibleName(header(MenuColumn::LanguageA));
  textBEdit_->setAccessibleName(header(MenuColumn::LanguageB));
  commentEdit_->setAccessibleName(header(MenuColumn::Comment));
}

void MenuSETForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows, such as restoring from minimised, keep the form as it is. Only an explicit
  // show reloads it.
  if (!event->spontaneous()) FormShow();
}

// Editors left open from the last session are hidden without commit, and the password and prompt
// fields reload from the model.
void MenuSETForm::FormShow() {
  applyLanguage();
  for (QWidget* editor : std::initializer_list<QWidget*>{itemNoList_, levelList_, menuItemsList_, textAEdit_,
                                                        textBEdit_, commentEdit_}) {
    editor->hide();
  }
  level1Edit_->setText(fromCodePage(model().level1Password.bytes()));
  level2Edit_->setText(fromCodePage(model().level2Password.bytes()));
  promptAEdit_->setText(fromCodePage(model().passwordMessageA.bytes()));
  promptBEdit_->setText(fromCodePage(model().passwordMessageB.bytes()));
  // Only the value 1 counts as enabled; any other stored value leaves the box clear.
  const bool enabled = model().menuCodeEnabled == 1;
  menuCodeCheckBox_->setChecked(enabled);
  level1Edit_->setEnabled(enabled);
  UpdateCells();
  // The first cell is selected only when nothing is current, so reopening keeps the earlier
  // position.
  if (!menuGrid_->currentIndex().isValid()) menuGrid_->setCurrentIndex(menuModel_->index(0, 0));
  menuGrid_->setFocus(Qt::OtherFocusReason);
  MenuSETStringGridClick();
}

// Refreshes both tables, including the hidden one.
void MenuSETForm::UpdateCells() {
  menuModel_->refresh();
  runtimeModel_->refresh();
}

void MenuSETForm::MenuSETStringGridClick() {
  const QModelIndex index = menuGrid_->currentIndex();
  if (!index.isValid()) return;
  // Records are numbered from 1, so table row 0 is record 1. The column chooses which text the
  // preview shows.
  showPreview(menuRecordPreview(model(), index.row() + 1, static_cast<MenuColumn>(index.column()), language()));
}

void MenuSETForm::showPreview(const LcdScreen& screen) {
  // The marked cells come from the top line as typed, not from the device's rendering.
  const auto marked = cellsChangedOnDevice(screen.lines[0]);
  preview_->setScreen(screen);
  preview_->setMarked(marked);
  // The tooltip and the note appear only when at least one cell is marked, and disappear again
  // otherwise.
  preview_->setToolTip(marked.any() ? markedNote_->text() : QString());
  devicePreview_->setScreen(ladder::devicePreview(screen));
  languageLabel_->setText(qs(screen.label));
  markedNote_->setVisible(marked.any());
}

// The typed text is converted to Windows-1254 for the preview only; nothing is stored here.
void MenuSETForm::DisplayPasswordMassage(const QString& text) {
  showPreview(passwordPromptPreview(utf8ToCp1254(text.toStdString())));
}

QRect MenuSETForm::cellRectInWindow(const QModelIndex& index) const {
  // The visual rect is in viewport coordinates, so it is mapped into the dialog where the overlays
  // live.
  const QRect cell = menuGrid_->visualRect(index);
  return {menuGrid_->viewport()->mapTo(this, cell.topLeft()), cell.size()};
}

void MenuSETForm::openCellEditor() {
  const QModelIndex index = menuGrid_->currentIndex();
  const MenuParameter* entry = menuRecord(model(), index.row() + 1);
  if (!index.isValid() || !entry) return;
  // The cell is scrolled into view before its rectangle is taken, so the overlay lands on a
  // visible cell.
  menuGrid_->scrollTo(index);
  // The record is kept for the commit, since the current cell may move while the editor is open.
  editRecord_ = index.row() + 1;
  const QRect cell = cellRectInWindow(index);

  QListWidget* list = nullptr;
  int row = 0;
  QLineEdit* edit = nullptr;
  std::string_view text;
  switch (static_cast<MenuColumn>(index.column())) {
    case MenuColumn::No: list = itemNoList_, row = editRecord_ - 1; break;
    // A stored level of 1 selects the list's second row, "2"; any other value selects "1".
    case MenuColumn::Level: list = levelList_, row = entry->level == 1 ? 1 : 0; break;
    case MenuColumn::Parameter:
      list = menuItemsList_;
      // An item outside the parameter range starts the list at its first row.
      row = entry->item >= 0 && entry->item < kSetMenuParameterCount ? entry->item : 0;
      break;
    case MenuColumn::LanguageA: edit = textAEdit_, text = entry->textA.bytes(); break;
    case MenuColumn::LanguageB: edit = textBEdit_, text = entry->textB.bytes(); break;
    case MenuColumn::Comment: edit = commentEdit_, text = entry->comment.bytes(); break;
  }
  if (list) {
    list->setCurrentRow(row);
    const ListPlacement at =
        popupListPlacement(cell.left(), cell.top(), list->height(), height(), list != levelList_);
    list->move(at.left, at.top);
    list->show();
    list->raise();
    list->scrollToItem(list->currentItem());
    list->setFocus(Qt::OtherFocusReason);
  } else if (edit) {
    ++typingKey_;  // what is typed here is one undo step
    edit->setText(fromCodePage(text));
    edit->move(cell.topLeft());
    edit->show();
    edit->raise();
    // Selecting everything makes the first keystroke replace the old text.
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
  }
}

void MenuSETForm::hideList(QListWidget* list) {
  if (!list->isVisible()) return;
  // Focus moves to the table before the list hides, so it does not land on some other control.
  if (list->hasFocus()) menuGrid_->setFocus(Qt::OtherFocusReason);
  list->hide();
}

void MenuSETForm::commitList(QListWidget* list) {
  if (!list->isVisible()) return;
  // The row is read before hiding, because hiding may move focus.
  const int chosen = list->currentRow();
  hideList(list);
  const int record = editRecord_;
  // If the record is gone or no row was chosen, only the list closes.
  if (!menuRecord(model(), record) || chosen < 0) return;
  if (list == itemNoList_) {
    if (apply(edits::moveMenuEntry(record, chosen + 1))) {
      // The cursor follows the moved entry to its new row and keeps its column.
      menuGrid_->setCurrentIndex(menuModel_->index(chosen, menuGrid_->currentIndex().column()));
    }
  } else {
    // A level row of 0 or 1 and a parameter row go to the edits as they are.
    apply(list == levelList_ ? edits::menuEntryLevel(record, chosen) : edits::menuEntryParameter(record, chosen));
  }
  UpdateCells();
  MenuSETStringGridClick();
}

void MenuSETForm::commitTextEdit() {
  // Only a visible edit is committed; when none is open, this just refreshes the tables and the
  // preview.
  for (QLineEdit* edit : {textAEdit_, textBEdit_, commentEdit_}) {
    if (!edit->isVisible()) continue;
    const int record = editRecord_;
    const edits::MenuText field = edit == commentEdit_ ? edits::MenuText::Comment
                           : edit == textAEdit_ ? edits::MenuText::LanguageA
                                                : edits::MenuText::LanguageB;
    // Language texts were already written at each keystroke with the same key, so this final write
    // joins that step. The comment is written only here.
    apply(edits::menuEntryText(record, field, edit->text().toStdString(), typingKey_));
    if (edit->hasFocus()) menuGrid_->setFocus(Qt::OtherFocusReason);
    edit->hide();
  }
  UpdateCells();
  MenuSETStringGridClick();
}

void MenuSETForm::commitPasswordEdit(QLineEdit* edit) {
  // The displayed text is sent, with the mask's blank positions kept.
  const std::string shown = edit->displayText().toStdString();
  if (edit == level1Edit_) {
    apply(edits::level1Password(shown));
    // The field reloads from the model, so it shows what was actually stored.
    edit->setText(fromCodePage(model().level1Password.bytes()));
    return;
  }
  std::optional<Message> refused;
  apply(edits::level2Password(shown, &refused));
  edit->setText(fromCodePage(model().level2Password.bytes()));
  // The stored value is shown again before the refusal message appears.
  if (refused) dialogs_.message(this, qs(message(*refused, language())), MessageIcon::Error, MessageButtons::Ok);
}

void MenuSETForm::commitPromptEdit(QLineEdit* edit) {
  apply(edits::passwordPrompt(edit == promptAEdit_ ? edits::MenuText::LanguageA : edits::MenuText::LanguageB,
                              edit->text().toStdString()));
}

void MenuSETForm::ArrangeInOrderClick() {
  bool arranged = true;
  // The edit clears the flag when it cannot arrange; the tables are refreshed either way.
  apply(edits::arrangeMenu(&arranged));
  if (!arranged) {
    dialogs_.message(this, qs(message(Message::ArrangeError, language())), MessageIcon::Error, MessageButtons::Ok);
  }
  UpdateCells();
  MenuSETStringGridClick();
}

void MenuSETForm::DeleteLineClick() {
  // The current table row is turned into a record number counted from 1.
  const int record = menuGrid_->currentIndex().row() + 1;
  apply(edits::deleteMenuEntry(record));
  UpdateCells();
  MenuSETStringGridClick();
}

bool MenuSETForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;

  if (watched == menuGrid_) {
    if (key && isEnter(key)) {
      openCellEditor();
      // Consuming Enter keeps the dialog's own key handling from acting on it.
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  for (QListWidget* list : {itemNoList_, levelList_, menuItemsList_}) {
    if (watched != list) continue;
    if (key && isEnter(key)) {
      commitList(list);
      return true;
    }
    // Escape closes a list without applying anything.
    if (key && key->key() == Qt::Key_Escape) {
      hideList(list);
      return true;
    }
    // Leaving a list without choosing only hides it.
    if (type == QEvent::FocusOut && leavesForAnotherControl(event)) list->hide();
    return QDialog::eventFilter(watched, event);
  }
  if (watched == textAEdit_ || watched == textBEdit_ || watched == commentEdit_) {
    // Escape commits just as Enter does, because the language texts are already stored from the
    // typing.
    if (key && (isEnter(key) || key->key() == Qt::Key_Escape)) {
      commitTextEdit();
      return true;
    }
    // Focus moving to another control of this window commits the text; focus leaving for another
    // window does not.
    if (type == QEvent::FocusOut && leavesForAnotherControl(event)) commitTextEdit();
    return QDialog::eventFilter(watched, event);
  }
  if (watched == level1Edit_ || watched == level2Edit_) {
    if (type == QEvent::FocusOut && leavesForAnotherControl(event)) commitPasswordEdit(static_cast<QLineEdit*>(watched));
    return QDialog::eventFilter(watched, event);
  }
  if (watched == promptAEdit_ || watched == promptBEdit_) {
    auto* edit = static_cast<QLineEdit*>(watched);
    // On entry the preview shows the stored prompt, not the text in the edit.
    if (type == QEvent::FocusIn) {
      const auto& stored = edit == promptAEdit_ ? model().passwordMessageA : model().passwordMessageB;
      showPreview(passwordPromptPreview(stored.bytes()));
      languageLabel_->setText((edit == promptAEdit_ ? promptALabel_ : promptBLabel_)->text());
    } else if (type == QEvent::FocusOut && leavesForAnotherControl(event)) {
      commitPromptEdit(edit);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns whether the document accepted the edit; callers use this to skip a refresh.
bool MenuSETForm::apply(const Edit& edit) {
  return document_.apply(edit);
}

// Every way of closing passes through here, including Done, Escape and the window's close button.
void MenuSETForm::done(int result) {
  // Whatever is being typed counts, however the window is closed.
  commitTextEdit();
  // Open lists close without applying their choice.
  for (QListWidget* list : {itemNoList_, levelList_, menuItemsList_}) list->hide();
  // The focus is read after commitTextEdit, which moves focus only away from the text cell edits.
  QWidget* focused = focusWidget();
  if (focused == level1Edit_ || focused == level2Edit_) commitPasswordEdit(static_cast<QLineEdit*>(focused));
  if (focused == promptAEdit_ || focused == promptBEdit_) commitPromptEdit(static_cast<QLineEdit*>(focused));
  QDialog::done(result);
}

} // namespace ladder
