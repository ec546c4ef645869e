#pragma once
// The grid's three popup menus, built once: ContactPopupMenu (element kinds
// with their number sub-menus, wire, normally open or closed, delete, line
// insert and delete), LinkPopupMenu (the twelve link shapes with their
// pictures) and CoilPopupMenu (output, auxiliary, timer and counter coils
// with their numbers and types, delete). Each is prepared just before it
// opens and acts on the cell it was opened for, as one named edit of the
// open project.

#include <QList>
#include <QObject>
#include <array>
#include <vector>

#include "core/model/grid_columns.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

class QAction;
class QMenu;
class QWidget;

namespace ladder {

class QtDocument;

class LadderPopupMenus : public QObject {
  Q_OBJECT

 public:
  LadderPopupMenus(QtDocument& document, QWidget* parent);
  ~LadderPopupMenus() override;

  // Captions of the language (the numbered entries keep theirs).
  void updateLanguage(Language language);

  // The menu of a grid column, prepared for the cell; nullptr for the
  // comment and line-number columns.
  QMenu* prepareFor(GridCell cell);
  // HandleCheckedContactPUMenu, HandleCheckedLinkPUMenu, HandleCheckedCoilPUMenu.
  void HandleCheckedContactPUMenu();
  void HandleCheckedLinkPUMenu();
  void HandleCheckedCoilPUMenu();

  QMenu* contactMenu() const { return contactMenu_; }
  QMenu* linkMenu() const { return linkMenu_; }
  QMenu* coilMenu() const { return coilMenu_; }
  // Entries 1..14 of the contact menu and 1..6 of the coil menu (separators included).
  QAction* contactEntry(int number) const { return contactEntries_.at(number - 1); }
  QAction* coilEntry(int number) const { return coilEntries_.at(number - 1); }
  QAction* contactNumber(ElementKind kind, int number) const;
  QAction* linkShape(int code) const { return linkShapes_.at(code); }
  QAction* coilNumber(ElementKind kind, int number) const;
  QAction* coilType(ElementKind kind, int type) const;
  // Insert Line and Delete Line, whose shortcuts the grid carries.
  QList<QAction*> lineActions() const { return lineActions_; }

 signals:
  void insertLineRequested();  // "Insert Line" for the target line
  void deleteLineRequested();  // "Delete Line"

 private:
  QMenu* buildContactMenu(QWidget* parent);
  QMenu* buildLinkMenu(QWidget* parent);
  QMenu* buildCoilMenu(QWidget* parent);
  int kindSlot(ElementKind kind) const;  // 0..4 for I, Q, A, T, C

  QtDocument& document_;
  GridCell target_;
  QMenu* contactMenu_ = nullptr;
  QMenu* linkMenu_ = nullptr;
  QMenu* coilMenu_ = nullptr;
  std::vector<QAction*> contactEntries_;
  std::vector<QAction*> coilEntries_;
  QList<QAction*> lineActions_;
  std::array<std::vector<QAction*>, 5> contactNumbers_;  // I, Q, A, T, C
  std::vector<QAction*> linkShapes_;
  std::array<std::vector<QAction*>, 4> coilNumbers_;  // Q, A, T, C
  std::array<std::vector<QAction*>, 4> coilTypes_;
};

} // namespace ladder
