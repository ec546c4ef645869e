// A whole download from the main window (Data Transfer → Download, the
// transfer on its worker thread, the progress bar stepping on the window's
// thread) against the same download by ladder-tool, each to a fresh
// relay-emulator on a pseudo-terminal. The window must not slow the line:
// its time should stay within 1.2 × the tool's.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench --benchmark_filter=Download

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <cstdio>
#include <cstdlib>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "ui/device/differences_window.hpp"
#include "ui/device/port_menu.hpp"
#include "project_setup.hpp"
#include "ui/device/transfer_controller.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

// Every box answered at once; the port question gets the emulator's device.
class AnsweringDialogs final : public Dialogs {
 public:
  MessageAnswer message(QWidget*, const QString&, MessageIcon, MessageButtons buttons) override {
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  }
  QString openProjectFile(QWidget*) override { return {}; }
  QString saveProjectFile(QWidget*) override { return {}; }
  QString portPath(QWidget*, const QString&) override { return port; }
  QString port;
};

class EmulatorProcess {
 public:
  EmulatorProcess() {
    pipe_ = popen("'" LADDER_EMULATOR_BINARY "' --pty --once 2>/dev/null", "r");
    char line[256] = {};
    if (pipe_ && fgets(line, sizeof line, pipe_)) {
      path = line;
      path.erase(path.find_last_not_of('\n') + 1);
    }
  }
  ~EmulatorProcess() {
    if (pipe_) pclose(pipe_);
  }
  std::string path;

 private:
  FILE* pipe_ = nullptr;
};

void BM_DownloadByLadderTool(benchmark::State& state) {
  const auto project = std::filesystem::temp_directory_path() / "ladder-bench-download.ldr";
  ProgramModel model;
  Initialize_All(model);
  if (!saveProject(model, project.string(), SaveBackup::None).ok()) state.SkipWithError("cannot save");
  for (auto _ : state) {
    state.PauseTiming();
    EmulatorProcess emulator;
    const std::string command = "'" LADDER_TOOL_BINARY "' download '" + project.string() + "' --port '" +
                                emulator.path + "' > /dev/null 2>&1";
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("download failed");
  }
  std::filesystem::remove(project);
}
BENCHMARK(BM_DownloadByLadderTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DownloadFromWindow(benchmark::State& state) {
  auto dialogs = std::make_unique<AnsweringDialogs>();
  AnsweringDialogs* answers = dialogs.get();
  MainForm window(std::move(dialogs));
  window.resize(1280, 800);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    EmulatorProcess emulator;
    answers->port = QString::fromStdString(emulator.path);
    find<PortMenu>(window)->otherPortItem()->trigger();
    QSignalSpy finished(find<TransferController>(window), &TransferController::finished);
    state.ResumeTiming();
    menuItem(window, "DownloadMenuItem")->trigger();
    if (!finished.wait(120000) || finished.first().at(0).value<TransferResult>() != TransferResult::Downloaded) {
      state.SkipWithError("download failed");
    }
  }
}
BENCHMARK(BM_DownloadFromWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// File > Compare With Saved Version on the full diagram with one line
// changed: from the menu until the differences are listed and shown.
void BM_CompareWindowOpens(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "ladder-compare-bench.ldr").string();
  MainForm window;
  testing_ui::openAs(window, [](ProgramModel& m) {
    std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
    if (!projectFromJson(nlohmann::json::parse(in), m).ok) std::abort();
  });
  ProgramModel saved = window.model();
  if (!saveProject(saved, path, SaveBackup::None).ok()) state.SkipWithError("save failed");
  window.document().markSaved(saved);
  testing_ui::editAs(window, [](ProgramModel& m) { m.contact(1, 5)->normallyClosed ^= 1; });
  auto* differences = find<DifferencesWindow>(window, "ProjectDifferencesWindow");
  for (auto _ : state) {
    menuItem(window, "CompareWithSavedItem")->trigger();
    QApplication::processEvents();
    state.PauseTiming();
    if (differences->list()->topLevelItemCount() != 1) state.SkipWithError("not one difference");
    differences->hide();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_CompareWindowOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ladder
