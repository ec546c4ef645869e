/*
 * Builds the next-state logic of one timer or counter out of gates, mirroring the engine rules.
 * TimerLogic holds the operations every timer mode shares over a whole TimerBits value: choosing
 * between two states, starting phase A or B, stopping, and counting one tick down. modePass and
 * modeTick pick among these by the setting's function, and passL and resumeOffDelay carry mode L's
 * extra saved state. The exported circuits ignore edges in the power-on pass, apply RESET after
 * the mode's rule, and report through changed whether the output bit moved.
 */
#include "core/verify/block_circuits.hpp"

#include <algorithm>
#include <array>

#include "core/sim/function_blocks.hpp"

namespace ladder {
namespace {

// The modes are numbered 0 to 11 in this order, so L is 11.
enum Mode : int32_t { A, B, C, D, E, F, G, H, I, J, K, L };

// As the engine: a negative preset is a phase of no counts.
uint64_t phaseLength(int32_t preset) { return static_cast<uint64_t>(std::max(preset, int32_t{0})); }

bool validMode(int32_t function) { return function >= A && function <= L; }

// The timer's operations over literals, for one setting.
class TimerLogic {
 public:
  // Keeps a reference to the setting, which must outlive this object. The word widths come from
  // the same functions the engine's timer latches are built with, so every constant word here
  // matches them.
  TimerLogic(Aig& aig, const TimerSetting& s)
      : aig_(aig), s_(s), base_(timeBaseOf(s.unit)), remWidth_(remainingWidth(s)), subWidth_(subTicksWidth(s)) {}

  Aig& aig() { return aig_; }
  const TimerSetting& setting() const { return s_; }

  TimerBits when(AigLit c, const TimerBits& then, const TimerBits& otherwise) {
    return muxTimer(aig_, c, then, otherwise);
  }
  TimerBits startA(TimerBits t) const { return start(std::move(t), s_.presetA); }
  TimerBits startB(TimerBits t) const { return start(std::move(t), s_.presetB); }
  // startA with the output on: the pulse and flasher modes.
  TimerBits startOn(TimerBits t) const {
    t = startA(std::move(t));
    t.output = kAigTrue;
    return t;
  }
  // Leaves a stopped timer ready for phase A, with sub-ticks reloaded to a full step and the phase
  // A length loaded.
  TimerBits stop(TimerBits t) const {
    t.output = kAigFalse;
    t.running = kAigFalse;
    t.subTicks = constantWord(static_cast<uint64_t>(base_.ticksPerStep), subWidth_);
    t.remaining = constantWord(phaseLength(s_.presetA), remWidth_);
    return t;
  }
  // tickTimer: one tick of a running phase; at its end the output takes endOutput.
  TimerBits tick(const TimerBits& t, AigLit endOutput) {
    // reload marks the last sub-tick of a step (subTicks 0 or 1), and ends marks that this step
    // also finishes the phase, which happens when no more than one step remains. Example with
    // ticksPerStep 10 and step 1: subTicks 1 and remaining 3 reload to 10 and 2. With remaining 1
    // the phase ends, both words go to zero and the output takes endOutput. A step is subtracted
    // only when remaining exceeds one step, so the subtraction never wraps.
    const AigLit reload = lessThanConstant(aig_, t.subTicks, 2);
    const AigLit ends = aig_.andOf(reload, lessThanConstant(aig_, t.remaining, static_cast<uint64_t>(base_.step) + 1));
    TimerBits next = t;
    next.subTicks = muxWord(aig_, reload,
                            muxWord(aig_, ends, constantWord(0, subWidth_),
                                    constantWord(static_cast<uint64_t>(base_.ticksPerStep), subWidth_)),
                            subtract(aig_, t.subTicks, constantWord(1, subWidth_)));
    next.remaining = muxWord(aig_, reload,
                             muxWord(aig_, ends, constantWord(0, remWidth_),
                                     subtract(aig_, t.remaining, constantWord(static_cast<uint64_t>(base_.step), remWidth_))),
                             t.remaining);
    next.running = aigNot(ends);
    next.output = aig_.mux(ends, endOutput, t.output);
    return when(t.running, next, t);
  }
  // Mode L: the OFF delay that began when START fell during the ON delay.
  TimerBits resumeOffDelay(const TimerBits& t) {
    // The OFF delay began at the fall, so the ON delay's saved remainder counts as already spent:
    // phase B is reduced by it, with zero as the floor. The sub-ticks become a full step less the
    // saved sub-ticks.
    TimerBits next = startB(t);
    next.subTicks = subtract(aig_, next.subTicks, t.savedSubTicks);
    const AigWord phaseB = constantWord(phaseLength(s_.presetB), remWidth_);
    next.remaining = muxWord(aig_, lessThan(aig_, phaseB, t.savedRemaining), constantWord(0, remWidth_),
                             subtract(aig_, phaseB, t.savedRemaining));
    return next;
  }

 private:
  TimerBits start(TimerBits t, int32_t preset) const {
    t.running = kAigTrue;
    t.subTicks = constantWord(static_cast<uint64_t>(base_.ticksPerStep), subWidth_);
    t.remaining = constantWord(phaseLength(preset), remWidth_);
    return t;
  }

  Aig& aig_;
  const TimerSetting& s_;
  TimeBase base_;
  int remWidth_;
  int subWidth_;
};

struct Edges {
  AigLit on;
  AigLit rise;
  AigLit fall;
};

// A rise while the timer is not running starts phase A and clears the saved words and the pending
// flag. At a fall, a timer with its output on starts phase B. A timer with its output off stops if
// its remaining count exceeds phase B, because that OFF delay would end first. Otherwise it keeps
// counting, saves its counters and marks the OFF delay pending. Example with presetB 5: a
// remaining count of 7 stops the timer, while a count of 3 carries on and later resumes with 2 of
// phase B left.
TimerBits passL(TimerLogic& x, const TimerBits& t, Edges in) {
  Aig& aig = x.aig();
  TimerBits started = x.startA(t);
  started.savedSubTicks = constantWord(0, static_cast<int>(t.savedSubTicks.size()));
  started.savedRemaining = constantWord(0, static_cast<int>(t.savedRemaining.size()));
  started.offDelayPending = kAigFalse;
  const TimerBits a = x.when(aig.andOf(in.rise, aigNot(t.running)), started, t);
  TimerBits kept = a;
  kept.savedSubTicks = a.subTicks;
  kept.savedRemaining = a.remaining;
  kept.offDelayPending = kAigTrue;
  const AigLit longer = aigNot(lessThanConstant(aig, a.remaining, phaseLength(x.setting().presetB) + 1));
  const TimerBits onFall = x.when(a.output, x.startB(a), x.when(longer, x.stop(a), kept));
  return x.when(in.fall, onFall, a);
}

TimerBits modePass(TimerLogic& x, const TimerBits& t, Edges in) {
  Aig& aig = x.aig();
  // A timer is idle when both its output and running are off; modes A, B, D and E start only from
  // this state.
  const AigLit idle = aig.andOf(aigNot(t.output), aigNot(t.running));
  switch (x.setting().function) {
    // Mode A runs phase A only while START is on and stops as soon as START goes off. Modes C and
    // H restart on every qualifying edge, even while running.
    case A: return x.when(aigNot(in.on), x.stop(t), x.when(idle, x.startA(t), t));
    case B: return x.when(aig.andOf(in.rise, idle), x.startA(t), t);
    case C: return x.when(in.rise, x.startOn(t), t);
    case D: return x.when(aig.andOf(in.rise, idle), x.startOn(t), t);
    case E: return x.when(idle, x.startA(t), t);
    case F: {
      // Mode F: while START is on, the timer is stopped with its output held on. The fall starts
      // phase A with the output still on, and the end of the phase turns it off.
      TimerBits held = x.stop(t);
      held.output = kAigTrue;
      const TimerBits a = x.when(in.on, held, t);
      return x.when(in.fall, x.startA(a), a);
    }
    case G: {
      const TimerBits a = x.when(in.fall, x.startOn(t), t);
      return x.when(in.on, x.stop(a), a);
    }
    case H: return x.when(aig.orOf(in.rise, in.fall), x.startOn(t), t);
    case I: return x.when(aigNot(in.on), x.stop(t), x.when(aigNot(t.running), x.startOn(t), t));
    case J: return x.when(aig.andOf(in.rise, aigNot(t.running)), x.startOn(t), t);
    case K: return x.when(aig.andOf(in.fall, aigNot(t.running)), x.startA(t), t);
    case L: return passL(x, t, in);
    default: return t;  // a mode no editor writes: the timer does nothing
  }
}

TimerBits flasherTick(TimerLogic& x, const TimerBits& t) {
  Aig& aig = x.aig();
  const TimerBits ticked = x.tick(t, aigNot(t.output));
  // When phase A ends the output goes off and phase B follows; when phase B ends the output goes
  // on and phase A follows. A zero presetB puts another phase A in place of phase B.
  const AigLit again = aig.orOf(ticked.output, x.setting().presetB == 0 ? kAigTrue : kAigFalse);
  const TimerBits restarted = x.when(again, x.startA(ticked), x.startB(ticked));
  // The t.running guard is needed because an idle timer also has ticked.running off; without the
  // guard it would be restarted on every tick.
  return x.when(t.running, x.when(aigNot(ticked.running), restarted, ticked), t);
}

TimerBits modeTick(TimerLogic& x, const TimerBits& t) {
  Aig& aig = x.aig();
  switch (x.setting().function) {
    case A:
    case B:
    case E: return x.tick(t, kAigTrue);
    case C:
    case D:
    case F:
    case G:
    case H: return x.tick(t, kAigFalse);
    case I:
    case J: return flasherTick(x, t);
    case K: {
      const TimerBits ticked = x.tick(t, aigNot(t.output));
      // When phase A ends it turns the output on, and phase B then starts at once. The end of
      // phase B turns the output off, leaves next false, and the timer stops.
      const AigLit next = aig.andOf(aigNot(ticked.running), ticked.output);
      return x.when(t.running, x.when(next, x.startB(ticked), ticked), t);
    }
    case L: {
      const TimerBits ticked = x.tick(t, aigNot(t.output));
      // The resumed OFF delay starts only at the end of an ON delay that had a fall pending. When
      // phase B ends the output goes off, so next stays false.
      const AigLit next = aig.andOf(aig.andOf(aigNot(ticked.running), ticked.output), ticked.offDelayPending);
      return x.when(t.running, x.when(next, x.resumeOffDelay(ticked), ticked), t);
    }
    default: return t;
  }
}

} // namespace

TimerBits muxTimer(Aig& aig, AigLit s, const TimerBits& t, const TimerBits& e) {
  TimerBits out;
  out.remaining = muxWord(aig, s, t.remaining, e.remaining);
  out.subTicks = muxWord(aig, s, t.subTicks, e.subTicks);
  out.savedSubTicks = muxWord(aig, s, t.savedSubTicks, e.savedSubTicks);
  out.savedRemaining = muxWord(aig, s, t.savedRemaining, e.savedRemaining);
  out.offDelayPending = aig.mux(s, t.offDelayPending, e.offDelayPending);
  out.previousStart = aig.mux(s, t.previousStart, e.previousStart);
  out.gate = aig.mux(s, t.gate, e.gate);
  out.output = aig.mux(s, t.output, e.output);
  out.running = aig.mux(s, t.running, e.running);
  return out;
}

CounterBits muxCounter(Aig& aig, AigLit s, const CounterBits& t, const CounterBits& e) {
  CounterBits out;
  out.value = muxWord(aig, s, t.value, e.value);
  out.previousCountIn = aig.mux(s, t.previousCountIn, e.previousCountIn);
  out.output = aig.mux(s, t.output, e.output);
  return out;
}

TimerBits timerPassCircuit(Aig& aig, const TimerSetting& setting, const TimerBits& in, const TimerInputs& drive,
                           AigLit powerOn, AigLit& changed) {
  TimerLogic x(aig, setting);
  // No edge is recognised in the power-on pass.
  const AigLit edges = aigNot(powerOn);
  // on is the level of START. Rise and fall compare START with previousStart, the value recorded
  // by the last pass.
  const Edges e{drive.start, aig.andOf(edges, aig.andOf(aigNot(in.previousStart), drive.start)),
                aig.andOf(edges, aig.andOf(in.previousStart, aigNot(drive.start)))};
  TimerBits out = modePass(x, in, e);
  // RESET comes last so that it wins; mode E has no RESET.
  if (validMode(setting.function) && setting.function != E) out = x.when(drive.reset, x.stop(out), out);
  // The output after RESET is compared with the output before the pass. previousStart and gate are
  // recorded after the rules, so the next pass and the next tick see this pass's inputs.
  changed = aig.xorOf(out.output, in.output);
  out.previousStart = drive.start;
  out.gate = drive.gate;
  return out;
}

TimerBits timerTickCircuit(Aig& aig, const TimerSetting& setting, const TimerBits& in, AigLit& changed) {
  TimerLogic x(aig, setting);
  // While GATE is on, the timer is frozen for this tick, using the gate value latched by the last
  // pass.
  const TimerBits out = x.when(in.gate, in, modeTick(x, in));
  changed = aig.xorOf(out.output, in.output);
  return out;
}

CounterBits counterPassCircuit(Aig& aig, const CounterSetting& setting, const CounterBits& in,
                               const CounterInputs& drive, AigLit powerOn, AigLit& changed) {
  const bool upCounter = setting.direction == 0;
  // Direction 0 is an up counter, which counts up while the DIRECTION input is off. Any other
  // direction counts up while that input is on.
  const AigLit countsUp = upCounter ? aigNot(drive.direction) : drive.direction;
  const AigLit edge = aig.andOf(aigNot(powerOn), aig.andOf(aigNot(in.previousCountIn), drive.count));
  const AigWord& v = in.value;
  // Counting up holds at kCounterPresetMax and counting down holds at zero. Only a rise of the
  // count input counts, so the value moves by at most one per pass.
  const AigWord up = muxWord(aig, lessThanConstant(aig, v, kCounterPresetMax), addConstant(aig, v, 1), v);
  const AigWord down = saturatingDecrement(aig, v);
  const AigWord counted = muxWord(aig, edge, muxWord(aig, countsUp, up, down), v);
  CounterBits out = in;
  if (upCounter) {
    // RESET is chosen after the count, so it wins over a count in the same pass. Example: with
    // preset 3, value 2 and a rise with DIRECTION off, the value becomes 3 and the output turns
    // on.
    out.value = muxWord(aig, drive.reset, constantWord(0, kCounterWidth), counted);
    // value >= preset, the preset as stored.
    out.output = setting.preset <= 0 ? kAigTrue
                                     : aigNot(lessThanConstant(aig, out.value, static_cast<uint64_t>(setting.preset)));
  } else {
    // After RESET, a down counter holds its preset clamped to 0..kCounterPresetMax and turns on at
    // zero. Example: with preset 3, three down rises reach zero.
    const auto start = static_cast<uint64_t>(std::clamp(setting.preset, int32_t{0}, kCounterPresetMax));
    out.value = muxWord(aig, drive.reset, constantWord(start, kCounterWidth), counted);
    out.output = isZero(aig, out.value);
  }
  changed = aig.xorOf(out.output, in.output);
  out.previousCountIn = drive.count;
  return out;
}

} // namespace ladder
