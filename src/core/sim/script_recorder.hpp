#pragma once
// ScriptRecorder: the panel actions of a simulation made by hand, with the
// ticks they happened at, and the expectations the user adds, kept to be
// written as a test script (test_script.hpp) that replays the same run.
//
// A recording starts either with the simulation (its ticks are the
// simulation's) or later, at tick S of a running simulation: then its times
// count from S, and a starting block at time 0 sets what a script can set
// (the permanent-operation boxes, the inputs that are on, and the outputs and
// auxiliary coils that are on although no coil of the diagram drives them).
//
// Memory: an action takes 16 bytes; a recording holds at most kMaxActions
// (32 MB), far more than a simulated day with a click at every tick. At that
// size it stops taking actions (record() returns false) and what it holds is
// still written whole.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/test_script.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct RecordingHeader {
  std::string version;  // the editor's
  std::string date;     // as the window gives it, "2026-12-13 17:30"
  std::string project;  // the project file's name, UTF-8; empty for a new work
  Language language = Language::English;
};

class ScriptRecorder {
 public:
  static constexpr std::size_t kMaxActions = 2'000'000;

  // Starts a recording at simulation tick `now` (0: with the simulation).
  // permanent: the panel's permanent-operation boxes.
  // machine: the rules that drive inputs meanwhile; the script carries them
  // as its own "rule" lines, so that it replays with the same machine, and
  // the inputs they drive are left to them.
  void start(int64_t now, const ProgramModel& model, const SimulationState& state,
             const std::array<bool, kInputCount>& permanent, const std::vector<MachineRule>& machine = {});
  void stop() { recording_ = false; }
  // Forgets the recording.
  void clear();

  bool recording() const { return recording_; }
  bool empty() const { return actions_.empty(); }
  bool full() const { return actions_.size() >= kMaxActions; }
  std::size_t size() const { return actions_.size(); }
  std::size_t capacityBytes() const { return actions_.capacity() * sizeof(Action); }
  int64_t startTick() const { return startTick_; }
  // Written since the last change (the window asks before discarding it).
  bool saved() const { return saved_; }
  void markSaved() { saved_ = true; }

  // A panel action at simulation tick `now`: Press, Release, Check, Uncheck
  // (inputs) or Click (outputs, auxiliary coils). False when not recording
  // or full.
  bool record(int64_t now, PanelAction action, ElementKind kind, int number);
  // An expectation of a traced signal's value at `now`.
  bool expect(int64_t now, int signalIndex, int32_t value);
  // A machine rule pressed (on) or released an input at `now`: written as a
  // comment, since the rule does it again on replay.
  bool machineActed(int64_t now, int input, bool on);

  // The recording as a script: a comment header, then one line per action.
  // False when the stream failed.
  [[nodiscard]] bool write(std::ostream& out, const RecordingHeader& header) const;

 private:
  struct Action {
    int64_t time;
    int32_t value;  // Expect: the expected value
    PanelAction action;
    uint8_t kind;    // ElementKind for actions; the signal index for Expect
    uint8_t number;
  };
  static_assert(sizeof(Action) == 16);

  bool add(int64_t now, Action action);
  PanelEvent event(const Action& a) const;

  // Action::kind of an input that a machine rule operated.
  static constexpr uint8_t kByMachine = 0x80;

  std::vector<Action> actions_;
  std::vector<std::string> rules_;  // the machine's rules, as lines
  int64_t startTick_ = 0;
  bool recording_ = false;
  bool saved_ = true;
};

} // namespace ladder
