/*
 * Reads a small rule language that drives simulated inputs, and plays those rules during
 * simulation. Text is split into lines, where '#' starts a comment kept with the rule, and each
 * line into words. LineReader walks those words with a single error slot, and readRule dispatches
 * on the verb follows, pulses or is. A text yields either all its rules or the first error, and
 * each input may be driven by one rule only, across a machine file and a script's own rules.
 * MachineModel keeps per-rule progress and, on each evaluation, emits press or release events for
 * inputs whose wanted state differs, unless the user holds them.
 */
#include "core/sim/machine_rules.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "core/model/text_file.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

constexpr std::size_t kMaxMachineFileBytes = 1024 * 1024;

// Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative values.
std::string lower(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words of a line: spaces separate them, a comma is a word of its own.
std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  // A comma needs no spaces around it: "1 s, off" gives "1", "s", ",", "off".
  for (const char c : line) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      flush();
    } else if (c == ',') {
      flush();
      words.emplace_back(",");
    } else {
      word += c;
    }
  }
  flush();
  return words;
}

// Takes no sign and no spaces, and at most maxDigits digits, so the default nine keep the value
// below 10^9. "-5" and "" give nothing.
std::optional<int64_t> wholeNumber(std::string_view text, int maxDigits = 9) {
  if (text.empty() || static_cast<int>(text.size()) > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

} // namespace

// The letter is case-blind, and the number has one or two digits within the kind's count. "q4" and
// "I01" name Q4 and I1; "I0" and "I123" name nothing.
std::optional<MachineSignal> machineSignalNamed(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  const auto number = wholeNumber(name.substr(1), 2);
  if (!number) return std::nullopt;
  ElementKind kind;
  int count = 0;
  switch (std::toupper(static_cast<unsigned char>(name[0]))) {
    case 'I': kind = ElementKind::Input, count = kInputCount; break;
    case 'Q': kind = ElementKind::Output, count = kOutputCount; break;
    case 'A': kind = ElementKind::AuxCoil, count = kAuxCoilCount; break;
    case 'T': kind = ElementKind::Timer, count = kTimerCount; break;
    case 'C': kind = ElementKind::Counter, count = kCounterCount; break;
    default: return std::nullopt;
  }
  if (*number < 1 || *number > count) return std::nullopt;
  return MachineSignal{kind, static_cast<int>(*number)};
}

std::string machineSignalName(const MachineSignal& s) {
  // Any kind other than the first four is written as C.
  const char letter = s.kind == ElementKind::Input     ? 'I'
                      : s.kind == ElementKind::Output  ? 'Q'
                      : s.kind == ElementKind::AuxCoil ? 'A'
                      : s.kind == ElementKind::Timer   ? 'T'
                                                       : 'C';
  return letter + std::to_string(s.number);
}

// Ticks are tenths of a second. The value, scaled to milliseconds times 10^digits, must divide by
// 100 ms times the same scale. "1.5 s" gives 15000 over 1000, which is 15 ticks, and "500 ms"
// gives 5. "1.25 s" gives 125000 over 10000, which leaves 5000, so it is refused as finer than a
// tick.
std::optional<int64_t> machineDuration(std::string_view number, std::string_view unitText) {
  const std::string unit = lower(unitText);
  int64_t unitMs = 0;
  if (unit == "ms") unitMs = 1;
  else if (unit == "s") unitMs = 1000;
  else if (unit == "min") unitMs = 60'000;
  else if (unit == "h") unitMs = 3'600'000;
  else return std::nullopt;
  const std::size_t dot = number.find('.');
  const auto whole = wholeNumber(number.substr(0, dot), 7);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : number.substr(dot + 1);
  const auto fractionValue = fraction.empty() ? std::optional<int64_t>(0) : wholeNumber(fraction, 6);
  // A dot needs digits on both sides, so "2." and ".5" are refused. The whole part takes up to
  // seven digits and the fraction up to six.
  if (!whole || !fractionValue || (dot != std::string_view::npos && fraction.empty())) return std::nullopt;
  int64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  // In milliseconds times the fraction's scale: exact for every unit.
  const int64_t scaled = (*whole * scale + *fractionValue) * unitMs;
  const int64_t tickScaled = 100 * scale;
  if (scaled % tickScaled != 0) return std::nullopt;
  const int64_t ticks = scaled / tickScaled;
  if (ticks > kMaxMachineTicks) return std::nullopt;
  return ticks;
}

namespace {

// Reads the words of one line; the first problem ends it.
class LineReader {
 public:
  // Words are kept as written, for messages. Keywords are compared through peek, which lowers
  // them, so "AND" matches "and".
  LineReader(std::vector<std::string> words, Language language) : words_(std::move(words)), language_(language) {}

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  bool atEnd() const { return at_ >= words_.size(); }
  std::string peek() const { return atEnd() ? std::string() : lower(words_[at_]); }

  // Only the first message is kept. Returning false lets a caller write return in.fail(...).
  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  bool fail(const Text& pattern, std::initializer_list<std::string> arguments) {
    return fail(fillIn(pattern.in(language_), arguments));
  }

  // The next word must be `keyword`.
  bool expect(std::string_view keyword) {
    if (peek() == keyword) {
      ++at_;
      return true;
    }
    // The message quotes the expected keyword and the word before it, which is empty at the line's
    // start.
    const std::string before = at_ == 0 ? std::string() : words_[at_ - 1];
    return fail(ui_text::kMachineExpected, {"\"" + std::string(keyword) + "\"", before});
  }
  bool accept(std::string_view keyword) {
    if (peek() != keyword) return false;
    ++at_;
    return true;
  }

  std::optional<MachineSignal> signal() {
    if (atEnd()) return fail(ui_text::kMachineNotARule, {}), std::nullopt;
    // The word is consumed even when it names nothing, and the error quotes it.
    const std::string& word = words_[at_++];
    const auto s = machineSignalNamed(word);
    if (!s) fail(ui_text::kMachineUnknownResource, {word});
    return s;
  }

  // "2.0 s", "2s", "500 ms", "1.5 min", "1 h": whole ticks up to 24 hours.
  std::optional<int64_t> duration() {
    if (atEnd()) return fail(ui_text::kMachineNotARule, {}), std::nullopt;
    std::string text = words_[at_++];
    // The leading digits and dots are the number and the rest is the unit, so "2s" splits into "2"
    // and "s".
    std::size_t split = 0;
    while (split < text.size() && (std::isdigit(static_cast<unsigned char>(text[split])) || text[split] == '.')) ++split;
    std::string number = text.substr(0, split), unit = lower(text.substr(split));
    // A bare number takes the next word as its unit, unless that word is itself a number, a comma,
    // "off" or "when", which start the rule's next part. This is how "2 s" reads as one duration.
    if (unit.empty() && !atEnd() && !wholeNumber(peek()) && peek() != "," && peek() != "off" && peek() != "when") {
      unit = peek();
      text += " " + words_[at_++];
    }
    const auto isUnit = [](const std::string& w) { return w == "ms" || w == "s" || w == "min" || w == "h"; };
    if (split == 0 && !atEnd() && isUnit(peek())) text += " " + words_[at_++];  // "-1 s" is named whole
    const auto ticks = machineDuration(number, unit);
    if (!ticks) return fail(ui_text::kMachineBadDelay, {text}), std::nullopt;
    return ticks;
  }

  // "1:30:00": hours, minutes and seconds of the simulation clock.
  std::optional<int64_t> clock() {
    if (atEnd()) return fail(ui_text::kMachineNotARule, {}), std::nullopt;
    const std::string text = words_[at_++];
    // For "1:30:00" the colons are found at 1 and 4.
    const auto first = text.find(':'), second = text.find(':', first == std::string::npos ? 0 : first + 1);
    if (first == std::string::npos || second == std::string::npos) return fail(ui_text::kMachineBadClock, {text}), std::nullopt;
    const auto h = wholeNumber(std::string_view(text).substr(0, first), 2);
    const auto m = wholeNumber(std::string_view(text).substr(first + 1, second - first - 1), 2);
    const auto s = wholeNumber(std::string_view(text).substr(second + 1), 2);
    // Minutes and seconds need exactly two digits and must stay below 60; hours take one or two
    // digits. "1:30:00" gives (3600 + 1800) × 10 = 54000 ticks.
    if (!h || !m || !s || *m > 59 || *s > 59 || second - first != 3 || text.size() - second != 3) {
      return fail(ui_text::kMachineBadClock, {text}), std::nullopt;
    }
    const int64_t ticks = (*h * 3600 + *m * 60 + *s) * 10;
    if (ticks > kMaxMachineTicks) return fail(ui_text::kMachineBadClock, {text}), std::nullopt;
    return ticks;
  }

 private:
  std::vector<std::string> words_;
  Language language_;
  std::size_t at_ = 0;
  std::string error_;
};

// condition := group ("or" group)*, group := term ("and" term)*
bool readCondition(LineReader& in, MachineRule& rule) {
  // "and" binds tighter than "or", and "not" covers one term. "I1 and not I2 or Q3" gives the
  // groups [I1, not I2] and [Q3].
  rule.condition.emplace_back();
  for (;;) {
    const bool negated = in.accept("not");
    const auto s = in.signal();
    if (!s) return false;
    rule.condition.back().push_back({*s, negated});
    if (in.accept("and")) continue;
    if (in.accept("or")) {
      rule.condition.emplace_back();
      continue;
    }
    return true;
  }
}

// [after D | on after D [, off after D] | off after D]
bool readDelays(LineReader& in, MachineRule& rule) {
  // "after D" sets both delays to D.
  if (in.accept("after")) {
    const auto d = in.duration();
    if (!d) return false;
    rule.onDelay = rule.offDelay = *d;
    return true;
  }
  if (in.accept("on")) {
    if (!in.expect("after")) return false;
    const auto d = in.duration();
    if (!d) return false;
    rule.onDelay = *d;
    // After "on after D", an "off after D" may follow, with or without a comma. Anything else is
    // left for readRule's end check.
    if (!in.accept(",") && in.peek() != "off") return true;
  }
  if (in.accept("off")) {
    if (!in.expect("after")) return false;
    const auto d = in.duration();
    if (!d) return false;
    rule.offDelay = *d;
  }
  return true;
}

bool readRule(LineReader& in, MachineRule& rule) {
  const auto target = in.signal();
  if (!target) return false;
  // Only inputs can be driven. Outputs, aux coils, timers and counters may appear only in
  // conditions and edges.
  if (target->kind != ElementKind::Input) return in.fail(ui_text::kMachineTargetNotInput, {machineSignalName(*target)});
  rule.input = target->number;
  const std::string verb = in.peek();
  if (in.accept("follows")) {
    rule.kind = MachineRule::Kind::Follows;
    if (!readCondition(in, rule) || !readDelays(in, rule)) return false;
  } else if (in.accept("pulses")) {
    rule.kind = MachineRule::Kind::Pulses;
    const auto length = in.duration();
    if (!length) return false;
    // A zero-length pulse is refused, though other durations may be zero.
    if (*length == 0) return in.fail(ui_text::kMachineBadDelay, {"0"});
    rule.pulse = *length;
    if (!in.expect("when")) return false;
    const auto s = in.signal();
    if (!s) return false;
    rule.edgeOf = *s;
    if (in.accept("rises")) {
      rule.rising = true;
    } else if (in.accept("falls")) {
      rule.rising = false;
    } else {
      return in.fail(ui_text::kMachineExpected, {"\"rises\" / \"falls\"", machineSignalName(*s)});
    }
  } else if (in.accept("is")) {
    rule.kind = MachineRule::Kind::Window;
    if (!in.expect("on") || !in.expect("between")) return false;
    const auto from = in.clock();
    if (!from || !in.expect("and")) return false;
    const auto to = in.clock();
    if (!to) return false;
    // The window runs from its start inclusive to its end exclusive, so it must not be empty. "is
    // on between 1:00:00 and 1:00:00" is refused.
    if (*to <= *from) return in.fail(ui_text::kMachineEmptyWindow, {machineTimeText(*from), machineTimeText(*to)});
    rule.from = *from;
    rule.to = *to;
  } else {
    return in.fail(ui_text::kMachineNotARule, {});
  }
  // Every word must be used; words left over make the line not a rule.
  if (!in.atEnd()) return in.fail(ui_text::kMachineNotARule, {});
  return true;
}

bool signalValue(const SimulationState& state, const MachineSignal& s) {
  // A number of 0 wraps i to the largest size_t, so the bounds checks below return false for it,
  // as they do for numbers past the state's arrays.
  const auto i = static_cast<std::size_t>(s.number - 1);
  switch (s.kind) {
    case ElementKind::Input: return i < state.inputStates.size() && state.inputStates[i] != 0;
    case ElementKind::Output: return i < state.outputStates.size() && state.outputStates[i].state != 0;
    case ElementKind::AuxCoil: return i < state.auxStates.size() && state.auxStates[i].state != 0;
    case ElementKind::Timer: return i < state.timerStates.size() && state.timerStates[i].output != 0;
    case ElementKind::Counter: return i < state.counterStates.size() && state.counterStates[i].output != 0;
    default: return false;
  }
}

bool conditionHolds(const SimulationState& state, const MachineRule& rule) {
  // The condition is an OR of AND groups. A term is true when the signal's value differs from its
  // negated flag.
  return std::any_of(rule.condition.begin(), rule.condition.end(), [&](const std::vector<MachineTerm>& group) {
    return std::all_of(group.begin(), group.end(),
                       [&](const MachineTerm& t) { return signalValue(state, t.signal) != t.negated; });
  });
}

// "1:30:00": whole seconds of ticks as the simulation clock reads them.
std::string clockText(int64_t ticks) {
  // Tenths are dropped, so 54005 ticks read as 1:30:00.
  const int64_t seconds = ticks / 10;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

} // namespace

std::string machineTimeText(int64_t ticks) {
  // Clock times and long delays read as H:MM:SS.
  if (ticks >= 36000 && ticks % 10 == 0) return clockText(ticks);
  return std::to_string(ticks / 10) + "." + std::to_string(ticks % 10) + " s";
}

MachineRules parseMachineRules(std::string_view text, Language language) {
  MachineRules out;
  // Holds the first line that drives each input, or 0 for none. Line numbers start at 1, so 0 is
  // free.
  std::array<int, kInputCount> drivenBy{};
  std::istringstream lines{std::string(text)};
  std::string line;
  // number counts every line, blank and comment-only ones too, so errors name the line as an
  // editor shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string comment;
    // Everything after the first '#' becomes the rule's comment, trimmed of spaces, tabs and a
    // trailing carriage return.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
      comment = line.substr(hash + 1);
      line.erase(hash);
    }
    std::vector<std::string> words = wordsOf(line);
    // Lines with no words are skipped without error.
    if (words.empty()) continue;
    LineReader in(std::move(words), language);
    MachineRule rule;
    rule.line = number;
    comment.erase(0, comment.find_first_not_of(" \t"));
    comment.erase(comment.find_last_not_of(" \t\r") + 1);
    rule.comment = std::move(comment);
    if (readRule(in, rule)) {
      int& first = drivenBy[static_cast<std::size_t>(rule.input - 1)];
      // Driving an input a second time is an error that names the earlier line.
      if (first != 0) {
        in.fail(ui_text::kMachineDrivenTwice, {"I" + std::to_string(rule.input), std::to_string(first)});
      } else {
        first = number;
        out.rules.push_back(std::move(rule));
        continue;
      }
    }
    // The first bad line discards every rule read so far, and errorLine records it.
    out.rules.clear();
    out.errorLine = number;
    out.error = fillIn(ui_text::kScriptLine.in(language), {std::to_string(number), in.error()});
    return out;
  }
  return out;
}

MachineRules readMachineFile(const std::string& path, Language language) {
  MachineRules out;
  const TextFileResult file = readTextFile(path, kMaxMachineFileBytes);
  if (file.status == TextFileResult::Status::CannotOpen) {
    out.error = fillIn(ui_text::kMachineCannotOpen.in(language), {path});
    return out;
  }
  if (file.status == TextFileResult::Status::NotText) {
    out.error = fillIn(ui_text::kMachineNotText.in(language), {path});
    return out;
  }
  out = parseMachineRules(file.text, language);
  // A readable file with no rule at all is also an error, although parseMachineRules itself
  // accepts such a text.
  if (out.ok() && out.rules.empty()) out.error = fillIn(ui_text::kMachineNoRules.in(language), {path});
  return out;
}

MachineRules machineOfScript(const ParsedScript& script, const std::string& scriptPath, Language language) {
  MachineRules machine;
  if (!script.machineFile.empty()) {
    // Path strings are treated as UTF-8 bytes and passed through u8string, so non-ASCII names keep
    // their characters.
    const auto utf8Path = [](const std::string& p) { return std::filesystem::path(std::u8string(p.begin(), p.end())); };
    std::filesystem::path file = utf8Path(script.machineFile);
    // A relative machine file is looked up in the script's folder.
    if (file.is_relative()) file = utf8Path(scriptPath).parent_path() / file;
    const std::u8string name = file.u8string();
    machine = readMachineFile(std::string(name.begin(), name.end()), language);
    // When the machine file fails, its error is returned and the script's own rules are not read.
    if (!machine.ok()) return machine;
  }
  if (script.rules.empty()) return machine;
  MachineRules own = parseMachineRules(script.rules, language);
  if (!own.ok()) return own;
  // The script's rules are appended after the file's. An input the file already drives fails at
  // the script line that drives it again; repeats within the script were already caught by
  // parseMachineRules.
  for (MachineRule& rule : own.rules) {
    const bool twice = std::any_of(machine.rules.begin(), machine.rules.end(),
                                   [&](const MachineRule& r) { return r.input == rule.input; });
    if (twice) {
      MachineRules failed;
      failed.errorLine = rule.line;
      failed.error = fillIn(ui_text::kScriptLine.in(language),
                            {std::to_string(rule.line),
                             fillIn(ui_text::kMachineDrivenByFile.in(language),
                                    {"I" + std::to_string(rule.input), script.machineFile})});
      return failed;
    }
    machine.rules.push_back(std::move(rule));
  }
  return machine;
}

// Writes a rule in the rule language's words. Equal non-zero delays print as a single "after" and
// zero delays not at all. onDelay 20 with offDelay 0 prints " on after 2.0 s".
std::string machineRuleText(const MachineRule& rule) {
  std::string text = "I" + std::to_string(rule.input);
  switch (rule.kind) {
    case MachineRule::Kind::Follows: {
      text += " follows";
      for (std::size_t g = 0; g < rule.condition.size(); ++g) {
        if (g > 0) text += " or";
        for (std::size_t t = 0; t < rule.condition[g].size(); ++t) {
          if (t > 0) text += " and";
          text += rule.condition[g][t].negated ? " not " : " ";
          text += machineSignalName(rule.condition[g][t].signal);
        }
      }
      if (rule.onDelay == rule.offDelay && rule.onDelay != 0) {
        text += " after " + machineTimeText(rule.onDelay);
      } else if (rule.onDelay != 0 || rule.offDelay != 0) {
        if (rule.onDelay != 0) text += " on after " + machineTimeText(rule.onDelay);
        if (rule.onDelay != 0 && rule.offDelay != 0) text += ",";
        if (rule.offDelay != 0) text += " off after " + machineTimeText(rule.offDelay);
      }
      break;
    }
    case MachineRule::Kind::Pulses:
      text += " pulses " + machineTimeText(rule.pulse) + " when " + machineSignalName(rule.edgeOf) +
              (rule.rising ? " rises" : " falls");
      break;
    case MachineRule::Kind::Window:
      // Window times always print as clock times in whole seconds.
      text += " is on between " + clockText(rule.from) + " and " + clockText(rule.to);
      break;
  }
  return text;
}

// progress_ gets one entry per rule, matched by index.
MachineModel::MachineModel(std::vector<MachineRule> rules) : rules_(std::move(rules)), progress_(rules_.size()) {}

bool MachineModel::drives(int input) const {
  return std::any_of(rules_.begin(), rules_.end(), [input](const MachineRule& r) { return r.input == input; });
}

// Inputs outside 1..kInputCount are ignored.
void MachineModel::hold(int input, bool held) {
  if (input >= 1 && input <= kInputCount) held_[static_cast<std::size_t>(input - 1)] = held;
}

bool MachineModel::held(int input) const {
  return input >= 1 && input <= kInputCount && held_[static_cast<std::size_t>(input - 1)];
}

// Clears every rule's progress and every hold, so the next evaluate behaves like the first.
void MachineModel::reset() {
  progress_.assign(rules_.size(), Progress{});
  held_ = {};
}

// Called with the current state and tick. It returns a press or a release for each driven input
// whose state differs from what its rule wants, at most one per rule.
std::vector<PanelEvent> MachineModel::evaluate(const SimulationState& state, int64_t tick) {
  std::vector<PanelEvent> actions;
  for (std::size_t k = 0; k < rules_.size(); ++k) {
    const MachineRule& rule = rules_[k];
    Progress& p = progress_[k];
    switch (rule.kind) {
      case MachineRule::Kind::Follows: {
        const bool now = conditionHolds(state, rule);
        // The first evaluation counts as a change, so a delay runs from then.
        if (!p.started || now != p.condition) {
          p.changedAt = tick;
          p.condition = now;
        }
        const int64_t delay = now ? rule.onDelay : rule.offDelay;
        // The wanted state follows the condition only once the condition has held for the matching
        // delay. With onDelay 20, a condition true from tick 100 makes the input wanted on at tick
        // 120; a change back before then restarts the count.
        if (tick - p.changedAt >= delay) p.wanted = now;
        break;
      }
      case MachineRule::Kind::Pulses: {
        const bool now = signalValue(state, rule.edgeOf);
        // The first evaluation only learns the signal: no edge before the start.
        if (p.started && now != p.signal && now == rule.rising) p.pulseEnd = tick + rule.pulse;
        p.signal = now;
        p.wanted = tick < p.pulseEnd;
        break;
      }
      // On from the from tick, and off again at the to tick.
      case MachineRule::Kind::Window: p.wanted = tick >= rule.from && tick < rule.to; break;
    }
    p.started = true;
    const auto i = static_cast<std::size_t>(rule.input - 1);
    // A held input is left to the user, and an input already in the wanted state gets no event.
    // For any parsed rule, rule.input is within 1..kInputCount.
    if (held_[i] || (state.inputStates[i] != 0) == p.wanted) continue;
    PanelEvent e;
    e.time = tick;
    e.action = p.wanted ? PanelAction::Press : PanelAction::Release;
    e.kind = ElementKind::Input;
    e.number = rule.input;
    e.fileLine = rule.line;
    actions.push_back(e);
  }
  return actions;
}

} // namespace ladder
