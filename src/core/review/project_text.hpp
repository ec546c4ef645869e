#pragma once
// A project as text: one fact a line, in a fixed order, so that a line diff
// of two versions is a diff of what changed. The header, every non-empty
// ladder line drawn as one row, then the resources, the notes, the LCD menu
// and its protection. The same project gives the same text, byte for byte,
// on every system. Texts from the project are quoted with their control
// characters escaped, so that no comment can forge a line. The passwords
// are secrets: the text says whether each is the default or was changed.

#include <string>
#include <string_view>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// Where a fact belongs.
enum class FactArea { Header, Resource, LcdMenu, Protection };

// One fact: "T3" "tA" "12.0 s"; the subject and field words are in the
// language the facts were made in. A resource's fact names the resource
// (its kind and number), an LCD entry's its number.
struct ProjectFact {
  std::string subject;
  std::string field;
  std::string value;
  FactArea area = FactArea::Header;
  ElementKind resource = ElementKind::Empty;
  int number = 0;
  // What is compared but never shown (a password's digits).
  std::string secret;
  friend bool operator==(const ProjectFact&, const ProjectFact&) = default;
};

// The first line of the text form; it names the form's version.
inline constexpr std::string_view kProjectTextFirstLine = "ladder-project-text 1";

// A ladder line drawn in one row: its contacts (NC with a slash), links
// (box-drawing characters that show the branches up and down) and coil with
// its type; empty for an empty line. The line's comment is not included.
std::string ladderRowText(const ProgramModel& model, int line, Language language);
// The row and, after it, the line's comment quoted; empty for an empty line
// without a comment.
std::string ladderLineText(const ProgramModel& model, int line, Language language);

// A project text quoted: "..." with \\, \", \n, \r, \t and \xNN for the other
// control characters.
std::string quotedText(std::string_view utf8);

// Everything but the ladder lines, in the text's order. everything: every
// resource, also those at their defaults and unused (for comparing);
// otherwise only resources the diagram uses or whose settings or notes were
// changed, and only filled LCD entries.
std::vector<ProjectFact> projectFacts(const ProgramModel& model, Language language, bool everything);

// The whole text form, ending in a newline.
std::string projectText(const ProgramModel& model, Language language);

} // namespace ladder
