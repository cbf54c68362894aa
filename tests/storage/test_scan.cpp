// What a scan reads: the file as it is after every change, the program's own
// or another program's, in blocks of whole records; and where it stops when
// the file holds less than it was asked for, or the disk cannot read it.
#include <QFile>
#include <QTest>

#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

namespace {

const QString Memos = QStringLiteral("Memos.dat");
constexpr int L = MemoRecord::Length;

// The records one block of a scan holds.
constexpr qint32 PerBlock = qint32(RecordFile::ScanBlockBytes / L);

enum class Change {
  Append,
  Rewrite,
  Compact,
  GrownElsewhere,
  RewrittenElsewhere,
  CutToWholeRecords,
  CutInsideARecord,
  Emptied,
};

// Memos to "1", "2", ...: each record tells which it is.
void writeNumberedMemos(int count) {
  QList<MemoFields> memos;
  for (int i = 1; i <= count; ++i) memos << MemoFields{QString::number(i), {}, {}, QStringLiteral("memo %1").arg(i)};
  writeMemos(memos);
}

// The whole records of Memos.dat as they are on disk now.
QList<QByteArray> wholeRecords() {
  const QByteArray bytes = fileBytes(Memos);
  QList<QByteArray> records;
  for (qsizetype at = 0; at + L <= bytes.size(); at += L) records << bytes.mid(at, L);
  return records;
}

// What one scan of records first to last visits, in order; the numbers must
// run first, first + 1, ... A scan that ends early adds a last entry saying
// how: stopped by the visit (a number out of order), or failed.
QList<QByteArray> scanned(RecordFile &file, qint32 first, qint32 last) {
  QList<QByteArray> records;
  const RecordFile::Scan how = file.scan(first, last, [&](qint32 n, const char *bytes) {
    if (n != first + records.size()) return false;
    records << QByteArray(bytes, L);
    return true;
  });
  if (how == RecordFile::Scan::Stopped) records << QByteArrayLiteral("the scan stopped");
  if (how == RecordFile::Scan::Failed) records << QByteArrayLiteral("the scan failed");
  return records;
}

QList<QByteArray> scanned(RecordFile &file) { return scanned(file, 1, file.count()); }

// The same through scanBlocks: each block must follow the last, hold at most
// a block's records and at least one; an entry says where one did not.
QList<QByteArray> scannedInBlocks(RecordFile &file, qint32 first, qint32 last) {
  QList<QByteArray> records;
  const RecordFile::Scan how = file.scanBlocks(first, last, [&](qint32 n, qint32 count, const char *bytes) {
    if (n != first + records.size() || count < 1 || count > PerBlock) {
      records << QByteArrayLiteral("a block out of order");
      return false;
    }
    for (qint32 i = 0; i < count; ++i) records << QByteArray(bytes + qsizetype(i) * L, L);
    return true;
  });
  if (how == RecordFile::Scan::Stopped) records << QByteArrayLiteral("the scan stopped");
  if (how == RecordFile::Scan::Failed) records << QByteArrayLiteral("the scan failed");
  return records;
}

// Another program's change, through a handle of its own.
void changeElsewhere(qint64 offset, const QByteArray &bytes) {
  QFile other(Memos);
  QVERIFY(other.open(QIODevice::ReadWrite));
  QVERIFY(other.seek(offset));
  QCOMPARE(other.write(bytes), bytes.size());
}

QByteArray recordTo(const QString &to) {
  const MemoRecord rec = memoRecord({to});
  return QByteArray(rec.data(), L);
}

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestScan : public QObject {
  Q_OBJECT

 private slots:
  void scanShowsTheFileAfterEachChange_data();
  void scanShowsTheFileAfterEachChange();
  void fileShorterThanCountedStopsTheScan_data();
  void fileShorterThanCountedStopsTheScan();
  void fileCutDuringAScanStopsAtTheNextBlock();
  void readFailureStopsTheScan();
  void scanOfARange_data();
  void scanOfARange();
  void blocksAsTheyAreRead_data();
  void blocksAsTheyAreRead();
};

void TestScan::scanShowsTheFileAfterEachChange_data() {
  QTest::addColumn<int>("records");  // in the file at first
  QTest::addColumn<Change>("change");
  // clang-format off
  QTest::newRow("first append") << 0 << Change::Append;
  QTest::newRow("append") << 12 << Change::Append;
  QTest::newRow("rewrite in place") << 12 << Change::Rewrite;
  QTest::newRow("compaction and reopen") << 12 << Change::Compact;
  QTest::newRow("grown by another program") << 12 << Change::GrownElsewhere;
  QTest::newRow("rewritten by another program") << 12 << Change::RewrittenElsewhere;
  QTest::newRow("cut to whole records by another program") << 12 << Change::CutToWholeRecords;
  QTest::newRow("cut inside a record by another program") << 12 << Change::CutInsideARecord;
  QTest::newRow("emptied by another program") << 12 << Change::Emptied;
  // clang-format on
}

void TestScan::scanShowsTheFileAfterEachChange() {
  QFETCH(int, records);
  QFETCH(Change, change);
  TempFolder folder;
  writeNumberedMemos(records);
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  QCOMPARE(scanned(file), wholeRecords());

  switch (change) {
    case Change::Append:
      // Past the block the first scan read.
      for (qint32 n = records + 1; n <= records + PerBlock + 1; ++n)
        QVERIFY(file.write(n, memoRecord({QStringLiteral("appended %1").arg(n)})));
      break;
    case Change::Rewrite: QVERIFY(file.write(5, memoRecord({QStringLiteral("rewritten")}))); break;
    case Change::Compact: {
      file.close();
      QString error;
      QVERIFY(RecordFile::compact(
          Memos, QStringLiteral("memo.tem"), L, [](qint32 n) { return n != 2; }, &error));
      QVERIFY(file.open(Memos, L));
      break;
    }
    case Change::GrownElsewhere:
      changeElsewhere(qint64(records) * L, recordTo(QStringLiteral("grown")).repeated(PerBlock + 1));
      break;
    case Change::RewrittenElsewhere: changeElsewhere(4 * L, recordTo(QStringLiteral("elsewhere"))); break;
    case Change::CutToWholeRecords: QVERIFY(QFile::resize(Memos, 7 * L)); break;
    case Change::CutInsideARecord: QVERIFY(QFile::resize(Memos, L + 500)); break;
    case Change::Emptied: QVERIFY(QFile::resize(Memos, 0)); break;
  }
  const QList<QByteArray> expected = wholeRecords();
  QCOMPARE(scanned(file), expected);
  // Nothing was left of the change for a later scan to find.
  QCOMPARE(scanned(file), expected);
}

void TestScan::fileShorterThanCountedStopsTheScan_data() {
  QTest::addColumn<int>("records");   // when counted
  QTest::addColumn<qint64>("bytes");  // after another program's cut
  QTest::addColumn<int>("read");      // the whole records left, which the scan visits
  // clang-format off
  QTest::newRow("cut to whole records") << 12 << qint64(7 * L) << 7;
  QTest::newRow("cut inside a record") << 12 << qint64(L + 500) << 1;
  QTest::newRow("emptied") << 12 << qint64(0) << 0;
  QTest::newRow("cut inside the second block") << PerBlock + 10 << qint64(PerBlock + 3) * L << PerBlock + 3;
  // clang-format on
}

void TestScan::fileShorterThanCountedStopsTheScan() {
  QFETCH(int, records);
  QFETCH(qint64, bytes);
  QFETCH(int, read);
  TempFolder folder;
  writeNumberedMemos(records);
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  const qint32 counted = file.count();
  QCOMPARE(counted, records);
  QVERIFY(QFile::resize(Memos, bytes));
  QCOMPARE(scanned(file, 1, counted), wholeRecords() << QByteArrayLiteral("the scan failed"));
  QCOMPARE(scannedInBlocks(file, 1, counted), wholeRecords() << QByteArrayLiteral("the scan failed"));
  QCOMPARE(wholeRecords().size(), read);
  QCOMPARE(file.errorString(),
           QStringLiteral("Memos.dat: record %1 cannot be read (the file ends before it)").arg(read + 1));
}

void TestScan::fileCutDuringAScanStopsAtTheNextBlock() {
  TempFolder folder;
  writeNumberedMemos(2 * PerBlock);
  const QList<QByteArray> before = wholeRecords();
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  QList<QByteArray> seen;
  bool cut = false;
  const RecordFile::Scan how = file.scan([&](qint32 n, const char *bytes) {
    // Another program cuts the file to one and a half records while the third is visited.
    if (n == 3) cut = QFile::resize(Memos, L + L / 2);
    seen << QByteArray(bytes, L);
    return true;
  });
  QVERIFY(cut);
  QCOMPARE(how, RecordFile::Scan::Failed);
  // The block read before the cut is the scan's own: every record in it is visited as it was read.
  QCOMPARE(seen, before.mid(0, PerBlock));
  QCOMPARE(file.errorString(),
           QStringLiteral("Memos.dat: record %1 cannot be read (the file ends before it)").arg(PerBlock + 1));
  // The next scan reads the file as it is now.
  QCOMPARE(scanned(file), wholeRecords());
  QCOMPARE(wholeRecords().size(), 1);
}

void TestScan::readFailureStopsTheScan() {
  TempFolder folder;
  writeNumberedMemos(2 * PerBlock);
  const QList<QByteArray> before = wholeRecords();
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  // The disk cannot read the second block from its sixth record on.
  const ReadsFail failing(Memos, qint64(PerBlock + 5) * L);
  QCOMPARE(scanned(file), before.mid(0, PerBlock + 5) << QByteArrayLiteral("the scan failed"));
  QCOMPARE(scannedInBlocks(file, 1, 2 * PerBlock), before.mid(0, PerBlock + 5) << QByteArrayLiteral("the scan failed"));
  QCOMPARE(file.errorString(),
           QStringLiteral("Memos.dat: record %1 cannot be read (Input/output error)").arg(PerBlock + 6));
}

void TestScan::scanOfARange_data() {
  QTest::addColumn<qint32>("first");
  QTest::addColumn<qint32>("last");
  QTest::addColumn<bool>("whole");
  const qint32 records = 2 * PerBlock + 5;
  // clang-format off
  QTest::newRow("one record") << 7 << 7 << true;
  QTest::newRow("within a block") << 3 << 40 << true;
  QTest::newRow("across blocks") << PerBlock - 1 << 2 * PerBlock + 2 << true;
  QTest::newRow("to the last record") << 2 << records << true;
  QTest::newRow("nothing") << 9 << 8 << true;
  QTest::newRow("past the end") << PerBlock << records + 2 << false;
  // clang-format on
}

void TestScan::scanOfARange() {
  QFETCH(qint32, first);
  QFETCH(qint32, last);
  QFETCH(bool, whole);
  TempFolder folder;
  writeNumberedMemos(2 * PerBlock + 5);
  const QList<QByteArray> records = wholeRecords();
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  QList<QByteArray> expected = records.mid(first - 1, qMax(0, qMin(last, file.count()) - first + 1));
  if (!whole) expected << QByteArrayLiteral("the scan failed");
  QCOMPARE(scanned(file, first, last), expected);
  QCOMPARE(scannedInBlocks(file, first, last), expected);
  if (!whole)
    QCOMPARE(file.errorString(),
             QStringLiteral("Memos.dat: record %1 cannot be read (the file ends before it)").arg(records.size() + 1));
  // Closed, the file has nothing to give, and says so unless nothing was asked for.
  file.close();
  QCOMPARE(scanned(file, first, last).isEmpty(), first > last);
  QCOMPARE(scannedInBlocks(file, first, last).isEmpty(), first > last);
  if (first <= last) QCOMPARE(file.errorString(), QStringLiteral("Memos.dat is not open"));
}

void TestScan::blocksAsTheyAreRead_data() {
  QTest::addColumn<qint64>("blockBytes");
  QTest::addColumn<QList<qint32>>("sizes");  // of the blocks of records 2 to 2 * PerBlock + 5, in turn
  // clang-format off
  QTest::newRow("a scan's own blocks") << RecordFile::ScanBlockBytes << QList<qint32>{PerBlock, PerBlock, 4};
  QTest::newRow("three records and a half") << qint64(3 * L + L / 2) << QList<qint32>{3, 3, 3};
  QTest::newRow("less than a record") << qint64(L - 1) << QList<qint32>{1, 1, 1};
  // clang-format on
}

void TestScan::blocksAsTheyAreRead() {
  QFETCH(qint64, blockBytes);
  QFETCH(QList<qint32>, sizes);
  TempFolder folder;
  writeNumberedMemos(2 * PerBlock + 5);
  const QList<QByteArray> records = wholeRecords();
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  // Each block is the records that follow the last, whole, as many as fit; the first three are asked
  // for, and the scan stops when the visit of the third says so.
  QList<qint32> seen;
  qint32 next = 2;
  const RecordFile::Scan how = file.scanBlocks(
      2, 2 * PerBlock + 5,
      [&](qint32 n, qint32 count, const char *bytes) {
        seen << count;
        if (n != next || QByteArray(bytes, qsizetype(count) * L) != records.mid(n - 1, count).join()) return false;
        next += count;
        return seen.size() < 3;
      },
      blockBytes);
  QCOMPARE(how, RecordFile::Scan::Stopped);
  QCOMPARE(seen, sizes);
  QCOMPARE(next, 2 + sizes[0] + sizes[1] + sizes[2]);
}

NORVANE_CORE_TEST_MAIN(TestScan)
#include "test_scan.moc"
