#pragma once
// ParameterForm: what the five parameter windows share. A modal window with
// a title, a grid of one parameter table, the editors that appear over a
// double-clicked cell and a Done button. Every change goes into the open
// project at once, as one named edit carried out by the core's rules; an
// editor commits when it loses the focus, on Enter and on Escape, and is
// never cancelled. The window is created once and laid out again, in the
// current language, every time it is shown; while it is open it follows
// every change of the project (an undo, a restored copy).

#include <QDialog>
#include <QTableView>
#include <map>

#include "core/model/program_model.hpp"
#include "core/params/parameter_rules.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/qt_document.hpp"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ladder {

class ParameterTableModel;

// The grid: Enter or F2 asks for the current cell's editor, Space for its toggle.
class ParameterGrid final : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;
 signals:
  void editRequested();
  void toggleRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class ParameterForm : public QDialog {
  Q_OBJECT

 public:
  // The editors' component names by column, e.g. {2, "PresetAMaskEdit"}.
  using EditorNames = std::map<int, const char*>;

  ParameterForm(QtDocument& document, Dialogs& dialogs, ParameterTable table, const char* formName,
                const EditorNames& editorNames, QWidget* parent);
  ~ParameterForm() override;

  // Shows the window modally with the given row (1-based) current.
  int open(int row = 1);

  ParameterTable table() const { return table_; }
  ParameterGrid* grid() const { return grid_; }
  QPushButton* doneButton() const { return doneButton_; }
  QLabel* titleLabel() const { return titleLabel_; }
  // The editor of a column, or null for a column without one.
  QWidget* editor(int column) const;
  // The editor shown now, or null.
  QWidget* openEditor() const { return openEditor_; }
  // The current cell's row (1-based) and column.
  int currentRow() const;
  int currentColumn() const;
  void setCurrentCell(int row, int column);

  // Double click: edits or toggles the current cell's field.
  void editCurrentCell();
  // Commits the open editor, if any, and hides it.
  void commitOpenEditor(bool focusGrid);

 protected:
  Language language() const { return document_.language(); }
  const ProgramModel& model() const { return document_.model(); }
  // Size of the window's client area.
  virtual QSize clientSize() const = 0;
  virtual QPoint donePosition() const;
  // Places what the window shows besides the title, grid and button.
  virtual void layoutExtras(const QRect& /*gridRect*/) {}
  // After every refill and every move of the current row.
  virtual void showSelection() {}
  // FormActivate: layout, texts of the current language, the cells.
  void activate();
  void refill();

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void done(int result) override;

 private:
  void buildGrid(const char* formName);
  void buildEditors(const EditorNames& editorNames);
  void placeEditor(QWidget* editor, const QModelIndex& index, QPoint offset, int width, int height);

  QtDocument& document_;
  Dialogs& dialogs_;
  ParameterTable table_;
  ParameterTableModel* tableModel_ = nullptr;
  ParameterGrid* grid_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QPushButton* doneButton_ = nullptr;
  std::map<int, QWidget*> editors_;
  int rowToShow_ = 1;

  // The open editor and the cell it belongs to.
  QWidget* openEditor_ = nullptr;
  CellEditor openKind_ = CellEditor::None;
  int openRow_ = 0;
  int openColumn_ = 0;
  DigitsField openDigits_{0, 0, 0};
};

// The Qt input mask of a digits field: optional digits and a visible blank.
QString inputMaskOf(const DigitsField& field);
// The places of a digits field typed in an editor, blanks included, literal left out.
std::string placesOf(const QString& displayText, const DigitsField& field);

} // namespace ladder
