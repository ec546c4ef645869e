#pragma once
// Keeps a recovery copy of unsaved work in the user's data folder
// (QStandardPaths::AppDataLocation, "recovery/"), written on a thread of
// its own a few seconds after the last change, and finds the copies that
// editors which did not end properly left behind. Each running editor
// holds a lock file of its own instance while it runs, so a copy whose lock
// nobody holds belongs to an editor that is gone. It follows the open
// project's document: an unsaved change plans a copy, a save or a return to
// the saved state removes it.

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "core/edit/recovery.hpp"
#include "core/model/program_model.hpp"

namespace ladder {

class QtDocument;

class RecoveryKeeper final : public QObject {
  Q_OBJECT

 public:
  // folder: where the copies live; empty for the user's data folder.
  RecoveryKeeper(QtDocument& document, QString folder, QObject* parent);
  // A clean exit: the copy goes.
  ~RecoveryKeeper() override;

  // The work changed (modified: whether it now differs from the saved
  // state): a copy is planned, or, back at the saved state, removed.
  void workChanged(bool modified);
  // Save, New, a clean exit: no copy is needed any more.
  void discard();
  // Waits until the copies planned so far are on the disk (tests).
  void flush();
  // Writes the copy now, as the timer does when it is due (benchmarks).
  void writeNow() { writeCopy(); }

  QString folder() const { return folder_; }
  QString copyPath() const;
  QString notePath() const;

  // A copy an earlier editor left: its files and what its note says
  // (nothing when the note cannot be read).
  struct Left {
    QString copy;
    QString note;
    std::optional<RecoveryNote> info;
  };
  // The copies of editors that are no longer running, newest first.
  std::vector<Left> leftBehind() const;
  // Removes a left copy, or sets it aside (renamed, never offered again)
  // when it is damaged.
  static void remove(const Left& left);
  static void setAside(const Left& left);

 private:
  void writeCopy();
  std::chrono::milliseconds now() const { return std::chrono::milliseconds(clock_.elapsed()); }

  const ProgramModel& model_;
  QString folder_;
  QString instance_;
  std::unique_ptr<QLockFile> lock_;
  QTimer timer_;
  QElapsedTimer clock_;
  QThreadPool writer_;  // one thread: writes and removals keep their order
  bool changedSinceCopy_ = false;
  bool copyExists_ = false;
  std::chrono::milliseconds lastChange_{0};
  std::optional<std::chrono::milliseconds> lastCopy_;
};

} // namespace ladder
