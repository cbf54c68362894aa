#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "storage/records.h"

class NotePad;
class ScriptedPlatform;

// A fresh temporary folder made current for the length of one test, since
// the data files live in the current folder.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  QString path() const { return m_dir.path(); }

 private:
  QTemporaryDir m_dir;
  QString m_previous;
};

// While one lives, HOME is a fresh folder of its own, with a Documents
// folder in it unless asked not to, and no user-dirs.dirs names another.
class FreshHome {
 public:
  enum Documents { WithDocuments, WithoutDocuments };
  explicit FreshHome(Documents documents = WithDocuments);
  ~FreshHome();
  FreshHome(const FreshHome &) = delete;
  FreshHome &operator=(const FreshHome &) = delete;
  QString path() const { return m_dir.path(); }
  // $HOME/Documents, made or not.
  QString documents() const { return m_dir.filePath(QStringLiteral("Documents")); }

 private:
  QTemporaryDir m_dir;
  QByteArray m_home, m_config;
};

// While one of these lives, every write of this process to a regular file
// fails past limit bytes, as on a full disk: the file size limit binds root
// too, which permissions would not.
class WritesRefused {
 public:
  explicit WritesRefused(quint64 limit = 0);
  ~WritesRefused();
  WritesRefused(const WritesRefused &) = delete;
  WritesRefused &operator=(const WritesRefused &) = delete;

 private:
  quint64 m_oldCur, m_oldMax;
  void (*m_oldHandler)(int);
};

// While one lives, another program cuts file (which must exist) to bytes long
// just before this process first reads it from its start, through whatever
// handle: after the program has counted its records (counting looks at the
// last record only). One at a time, like ReadsFail.
class CutBeforeFirstRead {
 public:
  CutBeforeFirstRead(const QString &file, qint64 bytes);
  ~CutBeforeFirstRead();
  CutBeforeFirstRead(const CutBeforeFirstRead &) = delete;
  CutBeforeFirstRead &operator=(const CutBeforeFirstRead &) = delete;
  bool done() const;
};

// While one lives, this process's reads of file (which must exist) fail with
// EIO from byte from on, as on a disk that cannot read that part: a read that
// begins before it gets the bytes up to it. Root is refused too.
class ReadsFail {
 public:
  explicit ReadsFail(const QString &file, qint64 from = 0);
  ~ReadsFail();
  ReadsFail(const ReadsFail &) = delete;
  ReadsFail &operator=(const ReadsFail &) = delete;
};

// While one lives, this process's next write to file (which must exist)
// takes only its first bytes, and every write to it after that fails with
// ENOSPC, as on a disk that fills in the middle of a write; other files take
// their writes, as blocks they hold already are written over. Root is
// refused too. One at a time.
class ShortWriteThenFull {
 public:
  ShortWriteThenFull(const QString &file, qint64 bytes);
  ~ShortWriteThenFull();
  ShortWriteThenFull(const ShortWriteThenFull &) = delete;
  ShortWriteThenFull &operator=(const ShortWriteThenFull &) = delete;
  // Whether the write was cut short.
  bool done() const;
};

// While one lives, another copy's change is made at a chosen moment of this
// process's work on file: just before the nth shared lock it takes of it
// (each read, count or scan takes one). The change may take locks of its own.
class BeforeSharedLock {
 public:
  BeforeSharedLock(const QString &file, int nth, std::function<void()> change);
  ~BeforeSharedLock();
  BeforeSharedLock(const BeforeSharedLock &) = delete;
  BeforeSharedLock &operator=(const BeforeSharedLock &) = delete;
  // Whether the change was made.
  bool done() const { return m_countdown == 0; }

 private:
  friend int lockHook(int fd, int operation);
  ino_t m_inode = 0;
  int m_countdown = 0;
  std::function<void()> m_change;
};

// While one lives, this process's renames that must not replace fail with
// EINVAL, as on a file system that does not take them.
class NoReplaceRefused {
 public:
  NoReplaceRefused();
  ~NoReplaceRefused();
  NoReplaceRefused(const NoReplaceRefused &) = delete;
  NoReplaceRefused &operator=(const NoReplaceRefused &) = delete;
};

// While one lives, this process's locks of files fail as on a file system
// that takes no locks (ENOLCK).
class LocksRefused {
 public:
  LocksRefused();
  ~LocksRefused();
  LocksRefused(const LocksRefused &) = delete;
  LocksRefused &operator=(const LocksRefused &) = delete;
};

// What the window says when a scan stops before the records it counted, why
// being the file's errorString().
QString scanStopped(const QString &why);
// The same for a file cut short behind the window's back before record n.
QString cutBefore(const QString &file, int n);

// Runs the event loop until a pass of it delivers nothing: whatever was
// posted, and whatever that posted in turn, has run. Timers not yet due do not
// count, so a test of what did not happen drives them itself.
void runPostedEvents();

// Fields left out of an initialiser are empty, which the record stores as blanks.
struct MemoFields {
  QString to{};
  QString from{};
  QString stamp{};
  QString text{};
  QString alarmTime{};
  QString alarmDate{};
};

struct UserFields {
  QString name{};
  QString password{};
};

MemoRecord memoRecord(const MemoFields &fields);
UserRecord userRecord(const UserFields &fields);

// Writes the files directly, as an earlier run of the program would have.
void writeMemos(const QList<MemoFields> &memos, const QString &file = QStringLiteral("Memos.dat"));
void writeUsers(const QList<UserFields> &users, const QString &file = QStringLiteral("Book.dat"));
QByteArray fileBytes(const QString &file);
// Writes file afresh with exactly bytes; a fixture that cannot be written ends the test program.
void writeBytes(const QString &file, const QByteArray &bytes);
// Records of length bytes each, one a mark, every byte of it the mark.
QByteArray recordsMarked(const char *marks, int length);
// Puts a folder where file was: opening it fails from then on, for root too.
void putFolderInPlaceOf(const QString &file);
QList<MemoRecord> readMemos(const QString &file = QStringLiteral("Memos.dat"));
QList<UserRecord> readUsers(const QString &file = QStringLiteral("Book.dat"));

// Memos 1 to Bob, 2 to All, 3 to Ann, 4 to All, 5 to Bob.
QList<MemoFields> fiveMemos();

// A file of records records of zeros, made sparse so that a huge one costs no
// disk; its last record starts with a blank, so that it counts.
void writeSparse(const QString &file, qint64 records, int recordLength);
// The permission bits of a file, or -1 when it cannot be looked at.
int fileMode(const QString &file);
