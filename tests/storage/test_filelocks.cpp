// Several processes on one record file: the lock every operation holds, the
// file followed when another copy replaced it, what a copy that died left put
// right under the lock, and the group and mode of the files several logins
// share. Whatever waits does so in a child process (the lock belongs to the
// open file, so a process waiting for itself would never wake), and every wait
// is seen, never guessed: /proc/locks lists the blocked request.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>

#include "storage/changerecord.h"
#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

namespace {

const QString Memos = QStringLiteral("Memos.dat");
const QString MemoTemp = QStringLiteral("memo.tem");
const QString MemosChange = QStringLiteral("Memos.chg");
constexpr int L = MemoRecord::Length;

// Long enough for any machine; only a fault ever waits this long.
constexpr int DeadlineMs = 20000;

// Records named by one character: '1' to '9' a file's first records, any
// other a record some copy writes. Memo or user records, by length; a memo's
// body fills most of its field, so two memos differ on both sides of any cut.
QByteArray rec(char tag, int length = L) {
  const QString name =
      tag >= '1' && tag <= '9' ? QStringLiteral("Memo %1").arg(tag) : QStringLiteral("New %1").arg(tag);
  if (length == UserRecord::Length) {
    const UserRecord user = userRecord({name});
    return QByteArray(user.data(), length);
  }
  const MemoRecord memo =
      memoRecord({QStringLiteral("All"), QStringLiteral("Copy"), QString(), (name + u' ').repeated(150).left(900)});
  return QByteArray(memo.data(), length);
}

// The bytes of a file holding the records tags names, in order.
QByteArray records(const char *tags, int length = L) {
  QByteArray bytes;
  for (const char *t = tags; *t; ++t) bytes += rec(*t, length);
  return bytes;
}

// A child process running body, which returns its exit status: 0 when all it
// saw was as it should be, a number saying which step went wrong otherwise
// (and a line on the standard error). The two talk over pipes: the child
// tells when it has reached a step, the parent says when it may go on.
class Child {
 public:
  using Body = std::function<int(Child &)>;

  explicit Child(const Body &body) {
    int up[2], down[2];
    if (::pipe2(up, O_CLOEXEC) != 0 || ::pipe2(down, O_CLOEXEC) != 0) qFatal("no pipe");
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid < 0) qFatal("cannot fork");
    if (m_pid == 0) {
      ::close(up[0]);
      ::close(down[1]);
      m_tell = up[1];
      m_hear = down[0];
      const int status = body(*this);
      std::fflush(nullptr);
      ::_exit(status);
    }
    ::close(up[1]);
    ::close(down[0]);
    m_hear = up[0];
    m_tell = down[1];
  }
  ~Child() {
    if (m_status == Running) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_hear);
    ::close(m_tell);
  }
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;

  pid_t pid() const { return m_pid; }

  // In the child: a step is reached; wait for the parent's word (false when the parent has gone).
  void tell() { (void)!::write(m_tell, "!", 1); }
  bool await() {
    char c;
    return ::read(m_hear, &c, 1) == 1;
  }

  // In the parent: waits until the child tells, false when it ends first or never tells.
  bool reached() {
    pollfd p{m_hear, POLLIN, 0};
    char c;
    return ::poll(&p, 1, DeadlineMs) == 1 && ::read(m_hear, &c, 1) == 1;
  }
  void go() { tell(); }
  // In the child: how its files wait for a lock, as long as the parent may
  // take to let go; the first time it waits it tells the parent.
  RecordFile::LockWait lockWait() {
    return {std::chrono::milliseconds(DeadlineMs), [this, told = false]() mutable {
              if (!told) tell();
              told = true;
              return true;
            }};
  }
  // In the parent: waits until the child, past the step it reached, says it
  // waits for a lock; false when it ends first, or never waits.
  bool waitsForLock() { return reached(); }
  // The exit status once it ends; -signal when killed; Running after the deadline (it is then killed).
  int status() {
    QElapsedTimer clock;
    clock.start();
    while (!ended(false) && clock.elapsed() < DeadlineMs) QThread::msleep(1);
    if (m_status == Running) {
      std::fprintf(stderr, "child %d did not end\n", int(m_pid));
      ::kill(m_pid, SIGKILL);
      ended(true);
      return Running;
    }
    return m_status;
  }
  void kill() {
    ::kill(m_pid, SIGKILL);
    ended(true);
  }

  static constexpr int Running = -1000;

 private:
  bool ended(bool block) {
    if (m_status != Running) return true;
    int status = 0;
    if (::waitpid(m_pid, &status, block ? 0 : WNOHANG) != m_pid) return false;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return true;
  }

  pid_t m_pid = -1;
  int m_tell = -1, m_hear = -1;
  int m_status = Running;
};

// A child's way of failing a step: a line on the standard error, and a status.
int failed(int step, const char *what) {
  std::fprintf(stderr, "child %d: step %d: %s\n", int(::getpid()), step, what);
  return step;
}

// What the copies in the children do. Each opens Memos.dat of its current
// folder as the program does, and pauses under the lock, or before its
// operation, where the parent must act.
using Pausing = std::function<int(Child &)>;

// Opens, tells the parent, and once told to, does op on the file as it was
// opened (counted before the other copy changed it).
Pausing openedThen(const std::function<int(RecordFile &)> &op, const QString &tempName = QString()) {
  return [op, tempName](Child &c) {
    RecordFile f;
    f.setLockWait(c.lockWait());
    if (!f.open(Memos, L, tempName)) return failed(2, qPrintable(f.errorString()));
    if (f.count() < 1) return failed(3, "no records");
    c.tell();
    if (!c.await()) return failed(4, "the parent went");
    return op(f);
  };
}

// Rewrites record 2 with X, pausing under the lock after its check.
int rewriteHeld(Child &c) {
  RecordFile f;
  f.setLockWait(c.lockWait());
  if (!f.open(Memos, L)) return failed(2, qPrintable(f.errorString()));
  const RecordFile::Checked done = f.rewriteIf(2, rec('X').constData(), [&c](const char *) {
    c.tell();
    return c.await();
  });
  return done == RecordFile::Checked::Done ? 0 : failed(3, "the rewrite was not done");
}

// Removes record 2 by compaction, pausing under the lock in its check or, with
// whileCopying, once its copy (memo.tem) is being written.
Pausing compactionHeld(bool whileCopying = false) {
  return [whileCopying](Child &c) {
    bool paused = false;
    auto pause = [&] {
      if (paused) return true;
      paused = true;
      c.tell();
      return c.await();
    };
    QString why;
    const RecordFile::Checked done = RecordFile::compactIf(
        Memos, MemoTemp, L,
        [&](RecordFile &) {
          return whileCopying || pause() ? RecordFile::Checked::Done : RecordFile::Checked::Changed;
        },
        [&](qint32 n, const char *) { return (!whileCopying || pause()) && n != 2; }, &why, c.lockWait());
    return done == RecordFile::Checked::Done ? 0 : failed(3, qPrintable(why));
  };
}

// Scans every record one block of one record at a time, pausing under the
// lock after record 2: the records after it are read once the parent says go,
// and must be the file's first records still.
int scanHeld(Child &c) {
  RecordFile f;
  f.setLockWait(c.lockWait());
  if (!f.open(Memos, L)) return failed(2, qPrintable(f.errorString()));
  QByteArray seen;
  const RecordFile::Scan how = f.scan(
      1, f.count(),
      [&](qint32 n, const char *bytes) {
        seen.append(bytes, L);
        if (n == 2) c.tell();
        return n != 2 || c.await();
      },
      L);
  if (how != RecordFile::Scan::Whole) return failed(3, "the scan stopped");
  return seen == records("1234") ? 0 : failed(4, "the scan saw another copy's change half-way");
}

// A copy in the middle of a change of its own, the lock taken by hand: started
// (change), told the parent, then finished once told to go on.
Pausing heldByHand(const std::function<bool(int fd)> &change, const std::function<bool(int fd)> &finish) {
  return [change, finish](Child &c) {
    const int fd = ::open(QFile::encodeName(Memos).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return failed(2, "cannot hold the file");
    if (!change(fd)) return failed(3, "cannot change the file");
    c.tell();
    if (!c.await()) return failed(4, "the parent went");
    if (!finish(fd)) return failed(5, "cannot finish the change");
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return 0;
  };
}

bool writeAt(int fd, const QByteArray &bytes, qint64 offset) {
  return ::pwrite(fd, bytes.constData(), size_t(bytes.size()), offset) == bytes.size() && ::fdatasync(fd) == 0;
}

// Becomes another login: uid (its own primary group) in the group too.
bool become(uid_t uid, gid_t group) {
  const gid_t groups[1] = {group};
  ::umask(022);
  return ::setgroups(1, groups) == 0 && ::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0;
}

// A group no account of this computer has, for the shared folders below.
gid_t unusedGroup() {
  gid_t g = 4242;
  while (::getgrgid(g)) ++g;
  return g;
}

struct Owner {
  uid_t uid;
  gid_t gid;
  int mode;
  bool operator==(const Owner &) const = default;
};

Owner ownerOf(const QString &file) {
  struct stat st {};
  if (::lstat(QFile::encodeName(file).constData(), &st) != 0) return {uid_t(-1), gid_t(-1), -1};
  return {st.st_uid, st.st_gid, int(st.st_mode & 07777)};
}

char *toString(const Owner &o) {
  return QTest::toString(QStringLiteral("uid %1 gid %2 mode %3").arg(o.uid).arg(o.gid).arg(o.mode, 4, 8, QChar(u'0')));
}

constexpr uid_t FirstLogin = 65533, SecondLogin = 65534;

}  // namespace

class TestFileLocks : public QObject {
  Q_OBJECT

 private slots:
  void appendWaitsForChangeInProgress_data();
  void appendWaitsForChangeInProgress();
  void readsAndChangesExcludeEachOther_data();
  void readsAndChangesExcludeEachOther();
  void linksToOneFileShareItsLock_data();
  void linksToOneFileShareItsLock();
  void replacedFileIsFollowed_data();
  void replacedFileIsFollowed();
  void changeRecordIsReplayedUnderTheLockOnly_data();
  void changeRecordIsReplayedUnderTheLockOnly();
  void compactionCopyOfADeadCopyGoes_data();
  void compactionCopyOfADeadCopyGoes();
  void leftoverCopyGoesAtTheNextChange();
  void anotherLoginKeepsTheGroupAndMode_data();
  void anotherLoginKeepsTheGroupAndMode();
  void filesMadeInASetgidFolderAreTheGroups();
  void linkIsRefusedWhereOthersMayWrite_data();
  void linkIsRefusedWhereOthersMayWrite();
};

void TestFileLocks::appendWaitsForChangeInProgress_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QByteArray>("after");  // the file once both are done
  QTest::addColumn<int>("appendedAt");
  QTest::newRow("a rewrite") << "rewrite" << records("1X34Z") << 5;
  QTest::newRow("a compaction, which replaces the file") << "compaction" << records("134Z") << 4;
  QTest::newRow("another copy's append") << "append" << records("1234YZ") << 6;
}

// A copy counted four records; while it waits another copy changes the file.
// Its append then lands at the end of the file as it is, never over a record
// and never in the file a compaction replaced.
void TestFileLocks::appendWaitsForChangeInProgress() {
  QFETCH(QString, change);
  QFETCH(QByteArray, after);
  QFETCH(int, appendedAt);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  const int old = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  QVERIFY(old >= 0);

  // It counted four records as it opened.
  Child appender(openedThen([appendedAt](RecordFile &f) {
    const qint32 n = f.appendRecord(rec('Z').constData());
    return n == appendedAt ? 0 : failed(6, qPrintable(QStringLiteral("appended at %1").arg(n)));
  }));
  QVERIFY(appender.reached());
  const Pausing held = change == u"rewrite" ? Pausing(rewriteHeld)
                       : change == u"compaction"
                           ? compactionHeld()
                           : heldByHand([](int fd) { return writeAt(fd, rec('Y'), 4 * L); }, [](int) { return true; });
  Child other(held);
  QVERIFY(other.reached());
  appender.go();
  QVERIFY(appender.waitsForLock());
  // Nothing of the append while the other copy holds the file.
  QCOMPARE(QFileInfo(Memos).size(), change == u"append" ? 5 * L : 4 * L);
  other.go();
  QCOMPARE(other.status(), 0);
  QCOMPARE(appender.status(), 0);
  QCOMPARE(fileBytes(Memos), after);
  if (change == u"compaction") {
    // The file the compaction replaced holds what it held.
    QByteArray bytes(4 * L + 1, '\0');
    QCOMPARE(::pread(old, bytes.data(), size_t(bytes.size()), 0), ssize_t(4 * L));
    QCOMPARE(bytes.left(4 * L), records("1234"));
  }
  ::close(old);
}

void TestFileLocks::readsAndChangesExcludeEachOther_data() {
  QTest::addColumn<QString>("holder");
  QTest::addColumn<QString>("waiter");
  QTest::addColumn<QByteArray>("kind");  // what the waiter asks for; empty: it does not wait
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("a scan waits for a rewrite") << "rewrite"
                                              << "scan" << QByteArray("READ") << records("1X34");
  QTest::newRow("a read waits for a compaction") << "compaction"
                                                 << "read 2" << QByteArray("READ") << records("134");
  QTest::newRow("a rewrite waits for a scan") << "scan"
                                              << "rewrite 3" << QByteArray("WRITE") << records("12X4");
  QTest::newRow("a compaction waits for a scan") << "scan"
                                                 << "compaction" << QByteArray("WRITE") << records("124");
  QTest::newRow("an append waits for a scan") << "scan"
                                              << "append" << QByteArray("WRITE") << records("1234Z");
  QTest::newRow("a scan does not wait for a scan") << "scan"
                                                   << "scan" << QByteArray() << records("1234");
}

// Every read holds a shared lock and every change an exclusive one: a copy
// reads the file before another's change or after it, never half-way, and
// changes it only when no copy is reading. Reads go side by side.
void TestFileLocks::readsAndChangesExcludeEachOther() {
  QFETCH(QString, holder);
  QFETCH(QString, waiter);
  QFETCH(QByteArray, kind);
  QFETCH(QByteArray, after);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  // What the waiting copy must find: the file as the holder left it.
  const QByteArray seenAfter = holder == u"scan" ? records("1234") : after;

  std::function<int(RecordFile &)> op;
  if (waiter == u"scan") {
    op = [seenAfter](RecordFile &f) {
      QByteArray seen;
      const RecordFile::Scan how = f.scan([&](qint32, const char *bytes) {
        seen.append(bytes, L);
        return true;
      });
      return how == RecordFile::Scan::Whole && seen == seenAfter
                 ? 0
                 : failed(5, "the scan saw the file half-way through a change");
    };
  } else if (waiter == u"read 2") {
    op = [](RecordFile &f) {
      QByteArray two(L, '\0');
      if (f.count() != 3 || !f.read(2, two.data())) return failed(5, "the file was not followed");
      return two == rec('3') ? 0 : failed(6, "record 2 was read from the file the compaction replaced");
    };
  } else if (waiter == u"rewrite 3") {
    op = [](RecordFile &f) { return f.write(3, rec('X').constData()) ? 0 : failed(5, "the rewrite failed"); };
  } else if (waiter == u"append") {
    op = [](RecordFile &f) { return f.appendRecord(rec('Z').constData()) == 5 ? 0 : failed(5, "the append failed"); };
  } else {
    op = [](RecordFile &f) {
      QString why;
      const RecordFile::Checked done = RecordFile::compactIf(
          Memos, MemoTemp, L, {}, [](qint32 n, const char *) { return n != 3; }, &why, f.lockWait());
      return done == RecordFile::Checked::Done ? 0 : failed(5, qPrintable(why));
    };
  }
  Child second(openedThen(op));
  QVERIFY(second.reached());
  Child first(holder == u"rewrite"      ? Pausing(rewriteHeld)
              : holder == u"compaction" ? compactionHeld()
                                        : Pausing(scanHeld));
  QVERIFY(first.reached());
  second.go();
  if (kind.isEmpty()) {
    // Done while the first still reads.
    QCOMPARE(second.status(), 0);
    first.go();
  } else {
    QVERIFY(second.waitsForLock());
    first.go();
    QCOMPARE(second.status(), 0);
  }
  QCOMPARE(first.status(), 0);
  QCOMPARE(fileBytes(Memos), after);
}

void TestFileLocks::linksToOneFileShareItsLock_data() {
  QTest::addColumn<bool>("symbolic");
  QTest::newRow("a symbolic link") << true;
  QTest::newRow("a hard link") << false;
}

// Two folders whose Memos.dat lead to one file: a copy in each, and the
// second's append waits for the first's rewrite, then lands after it.
void TestFileLocks::linksToOneFileShareItsLock() {
  QFETCH(bool, symbolic);
  TempFolder folder;
  // Folders only their owner may write, where links are followed.
  QVERIFY(QDir().mkdir(QStringLiteral("a")));
  QVERIFY(QDir().mkdir(QStringLiteral("b")));
  QCOMPARE(::chmod("a", 0700), 0);
  QCOMPARE(::chmod("b", 0700), 0);
  writeBytes(QStringLiteral("a/Memos.dat"), records("1234"));
  if (symbolic)
    QCOMPARE(::symlink("../a/Memos.dat", "b/Memos.dat"), 0);
  else
    QCOMPARE(::link("a/Memos.dat", "b/Memos.dat"), 0);

  auto in = [](const char *where, const Pausing &body) {
    return [where, body](Child &c) { return ::chdir(where) == 0 ? body(c) : failed(1, "no folder"); };
  };
  Child second(in("a", openedThen([](RecordFile &f) {
                    return f.appendRecord(rec('Z').constData()) == 5 ? 0 : failed(5, "not appended at 5");
                  })));
  QVERIFY(second.reached());
  // The rewrite goes through the link.
  Child first(in("b", rewriteHeld));
  QVERIFY(first.reached());
  second.go();
  QVERIFY(second.waitsForLock());
  first.go();
  QCOMPARE(first.status(), 0);
  QCOMPARE(second.status(), 0);
  QCOMPARE(fileBytes(QStringLiteral("a/Memos.dat")), records("1X34Z"));
  QCOMPARE(fileBytes(QStringLiteral("b/Memos.dat")), records("1X34Z"));
  // The change record went beside the file itself, and went.
  QCOMPARE(QDir(QStringLiteral("a")).entryList(QDir::Files | QDir::System), QStringList{Memos});
  QCOMPARE(QDir(QStringLiteral("b")).entryList(QDir::Files | QDir::System), QStringList{Memos});
}

void TestFileLocks::replacedFileIsFollowed_data() {
  QTest::addColumn<QString>("name");  // how the stale copy names the file
  QTest::addColumn<QString>("op");
  QTest::addColumn<QByteArray>("after");
  for (const QString &name : {QStringLiteral("Memos.dat"), QStringLiteral("b/Memos.dat")}) {
    const QString through = name == Memos ? QStringLiteral("by its name") : QStringLiteral("through a link elsewhere");
    auto row = [&](const char *op, const char *tags) {
      QTest::addRow("%s, %s", op, qPrintable(through)) << name << QString::fromLatin1(op) << records(tags);
    };
    row("count", "134");
    row("read", "134");
    row("scan", "134");
    row("append", "134Z");
    row("write", "1X4");
    row("rewrite of the record shown", "134");
    row("rewrite of the record as it is now", "1X4");
    row("changed elsewhere", "134");
  }
}

// Copy B opened the file; copy A deleted record 2, which replaced the file
// by a new one. B's next operation works on the new file: a count, a read, an
// append at its end, a rewrite only over what B showed. Nothing of B's goes
// into the replaced file, which another copy could never read again.
void TestFileLocks::replacedFileIsFollowed() {
  QFETCH(QString, name);
  QFETCH(QString, op);
  QFETCH(QByteArray, after);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  QVERIFY(QDir().mkdir(QStringLiteral("b")));
  QCOMPARE(::chmod("b", 0700), 0);
  QCOMPARE(::symlink("../Memos.dat", "b/Memos.dat"), 0);
  RecordFile b;
  QVERIFY(b.open(name, L));
  QCOMPARE(b.count(), 4);
  QVERIFY(!b.changedElsewhere());
  const int old = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  QVERIFY(old >= 0);

  QString why;
  QCOMPARE(RecordFile::compactIf(
               Memos, MemoTemp, L,
               [](RecordFile &a) {
                 QByteArray two(L, '\0');
                 return a.read(2, two.data()) && two == rec('2') ? RecordFile::Checked::Done
                                                                 : RecordFile::Checked::Changed;
               },
               [](qint32 n, const char *) { return n != 2; }, &why),
           RecordFile::Checked::Done);
  QCOMPARE(why, QString());

  QByteArray bytes(L, '\0');
  if (op == u"count") QCOMPARE(b.count(), 3);
  if (op == u"read") {
    QVERIFY(b.read(2, bytes.data()));
    QCOMPARE(bytes, rec('3'));
  }
  if (op == u"scan") {
    QByteArray seen;
    QCOMPARE(b.scan([&](qint32, const char *r) {
      seen.append(r, L);
      return true;
    }),
             RecordFile::Scan::Whole);
    QCOMPARE(seen, records("134"));
  }
  if (op == u"append") QCOMPARE(b.appendRecord(rec('Z').constData()), 4);
  if (op == u"write") QVERIFY(b.write(2, rec('X').constData()));
  const bool shown = op.endsWith(QStringLiteral("shown"));
  if (op.startsWith(QStringLiteral("rewrite")))
    QCOMPARE(b.rewriteIf(2, rec('X').constData(),
                         [&](const char *now) { return QByteArray(now, L) == rec(shown ? '2' : '3'); }),
             shown ? RecordFile::Checked::Changed : RecordFile::Checked::Done);
  if (op == u"changed elsewhere") {
    QVERIFY(b.changedElsewhere());
    QVERIFY(!b.changedElsewhere());
  }
  QCOMPARE(fileBytes(Memos), after);
  QByteArray replaced(4 * L + 1, '\0');
  QCOMPARE(::pread(old, replaced.data(), size_t(replaced.size()), 0), ssize_t(4 * L));
  QCOMPARE(replaced.left(4 * L), records("1234"));
  ::close(old);
  QVERIFY(QFileInfo(QStringLiteral("b/Memos.dat")).isSymLink());
  QVERIFY(!QFile::exists(QStringLiteral("Memos.chg")));
}

void TestFileLocks::changeRecordIsReplayedUnderTheLockOnly_data() {
  QTest::addColumn<bool>("dies");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("the rewriting copy finishes") << false << records("1X34");
  QTest::newRow("the rewriting copy dies half-way") << true << records("1234");
}

// A copy is rewriting record 2: its change record is on disk and the record
// half written. A copy starting meanwhile must not take that for what a copy
// that died left: its open waits for the lock, and only then puts back what
// is still torn.
void TestFileLocks::changeRecordIsReplayedUnderTheLockOnly() {
  QFETCH(bool, dies);
  QFETCH(QByteArray, after);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  QByteArray torn = rec('X').left(L / 2) + rec('2').mid(L / 2);
  QVERIFY(torn != rec('X') && torn != rec('2'));

  Child rewriting(heldByHand(
      [torn](int fd) {
        changerecord::Change change{2, rec('2'), rec('X')};
        const QByteArray described = changerecord::encode(change);
        const int chg = ::open("Memos.chg", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const bool noted = chg >= 0 && writeAt(chg, described, 0);
        ::close(chg);
        return noted && writeAt(fd, torn, L);
      },
      [](int fd) { return writeAt(fd, rec('X'), L) && ::unlink("Memos.chg") == 0; }));
  QVERIFY(rewriting.reached());
  Child starting([](Child &c) {
    RecordFile f;
    f.setLockWait(c.lockWait());
    return f.open(Memos, L) ? 0 : failed(2, qPrintable(f.errorString()));
  });
  QVERIFY(starting.waitsForLock());
  QVERIFY(QFile::exists(MemosChange));
  QCOMPARE(fileBytes(Memos).mid(L, L), torn);
  if (dies)
    rewriting.kill();
  else
    rewriting.go();
  QCOMPARE(starting.status(), 0);
  QCOMPARE(rewriting.status(), dies ? -SIGKILL : 0);
  QCOMPARE(fileBytes(Memos), after);
  QVERIFY(!QFile::exists(MemosChange));
}

void TestFileLocks::compactionCopyOfADeadCopyGoes_data() {
  QTest::addColumn<bool>("dies");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("the compacting copy finishes") << false << records("134Z");
  QTest::newRow("the compacting copy dies half-way") << true << records("1234Z");
}

// A copy is writing memo.tem for a deletion. Another copy's append waits for
// it and leaves its copy alone while it lives; a copy that died leaves one
// that the next change removes.
void TestFileLocks::compactionCopyOfADeadCopyGoes() {
  QFETCH(bool, dies);
  QFETCH(QByteArray, after);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  Child appender(
      openedThen([](RecordFile &f) { return f.appendRecord(rec('Z').constData()) > 0 ? 0 : failed(5, "not appended"); },
                 MemoTemp));
  QVERIFY(appender.reached());
  Child compacting(compactionHeld(true));
  QVERIFY(compacting.reached());
  QVERIFY(QFile::exists(MemoTemp));
  appender.go();
  QVERIFY(appender.waitsForLock());
  QVERIFY(QFile::exists(MemoTemp));
  if (dies)
    compacting.kill();
  else
    compacting.go();
  QCOMPARE(appender.status(), 0);
  QCOMPARE(compacting.status(), dies ? -SIGKILL : 0);
  QCOMPARE(fileBytes(Memos), after);
  QVERIFY(!QFile::exists(MemoTemp));
}

// The copy a copy that died left stays through reads, and goes with the next change.
void TestFileLocks::leftoverCopyGoesAtTheNextChange() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  QVERIFY(f.open(Memos, L, MemoTemp));
  writeBytes(MemoTemp, records("13"));
  QCOMPARE(f.count(), 4);
  QByteArray bytes(L, '\0');
  QVERIFY(f.read(4, bytes.data()));
  QVERIFY(QFile::exists(MemoTemp));
  QCOMPARE(f.appendRecord(rec('Z').constData()), 5);
  QVERIFY(!QFile::exists(MemoTemp));
  QCOMPARE(fileBytes(Memos), records("1234Z"));
}

void TestFileLocks::anotherLoginKeepsTheGroupAndMode_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("temp");
  QTest::addColumn<int>("length");
  QTest::newRow("memos") << Memos << MemoTemp << L;
  QTest::newRow("users") << QStringLiteral("Book.dat") << QStringLiteral("Book.del") << int(UserRecord::Length);
}

// A folder of root's and a group's, mode 0770 and not setgid: what one login
// writes there takes its own primary group. The file of the first login
// (0660, of the group) is compacted by a second: the new file, its copy while
// it is written and a change record left by a rewrite that failed are all the
// group's, mode 0660, and the first login then reads and writes them all.
void TestFileLocks::anotherLoginKeepsTheGroupAndMode() {
  if (::geteuid() != 0) QSKIP("acting as other logins needs root");
  QFETCH(QString, file);
  QFETCH(QString, temp);
  QFETCH(int, length);
  TempFolder folder;
  const gid_t group = unusedGroup();
  QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  QVERIFY(QDir().mkdir(QStringLiteral("shared")));
  QCOMPARE(::chown("shared", 0, group), 0);
  QCOMPARE(::chmod("shared", 0770), 0);
  const QString path = QStringLiteral("shared/") + file;
  writeBytes(path, records("12345", length));
  QCOMPARE(::chown(QFile::encodeName(path).constData(), FirstLogin, group), 0);
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0660), 0);
  const QString change = QStringLiteral("shared/") + changerecord::nameFor(file);
  const Owner shared{SecondLogin, group, 0660};

  auto as = [group](uid_t login, const Pausing &body) {
    return [=](Child &c) {
      return become(login, group) && ::chdir("shared") == 0 ? body(c) : failed(1, "cannot become the login");
    };
  };
  Child compacting(as(SecondLogin, [&](Child &c) {
    bool paused = false;
    QString why;
    const RecordFile::Checked done = RecordFile::compactIf(
        file, temp, length, {},
        [&](qint32 n, const char *) {
          if (!paused) {
            paused = true;
            c.tell();
            c.await();
          }
          return n != 2;
        },
        &why);
    return done == RecordFile::Checked::Done ? 0 : failed(3, qPrintable(why));
  }));
  QVERIFY(compacting.reached());
  QCOMPARE(ownerOf(QStringLiteral("shared/") + temp), shared);
  compacting.go();
  QCOMPARE(compacting.status(), 0);
  QCOMPARE(ownerOf(path), shared);
  QCOMPARE(fileBytes(path), records("1345", length));

  // A rewrite of record 4 that the disk refuses past its change record (two
  // records and a little), so that the record cannot be put back either: the
  // change record stays.
  QVERIFY(changerecord::encode({4, rec('5', length), rec('X', length)}).size() <= 3 * length);
  Child rewriting(as(SecondLogin, [&](Child &) {
    RecordFile f;
    if (!f.open(file, length)) return failed(2, qPrintable(f.errorString()));
    const WritesRefused full(quint64(3) * quint64(length));
    return f.write(4, rec('X', length).constData()) ? failed(3, "the disk took the write") : 0;
  }));
  QCOMPARE(rewriting.status(), 0);
  QCOMPARE(ownerOf(change), shared);

  // The first login puts it right as it opens, and works on the file.
  Child first(as(FirstLogin, [&](Child &) {
    RecordFile f;
    if (!f.open(file, length, temp)) return failed(2, qPrintable(f.errorString()));
    if (f.count() != 4) return failed(3, "not every record is there");
    return f.appendRecord(rec('Z', length).constData()) == 5 ? 0 : failed(4, qPrintable(f.errorString()));
  }));
  QCOMPARE(first.status(), 0);
  QVERIFY(!QFile::exists(change));
  QCOMPARE(fileBytes(path), records("1345Z", length));
  QCOMPARE(ownerOf(path).gid, group);
  QCOMPARE(ownerOf(path).mode, 0660);
}

// The package's folder: root's, of a group, mode 2770. The files a login of
// the group makes there are the group's, mode 0660, whatever its umask, and
// another login of the group appends to them and compacts them.
void TestFileLocks::filesMadeInASetgidFolderAreTheGroups() {
  if (::geteuid() != 0) QSKIP("acting as other logins needs root");
  TempFolder folder;
  const gid_t group = unusedGroup();
  QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  QVERIFY(QDir().mkdir(QStringLiteral("shared")));
  QCOMPARE(::chown("shared", 0, group), 0);
  QCOMPARE(::chmod("shared", 02770), 0);
  const QString book = QStringLiteral("Book.dat");
  auto as = [group](uid_t login, char tag) {
    return [=](Child &) {
      if (!become(login, group) || ::chdir("shared") != 0) return failed(1, "cannot become the login");
      RecordFile memos, users;
      if (!memos.open(Memos, L, MemoTemp) || !users.open(QStringLiteral("Book.dat"), UserRecord::Length))
        return failed(2, "cannot open the files");
      if (memos.appendRecord(rec(tag).constData()) == 0 ||
          users.appendRecord(rec(tag, UserRecord::Length).constData()) == 0)
        return failed(3, "cannot append");
      return 0;
    };
  };
  Child first(as(FirstLogin, '1'));
  QCOMPARE(first.status(), 0);
  QCOMPARE(ownerOf(QStringLiteral("shared/Memos.dat")), (Owner{FirstLogin, group, 0660}));
  QCOMPARE(ownerOf(QStringLiteral("shared/Book.dat")), (Owner{FirstLogin, group, 0660}));
  Child second(as(SecondLogin, '2'));
  QCOMPARE(second.status(), 0);
  Child compacting([group](Child &) {
    if (!become(SecondLogin, group) || ::chdir("shared") != 0) return failed(1, "cannot become the login");
    QString why;
    return RecordFile::compact(
               Memos, MemoTemp, L, [](qint32 n) { return n != 1; }, &why)
               ? 0
               : failed(2, qPrintable(why));
  });
  QCOMPARE(compacting.status(), 0);
  QCOMPARE(fileBytes(QStringLiteral("shared/Memos.dat")), records("2"));
  QCOMPARE(fileBytes(QStringLiteral("shared/Book.dat")), records("12", UserRecord::Length));
  QCOMPARE(ownerOf(QStringLiteral("shared/Memos.dat")), (Owner{SecondLogin, group, 0660}));
  QCOMPARE(ownerOf(QStringLiteral("shared/Book.dat")), (Owner{FirstLogin, group, 0660}));
  QCOMPARE(QDir(QStringLiteral("shared")).entryList(QDir::Files | QDir::System), (QStringList{book, Memos}));
}

void TestFileLocks::linkIsRefusedWhereOthersMayWrite_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("later");  // the name becomes a link after the open
  QTest::addColumn<bool>("followed");
  QTest::newRow("owner only") << 0700 << false << true;
  QTest::newRow("owner only, made a link while open") << 0700 << true << true;
  QTest::newRow("group may write") << 0770 << false << false;
  QTest::newRow("group may write, made a link while open") << 0770 << true << false;
  QTest::newRow("others may write") << 0703 << false << false;
  QTest::newRow("sticky, everyone may write") << 01777 << true << false;
}

// Whoever may write a folder could point its Memos.dat at another user's
// file, which that user's next write would then overwrite: where others than
// its owner may write, a link is refused, at the open or at the first
// operation after it became one; where only the owner may, it is followed.
void TestFileLocks::linkIsRefusedWhereOthersMayWrite() {
  QFETCH(int, mode);
  QFETCH(bool, later);
  QFETCH(bool, followed);
  TempFolder folder;
  writeBytes(QStringLiteral("private.dat"), records("1"));
  QVERIFY(QDir().mkdir(QStringLiteral("shared")));
  const QString name = QStringLiteral("shared/Memos.dat");
  if (later)
    writeBytes(name, records("12"));
  else
    QCOMPARE(::symlink("../private.dat", "shared/Memos.dat"), 0);
  QCOMPARE(::chmod("shared", mode_t(mode)), 0);
  RecordFile f;
  const bool opened = f.open(name, L);
  const QString refusal =
      name + QStringLiteral(" is a link, which Norvane does not follow in a folder that others may write.");
  QCOMPARE(opened, followed || later);
  if (!opened) QCOMPARE(f.errorString(), refusal);
  if (later) {
    QCOMPARE(::unlink("shared/Memos.dat"), 0);
    QCOMPARE(::symlink("../private.dat", "shared/Memos.dat"), 0);
  }
  if (opened) {
    const qint32 n = f.appendRecord(rec('Z').constData());
    QCOMPARE(n, followed ? 2 : 0);
    if (!followed) QCOMPARE(f.errorString(), refusal);
  }
  QCOMPARE(fileBytes(QStringLiteral("private.dat")), records(followed ? "1Z" : "1"));
  QVERIFY(QFileInfo(name).isSymLink());
}

NORVANE_CORE_TEST_MAIN(TestFileLocks)
#include "test_filelocks.moc"
