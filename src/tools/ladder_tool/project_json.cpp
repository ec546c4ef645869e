/*
 * Converts a ProgramModel to JSON and back. Each record's fields are listed once in the visit
 * templates below, and several visitors walk them: FieldWriter and ProjectWriter build the export,
 * FieldKeys collects the keys an entry may hold, and FieldReader and ProjectReader read the
 * import. The import stops at the first bad value by throwing a JsonError whose text names the
 * field by a dotted path. It reads into a new, initialized model, and projectFromJson copies that
 * model to the caller's only when the whole document was read. The export writes every record of
 * each array but only the lines that are not blank.
 */
#include "tools/ladder_tool/project_json.hpp"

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


// ---- fields ----------------------------------------------------------------
// Each record's fields, named once for both directions: a visitor gets the
// key, the field and, for numbers, the range an import accepts. The export
// writes them in this order. Field types are templates so that the export
// visits a const model and the import a writable one.

template <typename V, typename Note>
void noteFields(V& v, Note& n) {
  v.number("showLadderComment", n.showLadderComment, kShowLadderCommentRange);
  v.text("ladderComment", n.ladderComment);
  v.text("comment", n.comment);
}

template <typename V, typename Timer>
void timerFields(V& v, Timer& t) {
  v.number("function", t.function, kTimerModeRange);
  v.number("unit", t.unit, kTimeUnitRange);
  // The unit is read first: it decides the presets' range.
  v.number("presetA", t.presetA, timePresetRange(t.unit));
  // Both presets are checked against t.unit as it stands after the line above has read it. A JSON
  // that gives presets but no unit is therefore checked against the unit of a new work.
  v.number("presetB", t.presetB, timePresetRange(t.unit));
  noteFields(v, t);
}

template <typename V, typename Counter>
void counterFields(V& v, Counter& c) {
  v.number("direction", c.direction, kCounterDirectionRange);
  v.number("preset", c.preset, kCounterPresetRange);
  noteFields(v, c);
}

template <typename V, typename Entry>
void menuEntryFields(V& v, Entry& e) {
  v.number("level", e.level, kMenuLevelRange);
  v.number("item", e.item, kParameterItemRange);
  v.text("textA", e.textA);
  v.text("textB", e.textB);
  v.text("comment", e.comment);
}

template <typename V, typename Screen>
void infoScreenFields(V& v, Screen& s) {
  v.number("item", s.item, kParameterItemRange);
  v.number("duration", s.duration, kInfoDurationRange);
  v.text("textA", s.textA);
  v.text("textB", s.textB);
  v.text("comment", s.comment);
}

// Numbers of contacts and coils are checked against their kind afterwards.
constexpr FieldRange kAnyNumber{INT32_MIN, INT32_MAX};

template <typename V, typename Cell>
void contactFields(V& v, Cell& c) {
  v.number("kind", c.kind, kElementKindRange);
  v.number("number", c.number, kAnyNumber);
  v.number("normallyClosed", c.normallyClosed, kNormallyClosedRange);
}

template <typename V, typename Coil>
void coilFields(V& v, Coil& c) {
  v.number("kind", c.kind, kElementKindRange);
  v.number("number", c.number, kAnyNumber);
  // Any integer is taken here; readLine then checks coilType against the kind with
  // isValidCoilType.
  v.number("coilType", c.coilType, kAnyNumber);
}

template <typename V, typename Model>
void headerFields(V& v, Model& m) {
  v.number("languageTurkish", m.languageTurkish, kLanguageFlagRange);
  v.number("commPortNumber", m.commPortNumber, kCommPortRange);
  v.number("diagramMode", m.diagramMode, kDiagramModeRange);
}

// Generic lambdas wrap the templates so that one object can be passed around and called with any
// visitor and a const or writable record.
constexpr auto kNoteFields = [](auto& v, auto& r) { noteFields(v, r); };
constexpr auto kTimerFields = [](auto& v, auto& r) { timerFields(v, r); };
constexpr auto kCounterFields = [](auto& v, auto& r) { counterFields(v, r); };
constexpr auto kMenuEntryFields = [](auto& v, auto& r) { menuEntryFields(v, r); };
constexpr auto kInfoScreenFields = [](auto& v, auto& r) { infoScreenFields(v, r); };
constexpr auto kContactFields = [](auto& v, auto& r) { contactFields(v, r); };
constexpr auto kCoilFields = [](auto& v, auto& r) { coilFields(v, r); };

// Writes the fields it visits into a JSON object.
struct FieldWriter {
  ordered_json& out;
  // The range matters only on import; the export writes the stored code as it is.
  void number(std::string_view key, int32_t value, FieldRange) { out[std::string(key)] = value; }
  template <std::size_t N>
  void text(std::string_view key, const ShortString<N>& value) {
    // The text goes out through utf8(), and readText turns it back with utf8ToCp1254.
    out[std::string(key)] = value.utf8();
  }
};

// An object with the record's number first, then its fields.
template <typename Record, typename Fields>
ordered_json recordJson(std::string_view numberKey, int number, const Record& record, Fields fields) {
  ordered_json out = ordered_json::object();
  // An empty key leaves the number out; contacts and the coil are placed by their position
  // instead.
  if (!numberKey.empty()) out[std::string(numberKey)] = number;
  FieldWriter writer{out};
  fields(writer, record);
  return out;
}

// The keys a record may hold.
struct FieldKeys {
  // Keys in visit order. There is a method for each visitor call that projectFields makes, so the
  // whole project can be walked to list its keys.
  std::vector<std::string_view> keys;
  template <typename T>
  void number(std::string_view key, T&, FieldRange) {
    keys.push_back(key);
  }
  template <typename T>
  void text(std::string_view key, T&) {
    keys.push_back(key);
  }
  template <typename T>
  void password(std::string_view key, T&) {
    keys.push_back(key);
  }
  template <typename T>
  void flag(std::string_view key, T&, FieldRange) {
    keys.push_back(key);
  }
  template <typename T>
  void lines(std::string_view key, T&) {
    keys.push_back(key);
  }
  template <typename T, typename Fields>
  void records(std::string_view key, T&, Fields) {
    keys.push_back(key);
  }
};

// The project's fields after its format, version and device code, in file
// order.
template <typename V, typename Model>
void projectFields(V& v, Model& m) {
  // Import reads the header first, then the lines and the arrays; the order only sets the file
  // order of the export and which field an error names first.
  headerFields(v, m);
  v.lines("lines", m);
  v.records("timers", m.timerSettings, kTimerFields);
  v.records("counters", m.counterSettings, kCounterFields);
  v.records("inputNotes", m.inputNotes, kNoteFields);
  v.records("outputNotes", m.outputNotes, kNoteFields);
  v.records("auxNotes", m.auxNotes, kNoteFields);
  v.records("menuParameters", m.menuParameters, kMenuEntryFields);
  v.records("infoScreens", m.infoScreens, kInfoScreenFields);
  v.flag("menuCodeEnabled", m.menuCodeEnabled, kMenuCodeEnabledRange);
  v.password("level1Password", m.level1Password);
  v.password("level2Password", m.level2Password);
  v.text("passwordMessageA", m.passwordMessageA);
  v.text("passwordMessageB", m.passwordMessageB);
}

// ---- import ----------------------------------------------------------------

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The message reads "path: what", e.g. "timers[3].unit: 7 is out of range 0..3"; projectFromJson
// catches it.
[[noreturn]] void fail(const std::string& path, const std::string& what) { throw JsonError(path + ": " + what); }

std::string join(const std::string& path, std::string_view key) {
  // e.g. "" and "format" give "format"; "timers[2]" and "unit" give "timers[2].unit".
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void requireObject(const json& value, const std::string& path) {
  // The root has an empty path, so its error is named "(top level)".
  if (!value.is_object()) fail(path.empty() ? "(top level)" : path, "expected an object");
}

void requireArray(const json& value, const std::string& path, std::size_t maxSize) {
  if (!value.is_array()) fail(path, "expected an array");
  // Fewer entries than maxSize are allowed; records that are not given keep their defaults.
  if (value.size() > maxSize) fail(path, "has " + std::to_string(value.size()) + " entries, at most " +
                                             std::to_string(maxSize) + " allowed");
}

void allowOnly(const json& object, const std::string& path, const std::vector<std::string_view>& keys) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (auto k : keys) known = known || k == key;
    if (!known) fail(join(path, key), "unknown field");
  }
}

int32_t toInt(const json& value, const std::string& path, int64_t lo, int64_t hi) {
  // Only JSON integers pass: 1.0 is a floating-point number in the parsed JSON and is refused.
  if (!value.is_number_integer()) fail(path, "expected an integer");
  // An unsigned value above INT64_MAX is refused before get<int64_t>, which would otherwise give
  // it a different, possibly in-range value.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    fail(path, value.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  const auto v = value.get<int64_t>();
  if (v < lo || v > hi) {
    fail(path, std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  // Every value here lies within lo..hi, so the cast keeps it whenever both bounds fit in int32_t,
  // as kAnyNumber's do.
  return static_cast<int32_t>(v);
}

// Reads object[key] into out when present.
void readInt(const json& object, const std::string& path, std::string_view key, int32_t& out, int64_t lo,
             int64_t hi) {
  // A missing key leaves out untouched, so the model's default stays.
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
  // N limits the bytes after conversion to code page 1254, not the UTF-8 bytes of the JSON text.
  if (encoded.size() > N) {
    fail(where, "text of " + std::to_string(encoded.size()) + " characters is longer than " + std::to_string(N));
  }
  out.assign(encoded);
}

// Reads the fields it visits from a JSON object, where present.
struct FieldReader {
  const json& in;
  const std::string& path;
  void number(std::string_view key, int32_t& value, FieldRange range) { readInt(in, path, key, value, range); }
  template <std::size_t N>
  void text(std::string_view key, ShortString<N>& value) {
    readText(in, path, key, value);
  }
};

// Checks that an entry holds only the record's fields (and its number or
// line key), then reads them.
template <typename Record, typename Fields>
void readFields(const json& entry, const std::string& where, std::string_view numberKey, Record& record,
                Fields fields) {
  FieldKeys keys;
  // Record arrays and lines also allow their number key; contacts and the coil pass an empty key
  // and allow nothing more.
  if (!numberKey.empty()) keys.keys.push_back(numberKey);
  // The keys come from visiting a copy, so the record is not touched until the reader visits it.
  Record scratch = record;
  fields(keys, scratch);
  // Every key is checked before any field is read, so an unknown key refuses the entry whatever
  // the other fields hold.
  allowOnly(entry, where, keys.keys);
  FieldReader reader{entry, where};
  fields(reader, record);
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
    // Without a number key the entry takes its position. E.g. in [{}, {"number": 1}] the first
    // entry takes 1 by position, and the second fails with "…[1].number: 1 is given twice".
    int32_t number = static_cast<int32_t>(i) + 1;
    readInt(entry, where, numberKey, number, 1, count);
    // number is 1..count, either from readInt's range or as i + 1 with i below the array size,
    // which requireArray limits to count, so the index is in bounds.
    if (given[static_cast<std::size_t>(number) - 1]) {
      fail(join(where, numberKey), std::to_string(number) + " is given twice");
    }
    given[static_cast<std::size_t>(number) - 1] = true;
    fn(entry, where, number);
  }
}

void readPassword(const json& object, std::string_view key, ShortString<4>& out) {
  // The text is read into a copy and stored only once it has passed. When the key is absent the
  // current password is checked the same way.
  ShortString<4> value = out;
  readText(object, "", key, value);
  const auto digits = value.bytes();
  // Exactly four bytes, each a digit 0–9.
  if (digits.size() != 4 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    fail(std::string(key), "expected four digits");
  }
  out = value;
}

// The number of a contact or coil must name a resource of its kind (0 for empty and wire).
void checkNumber(const std::string& path, ElementKind kind, int32_t number) {
  if (isValidNumber(kind, number)) return;
  const int count = resourceCount(kind);
  // A kind with no resources allows only 0, so its range is shown as "0..0".
  fail(path, std::to_string(number) + " is out of range " +
                 (count == 0 ? std::string("0..0") : "1.." + std::to_string(count)));
}

void readLine(const json& entry, const std::string& where, int line, ProgramModel& model) {
  // A line entry holds only these keys; "line" itself was read by forEachRecord.
  allowOnly(entry, where, {"line", "contacts", "links", "coil", "comment"});
  if (auto it = entry.find("contacts"); it != entry.end()) {
    const std::string path = join(where, "contacts");
    requireArray(*it, path, kContactColumnCount);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string cellPath = path + "[" + std::to_string(i) + "]";
      const json& cell = (*it)[i];
      requireObject(cell, cellPath);
      ContactCell value;
      readFields(cell, cellPath, "", value, kContactFields);
      // The kind has been read by then, so the allowed range of the number depends on it.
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
    CoilCell value;
    readFields(*it, path, "", value, kCoilFields);
    // The checks run in this order because each needs the one before: a valid coil kind, then a
    // number of that kind, then a coil type of that kind.
    if (!isValidCoilKind(value.kind)) fail(join(path, "kind"), std::to_string(value.kind) + " is not a coil kind (0, 3..6)");
    checkNumber(join(path, "number"), static_cast<ElementKind>(value.kind), value.number);
    if (!isValidCoilType(value.kind, value.coilType)) {
      fail(join(path, "coilType"), std::to_string(value.coilType) + " is not a coil type of kind " +
                                       std::to_string(value.kind));
    }
    *model.coil(line) = value;
  }
  readText(entry, where, "comment", *model.lineComment(line));
}

// Reads the project-level fields: lines, record arrays, the password flag
// and the passwords besides the plain fields.
struct ProjectReader : FieldReader {
  ProgramModel& model;
  // path_ is static, so it exists before the base is built and the base's reference to it always
  // stays valid.
  ProjectReader(const json& in, ProgramModel& m) : FieldReader{in, path_}, model(m) {}
  void lines(std::string_view key, ProgramModel&) {
    // A line entry's "line" picks the line in 1..kLineCount, or else its position does.
    forEachRecord(in, key, kLineCount, "line",
                  [&](const json& e, const std::string& w, int line) { readLine(e, w, line, model); });
  }
  template <typename Array, typename Fields>
  void records(std::string_view key, Array& array, Fields fields) {
    // The array's own size is the count, so both the number and the number of entries are limited
    // to it.
    forEachRecord(in, key, static_cast<int>(array.size()), "number",
                  [&](const json& e, const std::string& w, int n) { readFields(e, w, "number", array[n - 1], fields); });
  }
  void flag(std::string_view key, uint8_t& value, FieldRange range) {
    // The byte is widened to check the range and narrowed again after readInt.
    int32_t number = value;
    readInt(in, path, key, number, range);
    value = static_cast<uint8_t>(number);
  }
  void password(std::string_view key, ShortString<4>& value) { readPassword(in, key, value); }

 private:
  static inline const std::string path_;
};

void importJson(const json& root, ProgramModel& model) {
  requireObject(root, "");
  // The root allows these three keys and the keys of every project field, listed by visiting a new
  // model.
  FieldKeys keys{{"format", "fileVersion", "deviceCode"}};
  ProgramModel scratch;
  projectFields(keys, scratch);
  allowOnly(root, "", keys.keys);
  // "format" may be left out; a value that is not exactly this string, including a non-string, is
  // refused.
  if (auto it = root.find("format"); it != root.end() && *it != "ladder-project") {
    fail("format", "expected \"ladder-project\"");
  }
  // Every save writes the current version for the one device; other values
  // would describe a file this editor cannot write.
  int32_t ignored = 0;
  // The version and the device code are only checked: the values are read into a local that is
  // thrown away.
  readInt(root, "", "fileVersion", ignored, kOldestProjectFileVersion, kProjectFileVersion);
  readInt(root, "", "deviceCode", ignored, kProjectDeviceCode, kProjectDeviceCode);
  ProjectReader reader(root, model);
  projectFields(reader, model);
}

// Writes the project-level fields.
struct ProjectWriter : FieldWriter {
  void lines(std::string_view key, const ProgramModel& model) {
    ordered_json lines = ordered_json::array();
    for (int line = 1; line <= kLineCount; ++line) {
      // Blank lines are left out; since each entry carries its "line", the import still puts the
      // others in place.
      if (isLineBlank(model, line)) continue;
      ordered_json contacts = ordered_json::array();
      ordered_json links = ordered_json::array();
      for (int column = 1; column <= kContactColumnCount; ++column) {
        // Every column is written, empty cells included, with contacts and links in the same
        // order.
        contacts.push_back(recordJson("", 0, *model.contact(column, line), kContactFields));
        links.push_back(*model.link(column, line));
      }
      lines.push_back({{"line", line},
                       {"contacts", contacts},
                       {"links", links},
                       {"coil", recordJson("", 0, *model.coil(line), kCoilFields)},
                       {"comment", model.lineComment(line)->utf8()}});
    }
    out[std::string(key)] = lines;
  }
  template <typename Array, typename Fields>
  void records(std::string_view key, const Array& array, Fields fields) {
    ordered_json records = ordered_json::array();
    for (std::size_t i = 0; i < array.size(); ++i) {
      records.push_back(recordJson("number", static_cast<int>(i) + 1, array[i], fields));
    }
    out[std::string(key)] = records;
  }
  void flag(std::string_view key, uint8_t value, FieldRange) { out[std::string(key)] = value; }
  // Passwords go out as plain text, the same text that readPassword checks for four digits.
  void password(std::string_view key, const ShortString<4>& value) { text(key, value); }
};

} // namespace

nlohmann::ordered_json projectToJson(const ProgramModel& model) {
  ordered_json root;
  root["format"] = "ladder-project";
  // A model read from a file shows that file's version; one that was never
  // loaded or saved (a new work, an import) shows the version and the device
  // code it is saved with, so that the JSON always imports again (every file
  // is written with the one device code, and only such a file is read).
  const bool readVersion = model.fileVersion >= kOldestProjectFileVersion && model.fileVersion <= kProjectFileVersion;
  // e.g. a file read at a version from kOldestProjectFileVersion to kProjectFileVersion shows that
  // version; any other value, such as that of a model never loaded, shows kProjectFileVersion.
  root["fileVersion"] = readVersion ? model.fileVersion : kProjectFileVersion;
  root["deviceCode"] = kProjectDeviceCode;
  // The writer holds a reference to root, so the fields it visits land in the returned object.
  ProjectWriter writer{{root}};
  projectFields(writer, model);
  return root;
}

JsonImport projectFromJson(const nlohmann::json& json, ProgramModel& model) {
  ProgramModel imported;
  // The import starts from the defaults of a new work, so any field the JSON leaves out keeps its
  // default.
  Initialize_All(imported);
  try {
    importJson(json, imported);
  } catch (const JsonError& e) {
    // The caller's model is left as it was, and error holds "path: message".
    return {false, e.what()};
  }
  // Only a complete import replaces the caller's model.
  model = std::move(imported);
  return {true, {}};
}

} // namespace ladder
