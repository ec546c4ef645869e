#pragma once
// MenuSETForm: the LCD settings window. It edits the SET menu of the device
// (which presets appear, in which order, at which password level, with which
// text in each LCD language), the two level passwords and the password
// prompt, straight in the program model it is given, and previews the
// device's 16 x 2 LCD as typed and as the device will show it. The runtime
// info screens have a table of their own, kept out of sight. Decisions are
// the core's (set_menu_rules); this class places widgets and wires events.

#include <QDialog>

#include "core/model/program_model.hpp"
#include "core/model/set_menu_rules.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/qt_document.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace ladder {

class LcdPreview;
class MenuTableModel;

class MenuSETForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 580;
  static constexpr int kGridTop = 110;
  static constexpr int kRowHeight = 18;
  static constexpr int kVisibleRows = 16;

  MenuSETForm(QtDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
  ~MenuSETForm() override;

  // Rewrites every cell of both tables from the model.
  void UpdateCells();
  // Shows a password prompt in the preview.
  void DisplayPasswordMassage(const QString& text);

  QTableView* menuGrid() const { return menuGrid_; }
  QTableView* runtimeGrid() const { return runtimeGrid_; }
  LcdPreview* preview() const { return preview_; }
  LcdPreview* devicePreview() const { return devicePreview_; }

  QLabel* languageLabel() const { return languageLabel_; }

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWidgets();
  void buildPreviews();
  void buildTables();
  void buildButtons(int left, int row1);
  void buildPasswords(int left, int row2);
  void buildPrompt(int promptLeft, int row2);
  void buildCellEditors();
  QLabel* makeLabel(const char* name, QRect geometry);
  QPushButton* makeButton(const char* name, QRect geometry);
  void applyLanguage();
  // Opening the window: captions, passwords, prompt, the table and its preview.
  void FormShow();
  // The preview of the current record (on every click in the table).
  void MenuSETStringGridClick();
  void showPreview(const LcdScreen& screen);
  // Opens the editor of the current cell over it.
  void openCellEditor();
  void commitList(QListWidget* list);
  void hideList(QListWidget* list);
  void commitTextEdit();
  void commitPasswordEdit(QLineEdit* edit);
  void commitPromptEdit(QLineEdit* edit);
  void ArrangeInOrderClick();
  void DeleteLineClick();
  QRect cellRectInWindow(const QModelIndex& index) const;
  Language language() const { return document_.language(); }
  const ProgramModel& model() const { return document_.model(); }
  // One named edit of the LCD menu design; the keystrokes typed into one
  // opened text editor carry its typing key and join one undo step.
  bool apply(const Edit& edit);

  QtDocument& document_;
  uint64_t typingKey_ = 0;  // a new one each time a text editor opens
  Dialogs& dialogs_;

  QLabel* languageLabel_ = nullptr;     // LCDLanguageLabel
  LcdPreview* preview_ = nullptr;       // LCDDisplayStringGrid
  QLabel* deviceLabel_ = nullptr;
  LcdPreview* devicePreview_ = nullptr;
  QLabel* markedNote_ = nullptr;
  QLabel* gridLabel_ = nullptr;
  QTableView* menuGrid_ = nullptr;      // MenuSETStringGrid
  MenuTableModel* menuModel_ = nullptr;
  QLabel* runtimeLabel_ = nullptr;
  QTableView* runtimeGrid_ = nullptr;   // RunTimeStringGrid
  MenuTableModel* runtimeModel_ = nullptr;
  QPushButton* arrangeButton_ = nullptr;
  QPushButton* deleteLineButton_ = nullptr;
  QPushButton* doneButton_ = nullptr;
  QCheckBox* menuCodeCheckBox_ = nullptr;
  QLineEdit* level1Edit_ = nullptr;
  QLabel* level2Label_ = nullptr;
  QLineEdit* level2Edit_ = nullptr;
  QLabel* intervalLabel_ = nullptr;
  QLabel* promptLabel_ = nullptr;
  QLabel* promptALabel_ = nullptr;
  QLabel* promptBLabel_ = nullptr;
  QLineEdit* promptAEdit_ = nullptr;
  QLineEdit* promptBEdit_ = nullptr;

  // Cell editors, hidden until used.
  QListWidget* itemNoList_ = nullptr;     // ItemNoListBox
  QListWidget* levelList_ = nullptr;      // LevelListBox
  QListWidget* menuItemsList_ = nullptr;  // MenuItemsListBox
  QLineEdit* textAEdit_ = nullptr;
  QLineEdit* textBEdit_ = nullptr;
  QLineEdit* commentEdit_ = nullptr;
  int editRecord_ = 0;  // the record the open editor belongs to
};

} // namespace ladder
