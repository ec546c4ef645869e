/*
 * Keeps the recent-project list in QSettings under one key and mirrors it in a submenu. The
 * submenu is rebuilt each time it is about to show, after every store and after a language change.
 * Reading the list goes through cleanRecentProjects and adding goes through withRecentProject;
 * paths are converted to the core's form and back for both, and they are compared without case on
 * Windows. Each rebuild numbers the entries, then checks on a pool thread which files still exist
 * and disables the missing ones. Answers that arrive after a newer rebuild are dropped.
 */
#include "ui/file/recent_projects.hpp"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "convert/qt_path.hpp"
#include "core/edit/work_keeping.hpp"
#include "core/text/ui_texts.hpp"
#include "convert/qt_text.hpp"

namespace ladder {
namespace {

constexpr char kSettingsKey[] = "recentProjects";

#ifdef Q_OS_WIN
// Chooses whether two paths that differ only in letter case count as the same entry.
constexpr bool kIgnoreCase = true;
#else
constexpr bool kIgnoreCase = false;
#endif

std::vector<std::string> toStd(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(corePath(s));
  return out;
}

QStringList toQt(const std::vector<std::string>& list) {
  QStringList out;
  for (const std::string& s : list) out << qtPath(s);
  return out;
}

} // namespace

RecentProjects::RecentProjects(QMenu* fileMenu, QAction* before, QObject* parent) : QObject(parent) {
  menu_ = new QMenu(fileMenu);
  menu_->setObjectName("RecentProjectsMenu");
  menu_->menuAction()->setObjectName("RecentProjectsMenuItem");
  fileMenu->insertMenu(before, menu_);
  fileMenu->insertSeparator(before);
  // Because the menu is rebuilt just before it shows, files that appeared or vanished since the
  // last opening are checked again.
  connect(menu_, &QMenu::aboutToShow, this, &RecentProjects::rebuild);
  rebuild();
}

QStringList RecentProjects::paths() const {
  // A settings value of another type (a file edited by hand) reads as empty.
  const QStringList stored = QSettings().value(kSettingsKey).toStringList();
  return toQt(cleanRecentProjects(toStd(stored), kIgnoreCase));
}

void RecentProjects::store(const QStringList& paths) {
  QSettings().setValue(kSettingsKey, paths);
  rebuild();
}

void RecentProjects::add(const QString& path) {
  // The path is made absolute and cleaned before it is added. A relative name such as "a/../b.ldr"
  // and its full path therefore become one entry rather than two.
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  store(toQt(withRecentProject(toStd(paths()), corePath(absolute), kIgnoreCase)));
}

void RecentProjects::clear() { store({}); }

void RecentProjects::updateLanguage(Language language) {
  language_ = language;
  rebuild();
}

void RecentProjects::rebuild() {
  // The counter is bumped before anything else, so a background check still running for the
  // previous menu finds its generation out of date.
  ++generation_;
  menu_->clear();
  menu_->setTitle(qs(ui_text::kRecentProjects, language_));
  const QStringList list = paths();
  // The list is shared with the worker and its answer. QPointer turns an action that the next
  // clear deleted into null instead of a dangling pointer.
  auto entries = std::make_shared<std::vector<std::pair<QPointer<QAction>, QString>>>();
  for (int i = 0; i < list.size(); ++i) {
    const QString& path = list[i];
    const std::string caption =
        numberedMenuCaption(static_cast<std::size_t>(i), QFileInfo(path).fileName().toStdString());
    QAction* a = menu_->addAction(QString::fromStdString(caption));
    a->setToolTip(QDir::toNativeSeparators(path));
    a->setStatusTip(QDir::toNativeSeparators(path));
    // The path is captured by value, so each action keeps its own copy after `list` is gone.
    connect(a, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    entries->emplace_back(a, path);
  }
  menu_->setToolTipsVisible(true);
  menu_->addSeparator();
  clear_ = menu_->addAction(qs(ui_text::kClearRecentProjects, language_), this, &RecentProjects::clear);
  clear_->setObjectName("ClearRecentProjectsMenuItem");
  // An empty list disables both Clear and the whole submenu; with no entries the method ends here
  // and starts no check.
  clear_->setEnabled(!list.isEmpty());
  menu_->menuAction()->setEnabled(!list.isEmpty());
  if (list.isEmpty()) return;

  // A missing network drive can take seconds to answer: ask elsewhere and
  // disable what is gone once the answers come.
  const int generation = generation_;
  QPointer<RecentProjects> self(this);
  // The worker only reads path strings. The actions are touched only back on this object's thread,
  // through the queued call.
  QThreadPool::globalInstance()->start([self, generation, entries] {
    std::vector<bool> exists;
    for (const auto& entry : *entries) exists.push_back(QFileInfo::exists(entry.second));
    // If the object was destroyed while the check ran, nothing is queued at all.
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(),
        [self, generation, entries, exists] {
          // The answers are dropped if a newer rebuild has replaced the menu, or if the object is
          // gone by the time the queued call runs.
          if (!self || self->generation_ != generation) return;
          for (std::size_t i = 0; i < entries->size(); ++i) {
            if (QAction* a = (*entries)[i].first; a && !exists[i]) a->setEnabled(false);
          }
        },
        Qt::QueuedConnection);
  });
}

} // namespace ladder
