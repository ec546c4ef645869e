#pragma once
// What the simulation panel shows, decided without a window: which
// resources the diagram uses and the slot each gets in its group, the
// group widths, every control's position in its group, and the captions of
// the timer and counter columns with their colour. The window places
// widgets where these say and paints what they return.

#include <array>
#include <cstdint>
#include <string>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// The caption of the permanent-operation boxes.

// The five group boxes of the panel, in their order.
enum class PanelGroup { Inputs, Outputs, AuxCoils, Timers, Counters };
inline constexpr int kPanelGroupCount = 5;
inline constexpr int kMaxPanelResources = kAuxCoilCount;

// How many resources a group holds: 12, 8, 32, 16, 16.
int panelGroupSize(PanelGroup group);
// Its width at start-up, when every resource sits at its own number.
int initialPanelGroupWidth(PanelGroup group);
// Its width once compacted to `used` resources (each group keeps a minimum).
int compactPanelGroupWidth(PanelGroup group, int used);

struct PanelGroupLayout {
  std::array<int, kMaxPanelResources> slot{};  // slot of resource n at [n - 1]; 0 when not used
  int used = 0;
  int width = 0;
  bool visible = false;  // also whether its show button is enabled
};

struct PanelLayout {
  std::array<PanelGroupLayout, kPanelGroupCount> groups{};
  const PanelGroupLayout& operator[](PanelGroup g) const { return groups[static_cast<std::size_t>(g)]; }
};

// UpdateSimulationItems: every occupied contact position and every coil of
// kind I, Q, A, T or C marks its resource; the marked resources of a group
// take slots 1, 2, ... in number order.
PanelLayout UpdateSimulationItems(const ProgramModel& model);

// The controls of one resource in its group.
enum class PanelControl {
  Indicator,      // all groups
  Button,         // inputs, outputs, auxiliary coils
  PermanentBox,   // inputs
  TypeLabel,      // timers (T1:A), counters (Up/Down)
  NameLabel,      // counters (C1)
  TimeLabel,      // timers: the running time; counters: the value
  PresetALabel,   // timers: tA; counters: the preset
  PresetBLabel,   // timers: tB
};

struct PanelPoint {
  int left = 0;
  int top = 0;
  friend bool operator==(const PanelPoint&, const PanelPoint&) = default;
};

// The control's top-left corner inside its group box at slot k (1, 2, ...).
PanelPoint panelControlPosition(PanelGroup group, PanelControl control, int slot);
inline constexpr int kIndicatorSize = 16;
inline constexpr int kPanelButtonSize = 21;
inline constexpr int kPermanentBoxSize = 16;

// Captions of the timer column: "T1:A"; the remaining count, tA and tB by
// the timer's unit (tB as dashes when its mode does not use it).
std::string timerTypeCaption(int timer, const TimerSetting& setting);
std::string timerRunningCaption(const TimerState& state, const TimerSetting& setting);
std::string timerPresetACaption(const TimerSetting& setting);
std::string timerPresetBCaption(const TimerSetting& setting);

// The running time's colour: red while running, yellow while running with
// its GATE input powered, blue when not running.
enum class TimerTimeColour { Running, Gated, Stopped };
TimerTimeColour timerTimeColour(const TimerState& state);

// Captions of the counter column: "C1", the value and the preset as five
// digits, "Up"/"Down".
std::string counterNameCaption(int counter);
std::string counterValueCaption(const CounterState& state);
std::string counterPresetCaption(const CounterSetting& setting);
std::string counterTypeCaption(const CounterSetting& setting, Language language);
// The value is red once the counter has counted since its last reset.
bool counterValueCounted(const CounterState& state);

// The caption of an input, output or auxiliary-coil button: "I1", "QA", "AW".
std::string panelButtonCaption(PanelGroup group, int number);
// The state a group's indicator shows for resource n.
bool panelIndicatorOn(const SimulationState& state, PanelGroup group, int number);

// A resource's tooltip: its label, then its notes (ladder comment and
// comment), for a timer its mode, tA and tB with the unit, for a counter its
// direction and preset. Lines are separated by "\n"; empty notes are left out.
std::string resourceToolTip(const ProgramModel& model, ElementKind kind, int number, Language language);

// The diagram may be edited only in editor mode.
constexpr bool editingAllowed(const SimulationState& state) { return state.simulationRunning == 0; }

// The red panel's word after a tick of its timer: 1, 2, 3, 4, 1, ...
constexpr int nextWarningWord(int word) { return word >= 4 || word < 1 ? 1 : word + 1; }

} // namespace ladder
