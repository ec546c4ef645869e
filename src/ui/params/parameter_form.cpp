/*
 * Implements the shared parameter window. A keyboard-driven ParameterGrid sits over a
 * ParameterTableModel, and there is one hidden editor widget per editable column. When a cell is
 * edited (double click, Enter, F2, or Space on a toggle), editCurrentCell sets up that column's
 * editor from the core's EditorSetup and places it over the cell. The eventFilter, list clicks,
 * activate and done all funnel into commitOpenEditor, which applies one edit to the document and
 * refills the grid. The open* fields hold the single editor being edited between those two calls.
 */
#include "ui/params/parameter_form.hpp"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "convert/qt_text.hpp"
#include "core/edit/edits.hpp"
#include "ui/params/parameter_table_model.hpp"

namespace ladder {
namespace {

// The mask's blank character: an empty digit place shows as this and is read back as a space.
constexpr QChar kBlank = u'_';
constexpr int kTitlePixelSize = 20;
constexpr int kCellFontPixelSize = 11;
constexpr int kHeaderFontPixelSize = 10;
constexpr QSize kDoneButtonSize{69, 33};
// Lists open this far right of and below the cell's corner.
constexpr QPoint kListOffset{10, 5};

// List kinds get a QListWidget editor and every other kind gets a QLineEdit.
bool isList(CellEditor kind) { return kind == CellEditor::ModeList || kind == CellEditor::UnitList; }
bool isDigits(CellEditor kind) { return kind == CellEditor::TimeDigits || kind == CellEditor::PresetDigits; }

} // namespace

// A place at index literalAfter gets the literal before it. For example, 4 places with ':' after 2
// give "00:00;_"; with literal 0, or literalAfter not below places, there is no literal.
QString inputMaskOf(const DigitsField& field) {
  QString mask;
  for (int i = 0; i < field.places; ++i) {
    if (field.literal != 0 && i == field.literalAfter) mask += QChar::fromLatin1(field.literal);
    mask += u'0';  // a digit permitted but not required
  }
  return mask + u';' + kBlank;
}

// Drops the literal at its mask position, then maps each character to an ASCII digit or a space.
// For example, "1_:30" with ':' after 2 becomes "1_30" and then "1 30": one character per place.
std::string placesOf(const QString& displayText, const DigitsField& field) {
  QString places = displayText;
  if (field.literal != 0 && field.literalAfter < places.size()) places.remove(field.literalAfter, 1);
  std::string out;
  for (QChar c : places) out += c.isDigit() && c.unicode() < 128 ? static_cast<char>(c.unicode()) : ' ';
  return out;
}

// The handled keys are accepted, so the dialog never acts on them. Every other key keeps the
// table's own navigation.
void ParameterGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      emit editRequested();
      event->accept();
      return;
    case Qt::Key_Space:
      emit toggleRequested();
      event->accept();
      return;
    default: QTableView::keyPressEvent(event);
  }
}

// Only a left double click on a cell counts. The cell is made current first because
// editCurrentCell works on the current index.
void ParameterGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !index.isValid()) return;
  setCurrentIndex(index);
  emit editRequested();
}

ParameterForm::ParameterForm(QtDocument& document, Dialogs& dialogs, ParameterTable table, const char* formName,
                             const EditorNames& editorNames, QWidget* parent)
    : QDialog(parent), document_(document), dialogs_(dialogs), table_(table) {
  setObjectName(formName);
  setModal(true);
  // A fixed-size dialog: activate sets the size from clientSize each time it is shown.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  titleLabel_ = new QLabel(this);
  // For example, "TimerForm" names the label "TimerLabel".
  titleLabel_->setObjectName(QString::fromLatin1(formName).replace("Form", "Label"));
  QFont titleFont = titleLabel_->font();
  titleFont.setPixelSize(kTitlePixelSize);
  titleLabel_->setFont(titleFont);

  tableModel_ = new ParameterTableModel(document_.model(), table_, this);
  // An undo, a redo or a restored copy while the window is open shows at once.
  connect(&document_, &QtDocument::changed, this, [this] {
    // A hidden window skips the refill; activate refills anyway when it is shown.
    if (isVisible()) refill();
  });
  buildGrid(formName);
  buildEditors(editorNames);

  doneButton_ = new QPushButton(this);
  doneButton_->setObjectName("DoneButton");
  // Enter never closes the window by accident.
  doneButton_->setAutoDefault(false);
  doneButton_->setDefault(false);
  doneButton_->resize(kDoneButtonSize);
  // Both Done and the close button end in done(), which commits any open editor first.
  connect(doneButton_, &QPushButton::clicked, this, &QDialog::accept);
}

ParameterForm::~ParameterForm() = default;

// The table over the model, as narrow as the device's tables.
void ParameterForm::buildGrid(const char* formName) {
  grid_ = new ParameterGrid(this);
  grid_->setObjectName(QString::fromLatin1(formName).replace("Form", "StringGrid"));
  grid_->setModel(tableModel_);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Cells are changed only through the window's own editors, never by the view.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid instead of moving between cells.
  grid_->setTabKeyNavigation(false);
  // The columns are as narrow as the device's tables; a compact font keeps
  // "T1", "Yes" and the headers whole in them.
  QFont cellFont = grid_->font();
  cellFont.setPixelSize(kCellFontPixelSize);
  grid_->setFont(cellFont);
  QFont headerFont = cellFont;
  headerFont.setPixelSize(kHeaderFontPixelSize);
  grid_->horizontalHeader()->setFont(headerFont);
  // A flat header without the style's padding, so "Ladder Comment (LC)" fits its 110 pixels.
  grid_->horizontalHeader()->setStyleSheet(QStringLiteral(
      "QHeaderView::section { padding: 0px; border: none; border-right: 1px solid palette(mid);"
      " border-bottom: 1px solid palette(mid); background: palette(button); }"));
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setMinimumSectionSize(kParameterRowHeight);
  // Rows and columns are one pixel larger than the table's sizes, as the grid itself is in
  // activate.
  grid_->verticalHeader()->setDefaultSectionSize(kParameterRowHeight + 1);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setMinimumSectionSize(10);
  grid_->horizontalHeader()->setFixedHeight(kParameterRowHeight + 1);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->setFrameShape(QFrame::Box);
  grid_->setFrameShadow(QFrame::Plain);
  grid_->setLineWidth(1);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(tableSize(table_).scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const auto widths = tableShape(table_).columnWidths;
  for (std::size_t c = 0; c < widths.size(); ++c) grid_->setColumnWidth(static_cast<int>(c), widths[c] + 1);
  connect(grid_, &ParameterGrid::editRequested, this, &ParameterForm::editCurrentCell);
  connect(grid_, &ParameterGrid::toggleRequested, this, [this] {
    // Space on a cell that is not a toggle does nothing.
    if (cellEditor(document_.model(), table_, currentRow(), currentColumn()) == CellEditor::Toggle) editCurrentCell();
  });
  // Lets subclasses follow the current row, for example to show the selected timer's mode.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showSelection(); });
}

// The cell editors, hidden until a cell is edited.
void ParameterForm::buildEditors(const EditorNames& editorNames) {
  // Columns missing from editorNames get no editor, and editCurrentCell ignores them.
  for (const auto& [column, name] : editorNames) {
    const CellEditor kind = columnEditor(table_, column);
    QWidget* editor = nullptr;
    if (isList(kind)) {
      auto* list = new QListWidget(this);
      // Picking an item commits at once and gives the focus back to the grid.
      connect(list, &QListWidget::itemClicked, this, [this] { commitOpenEditor(true); });
      editor = list;
    } else {
      editor = new QLineEdit(this);
    }
    editor->setObjectName(name);
    editor->hide();
    // Lets eventFilter see the editor's focus loss and keys.
    editor->installEventFilter(this);
    editors_[column] = editor;
  }
}


// activate reads rowToShow_ when exec shows the window; exec then blocks until the window closes.
int ParameterForm::open(int row) {
  rowToShow_ = row;
  return exec();
}

QWidget* ParameterForm::editor(int column) const {
  const auto it = editors_.find(column);
  return it == editors_.end() ? nullptr : it->second;
}

int ParameterForm::currentRow() const {
  const QModelIndex index = grid_->currentIndex();
  // Returns a 1-based row, or 0 when no cell is current.
  return index.isValid() ? ParameterTableModel::tableRow(index) : 0;
}

int ParameterForm::currentColumn() const {
  const QModelIndex index = grid_->currentIndex();
  return index.isValid() ? index.column() : 0;
}

void ParameterForm::setCurrentCell(int row, int column) {
  // Takes a 1-based row; a row or column outside the table leaves the current cell as it was.
  const QModelIndex index = tableModel_->index(row - 1, column);
  if (!index.isValid()) return;
  grid_->setCurrentIndex(index);
  grid_->scrollTo(index);
}

QPoint ParameterForm::donePosition() const {
  const QSize client = clientSize();
  // The default puts Done 24 pixels in from the right and 16 up from the bottom. For 688 by 453
  // that gives 595, 404.
  return {client.width() - kDoneButtonSize.width() - 24, client.height() - kDoneButtonSize.height() - 16};
}

void ParameterForm::showEvent(QShowEvent* event) {
  activate();
  QDialog::showEvent(event);
}

void ParameterForm::activate() {
  // Commits any editor left open from the previous showing before the cells are read again.
  commitOpenEditor(false);
  const Language lang = language();
  const QString title = qs(message(tableShape(table_).titleMessage, lang));
  setWindowTitle(title);
  titleLabel_->setText(title);
  doneButton_->setText(qs(message(Message::Done, lang)));
  grid_->setAccessibleName(title);
  for (const auto& [column, editor] : editors_) editor->setAccessibleName(qs(headerText(table_, column, lang)));

  const QSize client = clientSize();
  setFixedSize(client);
  const TableSize size = tableSize(table_);
  // Centres the grid across the client width: with client width 840 and a table width W, the left
  // edge is (840 - W) / 2.
  const QRect gridRect((client.width() - size.width) / 2, kParameterGridTop, size.width + 1, size.height + 1);
  grid_->setGeometry(gridRect);
  titleLabel_->adjustSize();
  // Centres the title over the grid and sits it kParameterTitleGap above it.
  titleLabel_->move(gridRect.left() + (gridRect.width() - titleLabel_->width()) / 2,
                    gridRect.top() - (titleLabel_->height() + kParameterTitleGap));
  doneButton_->move(donePosition());
  layoutExtras(gridRect);

  refill();
  // An out-of-range row is clamped, so 0 shows row 1 and a row past bodyRows shows the last row.
  setCurrentCell(std::clamp(rowToShow_, 1, tableShape(table_).bodyRows), 1);
  // Reset so a later showing that does not come through open starts at row 1.
  rowToShow_ = 1;
  grid_->setFocus();
}

void ParameterForm::refill() {
  tableModel_->refill();
  showSelection();
}

void ParameterForm::placeEditor(QWidget* editor, const QModelIndex& index, QPoint offset, int width, int height) {
  const QRect cell = grid_->visualRect(index);
  // The cell's corner is in viewport coordinates and is mapped to the dialog's coordinates.
  QPoint at = grid_->viewport()->mapTo(this, cell.topLeft()) + offset;
  // Keep a long list inside the window.
  at.setY(std::max(0, std::min(at.y(), this->height() - height)));
  // For example, in a 453-pixel-high window a 200-pixel list asked for at y 400 moves up to 253; a
  // list taller than the window starts at 0.
  at.setX(std::max(0, std::min(at.x(), this->width() - width)));
  editor->setGeometry(at.x(), at.y(), width, height);
  editor->show();
  editor->raise();
  editor->setFocus(Qt::OtherFocusReason);
}

void ParameterForm::editCurrentCell() {
  // Only one editor is open at a time, so a previous one commits first.
  commitOpenEditor(false);
  const QModelIndex index = grid_->currentIndex();
  if (!index.isValid()) return;
  const int row = ParameterTableModel::tableRow(index);
  const int column = index.column();
  const EditorSetup setup = editorSetup(document_.model(), table_, row, column, language());
  QWidget* widget = editor(column);
  // A toggle needs no editor: it is applied as an edit at once.
  if (setup.kind == CellEditor::Toggle) {
    document_.apply(edits::parameterToggle(table_, row, column));
    refill();
    return;
  }
  if (setup.kind == CellEditor::None || !widget) return;

  openEditor_ = widget;
  openKind_ = setup.kind;
  openRow_ = row;
  openColumn_ = column;
  openDigits_ = setup.digits;
  const int cellHeight = kParameterRowHeight + 3;
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    list->clear();
    for (const std::string& choice : setup.choices) list->addItem(qs(choice));
    list->setCurrentRow(setup.current);
    const int frame = 2 * list->frameWidth();
    // The list is at least as wide as the field and wide enough for its longest choice.
    const int width = std::max(setup.width, list->sizeHintForColumn(0) + frame + 8);
    // Tall enough for every choice, so the list never scrolls.
    const int height = list->count() * list->sizeHintForRow(0) + frame;
    placeEditor(list, index, kListOffset, width, height);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (isDigits(setup.kind)) {
      edit->setMaxLength(32767);
      edit->setInputMask(inputMaskOf(setup.digits));
      // Spaces in the stored places are shown as the mask's blank.
      edit->setText(qs(setup.text).replace(u' ', kBlank));
    } else {
      edit->setInputMask(QString());
      edit->setMaxLength(setup.capacity);
      edit->setText(qs(setup.text));
    }
    // Without an offset, the line edit covers the cell and is one pixel wider.
    placeEditor(edit, index, {}, setup.width + 1, cellHeight);
    // Typing replaces the whole value.
    edit->selectAll();
  }
}

void ParameterForm::commitOpenEditor(bool focusGrid) {
  if (!openEditor_) return;
  // Forget the editor first: hiding it moves the focus, which comes back here.
  QWidget* widget = std::exchange(openEditor_, nullptr);
  const CellEditor kind = std::exchange(openKind_, CellEditor::None);
  const int row = openRow_;
  const int column = openColumn_;
  CommitResult result;
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const int choice = list->currentRow();
    widget->hide();
    document_.apply(edits::parameterChoice(table_, row, column, choice));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // Reads displayText so that every place, blanks included, keeps its position for placesOf.
    const std::string text = isDigits(kind) ? placesOf(edit->displayText(), openDigits_) : edit->text().toStdString();
    widget->hide();
    document_.apply(edits::parameterText(table_, row, column, text, &result));
  }
  // If the hidden editor still holds the focus, the grid takes it.
  if (focusGrid || widget->hasFocus()) grid_->setFocus();
  refill();
  // A refused text is reported after the refill, so the grid already shows the value that was
  // kept.
  if (!result.stored()) {
    dialogs_.message(this, qs(message(*result.refusedMessage, language())), MessageIcon::Error, MessageButtons::Ok);
  }
}

bool ParameterForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the open editor is watched; the other hidden editors pass through.
  if (watched != openEditor_) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Another application or the editor's own menu taking the focus is not leaving the editor.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) commitOpenEditor(false);
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:  // there is no cancel: Escape commits too
        commitOpenEditor(true);
        // Consumed, so the dialog's own Escape handling never closes the window while an editor is
        // open.
        return true;
      case Qt::Key_Space:
        if (isDigits(openKind_)) {
          // A blank typed into a digit place.
          if (auto* edit = qobject_cast<QLineEdit*>(openEditor_)) edit->insert(QString(kBlank));
          // The line edit never receives the space itself.
          return true;
        }
        break;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Every way of closing the window passes here, so an open editor always commits first.
void ParameterForm::done(int result) {
  commitOpenEditor(false);
  QDialog::done(result);
}

} // namespace ladder
