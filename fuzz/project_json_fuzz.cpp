// The JSON import of `ladder-tool ldr` under a fuzzer. Whatever parses as
// JSON is either refused with a message or imported; an imported model,
// exported and imported again, is the same model, and it goes through the
// checks and the simulation like a loaded project.
#include <cstdlib>

#include "exercise_model.hpp"
#include "tools/ladder_tool/project_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  ProgramModel model;
  const JsonImport imported = projectFromJson(json, model);
  if (!imported.ok) {
    if (imported.error.empty()) std::abort();
    return 0;
  }
  ProgramModel again;
  if (!projectFromJson(nlohmann::json(projectToJson(model)), again).ok || !(again == model)) std::abort();
  exerciseLoadedModel(model, std::span<const uint8_t>(data, std::min<size_t>(size, 16)));
  return 0;
}
