#pragma once
// Setting up the open project of a window as a test needs it: as a project
// opened in that state (a fresh history, nothing unsaved), or as one edit
// the user made (one undo step, unsaved).

#include <utility>

#include "core/edit/edit.hpp"
#include "core/edit/project_document.hpp"
#include "ui/app/main_window.hpp"
#include "window_parts.hpp"

namespace ladder::testing_ui {

template <typename Change>
void openAs(MainForm& window, Change change) {
  ProgramModel model = window.model();
  change(model);
  window.document().replace(std::move(model), ProjectOrigin::OpenedFile);
}

template <typename Change>
bool editAs(MainForm& window, Change change, EditKind kind = EditKind::PasteLines) {
  return window.document().apply(Edit{{kind, {}}, DocumentChange::everything(), [change](ProgramModel& m) {
                                        change(m);
                                        return true;
                                      }});
}

// Simulation mode, entered as the user enters it (the diagram must pass the
// syntax check); false when it was refused.
inline bool simulate(MainForm& window) {
  find<QPushButton>(window, "SimulationButton")->click();
  return window.session()->active();
}

} // namespace ladder::testing_ui
