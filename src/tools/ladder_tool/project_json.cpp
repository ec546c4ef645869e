#include "tools/ladder_tool/project_json.hpp"

#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/model/editing.hpp"
#include "core/model/model_limits.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"

namespace ladder {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;


// ---- export ----------------------------------------------------------------

template <typename Note>
ordered_json noteJson(int number, const Note& note) {
  return {{"number", number},
          {"showLadderComment", note.showLadderComment},
          {"ladderComment", note.ladderComment.utf8()},
          {"comment", note.comment.utf8()}};
}

// ---- import ----------------------------------------------------------------

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& path, const std::string& what) { throw JsonError(path + ": " + what); }

std::string join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void requireObject(const json& value, const std::string& path) {
  if (!value.is_object()) fail(path.empty() ? "(top level)" : path, "expected an object");
}

void requireArray(const json& value, const std::string& path, std::size_t maxSize) {
  if (!value.is_array()) fail(path, "expected an array");
  if (value.size() > maxSize) fail(path, "has " + std::to_string(value.size()) + " entries, at most " +
                                             std::to_string(maxSize) + " allowed");
}

void allowOnly(const json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (auto k : keys) known = known || k == key;
    if (!known) fail(join(path, key), "unknown field");
  }
}

int32_t toInt(const json& value, const std::string& path, int64_t lo, int64_t hi) {
  if (!value.is_number_integer()) fail(path, "expected an integer");
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    fail(path, value.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  const auto v = value.get<int64_t>();
  if (v < lo || v > hi) {
    fail(path, std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  return static_cast<int32_t>(v);
}

// Reads object[key] into out when present.
void readInt(const json& object, const std::string& path, std::string_view key, int32_t& out, int64_t lo,
             int64_t hi) {
  if (auto it = object.find(key); it != object.end()) out = toInt(*it, join(path, key), lo, hi);
}
void readInt(const json& object, const std::string& path, std::string_view key, int32_t& out, FieldRange range) {
  readInt(object, path, key, out, range.min, range.max);
}

template <std::size_t N>
void readText(const json& object, const std::string& path, std::string_view key, ShortString<N>& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  const std::string where = join(path, key);
  if (!it->is_string()) fail(where, "expected a text");
  const std::string encoded = utf8ToCp1254(it->get<std::string>());
  if (encoded.size() > N) {
    fail(where, "text of " + std::to_string(encoded.size()) + " characters is longer than " + std::to_string(N));
  }
  out.assign(encoded);
}

// Records of a numbered array: an entry's "number" picks the record,
// otherwise its position does. A record may be given once only: a second
// entry would write its texts over the first one's in the fixed-size fields,
// leaving bytes behind that no JSON shows.
template <typename Fn>
void forEachRecord(const json& object, std::string_view key, int count, std::string_view numberKey, Fn&& fn) {
  auto it = object.find(key);
  if (it == object.end()) return;
  const std::string path(key);
  requireArray(*it, path, static_cast<std::size_t>(count));
  std::vector<bool> given(static_cast<std::size_t>(count), false);
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& entry = (*it)[i];
    const std::string where = path + "[" + std::to_string(i) + "]";
    requireObject(entry, where);
    int32_t number = static_cast<int32_t>(i) + 1;
    readInt(entry, where, numberKey, number, 1, count);
    if (given[static_cast<std::size_t>(number) - 1]) {
      fail(join(where, numberKey), std::to_string(number) + " is given twice");
    }
    given[static_cast<std::size_t>(number) - 1] = true;
    fn(entry, where, number);
  }
}

template <typename Note>
void readNote(const json& entry, const std::string& where, Note& note) {
  allowOnly(entry, where, {"number", "showLadderComment", "ladderComment", "comment"});
  readInt(entry, where, "showLadderComment", note.showLadderComment, kShowLadderCommentRange);
  readText(entry, where, "ladderComment", note.ladderComment);
  readText(entry, where, "comment", note.comment);
}

void readPassword(const json& object, std::string_view key, ShortString<4>& out) {
  ShortString<4> value = out;
  readText(object, "", key, value);
  const auto digits = value.bytes();
  if (digits.size() != 4 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    fail(std::string(key), "expected four digits");
  }
  out = value;
}

// The number of a contact or coil must name a resource of its kind (0 for empty and wire).
void checkNumber(const std::string& path, ElementKind kind, int32_t number) {
  if (isValidNumber(kind, number)) return;
  const int count = resourceCount(kind);
  fail(path, std::to_string(number) + " is out of range " +
                 (count == 0 ? std::string("0..0") : "1.." + std::to_string(count)));
}

void readLine(const json& entry, const std::string& where, int line, ProgramModel& model) {
  allowOnly(entry, where, {"line", "contacts", "links", "coil", "comment"});
  if (auto it = entry.find("contacts"); it != entry.end()) {
    const std::string path = join(where, "contacts");
    requireArray(*it, path, kContactColumnCount);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string cellPath = path + "[" + std::to_string(i) + "]";
      const json& cell = (*it)[i];
      requireObject(cell, cellPath);
      allowOnly(cell, cellPath, {"kind", "number", "normallyClosed"});
      ContactCell value;
      readInt(cell, cellPath, "kind", value.kind, kElementKindRange);
      readInt(cell, cellPath, "number", value.number, INT32_MIN, INT32_MAX);
      readInt(cell, cellPath, "normallyClosed", value.normallyClosed, kNormallyClosedRange);
      checkNumber(join(cellPath, "number"), static_cast<ElementKind>(value.kind), value.number);
      *model.contact(static_cast<int>(i) + 1, line) = value;
    }
  }
  if (auto it = entry.find("links"); it != entry.end()) {
    const std::string path = join(where, "links");
    requireArray(*it, path, kContactColumnCount);
    for (std::size_t i = 0; i < it->size(); ++i) {
      *model.link(static_cast<int>(i) + 1, line) =
          toInt((*it)[i], path + "[" + std::to_string(i) + "]", kLinkShapeRange.min, kLinkShapeRange.max);
    }
  }
  if (auto it = entry.find("coil"); it != entry.end()) {
    const std::string path = join(where, "coil");
    requireObject(*it, path);
    allowOnly(*it, path, {"kind", "number", "coilType"});
    CoilCell value;
    readInt(*it, path, "kind", value.kind, kElementKindRange);
    if (!isValidCoilKind(value.kind)) fail(join(path, "kind"), std::to_string(value.kind) + " is not a coil kind (0, 3..6)");
    readInt(*it, path, "number", value.number, INT32_MIN, INT32_MAX);
    readInt(*it, path, "coilType", value.coilType, INT32_MIN, INT32_MAX);
    checkNumber(join(path, "number"), static_cast<ElementKind>(value.kind), value.number);
    if (!isValidCoilType(value.kind, value.coilType)) {
      fail(join(path, "coilType"), std::to_string(value.coilType) + " is not a coil type of kind " +
                                       std::to_string(value.kind));
    }
    *model.coil(line) = value;
  }
  readText(entry, where, "comment", *model.lineComment(line));
}

void importJson(const json& root, ProgramModel& model) {
  requireObject(root, "");
  allowOnly(root, "", {"format", "fileVersion", "deviceCode", "languageTurkish", "commPortNumber", "diagramMode",
                       "lines", "timers", "counters", "inputNotes", "outputNotes", "auxNotes", "menuParameters",
                       "infoScreens", "menuCodeEnabled", "level1Password", "level2Password", "passwordMessageA",
                       "passwordMessageB"});
  if (auto it = root.find("format"); it != root.end() && *it != "ladder-project") {
    fail("format", "expected \"ladder-project\"");
  }
  // Every save writes the current version for the one device; other values
  // would describe a file this editor cannot write.
  int32_t ignored = 0;
  readInt(root, "", "fileVersion", ignored, kOldestProjectFileVersion, kProjectFileVersion);
  readInt(root, "", "deviceCode", ignored, kProjectDeviceCode, kProjectDeviceCode);
  readInt(root, "", "languageTurkish", model.languageTurkish, kLanguageFlagRange);
  readInt(root, "", "commPortNumber", model.commPortNumber, kCommPortRange);
  readInt(root, "", "diagramMode", model.diagramMode, kDiagramModeRange);

  forEachRecord(root, "lines", kLineCount, "line",
                [&](const json& e, const std::string& w, int line) { readLine(e, w, line, model); });

  forEachRecord(root, "timers", kTimerCount, "number", [&](const json& e, const std::string& w, int n) {
    allowOnly(e, w, {"number", "function", "unit", "presetA", "presetB", "showLadderComment", "ladderComment",
                     "comment"});
    TimerSetting& t = *model.timer(n);
    readInt(e, w, "function", t.function, kTimerModeRange);
    readInt(e, w, "unit", t.unit, kTimeUnitRange);
    readInt(e, w, "presetA", t.presetA, timePresetRange(t.unit));
    readInt(e, w, "presetB", t.presetB, timePresetRange(t.unit));
    readInt(e, w, "showLadderComment", t.showLadderComment, kShowLadderCommentRange);
    readText(e, w, "ladderComment", t.ladderComment);
    readText(e, w, "comment", t.comment);
  });

  forEachRecord(root, "counters", kCounterCount, "number", [&](const json& e, const std::string& w, int n) {
    allowOnly(e, w, {"number", "direction", "preset", "showLadderComment", "ladderComment", "comment"});
    CounterSetting& c = *model.counter(n);
    readInt(e, w, "direction", c.direction, kCounterDirectionRange);
    readInt(e, w, "preset", c.preset, kCounterPresetRange);
    readInt(e, w, "showLadderComment", c.showLadderComment, kShowLadderCommentRange);
    readText(e, w, "ladderComment", c.ladderComment);
    readText(e, w, "comment", c.comment);
  });

  forEachRecord(root, "inputNotes", kInputCount, "number",
                [&](const json& e, const std::string& w, int n) { readNote(e, w, model.inputNotes[n - 1]); });
  forEachRecord(root, "outputNotes", kOutputCount, "number",
                [&](const json& e, const std::string& w, int n) { readNote(e, w, model.outputNotes[n - 1]); });
  forEachRecord(root, "auxNotes", kAuxCoilCount, "number",
                [&](const json& e, const std::string& w, int n) { readNote(e, w, model.auxNotes[n - 1]); });

  forEachRecord(root, "menuParameters", kMenuEntryCount, "number", [&](const json& e, const std::string& w, int n) {
    allowOnly(e, w, {"number", "level", "item", "textA", "textB", "comment"});
    MenuParameter& p = model.menuParameters[n - 1];
    readInt(e, w, "level", p.level, kMenuLevelRange);
    readInt(e, w, "item", p.item, kParameterItemRange);
    readText(e, w, "textA", p.textA);
    readText(e, w, "textB", p.textB);
    readText(e, w, "comment", p.comment);
  });

  forEachRecord(root, "infoScreens", kInfoScreenCount, "number", [&](const json& e, const std::string& w, int n) {
    allowOnly(e, w, {"number", "item", "duration", "textA", "textB", "comment"});
    InfoScreen& s = model.infoScreens[n - 1];
    readInt(e, w, "item", s.item, kParameterItemRange);
    readInt(e, w, "duration", s.duration, kInfoDurationRange);
    readText(e, w, "textA", s.textA);
    readText(e, w, "textB", s.textB);
    readText(e, w, "comment", s.comment);
  });

  int32_t menuCode = model.menuCodeEnabled;
  readInt(root, "", "menuCodeEnabled", menuCode, kMenuCodeEnabledRange);
  model.menuCodeEnabled = static_cast<uint8_t>(menuCode);
  readPassword(root, "level1Password", model.level1Password);
  readPassword(root, "level2Password", model.level2Password);
  readText(root, "", "passwordMessageA", model.passwordMessageA);
  readText(root, "", "passwordMessageB", model.passwordMessageB);
}

} // namespace

nlohmann::ordered_json projectToJson(const ProgramModel& model) {
  ordered_json root;
  root["format"] = "ladder-project";
  // A model read from a file shows that file's version; one that was never
  // loaded or saved (a new work, an import) shows the version and the device
  // code it is saved with, so that the JSON always imports again (every file
  // is written with the one device code, and only such a file is read).
  const bool readVersion = model.fileVersion >= kOldestProjectFileVersion && model.fileVersion <= kProjectFileVersion;
  root["fileVersion"] = readVersion ? model.fileVersion : kProjectFileVersion;
  root["deviceCode"] = kProjectDeviceCode;
  root["languageTurkish"] = model.languageTurkish;
  root["commPortNumber"] = model.commPortNumber;
  root["diagramMode"] = model.diagramMode;

  ordered_json lines = ordered_json::array();
  for (int line = 1; line <= kLineCount; ++line) {
    if (isLineBlank(model, line)) continue;
    ordered_json contacts = ordered_json::array();
    ordered_json links = ordered_json::array();
    for (int column = 1; column <= kContactColumnCount; ++column) {
      const ContactCell& c = *model.contact(column, line);
      contacts.push_back({{"kind", c.kind}, {"number", c.number}, {"normallyClosed", c.normallyClosed}});
      links.push_back(*model.link(column, line));
    }
    const CoilCell& coil = *model.coil(line);
    lines.push_back({{"line", line},
                     {"contacts", contacts},
                     {"links", links},
                     {"coil", {{"kind", coil.kind}, {"number", coil.number}, {"coilType", coil.coilType}}},
                     {"comment", model.lineComment(line)->utf8()}});
  }
  root["lines"] = lines;

  ordered_json timers = ordered_json::array();
  for (int n = 1; n <= kTimerCount; ++n) {
    const TimerSetting& t = *model.timer(n);
    timers.push_back({{"number", n},
                      {"function", t.function},
                      {"unit", t.unit},
                      {"presetA", t.presetA},
                      {"presetB", t.presetB},
                      {"showLadderComment", t.showLadderComment},
                      {"ladderComment", t.ladderComment.utf8()},
                      {"comment", t.comment.utf8()}});
  }
  root["timers"] = timers;

  ordered_json counters = ordered_json::array();
  for (int n = 1; n <= kCounterCount; ++n) {
    const CounterSetting& c = *model.counter(n);
    counters.push_back({{"number", n},
                        {"direction", c.direction},
                        {"preset", c.preset},
                        {"showLadderComment", c.showLadderComment},
                        {"ladderComment", c.ladderComment.utf8()},
                        {"comment", c.comment.utf8()}});
  }
  root["counters"] = counters;

  auto notes = [](const auto& array) {
    ordered_json out = ordered_json::array();
    for (std::size_t i = 0; i < array.size(); ++i) out.push_back(noteJson(static_cast<int>(i) + 1, array[i]));
    return out;
  };
  root["inputNotes"] = notes(model.inputNotes);
  root["outputNotes"] = notes(model.outputNotes);
  root["auxNotes"] = notes(model.auxNotes);

  ordered_json menu = ordered_json::array();
  for (int n = 1; n <= kMenuEntryCount; ++n) {
    const MenuParameter& p = model.menuParameters[n - 1];
    menu.push_back({{"number", n},
                    {"level", p.level},
                    {"item", p.item},
                    {"textA", p.textA.utf8()},
                    {"textB", p.textB.utf8()},
                    {"comment", p.comment.utf8()}});
  }
  root["menuParameters"] = menu;

  ordered_json screens = ordered_json::array();
  for (int n = 1; n <= kInfoScreenCount; ++n) {
    const InfoScreen& s = model.infoScreens[n - 1];
    screens.push_back({{"number", n},
                       {"item", s.item},
                       {"duration", s.duration},
                       {"textA", s.textA.utf8()},
                       {"textB", s.textB.utf8()},
                       {"comment", s.comment.utf8()}});
  }
  root["infoScreens"] = screens;

  root["menuCodeEnabled"] = model.menuCodeEnabled;
  root["level1Password"] = model.level1Password.utf8();
  root["level2Password"] = model.level2Password.utf8();
  root["passwordMessageA"] = model.passwordMessageA.utf8();
  root["passwordMessageB"] = model.passwordMessageB.utf8();
  return root;
}

JsonImport projectFromJson(const nlohmann::json& json, ProgramModel& model) {
  ProgramModel imported;
  Initialize_All(imported);
  try {
    importJson(json, imported);
  } catch (const JsonError& e) {
    return {false, e.what()};
  }
  model = std::move(imported);
  return {true, {}};
}

} // namespace ladder
