// The grid as painted: placeholders in the editor and blanks in the
// simulation, power in red and blue, the yellow selection, and labels drawn
// where a label drawn the same way on its own puts its ink.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "draw/symbols.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

// Each test grabs the viewport into an image and counts pixels by colour class inside cell
// rectangles taken from the grid layout, so expectations follow the layout's geometry rather than
// fixed coordinates.
class GridRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainForm>();
    window->resize(1200, 800);
    window->show();
    grid = diagramGrid(*window);
  }

  // grab() paints the viewport as it stands, and converting to RGB32 gives pixelColor one format
  // to read on every platform.
  QImage render() { return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QRect cell(int column, int row) const { return grid->layout().cellRect(column, row); }

  // Pixels of a cell (or a part of it) that satisfy a test.
  template <typename Test>
  static int count(const QImage& image, const QRect& area, Test test) {
    int n = 0;
    // The bounds are inclusive because QRect::bottom() and right() name the last pixel row and
    // column, so a 10 × 10 rectangle visits 100 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y));
    }
    return n;
  }
  // The thresholds are loose enough to accept anti-aliased edges; grey needs near-equal channels
  // between 100 and 220, so (150, 155, 148) passes while white and black fail.
  static bool red(const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
  static bool blue(const QColor& c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
  static bool grey(const QColor& c) {
    return std::abs(c.red() - c.green()) < 20 && std::abs(c.green() - c.blue()) < 20 && c.red() > 100 && c.red() < 220;
  }
  // ink catches dark text and lines, while notWhite catches any faint mark, such as an
  // anti-aliased pixel with lightness 240.
  static bool ink(const QColor& c) { return c.lightness() < 110; }
  static bool notWhite(const QColor& c) { return c.lightness() < 245; }

  // One EnterSimulation plus one PerformSimulation pass evaluates the diagram once, and update()
  // schedules the repaint that the next grab shows.
  void runOneScan() {
    SimulationState& s = window->session()->stateForTests();
    EnterSimulation(s, window->model());
    PerformSimulation(s, window->model());
    grid->viewport()->update();
  }

  std::unique_ptr<MainForm> window;
  LadderDrawGrid* grid = nullptr;
};

TEST_F(GridRenderTest, PlaceholdersInTheEditorBlanksInTheSimulation) {
  grid->setCurrentCell(12, 1);  // keep the yellow away from the cells looked at
  QImage editor = render();
  for (int column : {2, 3, 11}) EXPECT_GT(count(editor, cell(column, 4), grey), 10) << column;
  runOneScan();
  QImage simulation = render();
  for (int column : {2, 3, 11}) {
    // Blank, but for the coil column's right rail.
    const QRect area = column == 11 ? cell(column, 4).adjusted(0, 0, -10, 0) : cell(column, 4);
    EXPECT_EQ(count(simulation, area, notWhite), 0) << column;
  }
}

TEST_F(GridRenderTest, PowerIsRedAndNoPowerBlue) {
  testing_ui::openAs(*window, [&](ProgramModel& m) {
    for (int line : {1, 2}) {
      for (int c = 1; c <= 5; ++c) {
        *m.contact(c, line) = {1, 0, 0};
        *m.link(c, line) = 1;
      }
      SetCoil(m, line, ElementKind::Output, line);
    }
    *m.contact(1, 2) = {2, 1, 0};  // I1, off
  });
  runOneScan();
  const QImage image = render();
  EXPECT_GT(count(image, cell(2, 1), red), 20);
  EXPECT_EQ(count(image, cell(2, 1), blue), 0);
  EXPECT_GT(count(image, cell(2, 2), blue), 20);
  EXPECT_EQ(count(image, cell(2, 2), red), 0);
  EXPECT_GT(count(image, cell(11, 1), red), 20);   // the powered coil
  EXPECT_GT(count(image, cell(11, 2), blue), 20);  // the unpowered one
}

TEST_F(GridRenderTest, TheSelectedCellIsYellowInTheEditorOnly) {
  grid->setCurrentCell(3, 3);
  QImage image = render();
  // Three pixels in from the top-left corner lies inside the cell's fill but clear of its border,
  // so the sample shows the background colour.
  EXPECT_EQ(image.pixelColor(cell(3, 3).topLeft() + QPoint(3, 3)), QColor(255, 255, 0));
  EXPECT_NE(image.pixelColor(cell(5, 3).topLeft() + QPoint(3, 3)), QColor(255, 255, 0));
  grid->setCurrentCell(12, 3);
  image = render();
  EXPECT_NE(image.pixelColor(cell(12, 3).topLeft() + QPoint(3, 3)), QColor(255, 255, 0));  // never the comment
  grid->setCurrentCell(3, 3);
  // The selected cell is a selectable one again, but after the scan the grid paints in simulation,
  // where the highlight is left out.
  runOneScan();
  image = render();
  EXPECT_NE(image.pixelColor(cell(3, 3).topLeft() + QPoint(3, 3)), QColor(255, 255, 0));
}

TEST_F(GridRenderTest, LabelsAreDrawnAtTheirPlace) {
  testing_ui::openAs(*window, [&](ProgramModel& m) {
    *m.contact(1, 1) = {2, 12, 0};      // IC
    *m.contact(2, 1) = {4, 32, 0};      // AW
    *m.contact(3, 1) = {5, 16, 0};      // TG
    *m.contact(1, 2) = {2, 3, 1};       // i3
    *m.coil(1) = {3, 1, 0};             // CQ1
    *m.coil(2) = {4, 12, 2};            // SAC
    *m.coil(3) = {5, 3, 1};             // RT3
    *m.coil(4) = {6, 16, 0};            // CCG
  });
  grid->setCurrentCell(12, 10);
  const QImage image = render();

  const struct {
    int column, row;
    const char* label;
  } cases[] = {{1, 1, "IC"}, {3, 1, "AW"}, {5, 1, "TG"}, {1, 2, "i3"},
               {11, 1, "CQ1"}, {11, 2, "SAC"}, {11, 3, "RT3"}, {11, 4, "CCG"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The label drawn the same way on a blank cell.
    QImage reference(cell(c.column, c.row).size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
      QPainter p(&reference);
      p.setFont(grid->viewport()->font());
      p.setPen(Qt::black);
      p.drawText(QRect(10, 10, 400, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, c.label);
    }
    const QPoint origin = cell(c.column, c.row).topLeft();
    int inked = 0, missing = 0;
    // Only the first 26 pixel rows are compared; every ink pixel of the reference must also be ink
    // in the grab, while extra ink in the grab is allowed.
    for (int y = 0; y < 26; ++y) {
      for (int x = 0; x < reference.width(); ++x) {
        if (!ink(reference.pixelColor(x, y))) continue;
        ++inked;
        missing += !ink(image.pixelColor(origin + QPoint(x, y)));
      }
    }
    // Requiring more than 10 inked pixels stops a reference that drew nothing from passing with
    // zero missing.
    EXPECT_GT(inked, 10);
    EXPECT_EQ(missing, 0);
  }
  // No label on an empty position.
  EXPECT_EQ(count(image, QRect(cell(7, 1).topLeft() + QPoint(10, 10), QSize(25, 14)), ink), 0);
}

// Electrical mode must repaint the contact at column 1 and the coil at column 11, while the link
// at column 2 (shape 7) and the rail column 0 stay pixel-identical.
TEST_F(GridRenderTest, ElectricalSymbolsChangeContactsAndCoilsOnly) {
  testing_ui::openAs(*window, [&](ProgramModel& m) {
    *m.contact(1, 1) = {2, 1, 0};
    *m.link(1, 1) = 7;
    SetCoil(m, 1, ElementKind::Output, 1);
  });
  grid->setCurrentCell(12, 10);
  const QImage ladder = render();
  menuItem(*window, "ElectricalModeMenuItem")->trigger();
  const QImage electrical = render();
  EXPECT_NE(ladder.copy(cell(1, 1)), electrical.copy(cell(1, 1)));
  EXPECT_NE(ladder.copy(cell(11, 1)), electrical.copy(cell(11, 1)));
  EXPECT_EQ(ladder.copy(cell(2, 1)), electrical.copy(cell(2, 1)));
  EXPECT_EQ(ladder.copy(cell(0, 1)), electrical.copy(cell(0, 1)));
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

// A project file no editor writes (every stored value at an extreme) opens,
// paints and prepares its menus without harm.
TEST_F(GridRenderTest, ACraftedProjectPaintsAndOpensMenus) {
  // Each byte goes into every stored field, the 32-bit ones included: 0x7F gives 0x7F7F7F7F, and
  // 0xFF gives 0xFFFFFFFF, which is −1 as int32_t.
  for (uint8_t fill : {0xFF, 0x7F, 0x80, 0x0D}) {
    SCOPED_TRACE(fill);
    const auto word = static_cast<int32_t>(fill * 0x01010101u);  // the byte in all four places
    testing_ui::openAs(*window, [&](ProgramModel& m) {
      for (auto& column : m.contactGrid) column.fill({word, word, fill});
      for (auto& column : m.linkGrid) column.fill(word);
      m.coilColumn.fill({fill, -fill, word});
      for (auto& comment : m.lineComments) comment.raw.fill(fill);
      for (auto& note : m.inputNotes) {
        note.showLadderComment = 1;
        note.ladderComment.raw.fill(fill);
      }
      m.diagramMode = fill;
      m.languageTurkish = fill;
    });
    // The same data is painted once in simulation, then again with simulationRunning cleared so
    // the editor painting path runs too.
    runOneScan();
    EXPECT_FALSE(render().isNull());
    window->session()->stateForTests().simulationRunning = 0;
    EXPECT_FALSE(render().isNull());
    for (int column : {1, 2, 11}) {
      grid->setCurrentCell(column, 5);
      find<LadderPopupMenus>(*window)->prepareFor(grid->currentCell());
      find<LadderPopupMenus>(*window)->HandleCheckedContactPUMenu();
      find<LadderPopupMenus>(*window)->HandleCheckedLinkPUMenu();
      find<LadderPopupMenus>(*window)->HandleCheckedCoilPUMenu();
    }
  }
}

} // namespace
} // namespace ladder
