/*
 * Works out the simulation panel's layout and captions from the program model and the simulation
 * state, and keeps nothing between calls. UpdateSimulationItems walks every contact cell and coil
 * of the diagram and marks the resources they name. It then gives the marked resources of each
 * group consecutive slots in number order and sizes the group from the kGroups geometry table.
 * panelControlPosition turns a slot into pixel offsets using the same per-slot pitches as that
 * table. The caption, colour and tooltip functions format timer and counter settings, simulation
 * state and resource notes for display.
 */
#include "core/sim/panel_layout.hpp"

#include <algorithm>
#include <cstdio>

#include "core/model/checked_index.hpp"
#include "core/text/time_display.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// Pixel measures of one group box; geometry() picks a row by casting the PanelGroup, so kGroups
// rows must stay in enum order.
struct GroupGeometry {
  int size;
  int initialWidth;
  int baseWidth;  // width of a group with one slot
  int pitch;      // pixels from one slot to the next
  int minimumSlots;
};

// Rows in PanelGroup order: Inputs, Outputs, AuxCoils, Timers, Counters. Each pitch equals the
// per-slot step panelControlPosition uses for that group.
constexpr std::array<GroupGeometry, kPanelGroupCount> kGroups = {{
    {kInputCount, 311, 36, 25, 7},
    {kOutputCount, 211, 36, 25, 6},
    {kAuxCoilCount, 811, 36, 25, 7},
    {kTimerCount, 564, 54, 34, 4},
    {kCounterCount, 596, 56, 36, 3},
}};

const GroupGeometry& geometry(PanelGroup group) { return kGroups[static_cast<std::size_t>(group)]; }

// The group a kind of element belongs to, if any.
bool groupOf(int32_t kind, PanelGroup& group) {
  // Writes `group` only when it returns true; any other kind, such as an empty cell's, gives
  // false, so mark ignores that cell.
  switch (static_cast<ElementKind>(kind)) {
    case ElementKind::Input: group = PanelGroup::Inputs; return true;
    case ElementKind::Output: group = PanelGroup::Outputs; return true;
    case ElementKind::AuxCoil: group = PanelGroup::AuxCoils; return true;
    case ElementKind::Timer: group = PanelGroup::Timers; return true;
    case ElementKind::Counter: group = PanelGroup::Counters; return true;
    default: return false;
  }
}

// Zero-pads to at least five characters, the sign counting as one: 42 gives "00042", -34 gives
// "-0034", and 123456 stays "123456".
std::string fiveDigits(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", static_cast<int>(value));
  return text;
}

} // namespace

int panelGroupSize(PanelGroup group) { return geometry(group).size; }
int initialPanelGroupWidth(PanelGroup group) { return geometry(group).initialWidth; }

// Counts at least minimumSlots even when fewer are used, including 0. With 3 inputs used: 36 + 25
// * (7 - 1) = 186; with 5 timers used: 54 + 34 * (5 - 1) = 190.
int compactPanelGroupWidth(PanelGroup group, int used) {
  const GroupGeometry& g = geometry(group);
  return g.baseWidth + g.pitch * (std::max(used, g.minimumSlots) - 1);
}

PanelLayout UpdateSimulationItems(const ProgramModel& model) {
  // Indexed [group][number - 1]; kMaxPanelResources is the largest group size, so every group
  // fits.
  std::array<std::array<bool, kMaxPanelResources>, kPanelGroupCount> marked{};
  auto mark = [&](int32_t kind, int32_t number) {
    PanelGroup group;
    // Numbers outside 1..group size are dropped, so bad cell data never indexes past a group's
    // resources.
    if (!groupOf(kind, group) || number < 1 || number > panelGroupSize(group)) return;
    marked[static_cast<std::size_t>(group)][static_cast<std::size_t>(number - 1)] = true;
  };
  for (int line = 1; line <= kLineCount; ++line) {
    for (int k = 1; k <= kContactColumnCount; ++k) {
      const ContactCell& cell = *model.contact(k, line);
      mark(cell.kind, cell.number);
    }
    const CoilCell& coil = *model.coil(line);
    // A coil whose kind is Input marks nothing, so inputs are marked only through contacts.
    if (coil.kind != static_cast<int32_t>(ElementKind::Input)) mark(coil.kind, coil.number);
  }
  PanelLayout layout;
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    PanelGroupLayout& out = layout.groups[static_cast<std::size_t>(g)];
    // Slots follow number order. If only Q2 and Q5 are marked, slot[1] = 1 and slot[4] = 2, used
    // ends at 2, and the other entries stay 0.
    for (int n = 1; n <= panelGroupSize(group); ++n) {
      if (marked[static_cast<std::size_t>(g)][static_cast<std::size_t>(n - 1)]) {
        out.slot[static_cast<std::size_t>(n - 1)] = ++out.used;
      }
    }
    // A group with no marked resource is hidden, yet it still gets a width at its minimum slot
    // count.
    out.visible = out.used > 0;
    out.width = compactPanelGroupWidth(group, out.used);
  }
  return layout;
}

// The slot is 1-based. The horizontal step per slot is the group's pitch: the indicator of timer
// slot 3 sits at left 26 + 34 * 2 = 94.
PanelPoint panelControlPosition(PanelGroup group, PanelControl control, int slot) {
  const int i = slot - 1;
  switch (group) {
    case PanelGroup::Inputs:
    case PanelGroup::Outputs:
    case PanelGroup::AuxCoils:
      switch (control) {
        case PanelControl::Indicator: return {12 + 25 * i, 35};
        case PanelControl::Button: return {9 + 25 * i, 57};
        case PanelControl::PermanentBox: return {13 + 25 * i, 82};
        // A control that a group does not have, such as PermanentBox here or Button for timers,
        // gets {0, 0}.
        default: return {};
      }
    case PanelGroup::Timers:
      switch (control) {
        case PanelControl::Indicator: return {26 + 34 * i, 45};
        case PanelControl::TypeLabel: return {21 + 34 * i, 30};
        case PanelControl::TimeLabel: return {20 + 34 * i, 62};
        case PanelControl::PresetALabel: return {20 + 34 * i, 76};
        case PanelControl::PresetBLabel: return {20 + 34 * i, 90};
        default: return {};
      }
    case PanelGroup::Counters:
      switch (control) {
        case PanelControl::Indicator: return {27 + 36 * i, 45};
        case PanelControl::NameLabel: return {27 + 36 * i, 30};
        case PanelControl::TimeLabel: return {20 + 36 * i, 62};
        case PanelControl::PresetALabel: return {20 + 36 * i, 76};
        case PanelControl::TypeLabel: return {21 + 36 * i, 90};
        default: return {};
      }
  }
  // Reached only for a group value outside the five enumerators.
  return {};
}

std::string timerTypeCaption(int timer, const TimerSetting& setting) {
  // The mode number selects a letter, so function 2 gives 'C'; any value outside 0..11 shows '?'.
  constexpr std::string_view kModeLetters = "ABCDEFGHIJKL";
  const char letter = setting.function >= 0 && setting.function < static_cast<int32_t>(kModeLetters.size())
                          ? kModeLetters[static_cast<std::size_t>(setting.function)]
                          : '?';
  return std::string("T") + numberChar(timer) + ":" + letter;
}

std::string timerRunningCaption(const TimerState& state, const TimerSetting& setting) {
  return TimeDisplay(state.remaining, setting.unit);
}

std::string timerPresetACaption(const TimerSetting& setting) { return TimeDisplay(setting.presetA, setting.unit); }

std::string timerPresetBCaption(const TimerSetting& setting) {
  return panelPresetBText(setting.presetB, setting.unit, setting.function);
}

TimerTimeColour timerTimeColour(const TimerState& state) {
  // A stopped timer is Stopped whatever its gate; the gate only separates Gated from Running.
  if (state.running == 0) return TimerTimeColour::Stopped;
  return state.gate != 0 ? TimerTimeColour::Gated : TimerTimeColour::Running;
}

std::string counterNameCaption(int counter) { return std::string("C") + numberChar(counter); }
std::string counterValueCaption(const CounterState& state) { return fiveDigits(state.value); }
std::string counterPresetCaption(const CounterSetting& setting) { return fiveDigits(setting.preset); }

std::string counterTypeCaption(const CounterSetting& setting, Language language) {
  // Any nonzero direction picks the second text, zero picks the first.
  return std::string(counterDirectionTexts()[setting.direction != 0 ? 1 : 0].in(language));
}

bool counterValueCounted(const CounterState& state) { return state.counted != 0; }

std::string panelButtonCaption(PanelGroup group, int number) {
  // Every group past the first four falls to 'C'.
  const char letter = group == PanelGroup::Inputs    ? 'I'
                      : group == PanelGroup::Outputs ? 'Q'
                      : group == PanelGroup::AuxCoils ? 'A'
                      : group == PanelGroup::Timers  ? 'T'
                                                     : 'C';
  return std::string(1, letter) + numberChar(number);
}

bool panelIndicatorOn(const SimulationState& state, PanelGroup group, int number) {
  switch (group) {
    case PanelGroup::Inputs: return state.input(number) != 0;
    // For every group except inputs, the accessor returns a pointer; a null result shows as off
    // instead of being dereferenced.
    case PanelGroup::Outputs: return state.output(number) && state.output(number)->state != 0;
    case PanelGroup::AuxCoils: return state.aux(number) && state.aux(number)->state != 0;
    case PanelGroup::Timers: return state.timer(number) && state.timer(number)->output != 0;
    case PanelGroup::Counters: return state.counter(number) && state.counter(number)->output != 0;
  }
  return false;
}

std::string resourceToolTip(const ProgramModel& model, ElementKind kind, int number, Language language) {
  std::string tip = elementLabel(kind, number);
  // Appends the ladder comment and then the comment, each on its own line, skipping whichever is
  // empty.
  auto note = [&tip](const auto& ladderComment, const auto& comment) {
    for (const std::string& text : {ladderComment.utf8(), comment.utf8()}) {
      if (!text.empty()) tip += "\n" + text;
    }
  };
  switch (kind) {
    case ElementKind::Input:
      if (const ResourceNote* n = at1(model.inputNotes, number)) note(n->ladderComment, n->comment);
      break;
    case ElementKind::Output:
      if (const ResourceNote* n = at1(model.outputNotes, number)) note(n->ladderComment, n->comment);
      break;
    case ElementKind::AuxCoil:
      if (const ResourceNote* n = at1(model.auxNotes, number)) note(n->ladderComment, n->comment);
      break;
    case ElementKind::Timer:
      if (const TimerSetting* t = model.timer(number)) {
        // The mode name is added only for modes 0..11, and the unit word only for units 0..3;
        // otherwise the times are shown without a unit.
        if (t->function >= 0 && t->function < 12) {
          tip += " \u2014 " + std::string(timerModeTexts()[static_cast<std::size_t>(t->function)].name.in(language));
        }
        const std::string unit =
            t->unit >= 0 && t->unit < 4 ? " " + std::string(timeUnitTexts()[static_cast<std::size_t>(t->unit)].in(language)) : "";
        tip += "\ntA: " + TimeDisplay(t->presetA, t->unit) + unit;
        // The tB line appears only for modes that use preset B, unlike the panel caption, which
        // shows dashes.
        if (modeUsesPresetB(t->function)) tip += "\ntB: " + TimeDisplay(t->presetB, t->unit) + unit;
        note(t->ladderComment, t->comment);
      }
      break;
    case ElementKind::Counter:
      if (const CounterSetting* c = model.counter(number)) {
        tip += " \u2014 " + counterTypeCaption(*c, language);
        // The preset is printed as a plain number here, not zero-padded as counterPresetCaption
        // does.
        tip += "\n" + std::string(ui_text::kPreset.in(language)) + ": " + std::to_string(c->preset);
        note(c->ladderComment, c->comment);
      }
      break;
    default: break;
  }
  return tip;
}

} // namespace ladder
