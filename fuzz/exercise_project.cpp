#include "exercise_project.hpp"

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"

namespace ladder {
namespace {

// Touches what a consumer would read for one element, through the checked
// helpers only. The returned value keeps the reads from being optimised out.
std::size_t touchElement(const ProgramModel& model, int32_t kindCode, int32_t number) {
  std::size_t touched = 0;
  const auto kind = toElementKind(kindCode);
  if (!kind) return touched;
  touched += elementLabel(*kind, number).size();
  touched += isValidNumber(*kind, number) ? 1 : 0;
  if (const ResourceNote* note = model.note(*kind, number)) touched += note->ladderComment.utf8().size();
  if (*kind == ElementKind::Timer) {
    if (const TimerSetting* timer = model.timer(number)) touched += timer->ladderComment.utf8().size();
  }
  if (*kind == ElementKind::Counter) {
    if (const CounterSetting* counter = model.counter(number)) touched += counter->ladderComment.utf8().size();
  }
  return touched;
}

} // namespace

// What follows a load: the walk over the model, the copy for the caller and
// the round trip through a save.
bool exerciseLoadedProject(ProgramModel& model, std::optional<ProgramModel>* loadedModel);

bool exerciseProjectImage(std::span<const uint8_t> image, std::optional<ProgramModel>* loadedModel) {
  ProgramModel model;
  Initialize_All(model);
  const ProgramModel before = model;
  const LoadResult loaded = decodeProject(image, model);
  if (!loaded.ok()) {
    // A refused file leaves the model as it was, and its message can be shown.
    return model == before && !loadErrorText(loaded, Language::English).empty() &&
           !loadErrorText(loaded, Language::Turkish).empty();
  }
  return exerciseLoadedProject(model, loadedModel);
}

bool exerciseProjectData(const ProjectData& plain, std::optional<ProgramModel>* loadedModel) {
  ProgramModel model;
  Initialize_All(model);
  const LoadResult loaded = decodeProjectData(plain, model);
  if (!loaded.ok()) return !loadErrorText(loaded, Language::Turkish).empty();
  return exerciseLoadedProject(model, loadedModel);
}

bool exerciseLoadedProject(ProgramModel& model, std::optional<ProgramModel>* loadedModel) {
  std::size_t touched = 0;
  for (int line = 1; line <= kLineCount; ++line) {
    for (int column = 1; column <= kContactColumnCount; ++column) {
      const ContactCell& cell = *model.contact(column, line);
      touched += touchElement(model, cell.kind, cell.number);
      const int32_t link = *model.link(column, line);
      for (uint32_t set : {kLinkRightSet, kLinkLeftSet, kLinkUpSet, kLinkDownSet}) touched += linkInSet(set, link);
    }
    const CoilCell& coil = *model.coil(line);
    touched += touchElement(model, coil.kind, coil.number);
    touched += isValidCoilType(coil.kind, coil.coilType);
    touched += model.lineComment(line)->utf8().size();
  }
  for (const auto& entry : model.menuParameters) touched += entry.textA.utf8().size() + entry.textB.utf8().size();
  for (const auto& screen : model.infoScreens) touched += screen.textA.utf8().size() + screen.comment.utf8().size();
  touched += model.passwordMessageA.utf8().size() + model.level1Password.utf8().size();
  (void)touched;
  if (loadedModel) *loadedModel = model;

  // Saving what was loaded and loading it again gives the same model
  // (a version 10 file is written as 11). The scrambling around the blocks
  // is the same for every model; the round trip leaves it out.
  ProgramModel again;
  Initialize_All(again);
  if (!decodeProjectData(encodeProjectData(model), again).ok()) return false;
  model.fileVersion = kProjectFileVersion;
  return again == model;
}

} // namespace ladder
