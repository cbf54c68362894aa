// Copies on two computers sharing one folder over a network file system,
// played by two FUSE mounts of one folder (sharing/twomounts.h): nothing
// tells one mount of a change made through the other, and each caches the
// file's length, as NFS and SMB clients do.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTest>

#include "sharing/twomounts.h"
#include "storage/recordfile.h"
#include "support/form.h"
#include "support/testmain.h"

using sharing::TwoMounts;

namespace {

constexpr int L = MemoRecord::Length;
// Within two seconds on a quiet machine (one look a second, then the
// catch-up's settling); the deadline leaves room for a loaded one.
constexpr int DeadlineMs = 20000;

MemoRecord memoNumbered(int n) {
  return memoRecord({QStringLiteral("All"), QStringLiteral("computer %1").arg(n % 2 ? 'A' : 'B'),
                     QStringLiteral("12/%1/26 9:00:00 AM").arg(n), QStringLiteral("Memo %1 of the office").arg(n)});
}

QByteArray realBytes(const TwoMounts &mounts, const QString &name) { return fileBytes(mounts.real() + u'/' + name); }

}  // namespace

class TestNetworkFolder : public QObject {
  Q_OBJECT

 private slots:
  void anotherComputersChangesShowWithoutBeingTold();
  void appendsInTurnFromTwoComputersAreAllKept();
  void aFileTheOtherComputerReplacedIsFollowed();
  void aRecordTheOtherComputerRewroteIsNotWrittenOver();
};

void TestNetworkFolder::anotherComputersChangesShowWithoutBeingTold() {
  TwoMounts mounts;
  if (!mounts.ready()) QSKIP(qPrintable(QStringLiteral("two mounts of one folder cannot be made: ") + mounts.why()));
  writeMemos(fiveMemos(), mounts.real() + QStringLiteral("/Memos.dat"));
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}}, mounts.real() + QStringLiteral("/Book.dat"));

  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(mounts.first()));
  {
    ScriptedPlatform platform;
    NotePad mine(platform);
    QCOMPARE(mine.MemoCount, 5);

    // The other computer's copy works through the other mount.
    const QString other = mounts.second();
    RecordFile memos;
    QVERIFY2(memos.open(other + QStringLiteral("/Memos.dat"), L), qPrintable(memos.errorString()));
    QCOMPARE(memos.appendRecord(memoNumbered(6)), 6);
    QTRY_COMPARE_WITH_TIMEOUT(mine.MemoCount, 6, DeadlineMs);
    memos.close();

    QString error;
    QVERIFY2(RecordFile::compact(
                 other + QStringLiteral("/Memos.dat"), QStringLiteral("memo.tem"), L, [](qint32 n) { return n != 1; },
                 &error),
             qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(mine.MemoCount, 5, DeadlineMs);

    RecordFile book;
    QVERIFY2(book.open(other + QStringLiteral("/Book.dat"), UserRecord::Length), qPrintable(book.errorString()));
    QCOMPARE(book.appendRecord(userRecord({QStringLiteral("Cy")})), 3);
    QTRY_COMPARE_WITH_TIMEOUT(userList(mine), (QStringList{"All", "Ann", "Bob", "Cy"}), DeadlineMs);
    QCOMPARE(mine.UserCount, 3);
    VERIFY_SCRIPT(platform);
  }
  QVERIFY(QDir::setCurrent(previous));
}

// Each computer appends where the file ends as the file server sees it
// under the lock, not where its own mount last saw it end.
void TestNetworkFolder::appendsInTurnFromTwoComputersAreAllKept() {
  TwoMounts mounts;
  if (!mounts.ready()) QSKIP(qPrintable(QStringLiteral("two mounts of one folder cannot be made: ") + mounts.why()));
  const TempFolder here;
  RecordFile a, b;
  QVERIFY2(a.open(mounts.first() + QStringLiteral("/Memos.dat"), L), qPrintable(a.errorString()));
  QVERIFY2(b.open(mounts.second() + QStringLiteral("/Memos.dat"), L), qPrintable(b.errorString()));
  QByteArray expected;
  for (int n = 1; n <= 6; ++n) {
    const MemoRecord rec = memoNumbered(n);
    QCOMPARE((n % 2 ? a : b).appendRecord(rec), n);
    expected += QByteArray(rec.data(), L);
  }
  QCOMPARE(realBytes(mounts, QStringLiteral("Memos.dat")), expected);

  // What a copy that trusted its mount's cached length would have done: it
  // sees a file shorter than the server's, and would write over the last
  // record the other computer confirmed.
  const int fd = ::open(QFile::encodeName(mounts.second() + QStringLiteral("/Memos.dat")).constData(), O_RDONLY);
  QVERIFY(fd >= 0);
  struct stat cached {};
  QCOMPARE(::fstat(fd, &cached), 0);
  QCOMPARE(a.appendRecord(memoNumbered(7)), 7);
  struct stat stale {};
  QCOMPARE(::fstat(fd, &stale), 0);
  ::close(fd);
  // The mount's cache lasts a second: on a slow machine it may have run out.
  if (stale.st_size != 7 * L) QCOMPARE(stale.st_size, cached.st_size);
  QCOMPARE(b.count(), 7);
}

// The other computer's deletion puts a new file in the old one's place. The
// mount answers a question about the open file by its name, so the file's
// look shows the new file while the handle still reads and writes the old
// one: under the lock the file is opened again by its name all the same, and
// what is read and appended is the new file's.
void TestNetworkFolder::aFileTheOtherComputerReplacedIsFollowed() {
  TwoMounts mounts;
  if (!mounts.ready()) QSKIP(qPrintable(QStringLiteral("two mounts of one folder cannot be made: ") + mounts.why()));
  QByteArray expected;
  {
    RecordFile start;
    QVERIFY2(start.open(mounts.real() + QStringLiteral("/Memos.dat"), L), qPrintable(start.errorString()));
    for (int n = 1; n <= 5; ++n) {
      const MemoRecord rec = memoNumbered(n);
      QCOMPARE(start.appendRecord(rec), n);
      if (n > 1) expected += QByteArray(rec.data(), L);
    }
  }
  RecordFile mine;
  QVERIFY2(mine.open(mounts.first() + QStringLiteral("/Memos.dat"), L), qPrintable(mine.errorString()));
  QCOMPARE(mine.count(), 5);
  QString error;
  QVERIFY2(RecordFile::compact(
               mounts.second() + QStringLiteral("/Memos.dat"), QStringLiteral("memo.tem"), L,
               [](qint32 n) { return n != 1; }, &error),
           qPrintable(error));

  MemoRecord first;
  QVERIFY2(mine.read(1, first), qPrintable(mine.errorString()));
  QCOMPARE(QByteArray(first.data(), L), expected.left(L));
  QVERIFY(mine.replacedElsewhere());
  const MemoRecord rec = memoNumbered(6);
  QCOMPARE(mine.appendRecord(rec), 5);
  expected += QByteArray(rec.data(), L);
  QCOMPARE(realBytes(mounts, QStringLiteral("Memos.dat")), expected);
}

// A record this computer read, which the other then rewrote in its place
// (an update, so the file's length stays): under the lock the record is read
// as the other computer left it, and a rewrite of what this one showed is
// refused, not made over the other's.
void TestNetworkFolder::aRecordTheOtherComputerRewroteIsNotWrittenOver() {
  TwoMounts mounts;
  if (!mounts.ready()) QSKIP(qPrintable(QStringLiteral("two mounts of one folder cannot be made: ") + mounts.why()));
  writeMemos(fiveMemos(), mounts.real() + QStringLiteral("/Memos.dat"));
  RecordFile mine, other;
  QVERIFY2(mine.open(mounts.first() + QStringLiteral("/Memos.dat"), L), qPrintable(mine.errorString()));
  QVERIFY2(other.open(mounts.second() + QStringLiteral("/Memos.dat"), L), qPrintable(other.errorString()));
  MemoRecord shown;
  QVERIFY2(mine.read(3, shown), qPrintable(mine.errorString()));
  const QByteArray shownBytes(shown.data(), L);

  const MemoRecord theirs = memoNumbered(8);
  QVERIFY2(other.write(3, theirs), qPrintable(other.errorString()));
  MemoRecord now;
  QVERIFY2(mine.read(3, now), qPrintable(mine.errorString()));
  QCOMPARE(QByteArray(now.data(), L), QByteArray(theirs.data(), L));
  const auto stillShown = [&](const char *bytes) { return QByteArray(bytes, L) == shownBytes; };
  QCOMPARE(mine.rewriteIf(3, memoNumbered(9), stillShown), RecordFile::Checked::Changed);
  QCOMPARE(realBytes(mounts, QStringLiteral("Memos.dat")).mid(2 * L, L), QByteArray(theirs.data(), L));
}

NORVANE_TEST_MAIN(TestNetworkFolder)
#include "test_networkfolder.moc"
