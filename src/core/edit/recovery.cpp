/*
 * Builds and reads the small JSON note that describes a recovery copy, derives per-instance file
 * names, writes the copy and the note with writeFileAtomically, and formats the start-up texts.
 * Reading checks the note's format number and field types strictly.
 */
#include "core/edit/recovery.hpp"

#include <nlohmann/json.hpp>

#include "core/model/project_file.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {

namespace {

// Written into every note and required on reading, so a note of any other format is refused.
constexpr int kNoteFormat = 1;

std::string projectName(const RecoveryNote& note, Language language) {
  // Work never saved is named by the untitled text; otherwise only the base name of the path is
  // shown.
  if (note.project.empty()) return std::string(ui_text::kUntitled.in(language));
  return std::string(projectBaseName(note.project));
}

} // namespace

std::string recoveryNoteText(const RecoveryNote& note) {
  // The note is pretty-printed with a two-space indent and ends with a newline.
  return nlohmann::json{{"format", kNoteFormat}, {"project", note.project}, {"written", note.written}}.dump(2) + "\n";
}

std::optional<RecoveryNote> readRecoveryNote(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto format = json.find("format");
  const auto project = json.find("project");
  const auto written = json.find("written");
  // A missing key, a format other than 1, or a non-string project or time refuses the note.
  if (format == json.end() || *format != kNoteFormat || project == json.end() || !project->is_string() ||
      written == json.end() || !written->is_string()) {
    return std::nullopt;
  }
  return RecoveryNote{project->get<std::string>(), written->get<std::string>()};
}

// For instance "a" the names are "recovery-a.ldr" and "recovery-a.json".
std::string recoveryCopyName(std::string_view instance) { return "recovery-" + std::string(instance) + ".ldr"; }
std::string recoveryNoteName(std::string_view instance) { return "recovery-" + std::string(instance) + ".json"; }

IoStatus writeRecoveryCopy(const ProgramModel& model, const std::string& path, FileSystem& fs) {
  // Each write encodes with a fresh seed from randomScrambleSeed.
  return writeFileAtomically(path, encodeProject(model, randomScrambleSeed()), fs);
}

IoStatus writeRecoveryNote(const RecoveryNote& note, const std::string& path, FileSystem& fs) {
  const std::string text = recoveryNoteText(note);
  return writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), fs);
}

std::string recoveryQuestion(const RecoveryNote& note, Language language) {
  return fillIn(ui_text::kRecoveryQuestion.in(language), {projectName(note, language), note.written});
}

std::string damagedRecoveryText(const RecoveryNote& note, std::string_view reason, Language language) {
  // The reason goes on its own line after the filled-in template.
  return fillIn(ui_text::kRecoveryDamaged.in(language), {projectName(note, language), note.written}) + "\n" +
         std::string(reason);
}

} // namespace ladder
