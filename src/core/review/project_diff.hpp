#pragma once
// The differences between two projects by meaning, not by bytes: ladder
// lines added, removed or changed (a block of lines inserted or moved shows
// as those lines, not as every line after it), settings and notes by
// resource, the LCD menu, its protection and the header. A password change
// is reported without its digits.

#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/review/project_text.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct ProjectChange {
  enum class Kind { Added, Removed, Changed };
  enum class Area { Header, Line, Resource, LcdMenu, Protection };
  Kind kind = Kind::Changed;
  Area area = Area::Line;
  int oldLine = 0;  // a line's number in the first project; 0 for an added line
  int newLine = 0;  // in the second; 0 for a removed line
  std::string subject;  // a fact's subject ("T3", "menu entry 01"); empty for lines
  std::string field;    // a fact's field ("tA")
  std::string before;   // the line (row and quoted comment) or the value; empty when added
  std::string after;    // empty when removed
  ElementKind resource = ElementKind::Empty;  // of a resource's change
  int number = 0;                             // the resource's or the LCD entry's number
  friend bool operator==(const ProjectChange&, const ProjectChange&) = default;
};

struct ProjectDiff {
  std::vector<ProjectChange> changes;
  bool same() const { return changes.empty(); }
};

// What changed from `before` to `after`, lines first, in the words of language.
ProjectDiff diffProjects(const ProgramModel& before, const ProgramModel& after, Language language);

// One change in a line of text: "line 12 changed", "T3 tA: 10.0 → 12.0".
std::string changePlaceText(const ProjectChange& change, Language language);
// The report: a summary line ("3 differences"), then each change; a changed
// line shows both rows.
std::string diffReport(const ProjectDiff& diff, Language language);

} // namespace ladder
