/*
 * Turns a program model into readable text: each ladder line as a row of box-drawing characters
 * with its coil and comment, and every other setting as a fact of subject, field and value.
 * projectFacts gathers facts in a fixed order (header, timers, counters, notes, LCD menu,
 * protection) through one FactList, whose about call sets the area, resource and number stamped on
 * every fact added after it. With everything false, resources matching a new work and empty texts
 * are left out; projectText writes those facts around the ladder rows.
 */
#include "core/review/project_text.hpp"

#include <cstdio>

#include "core/model/element_words.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/set_menu_rules.hpp"
#include "core/text/time_display.hpp"

namespace ladder {
namespace {

// The words of the text form, in both languages.
namespace word {
constexpr Text kHeader{"header", "başlık"};
constexpr Text kFileVersion{"file version", "dosya sürümü"};
constexpr Text kDeviceCode{"device code", "cihaz kodu"};
constexpr Text kLanguage{"language", "dil"};
constexpr Text kTurkish{"Turkish", "Türkçe"};
constexpr Text kEnglish{"English", "İngilizce"};
constexpr Text kSymbols{"symbols", "semboller"};
constexpr Text kLadder{"ladder", "ladder"};
constexpr Text kElectrical{"electrical", "elektrik"};
constexpr Text kPort{"port", "port"};
constexpr Text kLine{"line", "satır"};
constexpr Text kMode{"mode", "mod"};
constexpr Text kTimeBase{"time base", "zaman tabanı"};
constexpr Text kPreset{"preset", "ön değer"};
constexpr Text kDirection{"direction", "yön"};
constexpr Text kUp{"up", "ileri"};
constexpr Text kDown{"down", "geri"};
constexpr Text kLadderComment{"ladder comment", "ladder açıklaması"};
constexpr Text kShowLadderComment{"ladder comment shown", "ladder açıklaması gösterilir"};
constexpr Text kComment{"comment", "açıklama"};
constexpr Text kYes{"yes", "evet"};
constexpr Text kNo{"no", "hayır"};
constexpr Text kMenuEntry{"menu entry", "menü girişi"};
constexpr Text kInfoScreen{"info screen", "bilgi ekranı"};
constexpr Text kLevel{"level", "seviye"};
constexpr Text kItem{"item", "öğe"};
constexpr Text kNone{"none", "yok"};
constexpr Text kTextA{"text A", "metin A"};
constexpr Text kTextB{"text B", "metin B"};
constexpr Text kDuration{"duration", "süre"};
constexpr Text kLatched{"until a key", "bir tuşa kadar"};
constexpr Text kSetMenu{"SET menu", "SET menüsü"};
constexpr Text kProtection{"password protection", "şifre koruması"};
constexpr Text kOn{"on", "açık"};
constexpr Text kOff{"off", "kapalı"};
constexpr Text kPassword1{"level 1 password", "1. seviye şifresi"};
constexpr Text kPassword2{"level 2 password", "2. seviye şifresi"};
constexpr Text kDefault{"default", "varsayılan"};
constexpr Text kChanged{"changed", "değiştirildi"};
constexpr Text kPromptA{"password prompt A", "şifre istemi A"};
constexpr Text kPromptB{"password prompt B", "şifre istemi B"};
}  // namespace word

// Time bases by TimeUnit.
constexpr std::string_view kTimeBases[kTimeUnitCount] = {"0.01 s", "0.1 s", "m:s", "h:m"};

// Link shapes drawn with one box-drawing character each.
constexpr std::string_view kLinkGlyphs[kLinkShapeCount] = {" ", "─", "┬", "┴", "├", "┤", "│", "┼", "┐", "┌", "┘", "└"};
constexpr std::string_view kWire = "─";
// Widths count characters, not bytes: kWire is three bytes in UTF-8, which is why contactToken
// keeps its own width instead of using token.size().
constexpr int kContactWidth = 7;

std::string contactToken(const ContactCell& cell) {
  const auto kind = toElementKind(cell.kind);
  // A missing or empty contact fills its column with blanks; trailing ones are trimmed later by
  // ladderRowText.
  if (kind == ElementKind::Empty) return std::string(kContactWidth, ' ');
  std::string token;
  int width = 0;
  const auto wire = [&](int n) {
    for (int i = 0; i < n; ++i) token += kWire;
    width += n;
  };
  if (kind == ElementKind::Wire) {
    wire(kContactWidth);
    return token;
  }
  const std::string name = kind && cell.number >= 1 ? elementLabel(*kind, cell.number) : "??";
  const std::string element = "[" + std::string(cell.normallyClosed != 0 ? "/" : "") + name + "]";
  wire(1);
  token += element;
  width += static_cast<int>(element.size());
  // One wire, the element, then wire up to seven: a normally open T1 gives "[T1]", width 1 + 4, so
  // two more wires follow. The element is counted by its bytes, and one of six or more gets no
  // padding and widens its column.
  wire(std::max(0, kContactWidth - width));
  return token;
}

std::string_view linkGlyph(int32_t code) {
  return code >= 0 && code < kLinkShapeCount ? kLinkGlyphs[code] : std::string_view("?");
}

std::string yesNo(int32_t flag, Language l) { return std::string((flag != 0 ? word::kYes : word::kNo).in(l)); }

std::string twoDigits(int n) {
  char buffer[16];
  // Zero-padded to two digits, so entry 1 is named "menu entry 01".
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// Holds a reference to the caller's vector, which must outlive it. area, resource and number are
// shared state that every later add copies, so each group of facts is preceded by its about call.
struct FactList {
  std::vector<ProjectFact>& facts;
  Language language;
  // Every fact (for comparing), or only those that say something: no empty
  // texts and no notes that are not shown.
  bool everything = false;
  // Where the next facts belong.
  FactArea area = FactArea::Header;
  ElementKind resource = ElementKind::Empty;
  int number = 0;
  void about(FactArea a, ElementKind kind = ElementKind::Empty, int n = 0) {
    area = a;
    resource = kind;
    number = n;
  }
  void add(std::string subject, std::string field, std::string value) {
    // Every fact starts with an empty secret; only protectionFacts fills one in afterwards.
    facts.push_back({std::move(subject), std::move(field), std::move(value), area, resource, number, {}});
  }
  void add(std::string subject, const Text& field, std::string value) {
    add(std::move(subject), std::string(field.in(language)), std::move(value));
  }
  template <std::size_t N>
  void text(const std::string& subject, const Text& field, const ShortString<N>& value) {
    // Texts are quoted so that blanks and control characters stay visible; an empty text is kept
    // only when listing everything.
    if (everything || value.size() != 0) add(subject, field, quotedText(value.utf8()));
  }
  template <std::size_t N, std::size_t M>
  void notes(const std::string& subject, int32_t shown, const ShortString<N>& ladder, const ShortString<M>& comment) {
    text(subject, word::kLadderComment, ladder);
    // The shown flag is written only when it is on, unless everything is listed.
    if (everything || shown != 0) add(subject, word::kShowLadderComment, yesNo(shown, language));
    text(subject, word::kComment, comment);
  }
};


template <std::size_t N, std::size_t M>
bool hasNotes(int32_t shown, const ShortString<N>& ladder, const ShortString<M>& comment) {
  // A note says something when its flag is on or either text holds at least one byte.
  return shown != 0 || ladder.size() != 0 || comment.size() != 0;
}

// What a new work holds: what the text leaves out as saying nothing.
const ProgramModel& newWork() {
  // Built once on first use and shared by every later call.
  static const ProgramModel fresh = [] {
    ProgramModel m;
    Initialize_All(m);
    return m;
  }();
  return fresh;
}

template <std::size_t N>
bool same(const ShortString<N>& a, const ShortString<N>& b) {
  return a.bytes() == b.bytes();
}

bool asNew(const TimerSetting& t, const TimerSetting& fresh) {
  // Every field the text shows is compared, so a timer differing in any one of them is listed.
  return t.function == fresh.function && t.unit == fresh.unit && t.presetA == fresh.presetA &&
         t.presetB == fresh.presetB && t.showLadderComment == fresh.showLadderComment &&
         same(t.ladderComment, fresh.ladderComment) && same(t.comment, fresh.comment);
}

bool asNew(const CounterSetting& c, const CounterSetting& fresh) {
  return c.direction == fresh.direction && c.preset == fresh.preset && c.showLadderComment == fresh.showLadderComment &&
         same(c.ladderComment, fresh.ladderComment) && same(c.comment, fresh.comment);
}

bool asNew(const MenuParameter& e, const MenuParameter& fresh) {
  return e.level == fresh.level && e.item == fresh.item && same(e.textA, fresh.textA) && same(e.textB, fresh.textB) &&
         same(e.comment, fresh.comment);
}

bool asNew(const InfoScreen& s, const InfoScreen& fresh) {
  return s.item == fresh.item && s.duration == fresh.duration && same(s.textA, fresh.textA) &&
         same(s.textB, fresh.textB) && same(s.comment, fresh.comment);
}

void headerFacts(const ProgramModel& m, FactList& out) {
  const Language l = out.language;
  const std::string header(word::kHeader.in(l));
  // Header facts are written whatever the everything flag, so every text and comparison has them.
  out.about(FactArea::Header);
  out.add(header, word::kFileVersion, std::to_string(m.fileVersion));
  out.add(header, word::kDeviceCode, std::to_string(m.deviceCode));
  out.add(header, word::kLanguage, std::string((m.languageTurkish != 0 ? word::kTurkish : word::kEnglish).in(l)));
  // Only diagramMode 1 reads as electrical, any other value as ladder; likewise any nonzero
  // languageTurkish reads as Turkish.
  out.add(header, word::kSymbols, std::string((m.diagramMode == 1 ? word::kElectrical : word::kLadder).in(l)));
  out.add(header, word::kPort, "COM" + std::to_string(m.commPortNumber));
}

void timerFacts(const ProgramModel& m, FactList& out, bool everything) {
  for (int n = 1; n <= kTimerCount; ++n) {
    const TimerSetting& t = *m.timer(n);
    // Without everything, a timer is skipped only when it equals the new-work timer of its number
    // and no diagram element uses it; a used timer is listed even with default settings.
    if (!everything && asNew(t, *newWork().timer(n)) && !usedInDiagram(m, ElementKind::Timer, n)) continue;
    const std::string subject = elementLabel(ElementKind::Timer, n);
    out.about(FactArea::Resource, ElementKind::Timer, n);
    const bool knownMode = t.function >= 0 && t.function < kTimerModeCount;
    // Modes below kTimerModeCount print as letters from A; any other value as "?" and its number,
    // e.g. "?-1".
    out.add(subject, word::kMode, knownMode ? std::string(1, static_cast<char>('A' + t.function)) : "?" + std::to_string(t.function));
    const bool knownUnit = t.unit >= 0 && t.unit < kTimeUnitCount;
    out.add(subject, word::kTimeBase, knownUnit ? std::string(kTimeBases[t.unit]) : "?" + std::to_string(t.unit));
    out.add(subject, std::string("tA"), TimeDisplay(t.presetA, t.unit));
    // tB is listed only when the mode uses it, so switching to a mode without tB shows as a
    // removed fact in a comparison.
    if (modeUsesPresetB(t.function)) out.add(subject, std::string("tB"), TimeDisplay(t.presetB, t.unit));
    out.notes(subject, t.showLadderComment, t.ladderComment, t.comment);
  }
}

void counterFacts(const ProgramModel& m, FactList& out, bool everything) {
  for (int n = 1; n <= kCounterCount; ++n) {
    const CounterSetting& c = *m.counter(n);
    if (!everything && asNew(c, *newWork().counter(n)) && !usedInDiagram(m, ElementKind::Counter, n)) continue;
    const std::string subject = elementLabel(ElementKind::Counter, n);
    out.about(FactArea::Resource, ElementKind::Counter, n);
    // Any nonzero direction reads as down, 0 as up.
    out.add(subject, word::kDirection, std::string((c.direction != 0 ? word::kDown : word::kUp).in(out.language)));
    out.add(subject, word::kPreset, std::to_string(c.preset));
    out.notes(subject, c.showLadderComment, c.ladderComment, c.comment);
  }
}

void noteFacts(const ProgramModel& m, FactList& out, bool everything) {
  for (auto [kind, count] : {std::pair{ElementKind::Input, kInputCount}, std::pair{ElementKind::Output, kOutputCount},
                             std::pair{ElementKind::AuxCoil, kAuxCoilCount}}) {
    for (int n = 1; n <= count; ++n) {
      const ResourceNote& note = *m.note(kind, n);
      // Notes are not compared with a new work: an input, output or aux coil is listed only when
      // hasNotes finds something.
      if (!everything && !hasNotes(note.showLadderComment, note.ladderComment, note.comment)) continue;
      out.about(FactArea::Resource, kind, n);
      out.notes(elementLabel(kind, n), note.showLadderComment, note.ladderComment, note.comment);
    }
  }
}

std::string menuItemName(int32_t item, Language l) {
  // A negative item means none; an item past the SET menu parameters shows as "?" and its number.
  if (item < 0) return std::string(word::kNone.in(l));
  if (item < kSetMenuParameterCount) return std::string(setMenuParameterNames()[static_cast<std::size_t>(item)]);
  return "?" + std::to_string(item);
}

void lcdFacts(const ProgramModel& m, FactList& out, bool everything) {
  const Language l = out.language;
  for (int n = 1; n <= kMenuEntryCount; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    const MenuParameter& e = m.menuParameters[index];
    if (!everything && asNew(e, newWork().menuParameters[index])) continue;
    const std::string subject = std::string(word::kMenuEntry.in(l)) + " " + twoDigits(n);
    out.about(FactArea::LcdMenu, ElementKind::Empty, n);
    // The level is stored from 0 and shown from 1.
    out.add(subject, word::kLevel, std::to_string(e.level + 1));
    out.add(subject, word::kItem, menuItemName(e.item, l));
    out.text(subject, word::kTextA, e.textA);
    out.text(subject, word::kTextB, e.textB);
    out.text(subject, word::kComment, e.comment);
  }
  for (int n = 1; n <= kInfoScreenCount; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    const InfoScreen& s = m.infoScreens[index];
    if (!everything && asNew(s, newWork().infoScreens[index])) continue;
    const std::string subject = std::string(word::kInfoScreen.in(l)) + " " + std::to_string(n);
    // Info screens are numbered after the menu entries, so info screen 1 carries kMenuEntryCount +
    // 1 and never shares a number with an entry.
    out.about(FactArea::LcdMenu, ElementKind::Empty, kMenuEntryCount + n);
    out.add(subject, word::kItem, menuItemName(s.item, l));
    out.add(subject, word::kDuration,
            s.duration == 0 ? std::string(word::kLatched.in(l)) : std::to_string(s.duration) + " s");
    out.text(subject, word::kTextA, s.textA);
    out.text(subject, word::kTextB, s.textB);
    out.text(subject, word::kComment, s.comment);
  }
}

void protectionFacts(const ProgramModel& m, FactList& out) {
  const Language l = out.language;
  const std::string subject(word::kSetMenu.in(l));
  out.about(FactArea::Protection);
  out.add(subject, word::kProtection, std::string((m.menuCodeEnabled != 0 ? word::kOn : word::kOff).in(l)));
  // The digits are never shown: only whether each is the device's default.
  const auto password = [l](const ShortString<4>& p) {
    return std::string((p.bytes() == kDefaultPassword ? word::kDefault : word::kChanged).in(l));
  };
  out.add(subject, word::kPassword1, password(m.level1Password));
  // The real bytes go into the fact just added and are used only by comparisons: two different
  // non-default passwords both read "changed", and only the secret tells them apart.
  out.facts.back().secret = m.level1Password.bytes();
  out.add(subject, word::kPassword2, password(m.level2Password));
  out.facts.back().secret = m.level2Password.bytes();
  // The prompts are added directly, not through text(), so they appear even when empty.
  out.add(subject, word::kPromptA, quotedText(m.passwordMessageA.utf8()));
  out.add(subject, word::kPromptB, quotedText(m.passwordMessageB.utf8()));
}

} // namespace

std::string quotedText(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Backslash, quote and the common control characters get short escapes; other bytes below 0x20
    // and 0x7F become \xHH, so byte 0x01 is "\x01". Bytes from 0x80 up pass unchanged, so
    // multi-byte UTF-8 characters stay whole.
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string ladderRowText(const ProgramModel& model, int line, Language language) {
  const CoilCell* coil = model.coil(line);
  // A line outside the model has no coil cell and reads as empty.
  if (!coil) return {};
  bool empty = coil->kind == 0;
  std::string row;
  for (int c = 1; c <= kContactColumnCount; ++c) {
    const ContactCell& cell = *model.contact(c, line);
    const int32_t link = *model.link(c, line);
    // The row counts as empty only when the coil and every contact and link are empty.
    empty = empty && cell.kind == 0 && link == 0;
    row += contactToken(cell);
    row += linkGlyph(link);
  }
  if (empty) return {};
  // A coil follows one wire after the last link, its words in parentheses.
  if (coil->kind != 0) row += std::string(kWire) + "(" + coilWords(*coil, language) + ")";
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::string ladderLineText(const ProgramModel& model, int line, Language language) {
  std::string row = ladderRowText(model, line, language);
  const ShortString<38>* comment = model.lineComment(line);
  // A comment follows the row after two blanks, or stands alone on a line with no elements.
  if (comment && comment->size() != 0) row += (row.empty() ? "" : "  ") + quotedText(comment->utf8());
  return row;
}

// headerFacts must stay first: projectText reads the header facts as a leading block.
std::vector<ProjectFact> projectFacts(const ProgramModel& model, Language language, bool everything) {
  std::vector<ProjectFact> facts;
  FactList out{facts, language, everything};
  headerFacts(model, out);
  timerFacts(model, out, everything);
  counterFacts(model, out, everything);
  noteFacts(model, out, everything);
  lcdFacts(model, out, everything);
  protectionFacts(model, out);
  return facts;
}

std::string projectText(const ProgramModel& model, Language language) {
  std::string text = std::string(kProjectTextFirstLine) + "\n";
  const std::vector<ProjectFact> facts = projectFacts(model, language, false);
  const auto write = [&text](const ProjectFact& f) { text += f.subject + " " + f.field + ": " + f.value + "\n"; };
  // The header first, then the diagram, then the rest in their order.
  std::size_t i = 0;
  // The loop stops at the first fact of another area; i then carries on after the ladder rows.
  for (; i < facts.size() && facts[i].area == FactArea::Header; ++i) write(facts[i]);
  const std::string line(word::kLine.in(language));
  for (int n = 1; n <= kLineCount; ++n) {
    const std::string row = ladderLineText(model, n, language);
    if (!row.empty()) text += line + " " + (n < 100 ? (n < 10 ? "00" : "0") : "") + std::to_string(n) + ": " + row + "\n";
  }
  for (; i < facts.size(); ++i) write(facts[i]);
  return text;
}

} // namespace ladder
