/*
 * Implements the text, diff and git-setup commands. text and diff load each project into a newly
 * initialized model and print it, or their changes, as readable text or, for diff, as JSON.
 * git-setup either prints the .gitattributes line and the git config setting that make git show
 * project files through "ladder-tool text", or, with --apply, writes both by running git in the
 * current folder. Exit codes are 0 on success, 1 when two projects differ, and 2 when a file or
 * git fails.
 */
#include "tools/ladder_tool/review_commands.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/review/project_diff.hpp"
#include "core/review/project_text.hpp"

namespace ladder {
namespace {

constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

// The line .gitattributes needs, and the command git runs to read a project.
constexpr char kAttributesLine[] = "*.ldr diff=ladder";
constexpr char kTextConvKey[] = "diff.ladder.textconv";
constexpr char kTextConvCommand[] = "ladder-tool text";

bool load(const std::string& path, ProgramModel& model, Language language, std::ostream& err) {
  // The model is reset before loading; if opening fails, the reason goes to err as "path: reason"
  // and false is returned.
  Initialize_All(model);
  if (const LoadResult loaded = openProject(path, model); !loaded.ok()) {
    err << path << ": " << loadErrorText(loaded, language) << "\n";
    return false;
  }
  return true;
}

const char* kindName(ProjectChange::Kind kind) {
  switch (kind) {
    case ProjectChange::Kind::Added: return "added";
    case ProjectChange::Kind::Removed: return "removed";
    // Changed, and any value outside the enum, give "changed".
    case ProjectChange::Kind::Changed: break;
  }
  return "changed";
}

const char* areaName(ProjectChange::Area area) {
  switch (area) {
    case ProjectChange::Area::Header: return "header";
    case ProjectChange::Area::Line: return "line";
    case ProjectChange::Area::Resource: return "resource";
    case ProjectChange::Area::LcdMenu: return "lcd-menu";
    case ProjectChange::Area::Protection: return "protection";
  }
  return "header";
}

nlohmann::ordered_json diffJson(const ProjectDiff& diff, Language language) {
  nlohmann::ordered_json changes = nlohmann::ordered_json::array();
  for (const ProjectChange& c : diff.changes) {
    nlohmann::ordered_json change;
    change["kind"] = kindName(c.kind);
    change["area"] = areaName(c.area);
    change["place"] = changePlaceText(c, language);
    // A line change carries its old and new line numbers; every other area carries a subject and a
    // field instead.
    if (c.area == ProjectChange::Area::Line) {
      change["old_line"] = c.oldLine;
      change["new_line"] = c.newLine;
    } else {
      change["subject"] = c.subject;
      change["field"] = c.field;
    }
    change["before"] = c.before;
    change["after"] = c.after;
    changes.push_back(std::move(change));
  }
  nlohmann::ordered_json json;
  json["same"] = diff.same();
  json["changes"] = std::move(changes);
  return json;
}

// git, run without a shell in the current folder; its output, or nothing
// when it could not run or failed.
std::optional<QString> runGit(const QStringList& arguments) {
  QProcess git;
  git.start(QStringLiteral("git"), arguments);
  // A git that cannot start or runs past 30 s fails waitForFinished; a crash or a nonzero exit
  // code also counts as failure.
  if (!git.waitForFinished(30000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0) {
    return std::nullopt;
  }
  // trimmed() drops the trailing newline, so --show-toplevel yields a bare folder path.
  return QString::fromUtf8(git.readAllStandardOutput()).trimmed();
}

int applyGitSetup(std::ostream& out, std::ostream& err) {
  const std::optional<QString> top = runGit({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")});
  if (!top || top->isEmpty()) {
    err << "git-setup: not inside a git repository (or git is not installed)\n";
    return kExitTrouble;
  }
  QFile attributes(QDir(*top).filePath(QStringLiteral(".gitattributes")));
  QByteArray present;
  // A missing file leaves present empty, and opening it for appending below creates it.
  if (attributes.exists()) {
    if (!attributes.open(QIODevice::ReadOnly)) {
      err << attributes.fileName().toStdString() << ": " << attributes.errorString().toStdString() << "\n";
      return kExitTrouble;
    }
    present = attributes.readAll();
    attributes.close();
  }
  // Whole lines are compared, so running the command again adds nothing.
  if (!present.split('\n').contains(QByteArray(kAttributesLine))) {
    if (!attributes.open(QIODevice::Append)) {
      err << attributes.fileName().toStdString() << ": " << attributes.errorString().toStdString() << "\n";
      return kExitTrouble;
    }
    // Ends an unterminated last line first, so that the new line is not joined to it.
    if (!present.isEmpty() && !present.endsWith('\n')) attributes.write("\n");
    attributes.write(QByteArray(kAttributesLine) + "\n");
    attributes.close();
  }
  // --local writes the setting to the repository's own config and not to the user's.
  if (!runGit({QStringLiteral("config"), QStringLiteral("--local"), QString::fromLatin1(kTextConvKey),
               QString::fromLatin1(kTextConvCommand)})) {
    err << "git-setup: git config failed\n";
    return kExitTrouble;
  }
  out << "Written: " << kAttributesLine << " in " << attributes.fileName().toStdString() << ", and " << kTextConvKey
      << " = " << kTextConvCommand << " in the repository's own config.\n";
  return 0;
}

} // namespace

int commandText(const std::string& path, Language language, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!load(path, model, language, err)) return kExitTrouble;
  out << projectText(model, language);
  return 0;
}

int commandDiff(const std::string& before, const std::string& after, bool json, Language language,
                std::ostream& out, std::ostream& err) {
  ProgramModel a, b;
  if (!load(before, a, language, err) || !load(after, b, language, err)) return kExitTrouble;
  const ProjectDiff diff = diffProjects(a, b, language);
  if (json) {
    out << diffJson(diff, language).dump(2) << "\n";
  } else {
    out << diffReport(diff, language);
  }
  // Exit 1 tells a script that the projects differ; a load failure has already returned 2.
  return diff.same() ? 0 : kExitDifferent;
}

int commandGitSetup(bool apply, std::ostream& out, std::ostream& err) {
  // Without --apply nothing is written; the two settings are printed for the user to add by hand.
  if (apply) return applyGitSetup(out, err);
  out << "# In the repository's .gitattributes:\n"
      << kAttributesLine << "\n"
      << "# Once in each clone (or run: ladder-tool git-setup --apply):\n"
      << "git config " << kTextConvKey << " \"" << kTextConvCommand << "\"\n";
  return 0;
}

} // namespace ladder
