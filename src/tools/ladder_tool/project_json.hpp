#pragma once
// The project as JSON, for scripts and for reading a project as text. Texts
// are UTF-8 here; numbers are the stored codes. The schema is described in
// docs/project-json.md.

#include <nlohmann/json.hpp>
#include <string>

#include "core/model/program_model.hpp"

namespace ladder {

nlohmann::ordered_json projectToJson(const ProgramModel& model);

// Builds a model from JSON: it starts from a new work, and every entry the
// JSON gives replaces the default. An unknown key, a wrong type or a value
// out of range is refused; error then names the field, e.g.
// "timers[3].unit: 7 is out of range 0..3".
struct [[nodiscard]] JsonImport {
  bool ok = false;
  std::string error;
};
JsonImport projectFromJson(const nlohmann::json& json, ProgramModel& model);

} // namespace ladder
