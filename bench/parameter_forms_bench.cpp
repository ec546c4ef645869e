// Opening a parameter window over a full project: laying it out in the
// current language, filling every cell and painting it once, as a user
// opening it from the Parameters menu sees it.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench --benchmark_filter=ParameterWindow

#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>

#include "tools/ladder_tool/project_json.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/params/parameter_form.hpp"
#include "ui/params/parameter_windows.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

// The full diagram with every ladder comment and comment at its capacity.
void fillProject(ProgramModel& model) {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  (void)projectFromJson(nlohmann::json::parse(in), model);
  auto fill = [](auto& record, int n) {
    record.showLadderComment = n % 2;
    record.ladderComment.assignUtf8("Çizim açıklaması " + std::to_string(n));
    record.comment.assignUtf8("Uzun açıklama, kırk beş karaktere kadar yazı " + std::to_string(n));
  };
  int n = 0;
  for (auto& r : model.timerSettings) fill(r, ++n);
  for (auto& r : model.counterSettings) fill(r, ++n);
  for (auto& r : model.inputNotes) fill(r, ++n);
  for (auto& r : model.outputNotes) fill(r, ++n);
  for (auto& r : model.auxNotes) fill(r, ++n);
}

void BM_OpenParameterWindow(benchmark::State& state) {
  MainForm window;
  testing_ui::openAs(window, fillProject);
  window.document().setLanguageTurkish(static_cast<int32_t>(state.range(1)));
  ParameterForm* form = find<ParameterWindows>(window)->form(static_cast<ParameterTable>(state.range(0)));
  for (auto _ : state) {
    form->show();
    form->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    form->hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenParameterWindow)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"table", "turkish"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace ladder
