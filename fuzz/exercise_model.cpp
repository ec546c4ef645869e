/*
 * Drives a loaded model through its label, check, download-image and simulation code so that each
 * input reaches all of them. exerciseLoadedModel first builds every cell label, tooltip and
 * caption in both languages, then runs the syntax and warning checks and builds their texts. It
 * then prepares a download image from a copy of the model and reads the panel's input group. Only
 * when the syntax check finds no error does it replay up to 24 byte-chosen panel actions in a
 * fresh simulation, aborting if a scan's pass count leaves its range. Sizes are summed into a
 * count that is then dropped.
 */
#include "exercise_model.hpp"

#include <cstdlib>

#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/device/device_image.hpp"
#include "core/model/element_labels.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/sim/panel_layout.hpp"

namespace ladder {
namespace {

// Each text that takes a language is built once for each language listed here.
constexpr Language kLanguages[] = {Language::English, Language::Turkish};

std::size_t touchTexts(const ProgramModel& model) {
  std::size_t touched = 0;
  for (int line = 1; line <= kLineCount; ++line) {
    for (int column = 1; column <= kContactColumnCount; ++column) {
      const ContactCell& cell = *model.contact(column, line);
      touched += contactLabel(cell).size();
      if (shownLadderComment(model, cell.kind, cell.number)) ++touched;
    }
    const CoilCell& coil = *model.coil(line);
    touched += coilLabel(coil).size();
    if (shownLadderComment(model, coil.kind, coil.number)) ++touched;
  }
  for (Language language : kLanguages) {
    for (int t = 1; t <= kTimerCount; ++t) {
      touched += resourceToolTip(model, ElementKind::Timer, t, language).size();
      touched += timerTypeCaption(t, *model.timer(t)).size() + timerPresetACaption(*model.timer(t)).size() +
                 timerPresetBCaption(*model.timer(t)).size();
    }
    for (int c = 1; c <= kCounterCount; ++c) {
      touched += resourceToolTip(model, ElementKind::Counter, c, language).size();
      touched += counterPresetCaption(*model.counter(c)).size() + counterTypeCaption(*model.counter(c), language).size();
    }
    for (int q = 1; q <= kOutputCount; ++q) touched += resourceToolTip(model, ElementKind::Output, q, language).size();
  }
  return touched;
}

// Reads every timer, counter and panel indicator of the simulation state through its captions and
// colours.
std::size_t touchState(const ProgramModel& model, const SimulationState& state) {
  std::size_t touched = 0;
  for (int t = 1; t <= kTimerCount; ++t) {
    touched += timerRunningCaption(*state.timer(t), *model.timer(t)).size();
    touched += static_cast<std::size_t>(timerTimeColour(*state.timer(t)));
  }
  for (int c = 1; c <= kCounterCount; ++c) touched += counterValueCaption(*state.counter(c)).size();
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    for (int n = 1; n <= panelGroupSize(group); ++n) touched += panelIndicatorOn(state, group, n);
  }
  return touched;
}

// Runs the simulation with panel actions read from the bytes: each byte picks
// an action and a resource number (out of range on purpose now and then).
std::size_t simulate(const ProgramModel& model, std::span<const uint8_t> actions) {
  SimulationState state;
  EnterSimulation(state, model);
  std::size_t touched = 0;
  // Only the first 24 bytes are used; any further bytes are ignored.
  for (std::size_t i = 0; i < actions.size() && i < 24; ++i) {
    const uint8_t a = actions[i];
    const int number = (a >> 3) - 1;  // -1 .. 30
    switch (a & 7) {
      case 0: PressInput(state, model, number, false, true); break;
      case 1: PressInput(state, model, number, true, (a & 0x80) != 0); break;
      case 2: ReleaseInput(state, model, number, (a & 0x40) != 0); break;
      case 3: ClickOutput(state, model, number); break;
      case 4: ClickAuxCoil(state, model, number); break;
      case 5:
        // Runs 1 to 8 ticks; for number -1, -1 % 8 is -1 in C++, so no tick runs. Byte 0x4D gives
        // 0x4D >> 3 = 9, number 8, action 5, and 1 + 8 % 8 = 1 tick.
        for (int tick = 0; tick < 1 + number % 8; ++tick) SimulationTick(state, model);
        break;
      case 6: PerformSimulation(state, model); break;
      default: SimulationTick(state, model); break;
    }
    // Checked after every action, so the abort points at the action that broke the bound.
    if (state.lastScanPasses < 0 || state.lastScanPasses > kMaxPassesPerScan) std::abort();
  }
  touched += touchState(model, state);
  ResetSimulation(state, model);
  return touched;
}

} // namespace

void exerciseLoadedModel(const ProgramModel& model, std::span<const uint8_t> actions) {
  std::size_t touched = touchTexts(model);
  const std::optional<SyntaxError> error = CheckSyntax(model);
  const std::vector<Warning> warnings = CheckWarnings(model);
  for (Language language : kLanguages) {
    if (error) touched += syntaxErrorText(*error, language).size();
    for (const auto& line : warningsMemoLines(warnings, language)) touched += line.size();
  }
  // PrepareDownload runs on a copy, so whatever it arranges leaves the caller's model as loaded.
  ProgramModel prepared = model;
  TransferImage image;
  touched += PrepareDownload(prepared, image).menuArranged;
  touched += UpdateSimulationItems(model)[PanelGroup::Inputs].used;
  // Only a model that passes the syntax check is simulated.
  if (!error) touched += simulate(model, actions);
  (void)touched;
}

} // namespace ladder
