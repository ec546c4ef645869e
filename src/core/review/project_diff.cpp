/*
 * Compares two program models by meaning and renders the result as a report. Ladder lines become
 * text rows through ladderLineText and are aligned by a longest-common-subsequence walk, so an
 * inserted block shows only as those lines. Everything else is compared as the facts projectFacts
 * lists, matched by subject and field. diffProjects orders the changes as header, diagram, then
 * the rest, and diffReport writes them with changePlaceText naming each place.
 */
#include "core/review/project_diff.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace ladder {
namespace {

namespace word {
constexpr Text kLine{"line", "satır"};
constexpr Text kAdded{"added", "eklendi"};
constexpr Text kRemoved{"removed", "silindi"};
constexpr Text kChanged{"changed", "değişti"};
constexpr Text kWas{"was", "önceden"};
constexpr Text kNoDifferences{"No differences.", "Fark yok."};
constexpr Text kDifferences{"%1 difference(s).", "%1 fark."};
}  // namespace word

using Rows = std::array<std::string, kLineCount>;

// Row n-1 holds line n; a line with no elements and no comment gives an empty string, so all such
// lines compare equal.
Rows ladderRows(const ProgramModel& model, Language language) {
  Rows rows;
  for (int n = 1; n <= kLineCount; ++n) rows[static_cast<std::size_t>(n - 1)] = ladderLineText(model, n, language);
  return rows;
}

// One step of the shortest edit from the first rows to the second.
struct RowStep {
  // oldLine and newLine are 1-based; the side a step does not touch stays 0.
  enum class Op { Keep, Remove, Add } op;
  int oldLine;
  int newLine;
};

// The longest common subsequence of the two sets of rows, walked into steps.
std::vector<RowStep> rowSteps(const Rows& a, const Rows& b) {
  constexpr int n = kLineCount;
  // lengths[i][j]: the common length of a[i..] and b[j..].
  std::vector<std::array<uint8_t, n + 1>> lengths(n + 1);
  // Filled from the ends backwards so that the three neighbours a cell reads are ready; row and
  // column n stay 0 as the empty suffixes.
  for (int i = n - 1; i >= 0; --i) {
    for (int j = n - 1; j >= 0; --j) {
      lengths[i][j] = a[i] == b[j] ? static_cast<uint8_t>(lengths[i + 1][j + 1] + 1)
                                   : std::max(lengths[i + 1][j], lengths[i][j + 1]);
    }
  }
  std::vector<RowStep> steps;
  int i = 0, j = 0;
  // Each pass advances i, j or both, so the walk ends after n to 2n steps.
  while (i < n || j < n) {
    if (i < n && j < n && a[i] == b[j]) {
      steps.push_back({RowStep::Op::Keep, i + 1, j + 1});
      ++i, ++j;
    } else if (j < n && (i == n || lengths[i][j + 1] >= lengths[i + 1][j])) {
      steps.push_back({RowStep::Op::Add, 0, j + 1});
      ++j;
    } else {
      steps.push_back({RowStep::Op::Remove, i + 1, 0});
      ++i;
    }
  }
  return steps;
}

// Each run of removed and added lines between kept ones: non-empty lines
// removed and added at the same place pair up as changed lines; empty lines
// that only shifted are not reported.
void lineChanges(const Rows& a, const Rows& b, std::vector<ProjectChange>& out) {
  const std::vector<RowStep> steps = rowSteps(a, b);
  std::size_t k = 0;
  while (k < steps.size()) {
    if (steps[k].op == RowStep::Op::Keep) {
      ++k;
      continue;
    }
    // Only non-empty rows are collected: inserting a line pushes an empty row off the end, and
    // dropping empty rows keeps such shifts out of the report.
    std::vector<int> removed, added;
    for (; k < steps.size() && steps[k].op != RowStep::Op::Keep; ++k) {
      if (steps[k].op == RowStep::Op::Remove && !a[steps[k].oldLine - 1].empty()) removed.push_back(steps[k].oldLine);
      if (steps[k].op == RowStep::Op::Add && !b[steps[k].newLine - 1].empty()) added.push_back(steps[k].newLine);
    }
    const std::size_t paired = std::min(removed.size(), added.size());
    for (std::size_t p = 0; p < std::max(removed.size(), added.size()); ++p) {
      ProjectChange c;
      c.area = ProjectChange::Area::Line;
      if (p < paired) {
        c.kind = ProjectChange::Kind::Changed;
        c.oldLine = removed[p];
        c.newLine = added[p];
      } else if (p < removed.size()) {
        c.kind = ProjectChange::Kind::Removed;
        c.oldLine = removed[p];
      } else {
        c.kind = ProjectChange::Kind::Added;
        c.newLine = added[p];
      }
      // A text is set only on the sides where the line exists, so a removed line keeps after empty
      // and an added one keeps before empty.
      if (c.oldLine != 0) c.before = a[c.oldLine - 1];
      if (c.newLine != 0) c.after = b[c.newLine - 1];
      out.push_back(std::move(c));
    }
  }
}

ProjectChange::Area changeArea(FactArea area) {
  switch (area) {
    case FactArea::Header: return ProjectChange::Area::Header;
    case FactArea::Resource: return ProjectChange::Area::Resource;
    case FactArea::LcdMenu: return ProjectChange::Area::LcdMenu;
    case FactArea::Protection: return ProjectChange::Area::Protection;
  }
  // Reached only for a value outside the enumerators, which is then filed with the header.
  return ProjectChange::Area::Header;
}

ProjectChange factChange(ProjectChange::Kind kind, const ProjectFact& fact) {
  ProjectChange c;
  c.kind = kind;
  c.area = changeArea(fact.area);
  c.subject = fact.subject;
  c.field = fact.field;
  c.resource = fact.resource;
  c.number = fact.number;
  return c;
}

// Facts matched by subject and field: a timer whose mode drops tB has that
// fact removed.
void factChanges(const std::vector<ProjectFact>& a, const std::vector<ProjectFact>& b,
                 std::vector<ProjectChange>& out) {
  // For a duplicate subject and field only the first fact is kept, since emplace does not
  // overwrite.
  std::map<std::pair<std::string, std::string>, const ProjectFact*> inB;
  for (const ProjectFact& f : b) inB.emplace(std::pair{f.subject, f.field}, &f);
  std::map<std::pair<std::string, std::string>, bool> inA;
  for (const ProjectFact& f : a) {
    inA.emplace(std::pair{f.subject, f.field}, true);
    const auto match = inB.find({f.subject, f.field});
    if (match == inB.end()) {
      ProjectChange c = factChange(ProjectChange::Kind::Removed, f);
      c.before = f.value;
      out.push_back(std::move(c));
    } else if (match->second->value != f.value || match->second->secret != f.secret) {
      ProjectChange c = factChange(ProjectChange::Kind::Changed, f);
      c.before = f.value;
      c.after = match->second->value;
      out.push_back(std::move(c));
    }
  }
  // Facts only in the second project follow all removals and changes, in the second project's
  // order.
  for (const ProjectFact& f : b) {
    if (inA.count({f.subject, f.field}) != 0) continue;
    ProjectChange c = factChange(ProjectChange::Kind::Added, f);
    c.after = f.value;
    out.push_back(std::move(c));
  }
}

const Text& kindWord(ProjectChange::Kind kind) {
  switch (kind) {
    case ProjectChange::Kind::Added: return word::kAdded;
    case ProjectChange::Kind::Removed: return word::kRemoved;
    case ProjectChange::Kind::Changed: break;
  }
  return word::kChanged;
}

} // namespace

ProjectDiff diffProjects(const ProgramModel& before, const ProgramModel& after, Language language) {
  ProjectDiff diff;
  std::vector<ProjectChange> facts;
  // Both sides list every fact, not only those that say something, so a resource set back to its
  // new-work values still shows as a changed value rather than a removed fact.
  factChanges(projectFacts(before, language, true), projectFacts(after, language, true), facts);
  // The header first, then the diagram, then the rest in the text's order.
  const auto header = std::stable_partition(facts.begin(), facts.end(), [](const ProjectChange& c) {
    return c.area == ProjectChange::Area::Header;
  });
  diff.changes.assign(facts.begin(), header);
  lineChanges(ladderRows(before, language), ladderRows(after, language), diff.changes);
  // The non-header facts go after the line changes, keeping projectFacts' order of resources, LCD
  // menu and protection.
  diff.changes.insert(diff.changes.end(), header, facts.end());
  return diff;
}

std::string changePlaceText(const ProjectChange& change, Language language) {
  if (change.area != ProjectChange::Area::Line) return change.subject + " " + change.field;
  // An added or changed line is named by its new number, a removed one by its old.
  const int line = change.newLine != 0 ? change.newLine : change.oldLine;
  std::string place = std::string(word::kLine.in(language)) + " " + std::to_string(line);
  if (change.kind == ProjectChange::Kind::Changed && change.oldLine != change.newLine) {
    place += " (" + std::string(word::kWas.in(language)) + " " + std::to_string(change.oldLine) + ")";
  }
  return place + " " + std::string(kindWord(change.kind).in(language));
}

std::string diffReport(const ProjectDiff& diff, Language language) {
  if (diff.same()) return std::string(word::kNoDifferences.in(language)) + "\n";
  // The count takes lines and facts together: two changed lines and one removed fact give "3
  // difference(s).".
  std::string report = fillIn(word::kDifferences.in(language), {std::to_string(diff.changes.size())}) + "\n";
  for (const ProjectChange& c : diff.changes) {
    if (c.area == ProjectChange::Area::Line) {
      report += changePlaceText(c, language) + ":\n";
      // A changed line shows both rows; an added or removed one shows only the side it has.
      if (!c.before.empty()) report += "  - " + c.before + "\n";
      if (!c.after.empty()) report += "  + " + c.after + "\n";
      continue;
    }
    report += changePlaceText(c, language) + ": ";
    switch (c.kind) {
      case ProjectChange::Kind::Changed:
        // A password changed again reads "changed" on both sides: it is said once.
        report += c.before == c.after ? c.after : c.before + " → " + c.after;
        break;
      // A removed fact shows its old value and an added one its new value, each followed by the
      // kind word in parentheses.
      case ProjectChange::Kind::Removed: report += c.before + " (" + std::string(word::kRemoved.in(language)) + ")"; break;
      case ProjectChange::Kind::Added: report += c.after + " (" + std::string(word::kAdded.in(language)) + ")"; break;
    }
    report += "\n";
  }
  return report;
}

} // namespace ladder
