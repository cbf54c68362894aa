// What a record file keeps through stops, full disks, links and limits, and
// what it does with the change records it finds beside it.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

#include "storage/changerecord.h"
#include "storage/diskio.h"
#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"
#include "support/texts.h"

namespace {

// Puts record files and the change records beside them into chosen states on disk, lets RecordFile
// open, write, scan or compact them, then compares bytes, messages and folder entries with what
// must be there. A rewrite goes through a change record, which holds the record's number with its
// old and new image; the next open or write uses it to put a torn record back, or moves it aside
// when it cannot be used. WritesRefused stops writes at a chosen byte offset while it lives, which
// is how the cases tear a record at a known place. File names are relative, so a case that touches
// the disk makes its TempFolder first.
const QString Memos = QStringLiteral("Memos.dat");
const QString Book = QStringLiteral("Book.dat");
const QString MemosChange = QStringLiteral("Memos.chg");
const QString MemosKept = QStringLiteral("Memos.chg.kept");
const QString BookChange = QStringLiteral("Book.chg");

// Kept in 64 bits: the rows below stream Max + 1 into a qint64 column, and Qt Test wants the type
// of the value to match the column's.
constexpr qint64 Max = RecordFile::MaxRecords;

// Record numbers start at 1, so record 4 of length 1080 starts at byte 3240. Past the end of bytes
// the result is short or empty, which makes a comparison fail rather than crash.
QByteArray record(const QByteArray &bytes, int n, int length) { return bytes.mid((n - 1) * length, length); }

// The files of the current folder, links included.
QStringList folderEntries() { return QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System); }

// The length is given because a record may hold zero bytes, at which a plain string copy would
// end. The bytes are copied before the temporary record goes.
QByteArray memoBytes(const MemoFields &fields) { return QByteArray(memoRecord(fields).data(), MemoRecord::Length); }

// The kind of whatever has the name, links not followed; 0 when nothing has it.
mode_t kindOf(const QString &name) {
  // lstat, not stat: a link that was moved aside must show as a link, not as the file it leads to.
  struct stat st {};
  // The S_IFMT bits of an existing entry are not zero, so 0 can stand for a name that is free.
  return ::lstat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// What start-up hears of a change record that cannot be used.
QString setAsideNotice(const QString &why) {
  // Compared as a whole, so a change of wording in the program has to be made here as well.
  return QStringLiteral(
             "Memos.chg could not be used to finish an interrupted change of Memos.dat (%1), so it was moved aside "
             "to Memos.chg.kept and Memos.dat was left as it is.")
      .arg(why);
}

// The process's file mode mask, cleared while one of these lives, so that a mode seen is the one the program gave.
class NoMask {
 public:
  // With a mask of 022, a file created with 0666 shows as 0644, and a mode lost to the mask would
  // look like one the program chose.
  NoMask() : m_old(::umask(0)) {}
  ~NoMask() { ::umask(m_old); }

 private:
  mode_t m_old;
};

}  // namespace

class TestRecordSafety : public QObject {
  Q_OBJECT

 private slots:
  void fileBeyondTheLimitIsReadOnly_data();
  void fileBeyondTheLimitIsReadOnly();
  void fullFileTakesNoMore();
  void failedAppendPutsBackPartialRecord();
  void rewriteLeavesNoDescription();
  void openPutsBackHalfWrittenRecord_data();
  void openPutsBackHalfWrittenRecord();
  void descriptionsRoundTripAndRefuseDamage();
  void rewriteStoppedByFullDiskLosesNothing();
  void secondFaultNeverBuriesTheFirst();
  void failedRewriteIsAbandoned_data();
  void failedRewriteIsAbandoned();
  void abandonedDescriptionPutsBackTheOld();
  void failedDescriptionLeavesFileAsItWas();
  void draftLeftByAStopIsRemoved();
  void noFileInTheWayIsSaid_data();
  void noFileInTheWayIsSaid();
  void unusableChangeRecordIsMovedAside_data();
  void unusableChangeRecordIsMovedAside();
  void changeRecordThatCannotBeMovedAsideBlocksChanges();
  void unusableChangeRecordsAreKeptSideBySide_data();
  void unusableChangeRecordsAreKeptSideBySide();
  void changeRecordOfAnotherAccount_data();
  void changeRecordOfAnotherAccount();
  void changeRecordIsAsPrivateAsItsFile_data();
  void changeRecordIsAsPrivateAsItsFile();
  void changeRecordKeepsOwnerForRoot();
  void trailingRecordOfZerosIsPartial();
  void appendTornBeforeItsFirstSector_data();
  void appendTornBeforeItsFirstSector();
  void openRefusesWhatIsNoPlainFile_data();
  void openRefusesWhatIsNoPlainFile();
  void danglingLinkIsNeverFollowed();
  void linkIsFollowedByEveryWrite();
  void compactionKeepsPermissions_data();
  void compactionKeepsPermissions();
  void compactionKeepsOwnerForRoot();
  void compactionRefusesWhatIsNoPlainFile();
  void freshFileTakesPermissionsAndNeverALink();
};

// Tries the first count past the limit, and counts so large that a record number or a file size
// kept in 32 bits would wrap.
void TestRecordSafety::fileBeyondTheLimitIsReadOnly_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("length");
  QTest::addColumn<qint64>("records");
  QTest::newRow("memos, one past the limit") << Memos << 1080 << Max + 1;
  // 2^31 is one more than a qint32 can hold; a count narrowed before the limit is checked would
  // turn negative and pass for a small file.
  QTest::newRow("memos, 2^31 records") << Memos << 1080 << (qint64(1) << 31);
  // 2^27 records of 40 bytes are 5,368,709,120 bytes, more than 32 bits can express, though the
  // count itself still fits.
  QTest::newRow("users, 2^27 records") << Book << 40 << (qint64(1) << 27);
}

// The file still opens and its first 32,767 records can be read, but write and compact refuse with
// the text that open gave as its notice.
void TestRecordSafety::fileBeyondTheLimitIsReadOnly() {
  QFETCH(QString, file);
  QFETCH(int, length);
  QFETCH(qint64, records);
  TempFolder folder;
  writeSparse(file, records, length);
  const QString tempName = QStringLiteral("file.tem");
  const QString refusal =
      file + QStringLiteral(
                 " holds more than 32,767 records. Norvane shows its first 32,767 records and writes "
                 "nothing to it, since a later deletion would drop the rest.");
  RecordFile f;
  QVERIFY(f.open(file, length));
  QCOMPARE(f.notice(), refusal);
  // The count is held at the limit instead of telling the true number, so loops up to count() stay
  // within the records that may be shown.
  QCOMPARE(f.count(), qint32(Max));
  // Filled with 'x' first, so that a read that reports success without filling the buffer is not
  // taken for a record of zeros.
  QByteArray last(length, 'x');
  QVERIFY(f.read(qint32(Max), last.data()));
  QCOMPARE(last, QByteArray(length, '\0'));
  const QByteArray rec(length, 'r');
  // Even a record inside the limit is refused: the file is read-only as a whole, not just past
  // record 32,767.
  QVERIFY(!f.write(1, rec.constData()));
  QCOMPARE(f.errorString(), refusal);
  QVERIFY(!f.write(qint32(Max) + 1, rec.constData()));
  QCOMPARE(f.errorString(), refusal);
  QString why;
  QVERIFY(!RecordFile::compact(
      file, tempName, length, [](qint32 n) { return n != 1; }, &why));
  QCOMPARE(why, refusal);
  // Neither the refused writes nor the refused compaction may have changed the length, and the
  // compaction may leave no temporary file.
  QCOMPARE(QFileInfo(file).size(), records * length);
  QVERIFY(!QFile::exists(tempName));
}

// Exactly 32,767 records is the last size that is not over the limit: no notice and rewrites
// allowed, but no append.
void TestRecordSafety::fullFileTakesNoMore() {
  TempFolder folder;
  writeSparse(Memos, Max, 1080);
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), QString());
  QCOMPARE(f.count(), qint32(Max));
  // A write to the number after the last record is an append, so this one would make record
  // 32,768.
  QVERIFY(!f.write(qint32(Max) + 1, memoRecord({QStringLiteral("All")})));
  QCOMPARE(f.errorString(), QStringLiteral("Memos.dat is full: it holds 32,767 records, the most it can hold."));
  QCOMPARE(QFileInfo(Memos).size(), Max * 1080);
  // The records it has can still be rewritten, and one removed makes room again.
  QVERIFY(f.write(qint32(Max), memoRecord({QStringLiteral("Ann")})));
  f.close();
  QString why;
  // Dropping record 1 leaves 32,766 records, so the same number that was a rewrite above is an
  // append after the reopen.
  QVERIFY(RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &why));
  QVERIFY(f.open(Memos, 1080));
  QVERIFY(f.write(qint32(Max), memoRecord({QStringLiteral("Bob")})));
  QCOMPARE(readMemos().last().trimmed(MemoRecord::MemoTo), QStringLiteral("Bob"));
  // Ann was written as record 32,767 and moved down by one when record 1 went: record 32,766, at
  // index 32,765.
  QCOMPARE(readMemos()[int(Max) - 2].trimmed(MemoRecord::MemoTo), QStringLiteral("Ann"));
}

// An append that fails must leave the end of the file as it found it, including bytes that are not
// a whole record.
void TestRecordSafety::failedAppendPutsBackPartialRecord() {
  TempFolder folder;
  writeMemos({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  // What a stop in the middle of an earlier append leaves after the last whole record.
  QByteArray before = fileBytes(Memos);
  // The changing letters let the comparison below notice bytes that come back shifted, which a run
  // of one letter would hide.
  for (int i = 0; i < 500; ++i) before.append(char('a' + i % 26));
  writeBytes(Memos, before);
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  {
    // The disk takes 700 bytes of the new record and then no more.
    WritesRefused full(2 * 1080 + 700);
    // The new record starts at byte 2160, over the 500 stray bytes that end at 2660, and the limit
    // is byte 2860. So 500 old bytes are overwritten and 200 are added before the write fails.
    QVERIFY(!f.write(3, memoRecord({QStringLiteral("Cy")})));
  }
  // Needs both halves of the undoing: the 500 overwritten bytes written back and the 200 added
  // ones cut off.
  QCOMPARE(fileBytes(Memos), before);
  QCOMPARE(f.count(), 2);
  QVERIFY(f.write(3, memoRecord({QStringLiteral("Cy")})));
  // The stray bytes were overwritten, not kept before the new record: three whole records and
  // nothing more.
  QCOMPARE(QFileInfo(Memos).size(), 3 * 1080);
}

// After a rewrite that succeeds, the change record and its draft are gone, the next record is
// untouched and the file's mode is as it was.
void TestRecordSafety::rewriteLeavesNoDescription() {
  TempFolder folder;
  writeMemos(fiveMemos());
  QVERIFY(QFile::setPermissions(Memos, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QVERIFY(f.write(3, memoRecord({QStringLiteral("Dee"), QStringLiteral("x")})));
  QCOMPARE(readMemos()[2].trimmed(MemoRecord::MemoTo), QStringLiteral("Dee"));
  QCOMPARE(readMemos()[3].trimmed(MemoRecord::MemoText), QStringLiteral("four for all"));
  QCOMPARE(folderEntries(), QStringList{Memos});
  QCOMPARE(fileMode(Memos), 0600);
}

// Both columns name a key of the map of states in the test: what record 4 holds when the file is
// opened, and what it must hold afterwards.
void TestRecordSafety::openPutsBackHalfWrittenRecord_data() {
  QTest::addColumn<QString>("found");
  QTest::addColumn<QString>("kept");
  QTest::newRow("cut at a page: the old record comes back") << "torn"
                                                            << "old";
  QTest::newRow("a sector of zeros, as a power cut may leave: the old record comes back") << "zeroed"
                                                                                          << "old";
  QTest::newRow("new but for its last byte: the old record comes back") << "almost"
                                                                        << "old";
  // This row and the next need no put-back, yet the change record must still go, or a later open
  // would apply it to newer contents.
  QTest::newRow("written whole: stays new") << "new"
                                            << "new";
  QTest::newRow("never written: stays old") << "old"
                                            << "old";
  // Contents that match neither image are treated like a torn record: anything but the whole new
  // image gives way to the old one.
  QTest::newRow("another record now: the old record comes back") << "other"
                                                                 << "old";
}

void TestRecordSafety::openPutsBackHalfWrittenRecord() {
  QFETCH(QString, found);
  QFETCH(QString, kept);
  TempFolder folder;
  // The long runs of 'o' and 'n' make the two images differ over most of their length, so a
  // mixture of them is neither one nor the other.
  const QByteArray oldRec = memoBytes({QStringLiteral("Ann"), QStringLiteral("old"), {}, QString(900, u'o')});
  const QByteArray newRec = memoBytes({QStringLiteral("Ann"), QStringLiteral("new"), {}, QString(900, u'n')});
  // Record 4 spans bytes 3240 to 4319: a write cut at the page at 4096 leaves its start new, its end old.
  const QByteArray torn = newRec.left(4096 - 3240) + oldRec.mid(4096 - 3240);
  // The sector at 3584 (7 times 512) ends at the page boundary 4096. Within record 4 it covers
  // bytes 344 to 855.
  QByteArray zeroed = newRec;
  zeroed.replace(3584 - 3240, 512, QByteArray(512, '\0'));
  // Right up to the last of its 1080 bytes, so a comparison that stops early would take it for the
  // new image.
  const QByteArray almost = newRec.chopped(1) + 'x';
  const QByteArray other = memoBytes({QStringLiteral("Bob"), QStringLiteral("moved here")});
  const QMap<QString, QByteArray> states{{"old", oldRec},    {"new", newRec},    {"torn", torn},
                                         {"zeroed", zeroed}, {"almost", almost}, {"other", other}};
  writeMemos({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
  // Record 5 follows the damaged one, so the put-back happens in the middle of the file and must
  // neither cut nor lengthen it.
  writeBytes(Memos, fileBytes(Memos) + states[found] + memoBytes({QStringLiteral("e")}));
  writeBytes(MemosChange, changerecord::encode({4, oldRec, newRec}));
  const QByteArray others = fileBytes(Memos).left(3 * 1080);

  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  // A put-back that works is not reported; a notice is for a change record that could not be used.
  QCOMPARE(f.notice(), QString());
  const QByteArray after = fileBytes(Memos);
  QCOMPARE(record(after, 4, 1080), states[kept]);
  QCOMPARE(after.left(3 * 1080), others);
  QCOMPARE(after.size(), 5 * 1080);
  QVERIFY(!QFile::exists(MemosChange));
}

// Works on bytes in memory alone. Decoding needs the record length from the caller and has to
// refuse a description made for another length.
void TestRecordSafety::descriptionsRoundTripAndRefuseDamage() {
  const changerecord::Change change{7, QByteArray(40, 'o'), QByteArray(40, 'n')};
  const QByteArray bytes = changerecord::encode(change);
  const std::optional<changerecord::Change> back = changerecord::decode(bytes, 40);
  QVERIFY(back);
  QCOMPARE(back->n, 7);
  QCOMPARE(back->before, change.before);
  QCOMPARE(back->after, change.after);
  // Any one byte changed, a byte missing or added, or another record length: no description.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    // Flips one bit at each position in turn, so the number, both images and whatever else encode
    // adds must all be covered by the check.
    QByteArray damaged = bytes;
    damaged[i] = char(damaged[i] ^ 0x20);
    QVERIFY2(!changerecord::decode(damaged, 40), qPrintable(QString::number(i)));
  }
  QVERIFY(!changerecord::decode(bytes.chopped(1), 40));
  QVERIFY(!changerecord::decode(bytes + 'x', 40));
  QVERIFY(!changerecord::decode(bytes, 1080));
  QCOMPARE(changerecord::nameFor(QStringLiteral("Book.dat")), QStringLiteral("Book.chg"));
  QCOMPARE(changerecord::draftNameFor(QStringLiteral("Book.dat")), QStringLiteral("Book.chg.new"));
  QCOMPARE(changerecord::keptNameFor(QStringLiteral("Memos.dat")), QStringLiteral("Memos.chg.kept"));
  // For 40-byte records that is 104 bytes, 80 of them the two images. The full-disk cases for
  // Book.dat count on it staying below their limit of 180.
  QCOMPARE(qint64(bytes.size()), changerecord::sizeFor(40));
  // Only the whole new record is kept; anything else, pieces of both or of neither, is the old one again.
  QByteArray mixed = change.before;
  mixed[3] = 'n';
  QCOMPARE(changerecord::imageToKeep(mixed, change), change.before);
  mixed[5] = 'x';
  QCOMPARE(changerecord::imageToKeep(mixed, change), change.before);
  QCOMPARE(changerecord::imageToKeep(change.before, change), change.before);
  QCOMPARE(changerecord::imageToKeep(change.after, change), change.after);
}

// A rewrite that can be neither finished nor undone leaves its change record, and the next open
// restores the old bytes from it.
void TestRecordSafety::rewriteStoppedByFullDiskLosesNothing() {
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  {
    RecordFile f;
    QVERIFY(f.open(Memos, 1080));
    // The disk takes the description and 500 bytes of record 3, then no
    // more: the put-back stops there too, so the description stays.
    WritesRefused full(2 * 1080 + 500);
    // Record 3 starts at byte 2160 and the limit is 2660, so its first 500 bytes are new and the
    // remaining 580 old.
    QVERIFY(!f.write(3, memoRecord({QStringLiteral("Zed"), {}, {}, QString(900, u'z')})));
    QVERIFY2(f.errorString().startsWith(QStringLiteral("Memos.dat: cannot be written (")), qPrintable(f.errorString()));
    // While the record is torn, this file holds the one full copy of the old image.
    QVERIFY(QFile::exists(MemosChange));
  }
  // A fresh object stands for the next start of the program: it knows nothing of the failed write
  // except what is on disk.
  RecordFile again;
  QVERIFY(again.open(Memos, 1080));
  QCOMPARE(fileBytes(Memos), before);
  QVERIFY(!QFile::exists(MemosChange));
}

void TestRecordSafety::secondFaultNeverBuriesTheFirst() {
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  const QByteArray yan = memoBytes({QStringLiteral("Yan"), QStringLiteral("second change")});
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  {
    // Record 3 is torn and cannot be put back: its change record stays.
    WritesRefused full(2 * 1080 + 500);
    QVERIFY(!f.write(3, memoRecord({QStringLiteral("Zed"), {}, {}, QString(900, u'z')})));
    QVERIFY(QFile::exists(MemosChange));
    // While it still cannot be, the file takes no change, of another record or at its end, and says why.
    const QString blocked = QStringLiteral(
        "Memos.dat: a record left half written cannot be put back (File too large). Norvane changes nothing in "
        "Memos.dat until it can.");
    QVERIFY(!f.write(2, yan.constData()));
    QCOMPARE(f.errorString(), blocked);
    QVERIFY(!f.write(6, yan.constData()));
    QCOMPARE(f.errorString(), blocked);
    QCOMPARE(record(fileBytes(Memos), 2, 1080), record(before, 2, 1080));
    QCOMPARE(QFileInfo(Memos).size(), before.size());
    QVERIFY(QFile::exists(MemosChange));
  }
  // With room again, the next change of the running program puts record 3 back first.
  QVERIFY(f.write(2, yan.constData()));
  QByteArray expected = before;
  expected.replace(1080, 1080, yan);
  QCOMPARE(fileBytes(Memos), expected);
  QCOMPARE(folderEntries(), QStringList{Memos});
}
void TestRecordSafety::failedRewriteIsAbandoned_data() {
  QTest::addColumn<int>("differing");  // how many bytes at the start of the record the change makes different
  QTest::addColumn<int>("taken");      // how many bytes of the record's write reach it before the disk is full
  QTest::newRow("the part written holds the whole change") << 300 << 540;
  QTest::newRow("the part written holds all but the change's last byte") << 541 << 540;
  QTest::newRow("the part written is part of the change") << 1080 << 540;
  QTest::newRow("nothing of it written") << 1080 << 0;
}

// The record's write stops part of the way and its put-back finds the disk
// full: the change is said to have failed, so the next start puts the old
// record back, even where the part written made it the new one.
void TestRecordSafety::failedRewriteIsAbandoned() {
  QFETCH(int, differing);
  QFETCH(int, taken);
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  const QByteArray oldRec = record(before, 3, 1080);
  QByteArray newRec = oldRec;
  for (int i = 0; i < differing; ++i) newRec[i] = char(newRec[i] == 'n' ? 'm' : 'n');
  {
    RecordFile f;
    QVERIFY(f.open(Memos, 1080));
    const ShortWriteThenFull full(Memos, taken);
    QVERIFY(!f.write(3, newRec.constData()));
    QVERIFY(full.done());
    QCOMPARE(f.errorString(), QStringLiteral("Memos.dat: cannot be written (No space left on device)"));
    QCOMPARE(record(fileBytes(Memos), 3, 1080), newRec.left(taken) + oldRec.mid(taken));
    QVERIFY(QFile::exists(MemosChange));
  }
  RecordFile again;
  QVERIFY(again.open(Memos, 1080));
  QCOMPARE(again.notice(), QString());
  QCOMPARE(fileBytes(Memos), before);
  QCOMPARE(folderEntries(), QStringList{Memos});
}

// What an abandoned description reads as, by this program or by one that
// knows nothing of abandoning: whole, and the old record whatever the record holds.
void TestRecordSafety::abandonedDescriptionPutsBackTheOld() {
  for (const int length : {40, 1080}) {
    const changerecord::Change change{7, QByteArray(length, 'o'), QByteArray(length, 'n')};
    QByteArray bytes = changerecord::encode(change);
    const changerecord::Patch patch = changerecord::abandon(change);
    QVERIFY(patch.offset > 0);
    QCOMPARE(patch.offset + patch.bytes.size(), bytes.size());
    // One sector: a stop leaves it written or not.
    QCOMPARE(patch.offset / 512, (patch.offset + patch.bytes.size() - 1) / 512);
    bytes.replace(patch.offset, patch.bytes.size(), patch.bytes);
    const std::optional<changerecord::Change> back = changerecord::decode(bytes, length);
    QVERIFY(back);
    QCOMPARE(back->n, 7);
    QCOMPARE(back->before, change.before);
    QCOMPARE(changerecord::imageToKeep(change.after, *back), change.before);
    QCOMPARE(changerecord::imageToKeep(change.before, *back), change.before);
    QByteArray zeroed = change.after;
    zeroed.back() = 0;
    QCOMPARE(changerecord::imageToKeep(zeroed, *back), change.before);
  }
  // Its last byte differs from both images, whichever bytes they end in.
  for (const char oldLast : {'\1', '\2', 'o'})
    for (const char newLast : {'\1', '\2', '\3'}) {
      const changerecord::Change change{1, QByteArray(39, 'o') + oldLast, QByteArray(39, 'n') + newLast};
      const char last = changerecord::abandon(change).bytes.front();
      QVERIFY(last != oldLast && last != newLast && last != 0);
    }
}

void TestRecordSafety::failedDescriptionLeavesFileAsItWas() {
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  {
    WritesRefused full;
    QVERIFY(!f.write(2, memoRecord({QStringLiteral("Zed")})));
  }
  QCOMPARE(f.errorString(), QStringLiteral("Memos.dat: cannot be written (File too large)"));
  QCOMPARE(fileBytes(Memos), before);
  QCOMPARE(folderEntries(), QStringList{Memos});
  // A folder where the description goes appears in the running program: it is
  // moved aside, and that change is refused and says why; the next is made.
  QVERIFY(QDir().mkdir(MemosChange));
  QVERIFY(!f.write(2, memoRecord({QStringLiteral("Zed")})));
  QCOMPARE(f.errorString(), setAsideNotice(texts::ItIsAFolder));
  QCOMPARE(fileBytes(Memos), before);
  QCOMPARE(kindOf(MemosKept), mode_t(S_IFDIR));
  QVERIFY(f.write(2, memoRecord({QStringLiteral("Zed")})));
  QCOMPARE(readMemos()[1].trimmed(MemoRecord::MemoTo), QStringLiteral("Zed"));
  QCOMPARE(folderEntries(), (QStringList{MemosKept, Memos}));
}

// A description is written under the draft name first and counts only under its final name, so
// open deletes a draft without using it.
void TestRecordSafety::draftLeftByAStopIsRemoved() {
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  // A stop before the draft took its name: the record was never touched, whatever the draft says.
  writeBytes(QStringLiteral("Memos.chg.new"),
             changerecord::encode({2, memoBytes({QStringLiteral("Ann")}), memoBytes({QStringLiteral("Bob")})}));
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), QString());
  // Had the draft been used, record 2 would now be the image it gives for Ann.
  QCOMPARE(fileBytes(Memos), before);
  QCOMPARE(folderEntries(), QStringList{Memos});
}

void TestRecordSafety::noFileInTheWayIsSaid_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("temp");
  QTest::addColumn<QString>("kind");  // what has the name: a folder, or a FIFO (removed as a draft is)
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("said");
  const QString draft = QStringLiteral(
      "%1 is not a file and cannot be used; remove it. Until then no record of %2 can "
      "be rewritten.");
  const QString copy =
      QStringLiteral("%1 is not a file and cannot be used; remove it. Until then nothing can be deleted from %2.");
  QTest::newRow("a folder named Memos.chg.new") << Memos << 1080 << "memo.tem"
                                                << "folder"
                                                << "Memos.chg.new" << draft.arg("Memos.chg.new", Memos);
  QTest::newRow("a folder named Book.chg.new") << Book << 40 << "Book.del"
                                               << "folder"
                                               << "Book.chg.new" << draft.arg("Book.chg.new", Book);
  QTest::newRow("a folder named memo.tem") << Memos << 1080 << "memo.tem"
                                           << "folder"
                                           << "memo.tem" << copy.arg("memo.tem", Memos);
  QTest::newRow("a folder named Book.del") << Book << 40 << "Book.del"
                                           << "folder"
                                           << "Book.del" << copy.arg("Book.del", Book);
  QTest::newRow("a FIFO named Memos.chg.new") << Memos << 1080 << "memo.tem"
                                              << "fifo"
                                              << "Memos.chg.new" << QString();
  QTest::newRow("a FIFO named memo.tem") << Memos << 1080 << "memo.tem"
                                         << "fifo"
                                         << "memo.tem" << QString();
}

// A draft or a compaction's copy that a stop left is removed as the file is
// taken; what cannot be removed so is named at the open, and stays.
void TestRecordSafety::noFileInTheWayIsSaid() {
  QFETCH(QString, file);
  QFETCH(int, length);
  QFETCH(QString, temp);
  QFETCH(QString, kind);
  QFETCH(QString, name);
  QFETCH(QString, said);
  TempFolder folder;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  if (kind == u"folder") QVERIFY(QDir().mkpath(name + QStringLiteral("/inside")));
  if (kind == u"fifo") QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
  const QByteArray before = fileBytes(file);
  RecordFile f;
  QVERIFY(f.open(file, length, temp));
  QCOMPARE(f.notice(), said);
  QCOMPARE(fileBytes(file), before);
  QCOMPARE(kindOf(name), said.isEmpty() ? mode_t(0) : mode_t(S_IFDIR));
  // Said at every open while it stays, and no more once it is gone.
  f.close();
  QVERIFY(f.open(file, length, temp));
  QCOMPARE(f.notice(), said);
  f.close();
  if (!said.isEmpty()) QVERIFY(QDir(name).removeRecursively());
  QVERIFY(f.open(file, length, temp));
  QCOMPARE(f.notice(), QString());
}

void TestRecordSafety::unusableChangeRecordIsMovedAside_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("why");
  QTest::addColumn<bool>("asRoot");  // the case needs root (true), or must not have it (false)
  QTest::addColumn<bool>("eitherWay");
  QTest::newRow("truncated") << "truncated" << texts::ItIsCutShort << false << true;
  QTest::newRow("empty") << "empty" << texts::ItIsCutShort << false << true;
  QTest::newRow("wrong checksum") << "checksum"
                                  << "it is damaged" << false << true;
  QTest::newRow("for records of another length") << "length" << texts::ItIsCutShort << false << true;
  QTest::newRow("record beyond the file") << "beyond"
                                          << "it names record 9, past the end of Memos.dat" << false << true;
  QTest::newRow("huge") << "huge"
                        << "it is too large" << false << true;
  QTest::newRow("a folder") << "folder" << texts::ItIsAFolder << false << true;
  QTest::newRow("a link to a whole change record") << "link"
                                                   << "it is a link" << false << true;
  QTest::newRow("a FIFO") << "fifo" << texts::ItIsNotAPlainFile << false << true;
  QTest::newRow("unreadable for root too: a socket") << "socket"
                                                     << "it cannot be read: No such device or address" << false << true;
  QTest::newRow("unreadable: no permission") << "unpermitted"
                                             << "it cannot be read: Permission denied" << false << false;
  QTest::newRow("another account's") << "foreign"
                                     << "it belongs to another account" << true << false;
}

void TestRecordSafety::unusableChangeRecordIsMovedAside() {
  QFETCH(QString, kind);
  QFETCH(QString, why);
  QFETCH(bool, asRoot);
  QFETCH(bool, eitherWay);
  const bool root = ::geteuid() == 0;
  // Root reads a file of mode 0, so "unpermitted" is skipped for root; giving a file away needs
  // root, so "foreign" is skipped for anyone else.
  if (!eitherWay && asRoot != root)
    QSKIP(asRoot ? "only root can give a file to another account" : "root reads any file");
  TempFolder folder;
  // Record 2 torn between its old and its new image: what a change record
  // that cannot be used would have put back, were it used.
  const QByteArray oldRec = memoBytes({QStringLiteral("Ann"), QStringLiteral("old"), {}, QString(900, u'o')});
  const QByteArray newRec = memoBytes({QStringLiteral("Ann"), QStringLiteral("new"), {}, QString(900, u'n')});
  writeMemos(fiveMemos());
  QByteArray found = fileBytes(Memos);
  // The first 500 bytes are new and the other 580 old. If the change record were used after all,
  // the record would become the old image and the comparison below would show it.
  found.replace(1080, 1080, newRec.left(500) + oldRec.mid(500));
  writeBytes(Memos, found);
  const QByteArray whole = changerecord::encode({2, oldRec, newRec});
  const QByteArray name = QFile::encodeName(MemosChange);
  if (kind == u"truncated") writeBytes(MemosChange, whole.chopped(100));
  if (kind == u"empty") writeBytes(MemosChange, QByteArray());
  // The length stays right, so this cannot be refused as cut short: the contents have to be
  // checked.
  if (kind == u"checksum") writeBytes(MemosChange, whole.chopped(1) + char(whole.back() ^ 1));
  if (kind == u"length") writeBytes(MemosChange, changerecord::encode({2, oldRec.left(40), newRec.left(40)}));
  if (kind == u"beyond") writeBytes(MemosChange, changerecord::encode({9, oldRec, newRec}));
  if (kind == u"huge") writeSparse(MemosChange, qint64(1) << 20, 1080);
  if (kind == u"folder") QVERIFY(QDir().mkdir(MemosChange));
  if (kind == u"link") {
    // The target is a valid description of the torn record, so being a link is the sole reason to
    // refuse it.
    writeBytes(QStringLiteral("elsewhere.chg"), whole);
    QVERIFY(QFile::link(QStringLiteral("elsewhere.chg"), MemosChange));
  }
  if (kind == u"fifo") QCOMPARE(::mkfifo(name.constData(), 0600), 0);
  if (kind == u"socket") {
    // bind makes the entry in the folder, and closing the descriptor does not remove it, so the
    // name is still there when the file is opened.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(s >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(QDir::current().absoluteFilePath(MemosChange));
    // A path too long for sun_path fails here instead of being cut. Strictly less leaves room for
    // the closing zero, which the empty braces above provide.
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::copy_n(path.constData(), path.size(), address.sun_path);
    QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(s);
  }
  if (kind == u"unpermitted") {
    writeBytes(MemosChange, whole);
    QCOMPARE(::chmod(name.constData(), 0), 0);
  }
  if (kind == u"foreign") {
    writeBytes(MemosChange, whole);
    // Without write permission for its group or for others, the file gives account 4321 and group
    // 8765 no right to change it.
    QCOMPARE(::chmod("Memos.dat", 0644), 0);
    QCOMPARE(::chown(name.constData(), 4321, 8765), 0);
  }
  const mode_t was = kindOf(MemosChange);
  // Bytes are read just where that is possible and cheap: a FIFO would block, the huge file would
  // fill memory, and one of mode 0 cannot be read. An empty result skips the comparison further
  // down.
  const QByteArray keptBytes =
      was == S_IFREG && kind != u"huge" && kind != u"unpermitted" ? fileBytes(MemosChange) : QByteArray();

  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), setAsideNotice(why));
  // Not used, not deleted: the file is as found and the change record is kept, as it was, under the other name.
  QCOMPARE(fileBytes(Memos), found);
  // The entry was renamed as it stood: the old name is free and the kept name has the same kind,
  // be it a folder, link, FIFO or socket.
  QCOMPARE(kindOf(MemosChange), mode_t(0));
  QCOMPARE(kindOf(MemosKept), was);
  if (!keptBytes.isEmpty()) QCOMPARE(fileBytes(MemosKept), keptBytes);
  if (kind == u"link") QCOMPARE(fileBytes(QStringLiteral("elsewhere.chg")), whole);
  f.close();
  // Said once: the next open finds nothing, and changes go on.
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), QString());
  QVERIFY(f.write(3, memoRecord({QStringLiteral("Cy")})));
  QCOMPARE(kindOf(MemosChange), mode_t(0));
  QCOMPARE(readMemos()[2].trimmed(MemoRecord::MemoTo), QStringLiteral("Cy"));
  if (kind == u"unpermitted") ::chmod(QFile::encodeName(MemosKept).constData(), 0600);
}

void TestRecordSafety::changeRecordThatCannotBeMovedAsideBlocksChanges() {
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  QVERIFY(QDir().mkdir(MemosChange));
  // Every name it could be kept under is taken.
  QVERIFY(QDir().mkpath(MemosKept + QStringLiteral("/full")));
  for (int nth = 2; nth <= changerecord::MostKept; ++nth) writeBytes(MemosKept + QStringLiteral(".%1").arg(nth), "x");
  const QString blocked = QStringLiteral(
      "Memos.dat: Memos.chg cannot be used (it is a folder), nor moved aside to Memos.chg.kept.999 (File exists). "
      "Norvane changes nothing in Memos.dat until it can.");
  RecordFile f;
  QVERIFY(!f.open(Memos, 1080));
  QCOMPARE(f.errorString(), blocked);
  QVERIFY(!f.isOpen());
  QCOMPARE(fileBytes(Memos), before);
  QString why;
  QVERIFY(!RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &why));
  QCOMPARE(why, blocked);
  QCOMPARE(fileBytes(Memos), before);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(kindOf(MemosChange), mode_t(S_IFDIR));
  QVERIFY(QDir(MemosKept + QStringLiteral("/full")).exists());
  QCOMPARE(fileBytes(MemosKept + QStringLiteral(".999")), QByteArray("x"));
}

void TestRecordSafety::unusableChangeRecordsAreKeptSideBySide_data() {
  QTest::addColumn<QString>("first");   // what was moved aside to Memos.chg.kept before: a damaged record or a folder
  QTest::addColumn<QString>("found");   // each change record found after it: cut short, or a folder
  QTest::addColumn<bool>("noReplace");  // whether the file system takes renames that never replace
  for (const bool noReplace : {true, false})
    for (const char *first : {"damaged", "folder"})
      for (const char *found : {"cut short", "folder"})
        QTest::addRow("after a %s one, %s ones%s", first, found,
                      noReplace ? "" : ", on a file system without renames that never replace")
            << first << found << noReplace;
}

// Each change record that cannot be used is kept under a name of its own,
// and none is put over another: the next start says which name it took.
void TestRecordSafety::unusableChangeRecordsAreKeptSideBySide() {
  QFETCH(QString, first);
  QFETCH(QString, found);
  QFETCH(bool, noReplace);
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(Memos);
  const QByteArray damaged =
      changerecord::encode({2, memoBytes({QStringLiteral("Ann")}), memoBytes({QStringLiteral("Bob")})}).chopped(1);
  if (first == u"damaged") writeBytes(MemosKept, damaged);
  if (first == u"folder") QVERIFY(QDir().mkpath(MemosKept + QStringLiteral("/full")));
  std::optional<NoReplaceRefused> refused;
  if (!noReplace) refused.emplace();
  QStringList kept{MemosKept};
  for (int nth = 2; nth <= 4; ++nth) {
    // Another one, each cut short to a length of its own, or a folder holding a file of its own.
    const QByteArray bytes = damaged.left(100 * nth);
    const QString inside = QStringLiteral("%1/%2").arg(MemosChange).arg(nth);
    if (found == u"cut short") writeBytes(MemosChange, bytes);
    if (found == u"folder") QVERIFY(QDir().mkpath(inside));
    const QString name = MemosKept + QStringLiteral(".%1").arg(nth);
    RecordFile f;
    QVERIFY(f.open(Memos, 1080));
    QCOMPARE(f.notice(),
             QStringLiteral("Memos.chg could not be used to finish an interrupted change of Memos.dat (%1), "
                            "so it was moved aside to %2 and Memos.dat was left as it is.")
                 .arg(found == u"folder" ? QStringLiteral("it is a folder") : QStringLiteral("it is cut short"), name));
    if (found == u"cut short") QCOMPARE(fileBytes(name), bytes);
    if (found == u"folder") QVERIFY(QDir(name + QStringLiteral("/%1").arg(nth)).exists());
    kept << name;
    QCOMPARE(fileBytes(Memos), before);
    QCOMPARE(kindOf(MemosChange), mode_t(0));
  }
  // The first is as it was.
  if (first == u"damaged") QCOMPARE(fileBytes(MemosKept), damaged);
  if (first == u"folder") QVERIFY(QDir(MemosKept + QStringLiteral("/full")).exists());
  QCOMPARE(folderEntries(), kept + QStringList{Memos});
}

// A change record is used if it belongs to the file's owner, or if it has the file's group and the
// file's mode lets that group write.
void TestRecordSafety::changeRecordOfAnotherAccount_data() {
  QTest::addColumn<int>("fileGroup");
  QTest::addColumn<int>("fileMode");
  QTest::addColumn<int>("changeOwner");
  QTest::addColumn<bool>("replayed");
  // The file is 1111's; the change record is of the owner given, in group 8765.
  QTest::newRow("the file's owner's") << 2222 << 0600 << 1111 << true;
  QTest::newRow("of the file's group, which may write it") << 8765 << 0660 << 4321 << true;
  // Differs from the row before in the group's write bit alone, 0640 against 0660, and that bit
  // decides.
  QTest::newRow("of the file's group, which may only read it") << 8765 << 0640 << 4321 << false;
  // Mode 0666 lets everyone write the file, yet that does not make a change record of an unrelated
  // account and group acceptable.
  QTest::newRow("of another account and group") << 2222 << 0666 << 4321 << false;
}

void TestRecordSafety::changeRecordOfAnotherAccount() {
  QFETCH(int, fileGroup);
  QFETCH(int, fileMode);
  QFETCH(int, changeOwner);
  QFETCH(bool, replayed);
  if (::geteuid() != 0) QSKIP("only root can give files to other accounts");
  TempFolder folder;
  const QByteArray oldRec = memoBytes({QStringLiteral("Ann"), QStringLiteral("old"), {}, QString(900, u'o')});
  const QByteArray newRec = memoBytes({QStringLiteral("Ann"), QStringLiteral("new"), {}, QString(900, u'n')});
  writeMemos({{QStringLiteral("a")}});
  const QByteArray torn = newRec.left(500) + oldRec.mid(500);
  writeBytes(Memos, fileBytes(Memos) + torn);
  QCOMPARE(::chown("Memos.dat", 1111, gid_t(fileGroup)), 0);
  QCOMPARE(::chmod("Memos.dat", mode_t(fileMode)), 0);
  writeBytes(MemosChange, changerecord::encode({2, oldRec, newRec}));
  QCOMPARE(::chown("Memos.chg", uid_t(changeOwner), 8765), 0);
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), replayed ? QString() : setAsideNotice(QStringLiteral("it belongs to another account")));
  // Used, it gives the old image back; moved aside, it leaves the record torn at byte 500 as it
  // was found.
  QCOMPARE(record(fileBytes(Memos), 2, 1080), replayed ? oldRec : torn);
  QCOMPARE(kindOf(MemosChange), mode_t(0));
  // Moved aside means kept as a plain file; a change record that was used leaves nothing under
  // either name.
  QCOMPARE(kindOf(MemosKept), replayed ? mode_t(0) : mode_t(S_IFREG));
}

void TestRecordSafety::changeRecordIsAsPrivateAsItsFile_data() {
  QTest::addColumn<int>("mode");
  QTest::newRow("owner only, as the password file is made") << 0600;
  QTest::newRow("group may read") << 0640;
  QTest::newRow("everyone may read and write") << 0666;
}

// A change record normally vanishes with the rewrite, so the write is made to fail halfway to
// leave one whose mode can be read.
void TestRecordSafety::changeRecordIsAsPrivateAsItsFile() {
  QFETCH(int, mode);
  TempFolder folder;
  // Has to live before the files are made and until the modes are compared.
  const NoMask noMask;
  QList<UserFields> five;
  for (int i = 1; i <= 5; ++i) five << UserFields{QStringLiteral("user%1").arg(i)};
  writeUsers(five);
  QCOMPARE(::chmod("Book.dat", mode_t(mode)), 0);
  RecordFile f;
  QVERIFY(f.open(Book, 40));
  {
    // Record 5 spans bytes 160 to 199: the change record (104 bytes) is
    // written whole, the record only to byte 180, and it cannot be put back.
    WritesRefused full(180);
    // Bytes 160 to 179 of record 5 are new, 180 to 199 old. The put-back starts at 160 and fails
    // at 180 as well.
    QVERIFY(!f.write(5, userRecord({QStringLiteral("Eve"), QStringLiteral("hash")})));
  }
  // It holds the record's old and new password fields: readable by whom the file is, no one else.
  QCOMPARE(kindOf(BookChange), mode_t(S_IFREG));
  // The exact mode: wider would show the password fields to others, narrower would not match what
  // the file allows.
  QCOMPARE(fileMode(BookChange), mode);
  f.close();
  QVERIFY(f.open(Book, 40));
  // Opening after the limit is gone puts the record back, so the failed change to Eve left no
  // trace.
  QCOMPARE(readUsers()[4].trimmed(UserRecord::UserName), QStringLiteral("user5"));
  QCOMPARE(folderEntries(), QStringList{Book});
}

// Run as root, a new file would belong to root; the change record must be given to the owner and
// group of the file it describes.
void TestRecordSafety::changeRecordKeepsOwnerForRoot() {
  if (::geteuid() != 0) QSKIP("only root can give a file to another account");
  TempFolder folder;
  QList<UserFields> five;
  for (int i = 1; i <= 5; ++i) five << UserFields{QStringLiteral("user%1").arg(i)};
  writeUsers(five);
  QCOMPARE(::chown("Book.dat", 4321, 8765), 0);
  QCOMPARE(::chmod("Book.dat", 0600), 0);
  RecordFile f;
  QVERIFY(f.open(Book, 40));
  {
    WritesRefused full(180);
    QVERIFY(!f.write(5, userRecord({QStringLiteral("Eve"), QStringLiteral("hash")})));
  }
  struct stat st {};
  QCOMPARE(::lstat("Book.chg", &st), 0);
  QCOMPARE(int(st.st_uid), 4321);
  QCOMPARE(int(st.st_gid), 8765);
  // The mask 07777 takes in the set-user, set-group and sticky bits, so none of these may have
  // been added.
  QCOMPARE(int(st.st_mode & 07777), 0600);
  // Made for the file's owner, it is used at the next open.
  f.close();
  QVERIFY(f.open(Book, 40));
  QCOMPARE(f.notice(), QString());
  QCOMPARE(readUsers()[4].trimmed(UserRecord::UserName), QStringLiteral("user5"));
  QCOMPARE(folderEntries(), QStringList{Book});
}

void TestRecordSafety::trailingRecordOfZerosIsPartial() {
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray five = fileBytes(Memos);
  // The length of an append reached the disk, its data did not.
  writeBytes(Memos, five + QByteArray(1080, '\0'));
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.count(), 5);
  qint32 visited = 0;
  QCOMPARE(f.scan([&](qint32 n, const char *) {
    visited = n;
    return true;
  }),
           RecordFile::Scan::Whole);
  QCOMPARE(visited, 5);
  QVERIFY(!f.write(7, memoRecord({QStringLiteral("Cy")})));
  // The next append overwrites it; a failed one puts the zeros back.
  {
    WritesRefused full(5 * 1080 + 100);
    QVERIFY(!f.write(6, memoRecord({QStringLiteral("Cy")})));
  }
  QCOMPARE(fileBytes(Memos), five + QByteArray(1080, '\0'));
  QVERIFY(f.write(6, memoRecord({QStringLiteral("Cy")})));
  QCOMPARE(f.count(), 6);
  QCOMPARE(fileBytes(Memos), five + memoBytes({QStringLiteral("Cy")}));
  // Only the last record: zeros before a record are a record, and the zeros after a last one with a partial record
  // after them are not.
  writeBytes(Memos, five + QByteArray(1080, '\0') + memoBytes({QStringLiteral("Di")}));
  QCOMPARE(f.count(), 7);
  writeBytes(Memos, five + QByteArray(1080, '\0') + QByteArray(300, 'x'));
  QCOMPARE(f.count(), 5);
  f.close();
  // A compaction keeps the records there are, and no more.
  writeBytes(Memos, five + QByteArray(1080, '\0'));
  QString why;
  QVERIFY(RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &why));
  QCOMPARE(fileBytes(Memos), five.mid(1080));
}

void TestRecordSafety::appendTornBeforeItsFirstSector_data() {
  QTest::addColumn<int>("zeros");  // the bytes of zeros the last record starts with; Cy's memo after them
  QTest::addColumn<bool>("counted");
  QTest::newRow("all zeros: its length reached the disk, its data did not") << 1080 << false;
  QTest::newRow("its first sector zeros, the rest written") << 512 << false;
  QTest::newRow("one byte short of a sector of zeros: a record") << 511 << true;
}

// An append whose sectors reached the disk out of order: the first never did.
void TestRecordSafety::appendTornBeforeItsFirstSector() {
  QFETCH(int, zeros);
  QFETCH(bool, counted);
  TempFolder folder;
  writeMemos(fiveMemos());
  const QByteArray five = fileBytes(Memos);
  QByteArray last = memoBytes({QStringLiteral("Cy"), QStringLiteral("Dee"), {}, QString(900, u'c')});
  last.replace(0, zeros, QByteArray(zeros, '\0'));
  const QByteArray found = five + last;
  writeBytes(Memos, found);
  const qint32 records = counted ? 6 : 5;
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  // Never confirmed, so nothing that was confirmed is lost: the start says nothing.
  QCOMPARE(f.notice(), QString());
  QCOMPARE(f.count(), records);
  qint32 visited = 0;
  QCOMPARE(f.scan([&](qint32 n, const char *) {
    visited = n;
    return true;
  }),
           RecordFile::Scan::Whole);
  QCOMPARE(visited, records);
  QCOMPARE(fileBytes(Memos), found);
  // The next append goes after the records counted; a failed one puts back what it overwrote.
  const QByteArray eve = memoBytes({QStringLiteral("Eve")});
  QVERIFY(!f.write(records + 2, eve.constData()));
  {
    WritesRefused full(qint64(records) * 1080 + 100);
    QCOMPARE(f.appendRecord(eve.constData()), 0);
  }
  QCOMPARE(fileBytes(Memos), found);
  QCOMPARE(f.appendRecord(eve.constData()), records + 1);
  QCOMPARE(f.count(), records + 1);
  QCOMPARE(fileBytes(Memos), (counted ? found : five) + eve);
  // A compaction keeps the records there are, and no more.
  writeBytes(Memos, found);
  f.close();
  QString why;
  QVERIFY(RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &why));
  QCOMPARE(why, QString());
  QCOMPARE(fileBytes(Memos), (counted ? found : five).mid(1080));
}

void TestRecordSafety::openRefusesWhatIsNoPlainFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("a link to /dev/null") << "null";
  QTest::newRow("a FIFO") << "fifo";
}

// The check is on what the name leads to: a link by itself is allowed, as a later case shows, but
// a device or a FIFO is not.
void TestRecordSafety::openRefusesWhatIsNoPlainFile() {
  QFETCH(QString, kind);
  TempFolder folder;
  if (kind == u"null") QVERIFY(QFile::link(QStringLiteral("/dev/null"), Memos));
  if (kind == u"fifo") QCOMPARE(::mkfifo("Memos.dat", 0600), 0);
  RecordFile f;
  QVERIFY(!f.open(Memos, 1080));
  QCOMPARE(f.errorString(), QStringLiteral("Memos.dat: cannot be opened, it is not a plain file"));
  QVERIFY(!f.isOpen());
  // After a failed open the object is closed, so write gives that reason and not the one from
  // open.
  QVERIFY(!f.write(1, memoRecord({QStringLiteral("Bob")})));
  QCOMPARE(f.errorString(), QStringLiteral("Memos.dat is not open"));
}

void TestRecordSafety::danglingLinkIsNeverFollowed() {
  TempFolder folder;
  // The folder exists, so creating a file through the link would succeed; the refusal has to come
  // from looking at the link.
  QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
  QVERIFY(QFile::link(QStringLiteral("elsewhere/Memos.dat"), Memos));
  RecordFile f;
  QVERIFY(!f.open(Memos, 1080));
  QCOMPARE(f.errorString(),
           QStringLiteral("Memos.dat: cannot be opened or created (it is a link to a file that does not exist)"));
  QVERIFY(!QFile::exists(QStringLiteral("elsewhere/Memos.dat")));
  QVERIFY(QFileInfo(Memos).isSymLink());
}

// When Memos.dat is a link, rewrite, append and compaction all have to act on its target.
// Compaction is the hard one, since renaming the new file over the link would replace the link.
void TestRecordSafety::linkIsFollowedByEveryWrite() {
  TempFolder folder;
  QVERIFY(QDir().mkdir(QStringLiteral("shared")));
  writeMemos(fiveMemos(), QStringLiteral("shared/Memos.dat"));
  QVERIFY(QFile::link(QStringLiteral("shared/Memos.dat"), Memos));
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QVERIFY(f.write(2, memoRecord({QStringLiteral("Ann"), QStringLiteral("rewritten")})));
  QVERIFY(f.write(6, memoRecord({QStringLiteral("Bob"), QStringLiteral("appended")})));
  f.close();
  QString why;
  QVERIFY(RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &why));
  QCOMPARE(why, QString());
  // The link stays a link; the file it leads to holds every change and nothing is left beside either.
  QVERIFY(QFileInfo(Memos).isSymLink());
  const QList<MemoRecord> memos = readMemos(QStringLiteral("shared/Memos.dat"));
  QCOMPARE(memos.size(), 5);
  // Five records and one appended, less record 1, leave five: the old record 2 is now first and
  // the old record 6 is fifth.
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoFrom), QStringLiteral("rewritten"));
  QCOMPARE(memos[4].trimmed(MemoRecord::MemoFrom), QStringLiteral("appended"));
  QCOMPARE(folderEntries(), (QStringList{Memos, QStringLiteral("shared")}));
  // The target's folder is looked at too, since a change record or temporary file could have been
  // left there instead of beside the link.
  QCOMPARE(QDir(QStringLiteral("shared")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{Memos});
}

void TestRecordSafety::compactionKeepsPermissions_data() {
  QTest::addColumn<int>("mode");
  QTest::newRow("owner only, as a password file should be") << 0600;
  QTest::newRow("group may read") << 0640;
  QTest::newRow("everyone may write") << 0666;
}

// Compaction puts a new file in the place of the old, so the mode has to be carried over.
void TestRecordSafety::compactionKeepsPermissions() {
  QFETCH(int, mode);
  TempFolder folder;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  // chmod is not subject to the process's mask. The new file has to reach 0666 whatever the mask
  // is, since it is not cleared in this case.
  QCOMPARE(::chmod("Book.dat", mode_t(mode)), 0);
  QString why;
  QVERIFY(RecordFile::compact(
      Book, QStringLiteral("Book.del"), 40, [](qint32 n) { return n == 2; }, &why));
  QCOMPARE(readUsers().size(), 1);
  QCOMPARE(fileMode(Book), mode);
}

// The file that replaces Book.dat is made by root here, so it would belong to root unless owner
// and group were carried over.
void TestRecordSafety::compactionKeepsOwnerForRoot() {
  if (::geteuid() != 0) QSKIP("only root can give a file to another account");
  TempFolder folder;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  QCOMPARE(::chown("Book.dat", 4321, 8765), 0);
  QCOMPARE(::chmod("Book.dat", 0640), 0);
  QString why;
  QVERIFY(RecordFile::compact(
      Book, QStringLiteral("Book.del"), 40, [](qint32 n) { return n == 1; }, &why));
  struct stat st {};
  QCOMPARE(::stat("Book.dat", &st), 0);
  QCOMPARE(int(st.st_uid), 4321);
  QCOMPARE(int(st.st_gid), 8765);
  QCOMPARE(int(st.st_mode & 07777), 0640);
}

// Deletion swaps a new file in for the one the name leads to; run as root on a link to a device,
// that would replace the device itself.
void TestRecordSafety::compactionRefusesWhatIsNoPlainFile() {
  TempFolder folder;
  // Deleting from a link to a device must never put a file in the device's place.
  QVERIFY(QFile::link(QStringLiteral("/dev/null"), Memos));
  QString why;
  QVERIFY(!RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32) { return true; }, &why));
  QCOMPARE(why, QStringLiteral("Memos.dat: cannot be opened, it is not a plain file"));
  struct stat st {};
  // stat follows links and is given the device's own path: /dev/null must still be a character
  // device, with no temporary file beside it.
  QCOMPARE(::stat("/dev/null", &st), 0);
  QVERIFY(S_ISCHR(st.st_mode));
  QVERIFY(!QFile::exists(QStringLiteral("/dev/memo.tem")));
}

void TestRecordSafety::freshFileTakesPermissionsAndNeverALink() {
  TempFolder folder;
  writeUsers({{QStringLiteral("someone else's file")}}, QStringLiteral("victim"));
  const QByteArray victim = fileBytes(QStringLiteral("victim"));
  QVERIFY(QFile::link(QStringLiteral("victim"), QStringLiteral("Book.chg")));
  struct stat model {};
  model.st_mode = S_IFREG | 0640;
  model.st_uid = ::geteuid();
  model.st_gid = ::getegid();
  // Whatever had the name goes, a link included, and the link's target stays as it was.
  const int fd = diskio::createLike(AT_FDCWD, "Book.chg", model);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, "x", 1), ssize_t(1));
  ::close(fd);
  QVERIFY(!QFileInfo(QStringLiteral("Book.chg")).isSymLink());
  QCOMPARE(fileBytes(QStringLiteral("Book.chg")), QByteArray("x"));
  QCOMPARE(fileBytes(QStringLiteral("victim")), victim);
  QCOMPARE(fileMode(QStringLiteral("Book.chg")), 0640);
  model.st_mode = S_IFREG | 0604;
  const int again = diskio::createLike(AT_FDCWD, "Book.chg", model);
  QVERIFY(again >= 0);
  ::close(again);
  QCOMPARE(fileBytes(QStringLiteral("Book.chg")), QByteArray());
  QCOMPARE(fileMode(QStringLiteral("Book.chg")), 0604);
}

// The class is declared in a source file, so the code that moc makes for its slots is included
// here, after the class.
NORVANE_CORE_TEST_MAIN(TestRecordSafety)
#include "test_recordsafety.moc"
