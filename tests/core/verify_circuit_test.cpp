// The relay as a circuit against the simulator itself: random programs with
// every coil type, timer mode and time base, counters both ways and machine
// rules, driven by random runs of ticks and panel actions; after every step
// each piece of state the circuit keeps must equal the engine's.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/verify/aig_reduce.hpp"
#include "core/verify/relay_system.hpp"
#include "dense_program.hpp"

namespace ladder {
namespace {

// The circuit stepped concretely, without a solver. It runs the reduced
// copy that the searches use (constant latches folded), so the reduction
// is checked against the simulator too.
class CircuitRun {
 public:
  // choice_ must be made on aig_ before RelaySystem is built with it. All latches are passed as
  // roots so reduceAig keeps every one, and latches_ starts at each reduced latch's init value.
  CircuitRun(const ProgramModel& model, const std::vector<MachineRule>& rules) {
    choice_ = StepChoice::make(aig_);
    system_ = std::make_unique<RelaySystem>(aig_, model, rules, choice_);
    std::vector<AigLit> roots;
    for (const auto& latch : aig_.latches()) roots.push_back(aigLit(latch.var));
    reduced_ = reduceAig(aig_, roots);
    for (const auto& latch : reduced_.aig.latches()) latches_.push_back(latch.init);
  }

  // tick, or an action setting input (1-based) to value.
  void step(bool tick, int input, bool value) {
    // Choice order: tick first, then input - 1 in four bits (lowest bit first), then value. For
    // input 6, 5 = 0101 gives {tick, 1, 0, 1, 0, value}; four bits reach inputs 1 to 16.
    std::vector<bool> choices{tick};
    for (int b = 0; b < 4; ++b) choices.push_back((((input - 1) >> b) & 1) != 0);
    choices.push_back(value);
    std::vector<bool> inputs;
    // The reduced circuit keeps only some inputs, and inputOrigin gives each one's position in the
    // choice list.
    for (const int origin : reduced_.inputOrigin) inputs.push_back(choices[static_cast<std::size_t>(origin)]);
    const Aig& aig = reduced_.aig;
    const std::vector<bool> values = aig.evaluate(inputs, latches_);
    // Next values are read from one evaluation before any latch is overwritten, so every latch
    // steps at the same time.
    for (std::size_t k = 0; k < latches_.size(); ++k) latches_[k] = Aig::valueOf(values, aig.latches()[k].next);
  }
  bool observable() const {
    const std::vector<bool> values = latchValues();
    const MachineBits& m = system_->machine();
    const bool busy = std::any_of(m.rules.begin(), m.rules.end(), [&](const RuleBits& r) { return Aig::valueOf(values, r.todo); });
    return Aig::valueOf(values, m.started) && !busy;
  }
  // The forced steps: the rules' first look, their presses and releases.
  void settle() {
    // Ticks through the forced steps but stops after 100, whether or not the circuit is observable
    // by then.
    for (int guard = 0; guard < 100 && !observable(); ++guard) step(true, 1, false);
  }
  SimulationState state() const {
    SimulationState s;
    // Decodes the full circuit's latch bits into a SimulationState so it can be compared field by
    // field with the engine's.
    readEngine(latchValues(), system_->engine(), s);
    return s;
  }

 private:
  // The values of the whole circuit's latches, by its variables.
  std::vector<bool> latchValues() const {
    // Maps the reduced latches back onto the full circuit's variables. A latch folded to a
    // constant gets true or false, and any other reads the current value of the reduced latch it
    // became.
    std::vector<bool> values(aig_.varCount(), false);
    const auto& latches = aig_.latches();
    for (std::size_t k = 0; k < latches.size(); ++k) {
      const AigLit copy = reduced_.latchValue[k];
      bool v = copy == kAigTrue;
      if (!aigConstant(copy)) v = latches_[static_cast<std::size_t>(reduced_.aig.latchIndex(aigVar(copy)))];
      values[latches[k].var] = v;
    }
    return values;
  }

  Aig aig_;
  StepChoice choice_;
  std::unique_ptr<RelaySystem> system_;
  ReducedAig reduced_;
  std::vector<bool> latches_;
};

// The simulator as ScriptRunner drives it: rules after each tick's scan.
class EngineRun {
 public:
  // model_ is held by reference, so the model must outlive this object. The first look lets the
  // rules act at tick 0, as settle does for the circuit.
  EngineRun(const ProgramModel& model, const std::vector<MachineRule>& rules) : model_(model), machine_(rules) {
    EnterSimulation(state_, model_);
    look();
  }
  void tick() {
    // The count is advanced before the scan, so rules are evaluated with the new tick.
    ++tick_;
    SimulationTick(state_, model_);
    look();
  }
  void act(int input, bool value) {
    if (value) PressInput(state_, model_, input, false);
    else ReleaseInput(state_, model_, input, false);
  }
  const SimulationState& state() const { return state_; }

 private:
  void look() {
    // A fresh array on each look, so nothing held permanent carries over from one look to the
    // next.
    std::array<bool, kInputCount> permanent{};
    for (const PanelEvent& e : machine_.evaluate(state_, tick_)) applyPanelEvent(state_, model_, permanent, e);
  }
  const ProgramModel& model_;
  MachineModel machine_;
  SimulationState state_;
  int64_t tick_ = 0;
};

// The first difference between what the circuit keeps and the engine's state.
std::string difference(const SimulationState& c, const SimulationState& e) {
  std::ostringstream out;
  // Writes only while the stream is still empty, so the report names just the first mismatch and
  // an empty string means the states agree.
  const auto check = [&out](const char* what, int index, int64_t got, int64_t want) {
    if (got != want && out.tellp() == 0) out << what << (index + 1) << ": circuit " << got << ", engine " << want;
  };
  for (int i = 0; i < kInputCount; ++i) check("I", i, c.inputStates[i], e.inputStates[i]);
  const auto relays = [&](const char* name, const auto& a, const auto& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      check(name, static_cast<int>(i), a[i].state, b[i].state);
      check(name, static_cast<int>(i), a[i].previousSetPower, b[i].previousSetPower);
      check(name, static_cast<int>(i), a[i].previousResetPower, b[i].previousResetPower);
    }
  };
  relays("Q", c.outputStates, e.outputStates);
  relays("A", c.auxStates, e.auxStates);
  for (int i = 0; i < kTimerCount; ++i) {
    const TimerState &a = c.timerStates[i], &b = e.timerStates[i];
    // The boolean timer fields share one label, while the numeric ones get their own names.
    for (const auto& [got, want] : {std::pair{a.output, b.output}, {a.running, b.running}, {a.gate, b.gate},
                                    {a.previousStart, b.previousStart}, {a.offDelayPending, b.offDelayPending}}) {
      check("T", i, got, want);
    }
    check("T remaining ", i, a.remaining, b.remaining);
    check("T subTicks ", i, a.subTicks, b.subTicks);
    check("T savedSubTicks ", i, a.savedSubTicks, b.savedSubTicks);
    check("T savedRemaining ", i, a.savedRemaining, b.savedRemaining);
  }
  for (int i = 0; i < kCounterCount; ++i) {
    check("C value ", i, c.counterStates[i].value, e.counterStates[i].value);
    check("C output ", i, c.counterStates[i].output, e.counterStates[i].output);
    check("C previousCountIn ", i, c.counterStates[i].previousCountIn, e.counterStates[i].previousCountIn);
  }
  // Index 0 makes these labels read with a trailing 1.
  check("pending scans ", 0, c.pendingScans, e.pendingScans);
  check("power-on scan ", 0, c.powerOnScan, e.powerOnScan);
  return out.str();
}

// Gives inputs 9 to kInputCount a rule each with chance 2/3, since pick(0, 2) == 0 skips one in
// three. Signals name inputs 1 to kInputCount or elements 1 to 3 of the other kinds, and to always
// lies 1 to 40 past from.
std::vector<MachineRule> randomRules(std::mt19937& random) {
  std::vector<MachineRule> rules;
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const ElementKind kinds[] = {ElementKind::Input, ElementKind::Output, ElementKind::AuxCoil, ElementKind::Timer,
                               ElementKind::Counter};
  const auto signal = [&]() {
    const ElementKind kind = kinds[pick(0, 4)];
    const int count = kind == ElementKind::Input ? kInputCount : 3;
    return MachineSignal{kind, pick(1, count)};
  };
  for (int input = 9; input <= kInputCount; ++input) {
    if (pick(0, 2) == 0) continue;
    MachineRule r;
    r.input = input;
    r.kind = static_cast<MachineRule::Kind>(pick(0, 2));
    r.condition = {{{signal(), pick(0, 1) == 1}}, {{signal(), false}, {signal(), true}}};
    r.onDelay = pick(0, 4);
    r.offDelay = pick(0, 4);
    r.edgeOf = signal();
    r.rising = pick(0, 1) == 1;
    r.pulse = pick(1, 5);
    r.from = pick(0, 30);
    r.to = r.from + pick(1, 40);
    rules.push_back(r);
  }
  return rules;
}

TEST(RelayCircuit, EveryStateEqualsTheSimulatorsOnRandomProgramsAndRuns) {
  // A fixed seed makes every failing program and step reproducible.
  std::mt19937 random(20261214);
  for (uint32_t program = 0; program < 36; ++program) {
    // One in three mostly timers in seconds, where the phases are long.
    const ProgramModel model = testing_program::denseProgram(random, program % 3 == 2);
    // Odd programs run under random machine rules and even ones have none.
    const std::vector<MachineRule> rules = program % 2 == 0 ? std::vector<MachineRule>{} : randomRules(random);
    CircuitRun circuit(model, rules);
    EngineRun engine(model, rules);
    // The circuit must pass its forced first steps before the states can match.
    circuit.settle();
    for (int step = 0; step < 250; ++step) {
      SCOPED_TRACE("program " + std::to_string(program) + ", step " + std::to_string(step));
      const std::string diff = difference(circuit.state(), engine.state());
      ASSERT_EQ(diff, "");
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0 || rules.size() == kInputCount) {
        circuit.step(true, 1, false);
        engine.tick();
      } else {
        // Panel actions stay on inputs 1 to 6, clear of the inputs the rules may drive.
        const int input = std::uniform_int_distribution<int>(1, 6)(random);  // rules drive I9..I12 only
        const bool value = std::uniform_int_distribution<int>(0, 1)(random) == 1;
        circuit.step(false, input, value);
        engine.act(input, value);
      }
      // Settling after every step keeps each comparison on an observable state.
      circuit.settle();
    }
  }
}

// Every timer mode in each short time base, through a fixed run: START on
// and off in and after each phase, the gate held, a reset, a fall during
// the ON delay that mode L keeps.
TEST(RelayCircuit, EveryTimerModeFollowsTheSimulatorThroughItsPhases) {
  struct Press {
    int tick;
    int input;
    bool value;
  };
  // Presses are sorted by tick; a press is applied before that tick's comparison and its tick.
  const Press run[] = {{0, 1, true},   {12, 1, false}, {40, 1, true},  {41, 1, false}, {60, 3, true},
                       {70, 3, false}, {75, 1, true},  {78, 1, false}, {90, 2, true},  {91, 2, false},
                       {95, 1, true},  {125, 1, false}};
  for (int mode = 0; mode < kTimerModeCount; ++mode) {
    for (int unit = 0; unit <= 2; ++unit) {
      // The preset pairs include a zero second preset.
      for (const auto& [a, b] : {std::pair{3, 5}, {4, 1}, {2, 0}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " unit " + std::to_string(unit) + " presets " +
                     std::to_string(a) + "/" + std::to_string(b));
        ProgramModel m;
        Initialize_All(m);
        // Four rungs, one for each entry: the contact in column 1, the same filler cell and a
        // left-right link in every later column, then the coil of that row.
        const CoilCell coils[] = {{5, 1, 0}, {5, 1, 1}, {5, 1, 2}, {3, 1, 0}};
        const ContactCell contacts[] = {{2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {5, 1, 0}};
        for (int line = 1; line <= 4; ++line) {
          *m.contact(1, line) = contacts[line - 1];
          *m.link(1, line) = static_cast<int32_t>(LinkShape::LeftRight);
          for (int c = 2; c <= kContactColumnCount; ++c) *m.contact(c, line) = {1, 0, 0};
          for (int c = 2; c <= kContactColumnCount; ++c) *m.link(c, line) = static_cast<int32_t>(LinkShape::LeftRight);
          *m.coil(line) = coils[line - 1];
        }
        m.timer(1)->function = mode;
        m.timer(1)->unit = unit;
        m.timer(1)->presetA = a;
        m.timer(1)->presetB = b;
        CircuitRun circuit(m, {});
        EngineRun engine(m, {});
        // On each tick, apply the presses scheduled for it, compare the two states, then tick
        // both.
        for (int tick = 0; tick <= 160; ++tick) {
          for (const Press& p : run) {
            if (p.tick != tick) continue;
            circuit.step(false, p.input, p.value);
            engine.act(p.input, p.value);
          }
          ASSERT_EQ(difference(circuit.state(), engine.state()), "") << "tick " << tick;
          circuit.step(true, 1, false);
          engine.tick();
        }
      }
    }
  }
}

} // namespace
} // namespace ladder
