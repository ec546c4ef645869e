#pragma once
// The full 120-line diagram the benchmarks use (bench/full_diagram.json).

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "core/model/program_model.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {

inline ProgramModel fullDiagramModel() {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  ProgramModel m;
  if (!projectFromJson(nlohmann::json::parse(in), m).ok) std::abort();
  return m;
}

} // namespace ladder
