#pragma once
// A main window with scripted dialogs and the ways a user drives its grid:
// clicks and right clicks on cells, keys, and keys pressed while Shift stays
// held.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <memory>

#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "window_parts.hpp"

using ladder::testing_ui::diagramGrid;
using ladder::testing_ui::find;
using ladder::testing_ui::menuItem;

namespace ladder::testing_ui {

class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
    window->resize(1200, 800);
    window->show();
    QApplication::setActiveWindow(window.get());
    grid = diagramGrid(*window);
    menus = find<LadderPopupMenus>(*window);
  }
  void TearDown() override {
    for (QMenu* m : {menus->contactMenu(), menus->linkMenu(), menus->coilMenu()}) m->hide();
  }

  QPoint centre(int column, int row) const { return grid->layout().cellRect(column, row).center(); }
  void rightClick(int column, int row) {
    const QPoint at = centre(column, row);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
  }
  void click(int column, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, centre(column, row));
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid, key, modifiers); }
  // A key pressed while Shift stays held (QTest would press and let go of Shift around it).
  void heldShift(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ShiftModifier);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ShiftModifier);
    QApplication::sendEvent(grid, &release);
  }
  const ProgramModel& model() const { return window->model(); }

  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainForm> window;
  LadderDrawGrid* grid = nullptr;
  LadderPopupMenus* menus = nullptr;
};

} // namespace ladder::testing_ui
