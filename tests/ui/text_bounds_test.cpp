// Long texts stay inside the cell or slot they belong to: wide ladder
// comments on neighbouring contacts and on a coil, a full line comment and a
// crafted timer preset, on screen, in the picture export and on the printed
// (PDF) pages alike.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <string>

#include "core/sim/panel_layout.hpp"
#include "core/sim/simulation_state.hpp"
#include "diagram_builder.hpp"
#include "draw/cell_painter.hpp"
#include "draw/grid_layout.hpp"
#include "draw/printed_project.hpp"
#include "project_setup.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using namespace testing_diagram;

constexpr int kWideTimer = 1;

// Line 1: I1 and I2 side by side and Q1, each with a 20-letter ladder comment
// of the widest letters, and a 38-letter line comment. Line 2: T1, whose
// preset a hand-made file set to the largest value it can hold.
void longTexts(ProgramModel& m) {
  testing_diagram::rung(m, 1, {I(1), I(2)}, coilQ(1));
  for (auto* note : {&m.inputNotes[0], &m.inputNotes[1], &m.outputNotes[0]}) {
    note->ladderComment.assign(std::string(20, note == &m.inputNotes[1] ? 'M' : 'W'));
    note->showLadderComment = 1;
  }
  m.lineComment(1)->assign(std::string(38, 'W'));
  testing_diagram::rung(m, 2, {I(3)}, coilT(kWideTimer));
  m.timer(kWideTimer)->function = 8;  // mode I, which uses both presets
  m.timer(kWideTimer)->presetA = 2147483647;
  m.timer(kWideTimer)->presetB = 2147483647;
}

bool ink(const QColor& c) { return c.lightness() < 200; }

int inkIn(const QImage& image, const QRect& area) {
  int n = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) n += ink(image.pixelColor(x, y));
  }
  return n;
}

// Ink painted outside a rectangle of the image.
int inkOutside(const QImage& image, const QRect& rect) { return inkIn(image, image.rect()) - inkIn(image, rect); }

TEST(CellTextTest, EveryTextOfACellStaysInsideIt) {
  ProgramModel model;
  longTexts(model);
  QFont document(QStringLiteral("DejaVu Sans"));
  document.setPixelSize(11);
  QFont large = document;
  large.setPixelSize(16);
  large.setBold(true);
  SimulationState running;
  running.simulationRunning = 1;
  for (const QFont& font : {document, QFont(), large}) {
    for (const SimulationState& state : {SimulationState{}, running}) {
      for (int row : {0, 1, 2}) {
        for (int column = 0; column < kGridColumnCount; ++column) {
          SCOPED_TRACE(testing::Message() << font.toString().toStdString() << " running "
                                          << state.simulationRunning << " row " << row << " column " << column);
          QImage image(400, 200, QImage::Format_RGB32);
          image.fill(Qt::white);
          const QRect cell(150, 70, GridLayout::kColumnWidths[static_cast<std::size_t>(column)],
                           row == 0 ? GridLayout::kHeaderHeight : GridLayout::kRowHeight);
          {
            QPainter p(&image);
            p.setFont(font);
            paintLadderCell(p, model, state, column, row, cell, {});
          }
          EXPECT_EQ(inkOutside(image, cell), 0);
        }
      }
    }
  }
}

// Where line 1's texts would spill, on a drawing whose line 1 starts at top:
// the link column between the two contacts, the comment column under the line
// comment (where the coil's comment would run), and past the comment column.
void expectNoSpill(const QImage& image, int top) {
  const auto left = [](int column) { return GridLayout::columnLeft(column); };
  const auto width = [](int column) { return GridLayout::kColumnWidths[static_cast<std::size_t>(column)]; };
  EXPECT_EQ(inkIn(image, QRect(left(2), top + 40, width(2), 20)), 0) << "between the contacts";
  EXPECT_EQ(inkIn(image, QRect(left(12), top + 42, width(12), 18)), 0) << "under the line comment";
  EXPECT_EQ(inkIn(image, QRect(GridLayout::kTotalWidth, top, image.width(), 60)), 0) << "past the comment column";
  // The texts are there, cut at their cells' edges.
  EXPECT_GT(inkIn(image, QRect(left(1), top + 42, width(1), 18)), 20);
  EXPECT_GT(inkIn(image, QRect(left(12), top + 20, width(12), 20)), 20);
}

class LongTextWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainForm>();
    window->resize(1200, 800);
    window->show();
    testing_ui::openAs(*window, longTexts);
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(LongTextWindowTest, TheScreenThePictureAndThePrintedPagesCutTheSameTexts) {
  LadderDrawGrid* grid = testing_ui::diagramGrid(*window);
  const QImage screen = grid->viewport()->grab().toImage();
  {
    SCOPED_TRACE("screen");
    expectNoSpill(screen, grid->layout().cellRect(1, 1).top());
  }
  {
    SCOPED_TRACE("picture");
    expectNoSpill(diagramPicture(window->model()), GridLayout::kHeaderHeight);
  }
  {
    SCOPED_TRACE("printed page");
    // A page as wide as the diagram: the printer's and the PDF writer's
    // pages at scale 1. Line 1 follows the title, the heading and the
    // column headers.
    QImage page(GridLayout::kTotalWidth + 100, 1400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    QImage first;
    paintProjectPages(p, QSize(GridLayout::kTotalWidth, 1400), window->model(), {}, [&] {
      if (first.isNull()) first = page.copy();
    });
    p.end();
    if (first.isNull()) first = page;
    expectNoSpill(first, 44 + 30 + GridLayout::kHeaderHeight);
  }
}

TEST_F(LongTextWindowTest, ACraftedPresetStaysInItsTimerSlot) {
  ASSERT_TRUE(testing_ui::simulate(*window));
  QApplication::processEvents();
  auto* panel = testing_ui::find<SimulationPanel>(*window);
  // T1 is the only timer: its captions are in slot 1, and nothing is painted
  // from where slot 2 begins.
  QWidget* body = testing_ui::find<QWidget>(*window, "TimersGroupBoxBody");
  const QImage image = body->grab().toImage();
  const QColor paper = image.pixelColor(image.width() - 1, image.height() - 1);
  const int slot2 = panelControlPosition(PanelGroup::Timers, PanelControl::TimeLabel, 2).left;
  int painted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = slot2; x < image.width(); ++x) painted += image.pixelColor(x, y) != paper;
  }
  EXPECT_EQ(painted, 0);
  // The labels hold something, and the whole value is there to read.
  for (PanelControl control : {PanelControl::TimeLabel, PanelControl::PresetALabel, PanelControl::PresetBLabel}) {
    EXPECT_FALSE(panel->label(PanelGroup::Timers, control, kWideTimer)->text().isEmpty());
  }
  const QString preset = QString::fromStdString(timerPresetACaption(*window->model().timer(kWideTimer)));
  EXPECT_TRUE(panel->label(PanelGroup::Timers, PanelControl::PresetALabel, kWideTimer)->toolTip().contains(preset));
}

// The unused tB of a mode-A timer keeps its text; its padding blanks give way
// so that the dashes stay in the slot.
TEST_F(LongTextWindowTest, AnUnusedPresetBKeepsItsTextInsideTheSlot) {
  testing_ui::openAs(*window, [](ProgramModel& m) {
    longTexts(m);
    m.timer(kWideTimer)->function = 0;
    m.timer(kWideTimer)->unit = 0;
    m.timer(kWideTimer)->presetB = 0;
  });
  ASSERT_TRUE(testing_ui::simulate(*window));
  QLabel* tB = testing_ui::find<SimulationPanel>(*window)->label(PanelGroup::Timers, PanelControl::PresetBLabel,
                                                                  kWideTimer);
  EXPECT_EQ(tB->text(), "  --.--");
  EXPECT_LE(tB->fontMetrics().horizontalAdvance(tB->text().trimmed()), tB->contentsRect().width());
  EXPECT_LE(tB->width(), panelControlPosition(PanelGroup::Timers, PanelControl::PresetBLabel, 2).left -
                             panelControlPosition(PanelGroup::Timers, PanelControl::PresetBLabel, 1).left);
}

} // namespace
} // namespace ladder
