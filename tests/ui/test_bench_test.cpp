// The simulation as a test bench, on the real window: a run recorded by hand
// with presses, a permanent input, an output click, Pause and Step and two
// expectations taken from the panel and the trace is saved, and
// `ladder-tool simulate` meets every expectation of it; after an edit that
// breaks the behaviour, the window's replay and `ladder-tool test` report
// the same unmet expectation at the same tick. Also: a malformed script and
// a diagram that fails its check are refused, and running to the next change.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QPushButton>

#include "common/temporary_folder.hpp"
#include "core/model/project_file.hpp"
#include "core/sim/trace_format.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/sim/machine_rules_form.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/test_bench.hpp"
#include "ui/sim/test_results.hpp"
#include "ui/sim/trace_view.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using namespace testing_diagram;
using testing_ui::ScriptedDialogs;

struct ToolRun {
  int status;
  QString out;
};

ToolRun ladderTool(const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(LADDER_TOOL_BINARY, arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAll())};
}

class TestBenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
    window->resize(1200, 900);
    window->show();
    panel = find<SimulationPanel>(*window);
    bench = find<TestBench>(*window);
    // I1 held starts T1 (mode A, 2 s), which drives Q1; I2 drives A1; Q5 is
    // driven by nothing, so a click sets it.
    testing_ui::openAs(*window, [&](ProgramModel& m) {
      rung(m, 1, {I(1)}, coilT(1));
      rung(m, 2, {T(1)}, coilQ(1));
      rung(m, 3, {I(2)}, coilA(1));
      rung(m, 4, {Q(5)}, coilA(2));
      m.timer(1)->function = 0;
      m.timer(1)->unit = 1;
      m.timer(1)->presetA = 20;
    });
  }

  QString path(const char* name) const { return QString::fromStdString((folder.path() / name).string()); }
  void saveProject(const QString& file) {
    ProgramModel written = window->model();
    ASSERT_TRUE(ladder::saveProject(written, file.toStdString(), SaveBackup::None).ok());
  }
  void press(int input) { QTest::mousePress(panel->button(PanelGroup::Inputs, input), Qt::LeftButton); }
  void release(int input) { QTest::mouseRelease(panel->button(PanelGroup::Inputs, input), Qt::LeftButton); }
  void step(int times) {
    for (int i = 0; i < times; ++i) find<QToolButton>(*window, "StepButton")->click();
  }
  int64_t tick() const { return window->session()->trace().lastTick(); }

  // A right click on a control, then "Expect this value now" in its menu.
  void expectFromMenu(QWidget* control, QPoint at = {4, 4}) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* expect = menu->findChild<QAction*>("ExpectNowAction");
    ASSERT_NE(expect, nullptr);
    ASSERT_TRUE(expect->isEnabled());
    expect->trigger();
    menu->close();
  }

  // Runs a script in the window and waits for its end.
  void replay(const QString& script) {
    bench->runTestScript(script);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bench->replaying(); }, 20000));
  }

  QStringList unmetRows() const {
    QStringList rows;
    QTreeWidget* list = bench->results()->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = list->topLevelItem(i);
      if (item->text(0) != "met") rows << item->text(2) + " " + item->text(3) + " " + item->text(4) + " " + item->text(5);
    }
    return rows;
  }

  testing_files::TemporaryFolder folder{"ladder-test-bench"};
  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainForm> window;
  SimulationPanel* panel = nullptr;
  TestBench* bench = nullptr;
};

TEST_F(TestBenchTest, ARecordedRunReplaysAndCatchesABreakingEdit) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  // Armed before simulation, the recording starts with it.
  bench->recordAction()->trigger();
  ASSERT_TRUE(bench->recordAction()->isChecked());
  find<QToolButton>(*window, "PauseButton")->setChecked(true);
  find<QPushButton>(*window, "SimulationButton")->click();
  ASSERT_EQ(window->session()->simulation().simulationRunning, 1);
  ASSERT_TRUE(bench->recorder().recording());
  EXPECT_TRUE(window->findChild<QToolButton*>("RecordButton")->isChecked());
  EXPECT_EQ(find<QToolButton>(*window, "PauseButton")->text(), "Run");
  find<QToolButton>(*window, "TraceButton")->setChecked(true);

  step(2);
  press(1);                                        // 2 press I1 (held)
  QTest::mouseClick(panel->permanentBox(2), Qt::LeftButton);  // 2 check I2
  press(2);                                        // 2 press I2: on, and stays on
  release(2);
  step(3);
  QTest::mouseClick(panel->button(PanelGroup::Outputs, 5), Qt::LeftButton);  // 5 click Q5
  find<QToolButton>(*window, "PauseButton")->setChecked(false);        // runs on its own for a while
  ASSERT_TRUE(QTest::qWaitFor([&] { return tick() >= 30; }, 10000));
  find<QToolButton>(*window, "PauseButton")->setChecked(true);
  const int64_t expectedAt = tick();
  ASSERT_EQ(window->session()->simulation().output(1)->state, 1);
  // A2 from the panel's lamp, Q1 from its lane in the trace.
  expectFromMenu(panel->indicator(PanelGroup::AuxCoils, 2));
  TraceCanvas* canvas = find<TraceView>(*window, "TraceView")->canvas();
  const int q1 = traceSignalIndex(TraceSignalClass::Output, 1);
  int laneY = -1;
  for (int y = TraceCanvas::kRulerHeight; y < canvas->height() && laneY < 0; y += 4) {
    if (canvas->laneSignalAt(y) == q1) laneY = y;
  }
  ASSERT_GE(laneY, 0);
  expectFromMenu(canvas, QPoint(TraceCanvas::kNamesWidth + 10, laneY));
  step(1);
  release(1);

  bench->recordAction()->trigger();  // stops
  ASSERT_FALSE(bench->recorder().recording());
  dialogs->scriptSavePath = path("hand.events");
  bench->saveRecordingAction()->trigger();
  QFile saved(dialogs->scriptSavePath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(saved.readAll());
  const QString at = QString::number(expectedAt);
  for (const QString& line : {QString("2 press I1\n2 check I2\n2 press I2\n2 release I2\n5 click Q5\n"),
                              at + " expect A2 1\n" + at + " expect Q1 1\n",
                              QString::number(expectedAt + 1) + " release I1\n"}) {
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\nin\n" << text.toStdString();
  }
  EXPECT_TRUE(text.startsWith("# Test script recorded in the Ladder Editor"));

  const QString project = path("pump.ldr");
  saveProject(project);
  const ToolRun simulate = ladderTool({"simulate", project, "--ticks", QString::number(expectedAt + 1), "--events",
                                       dialogs->scriptSavePath});
  EXPECT_EQ(simulate.status, 0) << simulate.out.toStdString();

  // The edit: T1 now takes 4 s, so Q1 is not on yet where the script expects it.
  find<QPushButton>(*window, "EditorButton")->click();
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->presetA = 40; });
  replay(dialogs->scriptSavePath);
  const QString unmet = at + " Q1 1 0";
  EXPECT_EQ(unmetRows(), QStringList{unmet});
  EXPECT_TRUE(bench->results()->summary()->text().contains("1 of 2 expectations unmet"))
      << bench->results()->summary()->text().toStdString();
  ASSERT_EQ(find<TraceView>(*window, "TraceView")->canvas()->marks().size(), 1u);
  EXPECT_EQ(find<TraceView>(*window, "TraceView")->canvas()->marks()[0].tick, expectedAt);
  // Choosing the row puts the trace's cursor at its tick.
  QTreeWidget* list = bench->results()->list();
  list->setCurrentItem(list->topLevelItem(0));
  EXPECT_EQ(find<TraceView>(*window, "TraceView")->canvas()->cursorTick(), expectedAt);
  EXPECT_TRUE(find<QToolButton>(*window, "PauseButton")->isChecked());
  EXPECT_EQ(panel->permanentBox(2)->isChecked(), true);  // the panel followed the script

  saveProject(project);
  const ToolRun test = ladderTool({"test", project, dialogs->scriptSavePath});
  EXPECT_EQ(test.status, 1);
  EXPECT_TRUE(test.out.contains("  tick " + at + ": expected Q1=1, got 0")) << test.out.toStdString();
}

TEST_F(TestBenchTest, MachineRulesDriveAnInputAHandHoldsItAndARecordingReplaysWithThem) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  menuItem(*window, "MachineRulesMenuItem")->trigger();
  auto* form = find<MachineRulesForm>(*window, "MachineRulesForm");
  ASSERT_TRUE(form->isVisible());
  find<QPushButton>(*form, "MachineAddButton")->click();
  QTableWidget* table = form->table();
  ASSERT_EQ(table->rowCount(), 1);
  // Checked as typed: a row that does not read is named, nothing applies.
  table->item(0, MachineRulesForm::InputColumn)->setText("I2");
  table->item(0, MachineRulesForm::RuleColumn)->setText("follows Q9");
  EXPECT_TRUE(form->status()->text().startsWith("Row 1: unknown resource Q9")) << form->status()->text().toStdString();
  EXPECT_TRUE(window->session()->machine().empty());
  // The valve answers: I2 follows Q1 one second later; it takes effect at once.
  table->item(0, MachineRulesForm::RuleColumn)->setText("follows Q1");
  table->item(0, MachineRulesForm::OnDelayColumn)->setText("1.0 s");
  EXPECT_EQ(form->status()->text(), "1 rule(s) in effect.");
  ASSERT_EQ(window->session()->machine().rules().size(), 1u);

  bench->recordAction()->trigger();
  ASSERT_TRUE(testing_ui::simulate(*window));
  find<QToolButton>(*window, "PauseButton")->click();
  QAbstractButton* i2 = panel->button(PanelGroup::Inputs, 2);
  EXPECT_EQ(i2->property("machine").toString(), "driven");
  press(1);
  step(29);  // T1 runs out at tick 20, Q1 follows; I2 a second later
  EXPECT_EQ(window->session()->simulation().inputStates[1], 0);
  step(1);
  EXPECT_EQ(window->session()->simulation().inputStates[1], 1);
  EXPECT_EQ(window->session()->simulation().aux(1)->state, 1);
  emit panel->expectRequested(signalIndexNamed("A1"));

  // Held by hand: Q1 goes off but the hand keeps I2 on until it lets go.
  release(1);
  press(2);
  EXPECT_EQ(i2->property("machine").toString(), "held");
  step(20);
  EXPECT_EQ(window->session()->simulation().inputStates[1], 1);
  release(2);
  EXPECT_EQ(i2->property("machine").toString(), "driven");
  step(1);
  EXPECT_EQ(window->session()->simulation().inputStates[1], 0);
  emit panel->expectRequested(signalIndexNamed("A1"));
  bench->recordAction()->trigger();  // stops
  dialogs->scriptSavePath = path("valve.events");
  bench->saveRecordingAction()->trigger();
  QFile saved(path("valve.events"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QString script = QString::fromUtf8(saved.readAll());
  EXPECT_TRUE(script.contains("rule I2 follows Q1 on after 1.0 s\n")) << script.toStdString();
  EXPECT_TRUE(script.contains("# 30 press I2 (machine)\n")) << script.toStdString();

  // The recording carries its rules: it replays the same without the window's.
  find<QPushButton>(*window, "EditorButton")->click();
  window->session()->setMachineRules({});
  replay(path("valve.events"));
  EXPECT_TRUE(unmetRows().isEmpty()) << unmetRows().join("; ").toStdString();
  EXPECT_EQ(bench->results()->list()->topLevelItemCount(), 2);
}

TEST_F(TestBenchTest, ScriptsThatCannotRunAreRefusedWithTheirReason) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  QFile bad(path("bad.events"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("0 press I1\n7 expect T17 1\n");
  bad.close();
  replay(path("bad.events"));
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_EQ(dialogs->shown.back().text.toStdString(),
            "The test script cannot be run:\nbad.events: line 2: unknown signal \"T17\" (I1..I12, Q1..Q8, A1..A32, "
            "T1..T16, C1..C16, CV1..CV16, TR1..TR16)");
  EXPECT_EQ(window->session()->simulation().simulationRunning, 0);

  // A diagram that fails the syntax check: the check's own box, no replay.
  QFile good(path("good.events"));
  ASSERT_TRUE(good.open(QIODevice::WriteOnly));
  good.write("0 press I1\n20 expect Q1 1\n");
  good.close();
  testing_ui::openAs(*window, [&](ProgramModel& m) { *m.link(3, 1) = 0; });  // line 1 broken
  const std::size_t before = dialogs->shown.size();
  replay(path("good.events"));
  ASSERT_EQ(dialogs->shown.size(), before + 1);
  EXPECT_EQ(window->session()->simulation().simulationRunning, 0);
  EXPECT_FALSE(bench->results()->isVisible());
}

TEST_F(TestBenchTest, RunToNextChangeStopsAtTheTimerAndSaysWhy) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->unit = 3; });      // Hour:Min
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(1)->presetA = 90; });  // 1:30
  find<QPushButton>(*window, "SimulationButton")->click();
  press(1);
  const int64_t from = tick();
  bench->nextChangeAction()->trigger();
  EXPECT_TRUE(find<QToolButton>(*window, "PauseButton")->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bench->runningToChange(); }, 20000));
  EXPECT_EQ(tick() - from, 90 * 600);
  EXPECT_EQ(bench->changeLabel()->text(), "After 1:30:00.0: Q1 went on (and 1 more)");
  EXPECT_EQ(window->session()->simulation().output(1)->state, 1);
  EXPECT_EQ(panel->indicator(PanelGroup::Outputs, 1)->isOn(), true);
}

} // namespace
} // namespace ladder
