// Saving and loading a full project, in memory and through the file system.
// Run on demand: build/bin/ladder-bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"

namespace ladder {
namespace {

// Sets every contact cell of every line to an input whose number is 1 + (line + column) %
// kInputCount, which keeps it within 1..kInputCount, and wires each cell left to right to the
// coil.
ProgramModel fullProject() {
  ProgramModel m;
  Initialize_All(m);
  for (int line = 1; line <= kLineCount; ++line) {
    for (int column = 1; column <= kContactColumnCount; ++column) {
      SetContact(m, column, line, ElementKind::Input, 1 + (line + column) % kInputCount);
      SetLink(m, column, line, LinkShape::LeftRight);
    }
    // The coil number 1 + line % kAuxCoilCount likewise stays within 1..kAuxCoilCount.
    SetCoil(m, line, ElementKind::AuxCoil, 1 + line % kAuxCoilCount);
    m.lineComment(line)->assignUtf8("Hat açıklaması, otuz sekiz karakterlik");
  }
  for (auto& t : m.timerSettings) t.comment.assignUtf8("Kırk beş karakterlik bir açıklama metni burada");
  return m;
}

void BM_Encode(benchmark::State& state) {
  const ProgramModel m = fullProject();
  // Each iteration draws a fresh randomScrambleSeed, so the time includes making the seed as well
  // as encoding.
  for (auto _ : state) benchmark::DoNotOptimize(encodeProject(m, randomScrambleSeed()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
  // The image is encoded once, outside the timed loop, and every iteration decodes it into the
  // same model.
  const auto image = encodeProject(fullProject(), randomScrambleSeed());
  ProgramModel m;
  for (auto _ : state) benchmark::DoNotOptimize(decodeProject(image, m).ok());
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

// BM_SaveFile and BM_OpenFile both use this one fixed file name in the temporary directory.
std::string benchPath() { return (std::filesystem::temp_directory_path() / "ladder-bench.ldr").string(); }

// File Save: temporary file, flush to the disk, backup, replace.
void BM_SaveFile(benchmark::State& state) {
  ProgramModel m = fullProject();
  const std::string path = benchPath();
  for (auto _ : state) {
    // Every iteration overwrites the same path, so from the second iteration on, KeepPrevious has
    // an earlier file to keep.
    if (!saveProject(m, path, SaveBackup::KeepPrevious).ok()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);

void BM_OpenFile(benchmark::State& state) {
  ProgramModel m = fullProject();
  const std::string path = benchPath();
  // The file is written once without a backup; each iteration then reads it back into the model it
  // was saved from.
  if (!saveProject(m, path, SaveBackup::None).ok()) state.SkipWithError("save failed");
  for (auto _ : state) benchmark::DoNotOptimize(openProject(path, m).ok());
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ladder
