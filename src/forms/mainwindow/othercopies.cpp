// Other copies of Norvane working in the same folder: noticing their changes
// and taking them in.
#include <QDir>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QTimer>
#include <cstring>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

namespace {

// A burst of notifications (a rewrite touches the file and its change record)
// is taken in once, this long after it began: within about a second.
constexpr int SettleMs = 250;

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
  dataWatch->addPaths({folder.absoluteFilePath(caption::MemosName), folder.absoluteFilePath(caption::BookName)});
  auto noticed = [this] {
    if (!catchUpTimer->isActive()) catchUpTimer->start();
  };
  connect(dataWatch, &QFileSystemWatcher::directoryChanged, this, noticed);
  connect(dataWatch, &QFileSystemWatcher::fileChanged, this, noticed);
}

bool NotePad::memoEdited() const { return Text1->document()->isModified() || Text2->isModified(); }

void NotePad::catchUp() {
  // A file replaced under its name is watched anew: the old watch stays with the old file.
  const QDir folder = QDir::current();
  const QStringList files{folder.absoluteFilePath(caption::MemosName), folder.absoluteFilePath(caption::BookName)};
  dataWatch->removePaths(files);
  dataWatch->addPaths(files);
  if (platform.openBoxes() > 0 || lockWaits > 0 || heldTick.scanning() || isAdding() || (isViewing() && memoEdited())) {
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
  UserCount = BookFile.count();
  QStringList names{caption::All};
  names.reserve(UserCount + 1);
  UserRecord rec;
  const bool whole = BookFile.scan(1, UserCount, [&](qint32, const char *bytes) {
    std::memcpy(rec.data(), bytes, UserRecord::Length);
    names << rec.trimmed(UserRecord::UserName);
    return true;
  });
  // The list changes under the text: what is typed or shown in the box stays, caret and all.
  QLineEdit *edit = Combo1->lineEdit();
  const QString text = edit->text();
  const int caret = edit->cursorPosition();
  {
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    Combo1->addAllSorted(names);
    Combo1->setEditText(text);
  }
  edit->setCursorPosition(caret);
  scanEnded(BookFile, whole);
}

void NotePad::takeInMemos() {
  MemoCount = MemoFile.count();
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
  MemoFile.scan(1, MemoCount, [&](qint32 n, const char *bytes) {
    if (std::memcmp(bytes, shown.data(), MemoRecord::Length) == 0 &&
        (record == 0 || qAbs(n - oldRecord) < qAbs(record - oldRecord)))
      record = n;
    return true;
  });
  const qsizetype at = record > 0 ? ViewList.indexOf(record) : -1;
  const qint32 pos = at >= 0 ? qint32(at) + 1 : qMin(oldPos, ViewCount);
  if (pos == ViewPos) return;
  ViewPos = pos;
  ShowMemo();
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
