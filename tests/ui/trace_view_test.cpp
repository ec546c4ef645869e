// The timing trace on the real window: entering simulation starts a
// recording, input presses and ticks reach its lanes, the view follows the
// newest tick, zooms, tells the time under the pointer and exports the
// recording as the command-line tool writes it; a failed export says so.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/trace_view.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

// Each test gets a fresh shown window with scripted dialogs, a three-rung program whose T1
// settings are applied one field at a time, and the trace dock looked up by object name.
class TraceViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before ownership moves into the window, which then owns the
    // dialogs; tests read the recorded message boxes through it.
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
    // English comes first so that the titles, labels and message texts compared below are the
    // English ones.
    menuItem(*window, "EnglishMenuItem")->trigger();
    // The size leaves the trace canvas a viewport wider than the 200 pixels the second test
    // requires.
    window->resize(1200, 900);
    window->show();
    // I1 drives Q1; A1 (clicked) starts the flasher T1, which drives A2.
    rung(1, {{2, 1, 0}}, ElementKind::Output, 1);
    rung(2, {{4, 1, 0}}, ElementKind::Timer, 1);
    rung(3, {{5, 1, 0}}, ElementKind::AuxCoil, 2);
    testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->function = 8; });
    testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->unit = 1; });
    testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->presetA = 3; });
    testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->presetB = 2; });
    view = find<TraceView>(*window, "TraceView");
  }

  // Wraps testing_diagram::rung, turning the ElementKind into the coil cell's int32 kind; the coil
  // cell's third field is always 0 here.
  void rung(int line, std::initializer_list<ContactCell> contacts, ElementKind coil, int number) {
    testing_ui::openAs(*window, [&](ProgramModel& m) {
      testing_diagram::rung(m, line, contacts, CoilCell{static_cast<int32_t>(coil), number, 0});
    });
  }
  // Each tick is a click on the window's own step button, so it runs the same path a user's step
  // does; with pause checked these are the only ticks.
  void step(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) QTest::mouseClick(find<QToolButton>(*window, "StepButton"), Qt::LeftButton);
  }
  // Maps each lane's signal index to its entry in traceSignals(), giving the lane names in the
  // order the canvas shows them.
  QStringList laneNames() const {
    QStringList names;
    for (int s : view->canvas()->lanes()) names << QString::fromStdString(traceSignals()[static_cast<std::size_t>(s)].name);
    return names;
  }
  // Press and release are separate so that the input stays held across steps and its lane gets two
  // changes.
  void pressInput(int n) {
    QTest::mousePress(find<SimulationPanel>(*window)->button(PanelGroup::Inputs, n), Qt::LeftButton);
  }
  void releaseInput(int n) {
    QTest::mouseRelease(find<SimulationPanel>(*window)->button(PanelGroup::Inputs, n), Qt::LeftButton);
  }
  // An unreadable file reads as an empty string, so a missing export fails the comparison rather
  // than the test crashing.
  static QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainForm> window;
  TraceView* view = nullptr;
};

TEST_F(TraceViewTest, ARecordingByHandExportsAsTheScriptedRun) {
  QToolButton* show = find<QToolButton>(*window, "TraceButton");
  EXPECT_FALSE(view->isVisible());
  QTest::mouseClick(show, Qt::LeftButton);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), "Timing trace");
  EXPECT_EQ(view->canvas()->accessibleName(), "Timing trace");

  find<QToolButton>(*window, "PauseButton")->setChecked(true);  // ticks only by the step button
  find<QPushButton>(*window, "SimulationButton")->click();
  ASSERT_EQ(window->session()->simulation().simulationRunning, 1);
  EXPECT_EQ(laneNames(), (QStringList{"I1", "Q1", "A1", "A2", "T1", "TR1"}));

  // The same actions headless, as `ladder-tool simulate` would run them.
  const ProgramModel& m = window->model();
  // The headless run starts from the same model and follows each window action with the matching
  // call, giving the recording the export must equal.
  SimulationState s;
  EnterSimulation(s, m);
  TraceRecorder expected;
  expected.start(s);
  auto headlessStep = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      SimulationTick(s, m);
      expected.tick(s);
    }
  };

  step(3);
  headlessStep(3);
  pressInput(1);
  PressInput(s, m, 1, false);
  expected.update(s);
  step(4);
  headlessStep(4);
  releaseInput(1);
  ReleaseInput(s, m, 1, false);
  expected.update(s);
  QTest::mouseClick(find<SimulationPanel>(*window)->button(PanelGroup::AuxCoils, 1), Qt::LeftButton);
  ClickAuxCoil(s, m, 1);
  expected.update(s);
  step(30);
  headlessStep(30);

  const TraceRecorder& trace = window->session()->trace();
  // 3 + 4 + 30 steps give a last tick of 37.
  EXPECT_EQ(trace.lastTick(), 37);
  const TraceLane& i1 = trace.lane(traceSignalIndex(TraceSignalClass::Input, 1));
  // I1's lane holds the value at start, the press after tick 3 and the release after 3 + 4 = 7.
  ASSERT_EQ(i1.size(), 3u);
  EXPECT_EQ(i1.tick(1), 3);
  EXPECT_EQ(i1.tick(2), 7);
  EXPECT_GT(trace.lane(traceSignalIndex(TraceSignalClass::AuxCoil, 2)).size(), 5u);  // the flasher ran

  QTemporaryDir dir;
  for (const char* name : {"run.csv", "run.vcd"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(name);
    // The chooser returns the path directly, so no file dialog opens; the format follows the
    // file's extension.
    view->setFileChooser([path](QWidget*) { return path; });
    QTest::mouseClick(view->exportButton(), Qt::LeftButton);
    std::ostringstream headless;
    ASSERT_TRUE(writeTrace(expected, QString(name).endsWith("vcd") ? TraceFormat::Vcd : TraceFormat::Csv, headless));
    EXPECT_EQ(read(path).toStdString(), headless.str());
  }
  EXPECT_TRUE(read(dir.filePath("run.csv")).startsWith("tick,I1,I2,"));
  EXPECT_TRUE(read(dir.filePath("run.vcd")).contains("$var wire 1 ! I1 $end"));
  // A successful export shows no message box.
  EXPECT_TRUE(dialogs->shown.empty());

  // A cancelled dialog writes nothing.
  view->setFileChooser([](QWidget*) { return QString(); });
  QTest::mouseClick(view->exportButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs->shown.empty());

  // The recording stays after the simulation; the next start begins anew.
  find<QPushButton>(*window, "EditorButton")->click();
  // Leaving simulation keeps the recording; entering it again resets it to tick 0.
  EXPECT_EQ(trace.lastTick(), 37);
  find<QPushButton>(*window, "SimulationButton")->click();
  EXPECT_EQ(trace.lastTick(), 0);

  // The dock's own close button and the show button agree.
  view->close();
  // Closing the dock unchecks the show button.
  EXPECT_FALSE(show->isChecked());
}

TEST_F(TraceViewTest, TheViewFollowsZoomsAndTellsTheTime) {
  QTest::mouseClick(find<QToolButton>(*window, "TraceButton"), Qt::LeftButton);
  find<QToolButton>(*window, "PauseButton")->setChecked(true);
  find<QPushButton>(*window, "SimulationButton")->click();
  // Processing events lets the layout size the canvas before its viewport width is read.
  QApplication::processEvents();
  TraceCanvas* canvas = view->canvas();
  ASSERT_GT(canvas->viewportWidth(), 200);
  EXPECT_DOUBLE_EQ(canvas->ticksPerPixel(), TraceCanvas::kDefaultTicksPerPixel);

  // More ticks than the view holds: the newest tick stays at the right edge.
  const int ticks = static_cast<int>(canvas->visibleTicks()) + 200;
  for (int i = 0; i < ticks; ++i) window->session()->runDueTicks();
  // The right edge is one past the newest tick, since that tick has its own width.
  const double end = static_cast<double>(window->session()->trace().lastTick() + 1);
  EXPECT_EQ(window->session()->trace().lastTick(), ticks);
  EXPECT_TRUE(view->following());
  EXPECT_NEAR(canvas->firstTick() + canvas->visibleTicks(), end, 1.0);
  EXPECT_EQ(view->timeScrollBar()->value(), view->timeScrollBar()->maximum());

  // Scrolled back, it stays where the user put it.
  view->timeScrollBar()->setValue(10);
  EXPECT_FALSE(view->following());
  step(5);
  EXPECT_DOUBLE_EQ(canvas->firstTick(), 10);

  // The time under the pointer: 4 pixels per tick from tick 10.
  const QPoint at(TraceCanvas::kNamesWidth + 4 * 25 + 1, 40);
  QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  EXPECT_EQ(canvas->tickAt(at.x()), 35);
  EXPECT_EQ(view->timeLabel()->text(), "Time: 0:00:03.5 (35)");
  QMouseEvent names(QEvent::MouseMove, QPoint(5, 40), canvas->mapToGlobal(QPoint(5, 40)), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(canvas, &names);
  // A point inside the names column lies over no tick, so tickAt gives -1.
  EXPECT_EQ(canvas->tickAt(5), -1);

  // Ctrl + wheel zooms around the pointer: the tick under it stays.
  QWheelEvent zoomOut(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &zoomOut);
  EXPECT_GT(canvas->ticksPerPixel(), TraceCanvas::kDefaultTicksPerPixel);
  EXPECT_EQ(canvas->tickAt(at.x()), 35);
  // Forty zoom-in steps are more than enough to reach the limit, where the scale stops at
  // kMinTicksPerPixel.
  for (int i = 0; i < 40; ++i) {
    QWheelEvent zoomIn(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &zoomIn);
  }
  EXPECT_DOUBLE_EQ(canvas->ticksPerPixel(), TraceCanvas::kMinTicksPerPixel);

  // In Turkish.
  menuItem(*window, "TurkishMenuItem")->trigger();
  EXPECT_EQ(view->windowTitle(), "Zaman diyagramı");
  EXPECT_EQ(view->exportButton()->text(), "Dışa aktar…");
  EXPECT_TRUE(view->timeLabel()->text().startsWith("Zaman: "));
  // English is restored so that the fixture's language doesn't leak into later expectations.
  menuItem(*window, "EnglishMenuItem")->trigger();
}

TEST_F(TraceViewTest, AFailedExportIsShownInTheCurrentLanguage) {
  find<QPushButton>(*window, "SimulationButton")->click();
  // The folder does not exist, so the write fails.
  const QString path = QDir::tempPath() + "/no-such-folder-for-the-trace/run.csv";
  struct Case {
    bool turkish;
    QString text;
  };
  const Case cases[] = {{false, "The recording could not be written: "}, {true, "Kayıt yazılamadı: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turkish);
    (c.turkish ? menuItem(*window, "TurkishMenuItem") : menuItem(*window, "EnglishMenuItem"))->trigger();
    dialogs->shown.clear();
    // exportTo reports the failure by returning false and showing exactly one error box whose text
    // ends in the path in native separators.
    EXPECT_FALSE(view->exportTo(path));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, c.text + QDir::toNativeSeparators(path));
    EXPECT_EQ(dialogs->shown[0].icon, MessageIcon::Error);
  }
  menuItem(*window, "EnglishMenuItem")->trigger();
}

} // namespace
} // namespace ladder
