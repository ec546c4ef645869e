// Writes the pictures of docs/: the five parameter windows over a sample
// project, every timing picture, the timing trace and the differences
// window of Compare with Device, as PNG files into the given folder.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-screenshots docs

#include <QApplication>
#include <QScrollBar>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "core/model/model_operations.hpp"
#include "core/params/timing_pictures.hpp"
#include "core/sim/scan_engine.hpp"
#include "project_setup.hpp"
#include "core/model/project_file.hpp"
#include "ui/file/file_commands.hpp"
#include "ui/app/main_window.hpp"
#include "ui/device/differences_window.hpp"
#include "ui/params/parameter_form.hpp"
#include "ui/params/parameter_windows.hpp"
#include "ui/params/timing_picture.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/machine_rules_form.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/test_bench.hpp"
#include "ui/sim/test_results.hpp"
#include "ui/sim/trace_view.hpp"
#include <QAction>
#include <QMenu>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::openAs;

// Fills only parameter records and notes, not diagram cells; the parameter window shots use it as
// is, and differencesShot and smallScreenShot add rungs on top of it.
void sampleProject(ProgramModel& m) {
  TimerSetting& t1 = *m.timer(1);
  t1.function = 8;
  t1.unit = 1;
  t1.presetA = 15;
  t1.presetB = 5;
  t1.showLadderComment = 1;
  t1.ladderComment.assignUtf8("Flasher");
  t1.comment.assignUtf8("Warning lamp flashes while the door is open");
  TimerSetting& t2 = *m.timer(2);
  t2.unit = 2;
  t2.presetA = 150;
  t2.ladderComment.assignUtf8("Fan run-on");
  m.counter(1)->preset = 250;
  m.counter(1)->showLadderComment = 1;
  m.counter(1)->ladderComment.assignUtf8("Kutu sayısı");
  m.counter(1)->comment.assignUtf8("Bir koli 250 kutu");
  m.counter(2)->direction = 1;
  m.counter(2)->preset = 12;
  // Assigning the whole record resets its other fields before the two texts are set below.
  m.inputNotes[0] = {1, {}, {}};
  m.inputNotes[0].ladderComment.assignUtf8("Start button");
  m.inputNotes[0].comment.assignUtf8("Green push button on the front panel");
  m.inputNotes[1].ladderComment.assignUtf8("Stop button");
  m.outputNotes[0].showLadderComment = 1;
  m.outputNotes[0].ladderComment.assignUtf8("Pompa");
  m.outputNotes[0].comment.assignUtf8("Su pompası kontaktörü");
  m.auxNotes[0].ladderComment.assignUtf8("Running");
  // Index 31 is the thirty-second auxiliary note.
  m.auxNotes[31].ladderComment.assignUtf8("Fault latch");
}

// A line of contacts from position 1 with wires up to its coil.
void rung(ProgramModel& m, int line, std::initializer_list<ContactCell> contacts, ElementKind coil, int number,
          int32_t type = 0) {
  // k is the contact position: the given cells go to positions 1, 2, … in order.
  int k = 1;
  for (const ContactCell& c : contacts) *m.contact(k++, line) = c;
  // The rest of the line is overwritten with {1, 0, 0}, so a rung replaces whatever the line held
  // before.
  for (; k <= kContactColumnCount; ++k) *m.contact(k, line) = {1, 0, 0};
  // Every column's link is set, including those past the last given contact, so the line carries
  // through to its coil.
  for (int c = 1; c <= kContactColumnCount; ++c) *m.link(c, line) = 1;
  SetCoil(m, line, coil, number);
  // The coil type is set after SetCoil, and the default argument 0 is written explicitly.
  m.coil(line)->coilType = type;
}

// The timing trace of a small run: I1 starts the flasher T1, whose pulses
// C1 counts up to its preset; I2 resets the counter; Q1 follows T1 and Q2 C1.
QImage traceShot() {
  MainForm window;
  openAs(window, [&](ProgramModel& m) {
    rung(m, 1, {{2, 1, 0}}, ElementKind::Timer, 1);
    rung(m, 2, {{5, 1, 0}}, ElementKind::Output, 1);
    rung(m, 3, {{5, 1, 0}}, ElementKind::Counter, 1);
    rung(m, 4, {{2, 2, 0}}, ElementKind::Counter, 1, 1);
    rung(m, 5, {{6, 1, 0}}, ElementKind::Output, 2);
    m.timer(1)->function = 8;
    m.timer(1)->unit = 1;
    m.timer(1)->presetA = 4;
    m.timer(1)->presetB = 3;
    m.counter(1)->preset = 5;
    m.languageTurkish = 0;
  });
  window.resize(1200, 800);
  window.show();
  // The simulation starts paused, so time moves only on the StepButton clicks below and the trace
  // is the same on every run.
  find<QToolButton>(window, "PauseButton")->setChecked(true);
  find<QPushButton>(window, "SimulationButton")->click();
  find<QToolButton>(window, "TraceButton")->click();
  SimulationPanel* panel = find<SimulationPanel>(window);
  auto* i1 = static_cast<InputButton*>(panel->button(PanelGroup::Inputs, 1));
  auto* i2 = static_cast<InputButton*>(panel->button(PanelGroup::Inputs, 2));
  // The simulation is stepped 150 times; each press or release is sent after that tick's step. I1
  // is held from tick 8 to 100, and I2 is pressed briefly at 70 and released at 72, inside that
  // span.
  for (int tick = 1; tick <= 150; ++tick) {
    find<QToolButton>(window, "StepButton")->click();
    if (tick == 8) emit i1->buttonDown(true);
    if (tick == 100) emit i1->buttonUp();
    if (tick == 70) emit i2->buttonDown(true);
    if (tick == 72) emit i2->buttonUp();
  }
  TraceView* view = find<TraceView>(window, "TraceView");
  // Floating the trace view lets it be resized to 900×260 apart from the main window's layout.
  view->setFloating(true);
  view->resize(900, 260);
  // Pending layout and paint events are processed before the grab, so the picture shows the final
  // state.
  QApplication::processEvents();
  return view->grab().toImage();
}

// Compare with Device after a few changes to the project since its
// download: two contacts, a coil type, a timer preset and a counter's
// direction.
QImage differencesShot() {
  // The device model stands for what was downloaded; the project below is a copy of it with the
  // changes.
  ProgramModel device;
  Initialize_All(device);
  sampleProject(device);
  rung(device, 1, {{2, 1, 0}, {2, 2, 1}}, ElementKind::AuxCoil, 1);
  rung(device, 2, {{4, 1, 0}}, ElementKind::Output, 1);
  rung(device, 3, {{2, 3, 0}}, ElementKind::Timer, 1);
  rung(device, 4, {{5, 1, 0}}, ElementKind::Output, 2);
  rung(device, 5, {{2, 4, 0}}, ElementKind::Counter, 2);
  ProgramModel project = device;
  project.contact(2, 1)->number = 5;
  *project.contact(2, 2) = {2, 6, 0};
  project.coil(2)->coilType = static_cast<int32_t>(CoilType::SetLatch);
  project.timer(1)->presetA = 20;
  project.counter(2)->direction = 0;

  // Both models are prepared as downloads. The project's image then takes the device's image and
  // parameters as its read-back, so the window compares them as if the device had returned them,
  // with no serial line.
  TransferImage image;
  TransferImage held;
  (void)PrepareDownload(device, held);
  (void)PrepareDownload(project, image);
  image.imageReadBack = held.deviceImage;
  image.parametersReadBack = held.deviceParameters;
  // The window is given the flag's address; the flag is declared before the window, so it outlives
  // it.
  const int32_t english = 0;
  DifferencesWindow window(&english, nullptr);
  window.resize(540, 250);
  window.showComparison(image);
  QApplication::processEvents();
  return window.grab().toImage();
}

// File > Compare With Project File on the traffic-light example: a longer
// green and a pedestrian call since the file was saved.
QImage compareWithFileShot(bool turkish) {
  const Language language = turkish ? Language::Turkish : Language::English;
  ProgramModel file;
  Initialize_All(file);
  const QString path = FileCommands::examplesFolder(language) + "/traffic-light.ldr";
  // A file that fails to open is only reported. The shot is still made from the initialized, empty
  // model.
  if (!openProject(path.toStdString(), file).ok()) std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
  ProgramModel work = file;
  work.timer(3)->presetA = 150;
  *work.contact(3, 10) = {2, 2, 1};
  work.lineComment(10)->assignUtf8(turkish ? "Yaya çağrısı yoksa yeşil" : "Green unless pedestrian call");
  work.note(ElementKind::Input, 2)->comment.assignUtf8(turkish ? "Yaya butonu" : "Pedestrian push button");
  // 1 selects Turkish and 0 English, matching the language used for the example folder.
  const int32_t flag = turkish ? 1 : 0;
  DifferencesWindow window(&flag, nullptr);
  window.resize(760, 260);
  window.showProjectDifferences(file, work, "traffic-light.ldr");
  QApplication::processEvents();
  return window.grab().toImage();
}

// File > Examples, open: the File menu and the examples beside it.
QImage examplesMenuShot(bool turkish) {
  MainForm window;
  openAs(window, [&](ProgramModel& m) { m.languageTurkish = turkish ? 1 : 0; });
  window.show();
  QMenu* file = find<QMenu>(window, "FileMenuItem");
  QMenu* examples = find<QMenu>(window, "ExamplesMenu");
  file->popup(QPoint(0, 0));
  // aboutToShow is emitted by hand before the popup, so whatever is connected to it runs before
  // the menu is placed and grabbed.
  emit examples->aboutToShow();
  examples->popup(QPoint(file->sizeHint().width(), 0));
  QApplication::processEvents();
  const QImage left = file->grab().toImage();
  const QImage right = examples->grab().toImage();
  // The combined picture is as wide as both menus and as tall as the taller one; the white fill
  // covers the area below the shorter one.
  QImage both(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawImage(0, 0, left);
  // The examples menu is drawn level with the top of its own entry in the File menu when that
  // entry is found, otherwise at the top.
  painter.drawImage(left.width(), menuItem(window, "ExamplesMenuItem") ? file->actionGeometry(examples->menuAction()).top() : 0,
                    right);
  painter.end();
  // Both menus are closed so they do not stay open over the later shots.
  examples->close();
  file->close();
  return both;
}

// The tank-filling example with its tank: the machine rules window beside
// the window in simulation, whose panel frames the inputs the rules drive
// (I1, I2) and one held by hand (I2, orange).
std::pair<QImage, QImage> machineShots(bool turkish) {
  const Language language = turkish ? Language::Turkish : Language::English;
  MainForm window;
  ProgramModel example;
  Initialize_All(example);
  (void)openProject((FileCommands::examplesFolder(language) + "/tank-filling.ldr").toStdString(), example);
  openAs(window, [&](ProgramModel& m) { m = example; });
  window.resize(1100, 760);
  window.show();
  menuItem(window, "MachineRulesMenuItem")->trigger();
  auto* form = find<MachineRulesForm>(window, "MachineRulesForm");
  // The machine rules file is read from the examples folder's parent directory.
  const QString machine = FileCommands::examplesFolder(language) + "/../tank-filling.machine";
  form->load(machine);
  form->resize(780, 300);
  find<QToolButton>(window, "PauseButton")->setChecked(true);
  find<QPushButton>(window, "SimulationButton")->click();
  // 250 paused steps advance the run before the hand press below.
  for (int i = 0; i < 250; ++i) find<QToolButton>(window, "StepButton")->click();
  SimulationPanel* panel = find<SimulationPanel>(window);
  // I2 is pressed with no release, so it stays held by hand in the grabbed picture.
  emit static_cast<InputButton*>(panel->button(PanelGroup::Inputs, 2))->buttonDown(true);
  QApplication::processEvents();
  return {form->grab().toImage(), window.grab().toImage()};
}

// The main window in simulation mode on a small screen: the top row
// continues on a second line instead of losing its last controls.
QImage smallScreenShot(QSize screen, bool turkish) {
  MainForm window;
  openAs(window, [&](ProgramModel& m) {
    sampleProject(m);
    rung(m, 1, {{2, 1, 0}, {2, 2, 1}}, ElementKind::AuxCoil, 1);
    rung(m, 2, {{4, 1, 0}}, ElementKind::Timer, 1);
    rung(m, 3, {{5, 1, 0}}, ElementKind::Output, 1);
    rung(m, 4, {{5, 1, 0}}, ElementKind::Counter, 1);
    rung(m, 5, {{6, 1, 0}}, ElementKind::Output, 2);
    m.languageTurkish = turkish ? 1 : 0;
  });
  // The window takes the whole screen size given, e.g. 800×600 for the Turkish shot.
  window.resize(screen);
  window.show();
  find<QPushButton>(window, "SimulationButton")->click();
  QApplication::processEvents();
  // After the first pass of events has laid the window out, the grid is scrolled back to its left
  // edge, and a second pass repaints it before the grab.
  diagramGrid(window)->horizontalScrollBar()->setValue(0);
  QApplication::processEvents();
  return window.grab().toImage();
}

// The test bench on the guide's motor: I1 starts the motor Q1 (SET), I2
// stops it (RESET), and T1 switches the fan Q2 on 5 s after the motor. A run
// is recorded with expectations, then replayed after T1 became 6 s.
std::pair<QImage, QImage> testBenchShots() {
  MainForm window;
  openAs(window, [&](ProgramModel& m) {
    rung(m, 1, {{2, 1, 0}}, ElementKind::Output, 1, static_cast<int32_t>(CoilType::SetLatch));
    rung(m, 2, {{2, 2, 0}}, ElementKind::Output, 1, static_cast<int32_t>(CoilType::ResetLatch));
    rung(m, 3, {{3, 1, 0}}, ElementKind::Timer, 1);
    rung(m, 4, {{5, 1, 0}}, ElementKind::Output, 2);
    m.timer(1)->unit = 1;
    m.timer(1)->presetA = 50;
    m.languageTurkish = 0;
  });
  window.resize(1280, 1000);
  window.show();
  TestBench* bench = find<TestBench>(window);
  // Recording starts before the simulation is started, so the whole run below is captured.
  bench->recordAction()->trigger();
  find<QToolButton>(window, "PauseButton")->setChecked(true);
  find<QPushButton>(window, "SimulationButton")->click();
  find<QToolButton>(window, "TraceButton")->click();
  SimulationPanel* panel = find<SimulationPanel>(window);
  auto* i1 = static_cast<InputButton*>(panel->button(PanelGroup::Inputs, 1));
  auto* i2 = static_cast<InputButton*>(panel->button(PanelGroup::Inputs, 2));
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) find<QToolButton>(window, "StepButton")->click();
  };
  // Step counts are cumulative: I1 is pressed at step 23 and released at 25; the Q1 and
  // T1-remaining expectations are taken at 31, Q2 at 80, and I2 is pressed at 97; the last two
  // expectations come at 99, and the run ends at 104.
  steps(23);
  emit i1->buttonDown(true);
  steps(2);
  emit i1->buttonUp();
  steps(6);
  emit panel->expectRequested(traceSignalIndex(TraceSignalClass::Output, 1));
  emit panel->expectRequested(traceSignalIndex(TraceSignalClass::TimerRemaining, 1));
  steps(49);
  emit panel->expectRequested(traceSignalIndex(TraceSignalClass::Output, 2));
  steps(17);
  emit i2->buttonDown(true);
  steps(1);
  emit i2->buttonUp();
  steps(1);
  emit panel->expectRequested(traceSignalIndex(TraceSignalClass::Output, 1));
  emit panel->expectRequested(traceSignalIndex(TraceSignalClass::Output, 2));
  steps(5);
  QApplication::processEvents();
  const QImage recording = window.grab().toImage();

  // The second trigger stops the recording, which is then saved into a temporary folder that is
  // removed when the function returns.
  bench->recordAction()->trigger();
  QTemporaryDir folder;
  const QString script = folder.filePath("start-stop.events");
  bench->saveRecording(script);
  find<QPushButton>(window, "EditorButton")->click();
  // The edit in the editor changes T1's preset from 50 to 60 before the recorded script is
  // replayed against it.
  testing_ui::editAs(window, [](ProgramModel& m) { m.timer(1)->presetA = 60; });
  bench->runTestScript(script);
  QElapsedTimer waited;
  waited.start();
  while (bench->replaying() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  QTreeWidget* list = bench->results()->list();
  // The first result whose text is "unmet" is selected so the picture shows it; if none exists,
  // nothing is selected. The comparison relies on the English language set above.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(0) == "unmet") {
      list->setCurrentItem(list->topLevelItem(i));
      break;
    }
  }
  QApplication::processEvents();
  return {recording, window.grab().toImage()};
}

// Reports each file as written or failed, with its full path, and returns the result so main can
// fold it into the exit code.
bool save(const QImage& image, const QDir& dir, const QString& name) {
  const bool ok = image.save(dir.filePath(name));
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(dir.filePath(name)));
  return ok;
}

} // namespace
} // namespace ladder

int main(int argc, char** argv) {
  using namespace ladder;
  QApplication app(argc, argv);
  // Pictures go to the folder given as the first argument, or to the current directory.
  const QDir dir(argc > 1 ? argv[1] : ".");
  MainForm window;
  // One window with the sample project serves all six parameter window shots.
  openAs(window, sampleProject);
  bool ok = true;
  const struct {
    ParameterTable table;
    bool turkish;
    const char* file;
  } shots[] = {
      {ParameterTable::Timers, false, "timer-window.png"},
      {ParameterTable::Counters, false, "counter-window-en.png"},
      {ParameterTable::Counters, true, "counter-window-tr.png"},
      {ParameterTable::InputNotes, false, "input-notes-window.png"},
      {ParameterTable::OutputNotes, true, "output-notes-window.png"},
      {ParameterTable::AuxNotes, false, "auxiliary-notes-window.png"},
  };
  // For each shot, the language is set before the form is fetched and shown, and events are
  // processed so the form is laid out in that language before the grab.
  for (const auto& shot : shots) {
    window.document().setLanguageTurkish(shot.turkish ? 1 : 0);
    ParameterForm* form = find<ParameterWindows>(window)->form(shot.table);
    form->show();
    QApplication::processEvents();
    ok &= save(form->grab().toImage(), dir, shot.file);
    form->hide();
  }
  // Every timing picture, at twice the pixels as on a high-DPI screen.
  for (int mode = 0; mode < kTimerModeCount; ++mode) {
    const TimingPicture picture = timerTimingPicture(mode);
    // The image has twice the picture's pixels and a device pixel ratio of 2, so painting still
    // uses the picture's own size in logical coordinates.
    QImage image(QSize(picture.size.width, picture.size.height) * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    paintTimingPicture(painter, QRect(0, 0, picture.size.width, picture.size.height), picture, Language::English);
    painter.end();
    // The mode becomes a letter: mode 0 writes timer-mode-a.png, mode 1 timer-mode-b.png, and so
    // on.
    ok &= save(image, dir, QStringLiteral("timer-mode-%1.png").arg(QChar(u'a' + mode)));
  }
  ok &= save(traceShot(), dir, "trace-view.png");
  ok &= save(differencesShot(), dir, "differences-window.png");
  ok &= save(compareWithFileShot(false), dir, "compare-with-file-en.png");
  ok &= save(compareWithFileShot(true), dir, "compare-with-file-tr.png");
  ok &= save(examplesMenuShot(false), dir, "examples-menu-en.png");
  ok &= save(examplesMenuShot(true), dir, "examples-menu-tr.png");
  for (const bool turkish : {false, true}) {
    const auto [rules, panel] = machineShots(turkish);
    ok &= save(rules, dir, turkish ? "machine-rules-tr.png" : "machine-rules-en.png");
    ok &= save(panel, dir, turkish ? "machine-panel-tr.png" : "machine-panel-en.png");
  }
  const auto [recording, results] = testBenchShots();
  ok &= save(recording, dir, "test-recording.png");
  ok &= save(results, dir, "test-results.png");
  ok &= save(smallScreenShot(QSize(800, 600), true), dir, "small-screen-800x600.png");
  ok &= save(smallScreenShot(QSize(1024, 768), false), dir, "small-screen-1024x768.png");
  // Because &= always evaluates save, every picture is still attempted after a failure; the exit
  // code is 1 if any save failed.
  return ok ? 0 : 1;
}
