/*
 * Keeps one recovery copy and one note per running editor in a folder, named by an instance id
 * made of the process id and a random number. It holds a lock file with the same id for as long as
 * the keeper lives. Document changes feed workChanged, which schedules writeCopy with a
 * single-shot timer at the time nextRecoveryCopy gives. writeCopy snapshots the model on the
 * window's thread and leaves the writing to a one-thread pool, where removals are queued too so
 * that they keep their order. leftBehind finds other instances' copies whose lock can be taken;
 * the destructor waits for the pool, removes its own files and releases the lock.
 */
#include "ui/file/recovery_keeper.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>

#include "convert/qt_path.hpp"
#include "core/edit/work_keeping.hpp"
#include "ui/common/qt_document.hpp"

namespace ladder {
namespace {

// The lock shares its instance id with the copy, so leftBehind can derive the lock's name from a
// copy's name.
QString lockPath(const QString& folder, const QString& instance) {
  return folder + "/recovery-" + instance + ".lock";
}

// At most 64 KiB is read. A note that cannot be opened gives an empty string, which
// readRecoveryNote receives as it is.
QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.read(64 * 1024));
}

} // namespace

RecoveryKeeper::RecoveryKeeper(QtDocument& document, QString folder, QObject* parent)
    : QObject(parent), model_(document.model()), folder_(std::move(folder)) {
  // A header change still reaches workChanged when the work is unmodified, so a change that
  // returns to the saved state still discards the copy.
  connect(&document, &QtDocument::changed, this, [this, &document](const DocumentChange& change) {
    const bool modified = document.isModified();
    // A display setting changes nothing that a copy would keep.
    if (change.part == DocumentChange::Part::Header && modified) return;
    workChanged(modified);
  });
  if (folder_.isEmpty()) {
    folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery";
  }
  QDir().mkpath(folder_);
  // The instance id is the process id followed by a random number in base 36, for example
  // "4120-k3x9".
  instance_ = QString::number(QCoreApplication::applicationPid()) + "-" +
              QString::number(QRandomGenerator::global()->generate(), 36);
  lock_ = std::make_unique<QLockFile>(lockPath(folder_, instance_));
  lock_->setStaleLockTime(0);  // only a dead owner makes a lock stale
  (void)lock_->tryLock(0);
  // With one thread, queued writes and removals run strictly in the order they were started.
  writer_.setMaxThreadCount(1);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::writeCopy);
  // now() counts milliseconds from this point, so the change and copy times are relative to the
  // keeper's creation.
  clock_.start();
}

// The timer is stopped first so that no new write is queued. The pool is then drained, so a write
// still running cannot recreate files after they are removed. The lock is released last.
RecoveryKeeper::~RecoveryKeeper() {
  timer_.stop();
  writer_.waitForDone();
  QFile::remove(copyPath());
  QFile::remove(notePath());
  lock_->unlock();
}

QString RecoveryKeeper::notePath() const {
  return folder_ + "/" + QString::fromStdString(recoveryNoteName(instance_.toStdString()));
}

QString RecoveryKeeper::copyPath() const {
  return folder_ + "/" + QString::fromStdString(recoveryCopyName(instance_.toStdString()));
}

void RecoveryKeeper::workChanged(bool modified) {
  // Returning to the saved state removes the copy instead of planning one.
  if (!modified) {
    discard();
    return;
  }
  changedSinceCopy_ = true;
  lastChange_ = now();
  const auto due = nextRecoveryCopy(changedSinceCopy_, lastChange_, lastCopy_);
  // The delay is clamped at zero, so a due time already past fires on the next turn of the event
  // loop. Starting the single-shot timer again replaces any pending timeout instead of adding
  // another.
  if (due) timer_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, (*due - now()).count())));
}

void RecoveryKeeper::discard() {
  timer_.stop();
  changedSinceCopy_ = false;
  // When no copy was ever queued there is nothing to remove, and the pool is not touched.
  if (!copyExists_) return;
  copyExists_ = false;
  const QString copy = copyPath();
  const QString note = notePath();
  // The removal is queued behind any pending write, so a copy still being written cannot reappear
  // after it.
  writer_.start([copy, note] {
    QFile::remove(copy);
    QFile::remove(note);
  });
}

void RecoveryKeeper::flush() { writer_.waitForDone(); }

void RecoveryKeeper::writeCopy() {
  // A timer firing after discard, or a second writeNow, finds nothing changed and writes nothing.
  if (!changedSinceCopy_) return;
  // The window's thread only copies the model (a few microseconds); the
  // file is made and written on the writer's thread.
  const ProgramModel snapshot = model_;
  const RecoveryNote note{model_.projectFileName,
                          QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString()};
  const std::string copy = corePath(copyPath());
  const std::string noteFile = corePath(notePath());
  // Everything the worker needs is captured by value, so it never reads the live model that the
  // window goes on changing.
  writer_.start([snapshot, note, copy, noteFile] {
    // A copy that cannot be written is no reason to disturb the user; the
    // next change tries again.
    if (writeRecoveryCopy(snapshot, copy).ok()) (void)writeRecoveryNote(note, noteFile);
  });
  // The state counts the copy as made as soon as it is queued, not once it is written. A later
  // discard therefore always queues the removal.
  changedSinceCopy_ = false;
  copyExists_ = true;
  lastCopy_ = now();
}

std::vector<RecoveryKeeper::Left> RecoveryKeeper::leftBehind() const {
  std::vector<std::pair<QDateTime, Left>> found;
  const QDir dir(folder_);
  for (const QFileInfo& copy : dir.entryInfoList({"recovery-*.ldr"}, QDir::Files)) {
    // Drops the prefix from the base name, so "recovery-4120-k3x9.ldr" gives "4120-k3x9".
    const QString instance = copy.completeBaseName().mid(QStringLiteral("recovery-").size());
    if (instance == instance_) continue;
    // A lock that can be taken belongs to nobody (or to an editor that
    // died): the copy is left behind. A running editor's lock cannot be.
    QLockFile lock(lockPath(folder_, instance));
    lock.setStaleLockTime(0);
    // A lock that another running editor holds fails here and its copy is skipped. A lock taken
    // here is released at once, because it was only a test.
    if (!lock.tryLock(0)) continue;
    lock.unlock();
    // The note's name is derived from the instance id; it may not exist, and then info stays
    // empty.
    Left left{copy.filePath(), dir.filePath("recovery-" + instance + ".json"), std::nullopt};
    left.info = readRecoveryNote(readText(left.note).toStdString());
    found.emplace_back(copy.lastModified(), left);
  }
  // Sorts by the copy file's modification time, newest first.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Left> lefts;
  for (auto& [time, left] : found) lefts.push_back(std::move(left));
  return lefts;
}

void RecoveryKeeper::remove(const Left& left) {
  QFile::remove(left.copy);
  QFile::remove(left.note);
}

void RecoveryKeeper::setAside(const Left& left) {
  for (const QString& path : {left.copy, left.note}) {
    // The ".damaged" ending no longer matches the "recovery-*.ldr" filter, so leftBehind never
    // offers the copy again. Files that are already missing are skipped.
    if (QFile::exists(path)) QFile::rename(path, path + ".damaged");
  }
}

} // namespace ladder
