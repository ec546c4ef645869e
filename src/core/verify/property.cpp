/*
 * Parses lines of property text into Property values, prints them back in the same words, and
 * judges them on a run state by state. readLine cuts off the "#" comment and splits the rest into
 * words, and readPattern drives a PropertyReader through them, keeping only the first error.
 * parseProperties drops every property once any line fails. PropertyMonitor carries the previous
 * state, the trigger's last value, a seen flag and one open deadline from call to call, so its
 * next() must be fed ticks in order from tick 0; firstViolation does exactly that.
 */
#include "core/verify/property.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "core/model/text_file.hpp"
#include "core/text/ui_texts.hpp"
#include "core/verify/relay_system.hpp"
#include "core/verify/verify_texts.hpp"

namespace ladder {
namespace {

std::string lower(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(std::move(word));
  return words;
}

// Reads the words of one property; the first problem ends it.
class PropertyReader {
 public:
  PropertyReader(std::vector<std::string> words, Language language) : words_(std::move(words)), language_(language) {}

  const std::string& error() const { return error_; }
  bool atEnd() const { return at_ >= words_.size(); }
  // Keywords are compared lowercased, so "NEVER" and "never" both match; signal names at
  // condition() are passed on exactly as written.
  std::string peek() const { return atEnd() ? std::string() : lower(words_[at_]); }
  std::string previous() const { return at_ == 0 ? std::string() : words_[at_ - 1]; }
  std::string current() const { return atEnd() ? std::string() : words_[at_]; }

  // Only the first error is kept, and the result is always false so that callers can write "return
  // fail(...)".
  bool fail(const Text& pattern, std::initializer_list<std::string> arguments) {
    if (error_.empty()) error_ = fillIn(pattern.in(language_), arguments);
    return false;
  }
  bool accept(std::string_view keyword) {
    if (peek() != keyword) return false;
    ++at_;
    return true;
  }
  bool expect(std::string_view keyword) {
    if (accept(keyword)) return true;
    return fail(ui_text::kMachineExpected, {"\"" + std::string(keyword) + "\"", previous()});
  }

  // condition := group ("or" group)*, group := term ("and" term)*
  bool condition(PropertyCondition& out) {
    // Each call starts a fresh "and" group; "or" opens another, so "A and B or C" becomes [[A, B],
    // [C]], which gives "and" the tighter binding.
    out.emplace_back();
    for (;;) {
      PropertyTerm term;
      // "not" applies to this one term only, and is read before the change word, so "not I1 rises"
      // is the negation of "I1 rises".
      term.negated = accept("not");
      // Reached when the words run out at the start or right after "not", "and" or "or"; the
      // message quotes the last word read.
      if (atEnd()) return fail(verify_text::kMissingCondition, {previous()});
      const std::string& word = words_[at_++];
      const auto signal = machineSignalNamed(word);
      if (!signal) return fail(ui_text::kMachineUnknownResource, {word});
      term.signal = *signal;
      if (accept("rises")) term.change = PropertyTerm::Change::Rises;
      else if (accept("falls")) term.change = PropertyTerm::Change::Falls;
      out.back().push_back(term);
      if (accept("and")) continue;
      if (accept("or")) {
        out.emplace_back();
        continue;
      }
      return true;
    }
  }

  // "2 s", "2s", "2.0 s", "500 ms", "1.5 min", "1 h".
  std::optional<int64_t> time() {
    // The comma expression records the error and still returns an empty result.
    if (atEnd()) return fail(verify_text::kNotAProperty, {}), std::nullopt;
    std::string text = words_[at_++];
    std::size_t split = 0;
    while (split < text.size() && (std::isdigit(static_cast<unsigned char>(text[split])) || text[split] == '.')) ++split;
    const std::string number = text.substr(0, split);
    std::string unit = text.substr(split);
    // With no unit attached, the next word is taken as the unit unless it is "after", so "2 s
    // after" works while "2 after" reaches machineDuration with no unit.
    if (unit.empty() && !atEnd() && peek() != "after") {
      unit = words_[at_];
      text += " " + words_[at_++];
    }
    const auto ticks = machineDuration(number, unit);
    if (!ticks) fail(ui_text::kMachineBadDelay, {text});
    return ticks;
  }

 private:
  std::vector<std::string> words_;
  Language language_;
  std::size_t at_ = 0;
  std::string error_;
};

bool readPattern(PropertyReader& in, Property& p) {
  if (in.accept("never")) {
    p.pattern = PropertyPattern::Never;
    return in.condition(p.first);
  }
  if (in.accept("always")) {
    p.pattern = PropertyPattern::Always;
    return in.condition(p.first);
  }
  if (in.accept("if")) {
    p.pattern = PropertyPattern::IfThen;
    return in.condition(p.first) && in.expect("then") && in.condition(p.second);
  }
  // The words start with a condition rather than a keyword; a condition that fails has already set
  // its own error, which the later fail does not replace.
  if (in.atEnd() || !in.condition(p.first)) return in.atEnd() ? in.fail(verify_text::kNotAProperty, {}) : false;
  if (in.accept("within")) {
    p.pattern = PropertyPattern::Within;
    const auto t = in.time();
    if (!t) return false;
    p.time = *t;
    return in.expect("after") && in.condition(p.second);
  }
  if (in.accept("only")) {
    p.pattern = PropertyPattern::OnlyAfter;
    return in.expect("after") && in.condition(p.second);
  }
  if (in.accept("can")) {
    p.pattern = PropertyPattern::CanHappen;
    return in.expect("happen");
  }
  // A condition followed by nothing or by an unknown word, e.g. a bare "Q1", is not a property.
  return in.fail(verify_text::kNotAProperty, {});
}

// One line: nothing for a blank or comment line, an error text when malformed.
std::optional<Property> readLine(std::string line, int number, Language language, std::string& error) {
  // Everything after the first "#" is the comment, even when the "#" falls inside a word.
  std::string comment;
  if (const auto hash = line.find('#'); hash != std::string::npos) {
    comment = line.substr(hash + 1);
    line.erase(hash);
  }
  std::vector<std::string> words = wordsOf(line);
  if (words.empty()) return std::nullopt;
  PropertyReader in(std::move(words), language);
  Property p;
  p.line = number;
  // Trims spaces and tabs on both ends and a trailing "\r"; an all-blank comment becomes empty.
  comment.erase(0, comment.find_first_not_of(" \t"));
  comment.erase(comment.find_last_not_of(" \t\r") + 1);
  p.comment = std::move(comment);
  // A complete pattern with words left over, as in "never Q1 Q2", fails on the first extra word.
  if (readPattern(in, p) && !in.atEnd()) in.fail(verify_text::kUnexpectedWord, {in.current()});
  if (!in.error().empty()) {
    error = in.error();
    return std::nullopt;
  }
  return p;
}

std::string termText(const PropertyTerm& t) {
  std::string text = t.negated ? "not " : "";
  text += machineSignalName(t.signal);
  if (t.change == PropertyTerm::Change::Rises) text += " rises";
  if (t.change == PropertyTerm::Change::Falls) text += " falls";
  return text;
}

bool termHolds(const PropertyTerm& t, const SimulationState& now, const SimulationState& before) {
  const bool value = stateSignal(now, t.signal);
  const bool was = stateSignal(before, t.signal);
  bool holds = value;
  if (t.change == PropertyTerm::Change::Rises) holds = value && !was;
  if (t.change == PropertyTerm::Change::Falls) holds = !value && was;
  // XOR: negation flips the result after any rise or fall test.
  return holds != t.negated;
}

} // namespace

PropertyList parseProperties(std::string_view text, Language language) {
  PropertyList out;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Lines are numbered from 1; blank and comment-only lines give neither a property nor an error
  // and are skipped.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string error;
    auto p = readLine(line, number, language, error);
    if (!error.empty()) {
      // One bad line makes the whole text fail: the properties read so far are discarded.
      out.properties.clear();
      out.errorLine = number;
      out.error = fillIn(ui_text::kScriptLine.in(language), {std::to_string(number), error});
      return out;
    }
    if (p) out.properties.push_back(std::move(*p));
  }
  return out;
}

PropertyList parseProperty(std::string_view text, Language language) {
  PropertyList out;
  std::string error;
  // Only the text up to the first line break is read, and the line number is 0.
  auto p = readLine(std::string(text.substr(0, text.find_first_of("\r\n"))), 0, language, error);
  if (!error.empty()) {
    out.error = error;
  } else if (!p) {
    // An empty or comment-only text is still an error here.
    out.error = std::string(verify_text::kNotAProperty.in(language));
  } else {
    out.properties.push_back(std::move(*p));
  }
  return out;
}

PropertyList readPropertyFile(const std::string& path, Language language) {
  PropertyList out;
  const TextFileResult file = readTextFile(path, kMaxPropertyFileBytes);
  if (file.status != TextFileResult::Status::Ok) {
    // Any failed status other than CannotOpen is reported as not text.
    const Text& message = file.status == TextFileResult::Status::CannotOpen ? verify_text::kCannotOpen : verify_text::kNotText;
    out.error = fillIn(message.in(language), {path});
    return out;
  }
  out = parseProperties(file.text, language);
  // A file that parses but holds no properties is an error too.
  if (out.ok() && out.properties.empty()) out.error = fillIn(verify_text::kNoProperties.in(language), {path});
  return out;
}

std::string conditionText(const PropertyCondition& condition) {
  std::string text;
  for (std::size_t g = 0; g < condition.size(); ++g) {
    if (g > 0) text += " or ";
    for (std::size_t t = 0; t < condition[g].size(); ++t) {
      if (t > 0) text += " and ";
      text += termText(condition[g][t]);
    }
  }
  return text;
}

std::string propertyText(const Property& p) {
  switch (p.pattern) {
    case PropertyPattern::Never: return "never " + conditionText(p.first);
    case PropertyPattern::Always: return "always " + conditionText(p.first);
    case PropertyPattern::IfThen: return "if " + conditionText(p.first) + " then " + conditionText(p.second);
    case PropertyPattern::Within: {
      std::string time = machineTimeText(p.time);
      return conditionText(p.first) + " within " + time + " after " + conditionText(p.second);
    }
    case PropertyPattern::OnlyAfter: return conditionText(p.first) + " only after " + conditionText(p.second);
    case PropertyPattern::CanHappen: return conditionText(p.first) + " can happen";
  }
  // Only reached for a value outside the enumeration.
  return {};
}

std::vector<MachineSignal> propertySignals(const Property& property) {
  std::vector<MachineSignal> out;
  // Signals keep the order of their first appearance, searching first and then second.
  for (const PropertyCondition* c : {&property.first, &property.second}) {
    for (const auto& group : *c) {
      for (const PropertyTerm& t : group) {
        if (std::find(out.begin(), out.end(), t.signal) == out.end()) out.push_back(t.signal);
      }
    }
  }
  return out;
}

// Holds when some group has every term true; an empty condition never holds, while an empty group
// always would.
bool conditionHolds(const PropertyCondition& condition, const SimulationState& now, const SimulationState& before) {
  return std::any_of(condition.begin(), condition.end(), [&](const std::vector<PropertyTerm>& group) {
    return std::all_of(group.begin(), group.end(), [&](const PropertyTerm& t) { return termHolds(t, now, before); });
  });
}

PropertyMonitor::PropertyMonitor(const Property& property) : p_(property) {}

bool PropertyMonitor::next(const SimulationState& now) {
  // At the first call the previous state is the all-off one, so a signal that is on at tick 0
  // counts as rising.
  const SimulationState& before = started_ ? before_ : off_;
  const bool a = conditionHolds(p_.first, now, before);
  const bool b = p_.second.empty() ? false : conditionHolds(p_.second, now, before);
  bool broken = false;
  switch (p_.pattern) {
    case PropertyPattern::Never:
    case PropertyPattern::CanHappen: broken = a; break;
    case PropertyPattern::Always: broken = !a; break;
    case PropertyPattern::IfThen: broken = a && !b; break;
    case PropertyPattern::Within: {
      // The trigger is the rising edge of the whole second condition. Example with time 20: a
      // trigger at tick 3 sets deadline 23. Any tick with the response clears it, including the
      // trigger tick itself, since the response is checked first. Otherwise next() reports the
      // break at tick 23. Further triggers while a deadline is open are ignored.
      const bool trigger = b && !triggerBefore_;
      triggerBefore_ = b;
      if (a) {
        deadline_ = -1;
      } else if (deadline_ < 0 && trigger) {
        deadline_ = tick_ + p_.time;
      }
      broken = deadline_ == tick_;
      break;
    }
    case PropertyPattern::OnlyAfter:
      // seen_ is updated only after the check, so the earlier condition must have held at a
      // strictly earlier tick.
      broken = a && !seen_;
      seen_ = seen_ || b;
      break;
  }
  before_ = now;
  started_ = true;
  ++tick_;
  return broken;
}

// Returns the index of the first state at which next() is true.
int64_t firstViolation(const Property& p, const std::vector<SimulationState>& ticks) {
  PropertyMonitor monitor(p);
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    if (monitor.next(ticks[t])) return static_cast<int64_t>(t);
  }
  return -1;
}

} // namespace ladder
