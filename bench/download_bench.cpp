// A full download (6,940 exchanges) through the serial port adapter to the
// relay emulator on a pseudo-terminal, the emulator answering at once, and
// the read of the whole program back out of it (about half the exchanges: the
// read half of a download, without the marker's write).
// Run on demand: build/bin/ladder-bench --benchmark_filter='Download|Upload'

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/device/transfer.hpp"
#include "core/model/model_operations.hpp"
#include "serial/serial_port_link.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {
namespace {

// The emulator on a new pseudo-terminal, and the line to it.
class EmulatorLine {
 public:
  EmulatorLine() {
    emulator_ = popen("'" LADDER_EMULATOR_BINARY "' --pty --once 2>/dev/null", "r");
    char line[256] = {};
    if (!emulator_ || !fgets(line, sizeof line, emulator_)) return;
    std::string pty = line;
    pty.erase(pty.find_last_not_of('\n') + 1);
    opened_ = link.open(QString::fromStdString(pty));
  }
  ~EmulatorLine() {
    link.close();
    if (emulator_) pclose(emulator_);
  }
  bool opened() const { return opened_; }
  SerialPortLink link;

 private:
  FILE* emulator_ = nullptr;
  bool opened_ = false;
};

void countExchanges(benchmark::State& state, int64_t exchanges) {
  state.counters["exchanges"] = static_cast<double>(exchanges) / static_cast<double>(state.iterations());
  // Seconds per exchange; the line itself needs 8 bytes x 10 bits / 56000 baud = 1.43 ms.
  state.counters["per_exchange"] = benchmark::Counter(static_cast<double>(exchanges),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The application object the serial port needs and a line to a fresh
// relay-emulator, for one benchmark.
struct PtySetup {
  int argc = 1;
  char name[13] = "ladder-bench";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
  EmulatorLine line;

  // False (and the benchmark skipped) when the emulator did not start.
  bool ready(benchmark::State& state) {
    if (!line.opened()) state.SkipWithError("relay-emulator did not start");
    return line.opened();
  }
};

void BM_DownloadOverPty(benchmark::State& state) {
  PtySetup setup;
  if (!setup.ready(state)) return;
  EmulatorLine& line = setup.line;
  ProgramModel model;
  Initialize_All(model);
  int64_t exchanges = 0;
  for (auto _ : state) {
    TransferImage image;
    (void)PrepareDownload(model, image);
    DeviceSession session(line.link, image);
    if (HandleDownload(false, session, image) != TransferResult::Downloaded) state.SkipWithError("download failed");
    exchanges += session.exchanges;
  }
  countExchanges(state, exchanges);
}
BENCHMARK(BM_DownloadOverPty)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The full 120-line diagram of bench/full_diagram.json is downloaded once,
// then read back out of the device.
void BM_UploadOverPty(benchmark::State& state) {
  PtySetup setup;
  if (!setup.ready(state)) return;
  EmulatorLine& line = setup.line;
  ProgramModel model;
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  if (!projectFromJson(nlohmann::json::parse(in), model).ok) {
    state.SkipWithError("no diagram");
    return;
  }
  TransferImage downloaded;
  (void)PrepareDownload(model, downloaded);
  DeviceSession writer(line.link, downloaded);
  if (HandleDownload(false, writer, downloaded) != TransferResult::Downloaded) {
    state.SkipWithError("download failed");
    return;
  }
  int64_t exchanges = 0;
  for (auto _ : state) {
    TransferImage image;
    DeviceSession session(line.link, image);
    if (HandleUpload(session, image) != TransferResult::ProgramRead ||
        image.parametersReadBack != downloaded.deviceParameters) {
      state.SkipWithError("read failed");
    }
    exchanges += session.exchanges;
  }
  countExchanges(state, exchanges);
}
BENCHMARK(BM_UploadOverPty)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
} // namespace ladder
