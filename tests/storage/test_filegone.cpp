// Memos.dat removed or replaced under a running copy, by another member of
// the folder or an administrator putting a backup back with mv: every change
// goes into the file the folder names, or, when it names none, nowhere, and
// says which file is gone. The file the copy held keeps every byte.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

namespace {

constexpr int L = 1080;
const QString Memos = QStringLiteral("Memos.dat");
const QString MemoTemp = QStringLiteral("memo.tem");
const QString Gone = QStringLiteral(
    "Memos.dat is no longer in its folder (another program removed or replaced it); nothing was written.");

QByteArray rec(char c) { return QByteArray(L, c); }

QByteArray records(const char *marks) { return recordsMarked(marks, L); }

// The bytes of an open file, wherever its name went.
QByteArray bytesOf(int fd) {
  QByteArray bytes(16 * L, '\0');
  const ssize_t got = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
  return bytes.left(got < 0 ? 0 : got);
}

}  // namespace

class TestFileGone : public QObject {
  Q_OBJECT

 private slots:
  void changeGoesOnlyWhereTheFolderSays_data();
  void changeGoesOnlyWhereTheFolderSays();
  void readsGoOnFromTheFileHeld();
  void aNameLeadingNowhereForAMomentIsLookedAtAgain();
  void aWalkAsFarAsCountedKnowsReplacedFromCut_data();
  void aWalkAsFarAsCountedKnowsReplacedFromCut();
};

void TestFileGone::changeGoesOnlyWhereTheFolderSays_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("away");      // removed; moved aside; replaced by a backup moved over it
  QTest::addColumn<QByteArray>("named");  // what the folder's Memos.dat holds after; empty: it has none
  QTest::addColumn<bool>("done");
  const QByteArray backup = records("ab");
  for (const char *away : {"removed", "moved aside"}) {
    QTest::addRow("append, %s", away) << "append" << away << QByteArray() << false;
    QTest::addRow("rewrite, %s", away) << "rewrite" << away << QByteArray() << false;
    QTest::addRow("rewrite if shown, %s", away) << "rewrite if shown" << away << QByteArray() << false;
  }
  QTest::newRow("append, replaced") << "append"
                                    << "replaced" << records("abZ") << true;
  QTest::newRow("rewrite, replaced") << "rewrite"
                                     << "replaced" << records("aX") << true;
  // Under the lock it is found not to hold what the window showed.
  QTest::newRow("rewrite if shown, replaced") << "rewrite if shown"
                                              << "replaced" << backup << false;
  // A compaction opens the file by its name: a new, empty one when removed, the backup when replaced.
  QTest::newRow("compaction, removed") << "compaction"
                                       << "removed" << QByteArray() << true;
  QTest::newRow("compaction, replaced") << "compaction"
                                        << "replaced" << records("a") << true;
}

void TestFileGone::changeGoesOnlyWhereTheFolderSays() {
  QFETCH(QString, change);
  QFETCH(QString, away);
  QFETCH(QByteArray, named);
  QFETCH(bool, done);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  QVERIFY2(f.open(Memos, L, MemoTemp), qPrintable(f.errorString()));
  const int held = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  QVERIFY(held >= 0);
  if (away == u"moved aside") {
    QCOMPARE(::rename("Memos.dat", "Memos.old"), 0);
  } else {
    QCOMPARE(::unlink("Memos.dat"), 0);
    if (away == u"replaced") {
      writeBytes(QStringLiteral("backup.dat"), records("ab"));
      QCOMPARE(::rename("backup.dat", "Memos.dat"), 0);
    }
  }

  bool went = false;
  if (change == u"append") {
    went = f.appendRecord(rec('Z').constData()) == (away == u"replaced" ? 3 : 5);
  } else if (change == u"rewrite") {
    went = f.write(2, rec('X').constData());
  } else if (change == u"rewrite if shown") {
    const QByteArray shown = rec('2');
    const RecordFile::Checked checked =
        f.rewriteIf(2, rec('X').constData(), [&shown](const char *now) { return QByteArrayView(now, L) == shown; });
    QCOMPARE(checked, away == u"replaced" ? RecordFile::Checked::Changed : RecordFile::Checked::Failed);
    went = checked == RecordFile::Checked::Done;
  } else {
    QString why;
    went = RecordFile::compact(
        Memos, MemoTemp, L, [](qint32 n) { return n != 2; }, &why);
    QVERIFY2(went == done, qPrintable(why));
  }
  QCOMPARE(went, done);
  // Refused, not found changed: it says which file went.
  if (!done && away != u"replaced") QCOMPARE(f.errorString(), Gone);
  // The file the copy held, wherever it went, is as it was.
  QCOMPARE(bytesOf(held), records("1234"));
  ::close(held);
  if (change == u"compaction" && away == u"removed")
    QCOMPARE(QFileInfo::exists(Memos) ? fileBytes(Memos) : QByteArray(), QByteArray());
  else if (named.isEmpty())
    QVERIFY(!QFileInfo::exists(Memos));
  else
    QCOMPARE(fileBytes(Memos), named);
  QVERIFY(!QFileInfo::exists(QStringLiteral("Memos.chg")));
  QVERIFY(!QFileInfo::exists(MemoTemp));
}

// What the window already shows can still be read from the file it holds: only writes are refused.
void TestFileGone::readsGoOnFromTheFileHeld() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  QVERIFY2(f.open(Memos, L), qPrintable(f.errorString()));
  QCOMPARE(::unlink("Memos.dat"), 0);
  QCOMPARE(f.count(), 4);
  QByteArray two(L, '\0');
  QVERIFY(f.read(2, two.data()));
  QCOMPARE(two, rec('2'));
}

// On a network folder another computer's client may move the file aside
// before the new one takes its name. A change that finds the name leading
// nowhere looks again, between tries as of a lock, and goes into the file
// that then has the name; the one moved aside keeps every byte.
void TestFileGone::aNameLeadingNowhereForAMomentIsLookedAtAgain() {
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  QVERIFY2(f.open(Memos, L, MemoTemp), qPrintable(f.errorString()));
  QCOMPARE(::rename("Memos.dat", "Memos.old"), 0);
  writeBytes(QStringLiteral("backup.dat"), records("ab"));
  int pauses = 0;
  bool named = false;
  f.setLockWait({RecordFile::LockWaitLimit, [&] {
                   if (++pauses == 2) named = ::rename("backup.dat", "Memos.dat") == 0;
                   return true;
                 }});
  QCOMPARE(f.appendRecord(rec('Z').constData()), 3);
  QVERIFY(named);
  QCOMPARE(fileBytes(Memos), records("abZ"));
  QCOMPARE(fileBytes(QStringLiteral("Memos.old")), records("1234"));
  QVERIFY(f.replacedElsewhere());
}

// A walk as far as this copy counted (4 records), under one hold: records
// past the end of a file put in the name's place since are gone, and the walk
// is whole; the same file cut short fails at the first record missing.
void TestFileGone::aWalkAsFarAsCountedKnowsReplacedFromCut_data() {
  QTest::addColumn<bool>("replaced");
  QTest::addColumn<QByteArray>("now");
  QTest::addColumn<bool>("whole");
  QTest::addColumn<QByteArray>("visited");
  QTest::newRow("replaced by a shorter file") << true << records("ab") << true << QByteArray("ab");
  QTest::newRow("replaced by a longer file") << true << records("abcde") << true << QByteArray("abcde");
  QTest::newRow("cut short in place") << false << records("12") << false << QByteArray("12");
  QTest::newRow("grown in place") << false << records("123456") << true << QByteArray("123456");
}

void TestFileGone::aWalkAsFarAsCountedKnowsReplacedFromCut() {
  QFETCH(bool, replaced);
  QFETCH(QByteArray, now);
  QFETCH(bool, whole);
  QFETCH(QByteArray, visited);
  TempFolder folder;
  writeBytes(Memos, records("1234"));
  RecordFile f;
  QVERIFY2(f.open(Memos, L, MemoTemp), qPrintable(f.errorString()));
  QCOMPARE(f.count(), 4);
  if (replaced) {
    writeBytes(QStringLiteral("backup.dat"), now);
    QCOMPARE(::rename("backup.dat", "Memos.dat"), 0);
  } else {
    writeBytes(Memos, now);
  }
  QByteArray seen;
  const RecordFile::Scan scanned = f.scanCounted(4, [&](qint32, const char *bytes) {
    seen += bytes[0];
    return true;
  });
  QCOMPARE(scanned == RecordFile::Scan::Whole, whole);
  QCOMPARE(seen, visited);
  QCOMPARE(f.replacedElsewhere(), replaced);
  if (!whole) QVERIFY2(f.errorString().contains(QStringLiteral("record 3")), qPrintable(f.errorString()));
}

NORVANE_CORE_TEST_MAIN(TestFileGone)
#include "test_filegone.moc"
