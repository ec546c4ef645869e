#pragma once
// File → Recent Projects: the last projects opened or saved, newest first,
// kept in the user's settings (never in a project). Entries whose file is
// gone are shown disabled; whether a file exists is asked off the window's
// thread, so a project on a drive that is not there does not hold the menu
// up.

#include <QObject>
#include <QStringList>

#include "core/text/language_tables.hpp"

class QAction;
class QMenu;

namespace ladder {

class RecentProjects final : public QObject {
  Q_OBJECT

 public:
  // The submenu goes into fileMenu before `before`.
  RecentProjects(QMenu* fileMenu, QAction* before, QObject* parent);

  // A project was opened or saved under path.
  void add(const QString& path);
  // The list as the settings hold it, made sound.
  QStringList paths() const;
  void clear();
  void updateLanguage(Language language);
  QMenu* menu() const { return menu_; }

 signals:
  void openRequested(const QString& path);

 private:
  void store(const QStringList& paths);
  void rebuild();

  QMenu* menu_;
  QAction* clear_ = nullptr;
  Language language_ = Language::Turkish;
  int generation_ = 0;  // which rebuild a background existence check belongs to
};

} // namespace ladder
