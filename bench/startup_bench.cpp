// Start-up to a usable main window (the splash aside): creating MainForm,
// showing it and letting it paint once.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench (or under xvfb-run)

#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/app/main_window.hpp"

namespace ladder {
namespace {

void BM_MainWindowStartup(benchmark::State& state) {
  for (auto _ : state) {
    MainForm window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    window.repaint();
    benchmark::DoNotOptimize(window.isVisible());
  }
}
BENCHMARK(BM_MainWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ladder

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
