// A data file another program holds locked: every operation waits for the
// lock no longer than its limit, then fails, says the file is in use, and
// changes nothing; what is done between the tries can end the wait.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"
#include "support/lockholder.h"

namespace {

constexpr int L = 1080;
const QString Memos = QStringLiteral("Memos.dat");
const QString MemoTemp = QStringLiteral("memo.tem");
const QString InUse = QStringLiteral("Memos.dat is in use by another program; nothing was changed.");
constexpr std::chrono::milliseconds Limit{300};

QByteArray rec(char c) { return QByteArray(L, c); }

QByteArray records(const char *marks) { return recordsMarked(marks, L); }

}  // namespace

class TestLockWait : public QObject {
  Q_OBJECT

 private slots:
  void heldLockEndsTheOperation_data();
  void heldLockEndsTheOperation();
  void compactionGivesUp();
  void openGivesUp();
  void betweenTriesEndsTheWait();
  void lockLetGoInTimeIsTaken();
};

void TestLockWait::heldLockEndsTheOperation_data() {
  QTest::addColumn<bool>("shared");  // the other program holds a shared lock (it reads)
  QTest::addColumn<bool>("reads");   // the operation only reads
  QTest::addColumn<int>("operation");
  const QStringList names{"count", "read", "scan", "checked count", "rewrite", "append", "rewrite if shown"};
  for (int i = 0; i < names.size(); ++i) {
    const bool reads = i < 4;
    QTest::newRow(qPrintable(names[i] + QStringLiteral(", held to change"))) << false << reads << i;
    QTest::newRow(qPrintable(names[i] + QStringLiteral(", held to read"))) << true << reads << i;
  }
}

// An exclusive lock of another program's stops every operation; a shared
// one stops changes only. A stopped one fails after the limit, no sooner,
// and leaves every byte.
void TestLockWait::heldLockEndsTheOperation() {
  QFETCH(bool, shared);
  QFETCH(bool, reads);
  QFETCH(int, operation);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  f.setLockWait({Limit, {}});
  QVERIFY2(f.open(Memos, L), qPrintable(f.errorString()));
  const LockHolder other(Memos, shared ? LockHolder::Kind::Shared : LockHolder::Kind::Exclusive);
  QVERIFY2(other.holding(), "flock did not take the lock");

  QByteArray buffer(L, '\0');
  QElapsedTimer clock;
  clock.start();
  bool done = false;
  switch (operation) {
    case 0: done = f.count() == 4; break;
    case 1: done = f.read(2, buffer.data()) && buffer == rec('2'); break;
    case 2: done = f.scan([](qint32, const char *) { return true; }) == RecordFile::Scan::Whole; break;
    case 3: {
      // Stopped, it gives no count at all: never 0, which an empty file gives.
      const std::optional<qint32> counted = f.checkedCount();
      QCOMPARE(counted.has_value(), shared);
      done = counted == 4;
      break;
    }
    case 4: done = f.write(2, rec('X').constData()); break;
    case 5: done = f.appendRecord(rec('Z').constData()) == 5; break;
    case 6: {
      const RecordFile::Checked checked = f.rewriteIf(2, rec('X').constData(), [](const char *) { return true; });
      QCOMPARE(checked == RecordFile::Checked::InUse, !(shared && reads));
      done = checked == RecordFile::Checked::Done;
      break;
    }
  }
  const qint64 waited = clock.elapsed();
  const bool stopped = !shared || !reads;
  QCOMPARE(done, !stopped);
  QCOMPARE(f.inUse(), stopped);
  if (stopped) {
    QCOMPARE(f.errorString(), InUse);
    QVERIFY2(waited >= Limit.count(), qPrintable(QStringLiteral("gave up after %1 ms").arg(waited)));
  }
  QCOMPARE(fileBytes(Memos), records("1234"));
  QVERIFY(!QFile::exists(QStringLiteral("Memos.chg")));
}

// A user deletion's compaction opens the file itself: it waits as it is told, then leaves every record.
void TestLockWait::compactionGivesUp() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  const LockHolder other(Memos);
  QVERIFY2(other.holding(), "flock did not take the lock");
  QString why;
  QElapsedTimer clock;
  clock.start();
  const RecordFile::Checked done =
      RecordFile::compactIf(Memos, MemoTemp, L, {}, [](qint32 n, const char *) { return n != 2; }, &why, {Limit, {}});
  QCOMPARE(done, RecordFile::Checked::InUse);
  QCOMPARE(why, InUse);
  QVERIFY(clock.elapsed() >= Limit.count());
  QCOMPARE(fileBytes(Memos), records("1234"));
  QVERIFY(!QFile::exists(MemoTemp));
}

// Start-up's open holds the file to finish what a stopped copy left: held elsewhere, it does not open.
void TestLockWait::openGivesUp() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  const LockHolder other(Memos, LockHolder::Kind::Shared);
  QVERIFY2(other.holding(), "flock did not take the lock");
  RecordFile f;
  f.setLockWait({Limit, {}});
  QVERIFY(!f.open(Memos, L));
  QVERIFY(!f.isOpen());
  QVERIFY(f.inUse());
  QCOMPARE(f.errorString(), InUse);
  QCOMPARE(fileBytes(Memos), records("1234"));
}

// The window's wait: called between tries, it ends the wait when it says so
// (the session ends); an operation asked for from inside it fails at once.
void TestLockWait::betweenTriesEndsTheWait() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  int calls = 0;
  bool inside = true;
  f.setLockWait({std::chrono::milliseconds(60000), [&] {
                   ++calls;
                   // A timer of the window's reading the file meanwhile.
                   inside = f.count() == 0 && f.inUse();
                   return calls < 3;
                 }});
  QVERIFY2(f.open(Memos, L), qPrintable(f.errorString()));
  const LockHolder other(Memos);
  QVERIFY2(other.holding(), "flock did not take the lock");
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(f.appendRecord(rec('Z').constData()), 0);
  QCOMPARE(calls, 3);
  QVERIFY(inside);
  QVERIFY(f.inUse());
  QCOMPARE(f.errorString(), InUse);
  QCOMPARE(fileBytes(Memos), records("1234"));
}

// A lock let go before the limit is taken: the operation goes through, and nothing says the file was in use.
void TestLockWait::lockLetGoInTimeIsTaken() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  LockHolder other(Memos);
  QVERIFY2(other.holding(), "flock did not take the lock");
  RecordFile f;
  int calls = 0;
  f.setLockWait({std::chrono::milliseconds(60000), [&] {
                   if (++calls == 2) other.release();
                   return true;
                 }});
  // Opened while held: start-up's hold waits too, and goes on once the lock goes.
  QVERIFY2(f.open(Memos, L), qPrintable(f.errorString()));
  QVERIFY(calls >= 2);
  QCOMPARE(f.appendRecord(rec('Z').constData()), 5);
  QVERIFY(!f.inUse());
  QCOMPARE(fileBytes(Memos), records("1234Z"));
}

NORVANE_CORE_TEST_MAIN(TestLockWait)
#include "test_lockwait.moc"
