// What a record file keeps through stops, full disks, links and limits.
#include <sys/stat.h>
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

namespace {

const QString Memos = QStringLiteral("Memos.dat");
const QString Book = QStringLiteral("Book.dat");
const QString MemosChange = QStringLiteral("Memos.chg");

constexpr qint64 Max = RecordFile::MaxRecords;

QByteArray record(const QByteArray &bytes, int n, int length) { return bytes.mid((n - 1) * length, length); }

void writeBytes(const QString &file, const QByteArray &bytes) {
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// The files of the current folder, links included.
QStringList folderEntries() { return QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System); }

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
  void failedDescriptionLeavesFileAsItWas();
  void danglingLinkIsNeverFollowed();
  void linkIsFollowedByEveryWrite();
  void compactionKeepsPermissions_data();
  void compactionKeepsPermissions();
  void compactionKeepsOwnerForRoot();
  void compactionRefusesWhatIsNoPlainFile();
  void freshFileTakesPermissionsAndNeverALink();
};

void TestRecordSafety::fileBeyondTheLimitIsReadOnly_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("length");
  QTest::addColumn<qint64>("records");
  QTest::newRow("memos, one past the limit") << Memos << 1080 << Max + 1;
  QTest::newRow("memos, 2^31 records") << Memos << 1080 << (qint64(1) << 31);
  QTest::newRow("users, 2^27 records") << Book << 40 << (qint64(1) << 27);
}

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
  QCOMPARE(f.count(), qint32(Max));
  QByteArray last(length, 'x');
  QVERIFY(f.read(qint32(Max), last.data()));
  QCOMPARE(last, QByteArray(length, '\0'));
  const QByteArray rec(length, 'r');
  QVERIFY(!f.write(1, rec.constData()));
  QCOMPARE(f.errorString(), refusal);
  QVERIFY(!f.write(qint32(Max) + 1, rec.constData()));
  QCOMPARE(f.errorString(), refusal);
  QString why;
  QVERIFY(!RecordFile::compact(
      file, tempName, length, [](qint32 n) { return n != 1; }, &why));
  QCOMPARE(why, refusal);
  QCOMPARE(QFileInfo(file).size(), records * length);
  QVERIFY(!QFile::exists(tempName));
}

void TestRecordSafety::fullFileTakesNoMore() {
  TempFolder folder;
  writeSparse(Memos, Max, 1080);
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), QString());
  QCOMPARE(f.count(), qint32(Max));
  QVERIFY(!f.write(qint32(Max) + 1, memoRecord({QStringLiteral("All")})));
  QCOMPARE(f.errorString(), QStringLiteral("Memos.dat is full: it holds 32,767 records, the most it can hold."));
  QCOMPARE(QFileInfo(Memos).size(), Max * 1080);
  // The records it has can still be rewritten, and one removed makes room again.
  QVERIFY(f.write(qint32(Max), memoRecord({QStringLiteral("Ann")})));
  f.close();
  QString why;
  QVERIFY(RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &why));
  QVERIFY(f.open(Memos, 1080));
  QVERIFY(f.write(qint32(Max), memoRecord({QStringLiteral("Bob")})));
  QCOMPARE(readMemos().last().trimmed(MemoRecord::MemoTo), QStringLiteral("Bob"));
  QCOMPARE(readMemos()[int(Max) - 2].trimmed(MemoRecord::MemoTo), QStringLiteral("Ann"));
}

void TestRecordSafety::failedAppendPutsBackPartialRecord() {
  TempFolder folder;
  writeMemos({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  // What a stop in the middle of an earlier append leaves after the last whole record.
  QByteArray before = fileBytes(Memos);
  for (int i = 0; i < 500; ++i) before.append(char('a' + i % 26));
  writeBytes(Memos, before);
  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  {
    // The disk takes 700 bytes of the new record and then no more.
    WritesRefused full(2 * 1080 + 700);
    QVERIFY(!f.write(3, memoRecord({QStringLiteral("Cy")})));
  }
  QCOMPARE(fileBytes(Memos), before);
  QCOMPARE(f.count(), 2);
  QVERIFY(f.write(3, memoRecord({QStringLiteral("Cy")})));
  QCOMPARE(QFileInfo(Memos).size(), 3 * 1080);
}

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

void TestRecordSafety::openPutsBackHalfWrittenRecord_data() {
  QTest::addColumn<QString>("found");
  QTest::addColumn<QString>("kept");
  QTest::addColumn<bool>("describedIsWhole");
  QTest::newRow("cut at a page: the old record comes back") << "torn"
                                                            << "old" << true;
  QTest::newRow("written whole: stays new") << "new"
                                            << "new" << true;
  QTest::newRow("never written: stays old") << "old"
                                            << "old" << true;
  QTest::newRow("another record now: left alone") << "other"
                                                  << "other" << true;
  QTest::newRow("description cut short: left alone") << "torn"
                                                     << "torn" << false;
}

void TestRecordSafety::openPutsBackHalfWrittenRecord() {
  QFETCH(QString, found);
  QFETCH(QString, kept);
  QFETCH(bool, describedIsWhole);
  TempFolder folder;
  const QByteArray oldRec(memoRecord({QStringLiteral("Ann"), QStringLiteral("old"), {}, QString(900, u'o')}).data(),
                          1080);
  const QByteArray newRec(memoRecord({QStringLiteral("Ann"), QStringLiteral("new"), {}, QString(900, u'n')}).data(),
                          1080);
  // Record 4 spans bytes 3240 to 4319: a write cut at the page at 4096 leaves its start new, its end old.
  const QByteArray torn = newRec.left(4096 - 3240) + oldRec.mid(4096 - 3240);
  const QByteArray other(memoRecord({QStringLiteral("Bob"), QStringLiteral("moved here")}).data(), 1080);
  const QMap<QString, QByteArray> states{{"old", oldRec}, {"new", newRec}, {"torn", torn}, {"other", other}};
  writeMemos({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
  writeBytes(Memos, fileBytes(Memos) + states[found] + QByteArray(memoRecord({QStringLiteral("e")}).data(), 1080));
  QByteArray description = changerecord::encode({4, oldRec, newRec});
  if (!describedIsWhole) description.chop(100);
  writeBytes(MemosChange, description);
  const QByteArray others = fileBytes(Memos).left(3 * 1080);

  RecordFile f;
  QVERIFY(f.open(Memos, 1080));
  QCOMPARE(f.notice(), QString());
  const QByteArray after = fileBytes(Memos);
  QCOMPARE(record(after, 4, 1080), states[kept]);
  QCOMPARE(after.left(3 * 1080), others);
  QCOMPARE(after.size(), 5 * 1080);
  QVERIFY(!QFile::exists(MemosChange));
}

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
    QByteArray damaged = bytes;
    damaged[i] = char(damaged[i] ^ 0x20);
    QVERIFY2(!changerecord::decode(damaged, 40), qPrintable(QString::number(i)));
  }
  QVERIFY(!changerecord::decode(bytes.chopped(1), 40));
  QVERIFY(!changerecord::decode(bytes + 'x', 40));
  QVERIFY(!changerecord::decode(bytes, 1080));
  QCOMPARE(changerecord::nameFor(QStringLiteral("Book.dat")), QStringLiteral("Book.chg"));
  // A record made of both, byte by byte, is torn; one with a byte of neither is not.
  QByteArray mixed = change.before;
  mixed[3] = 'n';
  QVERIFY(changerecord::isTorn(mixed, change));
  mixed[5] = 'x';
  QVERIFY(!changerecord::isTorn(mixed, change));
  QVERIFY(!changerecord::isTorn(change.before, change));
  QVERIFY(!changerecord::isTorn(change.after, change));
}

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
    QVERIFY(!f.write(3, memoRecord({QStringLiteral("Zed"), {}, {}, QString(900, u'z')})));
    QVERIFY2(f.errorString().startsWith(QStringLiteral("Memos.dat: cannot be written (")), qPrintable(f.errorString()));
    QVERIFY(QFile::exists(MemosChange));
  }
  RecordFile again;
  QVERIFY(again.open(Memos, 1080));
  QCOMPARE(fileBytes(Memos), before);
  QVERIFY(!QFile::exists(MemosChange));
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
  // A folder where the description goes: no rewrite, and nothing changes.
  QVERIFY(QDir().mkdir(MemosChange));
  QVERIFY(!f.write(2, memoRecord({QStringLiteral("Zed")})));
  QCOMPARE(f.errorString(), QStringLiteral("Memos.dat: cannot be written (Is a directory)"));
  QCOMPARE(fileBytes(Memos), before);
}

void TestRecordSafety::danglingLinkIsNeverFollowed() {
  TempFolder folder;
  QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
  QVERIFY(QFile::link(QStringLiteral("elsewhere/Memos.dat"), Memos));
  RecordFile f;
  QVERIFY(!f.open(Memos, 1080));
  QCOMPARE(f.errorString(),
           QStringLiteral("Memos.dat: cannot be opened or created (it is a link to a file that does not exist)"));
  QVERIFY(!QFile::exists(QStringLiteral("elsewhere/Memos.dat")));
  QVERIFY(QFileInfo(Memos).isSymLink());
}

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
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoFrom), QStringLiteral("rewritten"));
  QCOMPARE(memos[4].trimmed(MemoRecord::MemoFrom), QStringLiteral("appended"));
  QCOMPARE(folderEntries(), (QStringList{Memos, QStringLiteral("shared")}));
  QCOMPARE(QDir(QStringLiteral("shared")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{Memos});
}

void TestRecordSafety::compactionKeepsPermissions_data() {
  QTest::addColumn<int>("mode");
  QTest::newRow("owner only, as a password file should be") << 0600;
  QTest::newRow("group may read") << 0640;
  QTest::newRow("everyone may write") << 0666;
}

void TestRecordSafety::compactionKeepsPermissions() {
  QFETCH(int, mode);
  TempFolder folder;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  QCOMPARE(::chmod("Book.dat", mode_t(mode)), 0);
  QString why;
  QVERIFY(RecordFile::compact(
      Book, QStringLiteral("Book.del"), 40, [](qint32 n) { return n == 2; }, &why));
  QCOMPARE(readUsers().size(), 1);
  QCOMPARE(fileMode(Book), mode);
}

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

void TestRecordSafety::compactionRefusesWhatIsNoPlainFile() {
  TempFolder folder;
  // Deleting from a link to a device must never put a file in the device's place.
  QVERIFY(QFile::link(QStringLiteral("/dev/null"), Memos));
  QString why;
  QVERIFY(!RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), 1080, [](qint32) { return true; }, &why));
  QCOMPARE(why, QStringLiteral("Memos.dat: cannot be rewritten, it is not a plain file"));
  struct stat st {};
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
  const int fd = diskio::createLike("Book.chg", model);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, "x", 1), ssize_t(1));
  ::close(fd);
  QVERIFY(!QFileInfo(QStringLiteral("Book.chg")).isSymLink());
  QCOMPARE(fileBytes(QStringLiteral("Book.chg")), QByteArray("x"));
  QCOMPARE(fileBytes(QStringLiteral("victim")), victim);
  QCOMPARE(fileMode(QStringLiteral("Book.chg")), 0640);
  model.st_mode = S_IFREG | 0604;
  const int again = diskio::createLike("Book.chg", model);
  QVERIFY(again >= 0);
  ::close(again);
  QCOMPARE(fileBytes(QStringLiteral("Book.chg")), QByteArray());
  QCOMPARE(fileMode(QStringLiteral("Book.chg")), 0604);
}

NORVANE_CORE_TEST_MAIN(TestRecordSafety)
#include "test_recordsafety.moc"
