/*
 * Builds the timer and counter function blocks of the export as IecPou descriptions with
 * Structured Text bodies. A timer body is stitched from the shared TimerSteps fragments. timerPass
 * chooses by mode what a scan pass does with start, and timerTicks chooses what a tick does to a
 * running phase. timerFunctionBlock wraps both in the cmd dispatch, with 0 for setup, 1 for a pass
 * and anything else for a tick. The counter block is written whole. Both blocks set changed on
 * each call when q differs from its value at the previous call.
 */
#include "core/iec/iec_function_blocks.hpp"

#include <string>
#include <utility>
#include <vector>

namespace ladder {
namespace {

// The braces fill IecDeclaration in field order, so the address and the initial value stay empty.
IecDeclaration declared(std::vector<std::string> names, std::string type, std::string comment = {}) {
  return {std::move(names), std::move(type), {}, {}, std::move(comment)};
}

// The steps every timer mode is written from.
struct TimerSteps {
  // startA and startB differ only in the preset they load, preset_a or preset_b. MAX(..., 0) keeps
  // a negative preset from starting the count below zero.
  std::string startA = "running := TRUE; sub_ticks := ticks_per_step; remaining := MAX(preset_a, 0);";
  std::string startB = "running := TRUE; sub_ticks := ticks_per_step; remaining := MAX(preset_b, 0);";
  // stop turns q off and leaves sub_ticks and remaining as setup does, so a later startA begins
  // afresh.
  std::string stop = "q := FALSE; running := FALSE; sub_ticks := ticks_per_step; remaining := MAX(preset_a, 0);";
  // One tick of a running phase; at its end the output takes end_q.
  std::string tick =
      "IF running THEN sub_ticks := sub_ticks - 1; IF sub_ticks < 1 THEN sub_ticks := ticks_per_step; "
      "remaining := remaining - count_step; IF remaining < 1 THEN running := FALSE; sub_ticks := 0; remaining := 0; "
      "q := end_q; END_IF; END_IF; END_IF;";
};

// What a pass of a scan does with the timer's start, by mode.
std::string timerPass(int32_t mode, const TimerSteps& s) {
  // Example for mode 0: while start stays on, the timer runs once. Releasing start stops it and
  // turns q off. With end_q TRUE from timerTicks, q turns on when the phase runs out.
  switch (mode) {
    case 0: return "IF NOT start THEN " + s.stop + " ELSIF NOT q AND NOT running THEN " + s.startA + " END_IF;";
    case 1: return "IF start_rise AND NOT running AND NOT q THEN " + s.startA + " END_IF;";
    case 2: return "IF start_rise THEN " + s.startA + " q := TRUE; END_IF;";
    case 3: return "IF NOT q AND NOT running AND start_rise THEN " + s.startA + " q := TRUE; END_IF;";
    case 4: return "IF NOT q AND NOT running THEN " + s.startA + " END_IF;";
    // Modes 5 and 6 write two statements. The second line carries its own four spaces, because
    // timerFunctionBlock only indents the first.
    case 5: return "IF start THEN " + s.stop + " q := TRUE; END_IF;\n    IF start_fall THEN " + s.startA + " END_IF;";
    case 6: return "IF start_fall THEN " + s.startA + " q := TRUE; END_IF;\n    IF start THEN " + s.stop + " END_IF;";
    case 7: return "IF start_rise OR start_fall THEN " + s.startA + " q := TRUE; END_IF;";
    case 8: return "IF NOT start THEN " + s.stop + " ELSIF NOT running THEN " + s.startA + " q := TRUE; END_IF;";
    case 9: return "IF start_rise AND NOT running THEN " + s.startA + " q := TRUE; END_IF;";
    case 10: return "IF start_fall AND NOT running THEN " + s.startA + " END_IF;";
    // Mode 11 and any higher mode: a rise starts phase A and forgets the saved progress. On a
    // fall, q on starts phase B. Otherwise, more than preset_b still remaining stops the timer. If
    // neither applies, the fall saves the progress and sets off_pending for the tick.
    default:
      return "IF start_rise AND NOT running THEN " + s.startA +
             " saved_sub := 0; saved_remaining := 0; off_pending := FALSE; END_IF;\n"
             "    IF start_fall THEN\n      IF q THEN " + s.startB +
             "\n      ELSIF remaining > MAX(preset_b, 0) THEN " + s.stop +
             "\n      ELSE saved_sub := sub_ticks; saved_remaining := remaining; off_pending := TRUE;\n      END_IF;\n"
             "    END_IF;";
  }
}

// What a tick does to a running timer, by mode: the output a phase ends
// with, and the second phase of the modes that have one.
std::string timerTicks(int32_t mode, const TimerSteps& s) {
  // end_q is set before the tick so that a phase ending on this tick leaves q at that value.
  // Example: ticks_per_step 10, count_step 1 and preset_a 3 end the phase after 30 ticks.
  switch (mode) {
    case 0: case 1: case 4: return "end_q := TRUE; " + s.tick;
    case 2: case 3: case 5: case 6: case 7: return "end_q := FALSE; " + s.tick;
    // Modes 8 and 9 alternate: each ended phase flips q and starts the next one at once. It loads
    // preset_a when q is now on or preset_b is 0, otherwise preset_b.
    case 8: case 9:
      return "IF running THEN end_q := NOT q; " + s.tick + "\n      IF NOT running THEN IF q OR preset_b = 0 THEN " +
             s.startA + " ELSE " + s.startB + " END_IF; END_IF;\n    END_IF;";
    case 10:
      return "IF running THEN end_q := NOT q; " + s.tick + "\n      IF NOT running AND q THEN " + s.startB +
             " END_IF;\n    END_IF;";
    default:
      // Phase B starts only when a fall left off_pending, and the saved progress is then taken off
      // the new phase.
      return "IF running THEN end_q := NOT q; " + s.tick + "\n      IF NOT running AND q AND off_pending THEN " +
             s.startB + " sub_ticks := sub_ticks - saved_sub; remaining := MAX(remaining - saved_remaining, 0); END_IF;"
             "\n    END_IF;";
  }
}

std::vector<IecVarBlock> timerVariables() {
  return {
      {IecVarKind::Input,
       {declared({"cmd"}, "INT", "0 start of the simulation, 1 a pass of a scan, 2 a tick"),
        declared({"start", "reset", "gate", "power_on"}, "BOOL"),
        declared({"preset_a", "preset_b", "ticks_per_step", "count_step"}, "DINT")}},
      {IecVarKind::Output, {declared({"q"}, "BOOL", "what the timer's contacts read"), declared({"changed"}, "BOOL")}},
      {IecVarKind::Local,
       {declared({"remaining", "sub_ticks", "saved_sub", "saved_remaining"}, "DINT"),
        declared({"running", "prev_start", "prev_q", "start_rise", "start_fall", "off_pending", "end_q"}, "BOOL")}},
  };
}

} // namespace

IecPou timerFunctionBlock(int32_t mode) {
  const TimerSteps s;
  // Mode 0 gives TIMER_A and mode 11 gives TIMER_L; relay_program names its instances' types the
  // same way.
  const std::string letter(1, static_cast<char>('A' + mode));
  std::string body =
      "  IF cmd = 0 THEN\n    q := FALSE; running := FALSE; prev_start := FALSE; prev_q := FALSE; start_rise := FALSE;\n"
      "    start_fall := FALSE; off_pending := FALSE; saved_sub := 0; saved_remaining := 0;\n"
      "    sub_ticks := ticks_per_step; remaining := MAX(preset_a, 0);\n";
  // Edges are found only after the power-on pass, so a start that is already on is no rise. They
  // are cleared at the end of each pass, so only one pass sees an edge.
  body += "  ELSIF cmd = 1 THEN\n    IF NOT power_on THEN start_rise := NOT prev_start AND start; "
          "start_fall := prev_start AND NOT start; END_IF;\n    " + timerPass(mode, s) + "\n";
  // Mode 4 ignores reset. For the other modes the stop comes after the mode's pass, so a reset
  // overrides a start within the same pass.
  if (mode != 4) body += "    IF reset THEN " + s.stop + " END_IF; (* RESET wins *)\n";
  body += "    changed := q <> prev_q; prev_q := q; start_rise := FALSE; start_fall := FALSE; prev_start := start;\n";
  // A tick does nothing while gate is on. changed is worked out after ticks too, so the caller
  // sees q move whether a pass or a tick moved it.
  body += "  ELSE\n    IF NOT gate THEN\n    " + timerTicks(mode, s) +
          "\n    END_IF;\n    changed := q <> prev_q; prev_q := q;\n  END_IF;\n";
  return {IecPouType::FunctionBlock, "TIMER_" + letter, "timer mode " + letter, timerVariables(), body};
}

IecPou counterFunctionBlock() {
  std::vector<IecVarBlock> variables = {
      {IecVarKind::Input,
       {declared({"cmd"}, "INT"), declared({"count_in", "direction_in", "reset_in", "power_on", "down_counter"}, "BOOL"),
        declared({"preset"}, "DINT")}},
      {IecVarKind::Output,
       {declared({"q"}, "BOOL", "what the counter's contacts read"), declared({"value"}, "DINT"),
        declared({"changed"}, "BOOL")}},
      {IecVarKind::Local, {declared({"prev_count", "prev_q", "counts_up"}, "BOOL")}},
  };
  // counts_up is the counter's direction flipped by direction_in. A rise of count_in counts,
  // except on the power-on pass, and the value stays within 0..32767. Example: a down counter with
  // preset 5 starts at 5, and five rises reach 0, which turns q on.
  std::string body =
      "  IF cmd = 0 THEN\n    q := FALSE; prev_q := FALSE; prev_count := FALSE;\n"
      "    IF down_counter THEN value := LIMIT(0, preset, 32767); ELSE value := 0; END_IF;\n"
      "  ELSE\n    counts_up := (NOT down_counter) XOR direction_in;\n"
      "    IF NOT power_on AND NOT prev_count AND count_in THEN\n"
      "      IF counts_up THEN IF value < 32767 THEN value := value + 1; END_IF;\n"
      "      ELSIF value > 0 THEN value := value - 1; END_IF;\n    END_IF;\n"
      "    IF NOT down_counter THEN\n      IF reset_in THEN value := 0; END_IF;\n      q := value >= preset;\n"
      "    ELSE\n      IF reset_in THEN value := LIMIT(0, preset, 32767); END_IF;\n      q := value = 0;\n    END_IF;\n"
      "    changed := q <> prev_q; prev_q := q; prev_count := count_in;\n  END_IF;\n";
  return {IecPouType::FunctionBlock, "COUNTER", {}, std::move(variables), std::move(body)};
}

} // namespace ladder
