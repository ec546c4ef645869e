// The text form and the differences of the full 120-line diagram, in-process.
// Run on demand: build/bin/ladder-bench --benchmark_filter=Project

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "core/iec/st_export.hpp"
#include "core/review/project_diff.hpp"
#include "core/review/project_text.hpp"
#include "full_diagram.hpp"

namespace ladder {
namespace {


void BM_ProjectText(benchmark::State& state) {
  const ProgramModel m = fullDiagramModel();
  for (auto _ : state) benchmark::DoNotOptimize(projectText(m, Language::English));
}
BENCHMARK(BM_ProjectText)->Unit(benchmark::kMillisecond);

// Two full diagrams that differ in a block of moved lines, a contact and a preset:
// the worst case of the line matching is every line different.
void BM_ProjectDiff(benchmark::State& state) {
  const ProgramModel before = fullDiagramModel();
  ProgramModel after = before;
  if (state.range(0) == 0) {
    ShiftSubsequentLines(after, 30);
    after.contact(2, 60)->normallyClosed ^= 1;
    after.timer(3)->presetA += 5;
  } else {
    for (int line = 1; line <= kLineCount; ++line) after.lineComment(line)->assignUtf8("changed");
  }
  for (auto _ : state) benchmark::DoNotOptimize(diffProjects(before, after, Language::English));
}
BENCHMARK(BM_ProjectDiff)->Arg(0)->Arg(1)->ArgName("everyLine")->Unit(benchmark::kMillisecond);

// The full diagram as IEC 61131-3 Structured Text.
void BM_ExportStructuredText(benchmark::State& state) {
  const ProgramModel m = fullDiagramModel();
  for (auto _ : state) benchmark::DoNotOptimize(exportStructuredText(m));
}
BENCHMARK(BM_ExportStructuredText)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ladder
