// Other copies of Norvane working in the same folder: noticing their changes
// and taking them in.
#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QTimer>
#include <cstring>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "rules/users/usernames.h"
#include "storage/datafiles.h"
#include "storage/foldersharing.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

namespace {

// A burst of notifications (a rewrite touches the file and its change record)
// is taken in once, this long after it began: within about a second.
constexpr int SettleMs = 250;
// How often the files are looked at: where another computer's changes are
// told to nobody, every second; elsewhere, as a safety net for a missed
// notification, seldom.
constexpr int LookMsNetwork = 1000;
constexpr int LookMsLocal = 5000;

FileStamp stampOf(const QString &name) {
  return FileStamp::named(AT_FDCWD, QFile::encodeName(name), FileStamp::Links::Followed);
}

// The data files the window watches, beside their folder.
QStringList watchedFiles(const QDir &folder) {
  return {folder.absoluteFilePath(datafiles::Memos.name), folder.absoluteFilePath(datafiles::Book.name)};
}

}  // namespace

void NotePad::watchDataFiles() {
  dataWatch = new QFileSystemWatcher(this);
  catchUpTimer = new QTimer(this);
  catchUpTimer->setSingleShot(true);
  catchUpTimer->setInterval(SettleMs);
  connect(catchUpTimer, &QTimer::timeout, this, &NotePad::catchUp);
  // The folder tells of files replaced, made and removed; the files, of
  // records written in place.
  const QDir folder = QDir::current();
  dataWatch->addPath(folder.absolutePath());
  dataWatch->addPaths(watchedFiles(folder));
  auto noticed = [this] {
    if (!catchUpTimer->isActive()) catchUpTimer->start();
  };
  connect(dataWatch, &QFileSystemWatcher::directoryChanged, this, noticed);
  connect(dataWatch, &QFileSystemWatcher::fileChanged, this, noticed);

  const foldersharing::Finding sharing = foldersharing::of(folder.path());
  memosSeen = stampOf(datafiles::Memos.name);
  bookSeen = stampOf(datafiles::Book.name);
  changeLook = new QTimer(this);
  changeLook->setInterval(sharing.kind == foldersharing::Kind::Local ? LookMsLocal : LookMsNetwork);
  connect(changeLook, &QTimer::timeout, this, &NotePad::lookForChanges);
  changeLook->start();
  if (sharing.kind == foldersharing::Kind::LocksNotShared)
    say(tr("Norvane's data folder is on a %1 file system, which keeps its locks to this computer: "
           "a copy of Norvane on another computer could overwrite changes made here.")
            .arg(sharing.type),
        caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Warning);
}

void NotePad::lookForChanges() {
  // Nothing is read when nothing changed: one look at each name.
  const FileStamp memos = stampOf(datafiles::Memos.name), book = stampOf(datafiles::Book.name);
  if (memos == memosSeen && book == bookSeen) return;
  memosSeen = memos;
  bookSeen = book;
  if (!catchUpTimer->isActive()) catchUpTimer->start();
}

bool NotePad::memoEdited() const { return Text1->document()->isModified() || Text2->isModified(); }

void NotePad::catchUp() {
  // A file replaced under its name is watched anew: the old watch stays with the old file.
  const QStringList files = watchedFiles(QDir::current());
  dataWatch->removePaths(files);
  dataWatch->addPaths(files);
  if (boxOrLockWaitOpen() || heldTick.scanning() || isAdding() || (isViewing() && memoEdited())) {
    catchUpWaiting = true;
    return;
  }
  catchUpWaiting = false;
  if (BookFile.isOpen() && BookFile.changedElsewhere()) takeInUsers();
  if (MemoFile.isOpen() && MemoFile.changedElsewhere()) takeInMemos();
}

void NotePad::catchUpIfWaiting() {
  if (catchUpWaiting && catchUpTimer && !catchUpTimer->isActive()) catchUpTimer->start(0);
}

void NotePad::takeInLater() {
  catchUpWaiting = true;
  catchUpIfWaiting();
}

void NotePad::takeInUsers() {
  const UserList users = loadUserList(BookFile);
  UserCount = users.count;
  usersToTakeIn = users.scanned == RecordFile::Scan::Failed;
  // The list changes under the text: what is typed or shown in the box stays, caret and all.
  QLineEdit *edit = Combo1->lineEdit();
  const QString text = edit->text();
  const int caret = edit->cursorPosition();
  {
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    Combo1->setList(users.names);
    Combo1->setEditText(text);
  }
  edit->setCursorPosition(caret);
  scanEnded(BookFile, users.scanned);
}

void NotePad::takeInMemos() {
  MemoCount = countMemos();
  AlarmList.startOver();
  if (!isViewing()) return;
  const MemoRecord shown = ShownMemo;
  const qint32 oldPos = ViewPos, oldRecord = ViewCount > 0 ? ViewList[ViewPos - 1] : 0;
  BuildViewList();
  if (oldRecord == 0 || ViewCount == 0) return;
  // The memo shown stays shown: at its record still, or where records that
  // went before it have moved it (the nearest, should it stand twice). One
  // changed in place is shown as it is now, at its place in the view.
  qint32 record = 0;
  const RecordFile::Scan scanned = MemoFile.scan(1, MemoCount, [&](qint32 n, const char *bytes) {
    if (std::memcmp(bytes, shown.data(), MemoRecord::Length) == 0 &&
        (record == 0 || qAbs(n - oldRecord) < qAbs(record - oldRecord)))
      record = n;
    return true;
  });
  // Past a record that cannot be read the memo may not be found: it is shown where it stood.
  scanEnded(MemoFile, scanned);
  const qsizetype at = record > 0 ? ViewList.indexOf(record) : -1;
  const qint32 pos = at >= 0 ? qint32(at) + 1 : qMin(oldPos, ViewCount);
  if (pos == ViewPos) return;
  ViewPos = pos;
  ShowMemo();
}

qint32 NotePad::countMemos() {
  memosToTakeIn = false;
  if (!MemoFile.isOpen()) return 0;
  const std::optional<qint32> counted = MemoFile.checkedCount();
  if (counted) return *counted;
  memosToTakeIn = true;
  scanEnded(MemoFile, RecordFile::Scan::Failed);
  return 0;
}

void NotePad::takeInAgain() {
  // Closed for good only by Exit and the session's end.
  if (exitConfirmed || sessionEnding) return;
  if (BookFile.isOpen() ? usersToTakeIn : datafiles::Book.open(BookFile)) takeInUsers();
  if (MemoFile.isOpen() ? memosToTakeIn : datafiles::Memos.open(MemoFile)) takeInMemos();
}

void NotePad::changedByAnotherCopy(const QString &what) {
  say(what, caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Information);
  if (BookFile.isOpen()) {
    BookFile.changedElsewhere();
    takeInUsers();
  }
  if (MemoFile.isOpen()) {
    MemoFile.changedElsewhere();
    takeInMemos();
  }
}
