// A full download (6,940 exchanges) through the serial port adapter to the
// relay emulator on a pseudo-terminal, the emulator answering at once.
// Run on demand: build/bin/ladder-bench --benchmark_filter=Download

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "core/device/transfer.hpp"
#include "core/model/model_operations.hpp"
#include "serial/serial_port_link.hpp"

namespace ladder {
namespace {

void BM_DownloadOverPty(benchmark::State& state) {
  int argc = 1;
  char name[] = "ladder-bench";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);

  FILE* emulator = popen("'" LADDER_EMULATOR_BINARY "' --pty --once 2>/dev/null", "r");
  char line[256] = {};
  if (!emulator || !fgets(line, sizeof line, emulator)) {
    state.SkipWithError("relay-emulator did not start");
    return;
  }
  std::string pty = line;
  pty.erase(pty.find_last_not_of('\n') + 1);

  ProgramModel model;
  Initialize_All(model);
  SerialPortLink link;
  if (!link.open(QString::fromStdString(pty))) {
    state.SkipWithError("cannot open the pseudo-terminal");
    pclose(emulator);
    return;
  }
  int64_t exchanges = 0;
  for (auto _ : state) {
    TransferImage image;
    (void)PrepareDownload(model, image);
    DeviceSession session(link, image);
    if (HandleDownload(false, session, image) != TransferResult::Downloaded) state.SkipWithError("download failed");
    exchanges += session.exchanges;
  }
  link.close();
  pclose(emulator);
  state.counters["exchanges"] = static_cast<double>(exchanges) / static_cast<double>(state.iterations());
  // Seconds per exchange; the line itself needs 8 bytes x 10 bits / 56000 baud = 1.43 ms.
  state.counters["per_exchange"] = benchmark::Counter(static_cast<double>(exchanges),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DownloadOverPty)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
} // namespace ladder
