#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "storage/cp1252.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

Q_DECLARE_METATYPE(RecordFile::Checked)

class TestStorage : public QObject {
  Q_OBJECT

 private slots:
  void fieldsCutAndFill_data();
  void fieldsCutAndFill();
  void trimRemovesBlanksOnly();
  void codePageRoundTrip();
  void codePageRefusesOthers();
  void layoutsHaveTheirOffsets();
  void openCreatesEmptyFiles();
  void countDiscardsPartialRecord();
  void appendAndRewrite();
  void writeOutsideTheFileIsRefused();
  void failedAppendLeavesFileAsItWas();
  void scanVisitsEveryRecordInBlocks();
  void changeInsideAReadIsRefused_data();
  void changeInsideAReadIsRefused();
  void compactionKeepsOrderAndRemovesTemp();
  void compactionOverwritesStaleTemp();
  void failedCompactionLosesNothing();
  void compactionCheckDecides_data();
  void compactionCheckDecides();
  void compactionNeverWritesThroughALink();
  void replaceMovesTempOverMain();
  void alarmEntryAndMemoTo();
  void matcherAgreesWithTrimmedComparison_data();
  void matcherAgreesWithTrimmedComparison();
};

// The name field is 25 characters wide: shorter text is filled with blanks on the right, longer
// text loses its end. The accented row has 6 characters, so 19 blanks follow.
void TestStorage::fieldsCutAndFill_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("raw");
  QTest::newRow("short name filled") << "Bob" << QStringLiteral("Bob") + QString(22, u' ');
  QTest::newRow("thirty cut to 25") << QString(30, u'x') << QString(25, u'x');
  QTest::newRow("empty is blanks") << QString() << QString(25, u' ');
  QTest::newRow("exact width") << QString(25, u'y') << QString(25, u'y');
  QTest::newRow("accented letters") << QStringLiteral("Zoë €5") << QStringLiteral("Zoë €5") + QString(19, u' ');
}

void TestStorage::fieldsCutAndFill() {
  QFETCH(QString, text);
  QFETCH(QString, raw);
  MemoRecord rec;
  rec.store(MemoRecord::MemoTo, text);
  QCOMPARE(rec.raw(MemoRecord::MemoTo), raw);
  QCOMPARE(rec.trimmed(MemoRecord::MemoTo), text.left(25).trimmed());
  // Neighbouring fields are untouched.
  QCOMPARE(rec.raw(MemoRecord::MemoFrom), QString(25, u' '));
}

void TestStorage::trimRemovesBlanksOnly() {
  QCOMPARE(trimBlanks(QStringLiteral("  Bob   ")), QStringLiteral("Bob"));
  // QString::trimmed would also take the tab and the line break; trimBlanks takes the space
  // character alone, so other white space at the ends is kept.
  QCOMPARE(trimBlanks(QStringLiteral("\tBob\r\n")), QStringLiteral("\tBob\r\n"));
  QCOMPARE(trimBlanks(QStringLiteral("   ")), QString());
}

void TestStorage::codePageRoundTrip() {
  QByteArray all;
  // All 256 byte values take part, also the five to which Windows-1252 assigns no character, so a
  // record read and written back keeps its bytes whatever they are.
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = cp1252::decode(all);
  QCOMPARE(text.size(), 256);
  QCOMPARE(text[0x80], QChar(0x20AC));
  QCOMPARE(text[0x92], QChar(0x2019));
  QCOMPARE(text[0xE9], QChar(0xE9));
  QCOMPARE(cp1252::encode(text), all);
  // A line break is stored as the two bytes CR LF.
  MemoRecord rec;
  rec.store(MemoRecord::MemoText, QStringLiteral("a\r\nb"));
  QCOMPARE(QByteArray(rec.data() + 80, 5), QByteArray("a\r\nb "));
}

void TestStorage::codePageRefusesOthers() {
  QVERIFY(cp1252::canEncode(QStringLiteral("Grüße, €, “quoted”")));
  QVERIFY(!cp1252::canEncode(QStringLiteral("Łódź")));
  QVERIFY(!cp1252::canEncode(QString::fromUtf8("\xF0\x9F\x98\x80")));
  // Neither half of a character beyond the 16-bit range has a byte, so a box drops both.
  const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
  QVERIFY(!cp1252::canEncode(pair.at(0)));
  QVERIFY(!cp1252::canEncode(pair.at(1)));
}

void TestStorage::layoutsHaveTheirOffsets() {
  MemoRecord m;
  // A single letter lands on the first byte of its field, so finding it at a plain number proves
  // the offset. The numbers are part of the file format: a layout that moved could not read
  // existing files.
  m.store(MemoRecord::AlarmDate, QStringLiteral("D"));
  m.store(MemoRecord::AlarmTime, QStringLiteral("T"));
  m.store(MemoRecord::MemoStamp, QStringLiteral("S"));
  QCOMPARE(m.data()[1050], 'D');
  QCOMPARE(m.data()[1020], 'T');
  QCOMPARE(m.data()[50], 'S');
  UserRecord u;
  u.store(UserRecord::UserPassword, QStringLiteral("secret"));
  QCOMPARE(u.data()[30], 's');
}

void TestStorage::openCreatesEmptyFiles() {
  TempFolder folder;
  RecordFile memos, book;
  QVERIFY(memos.open(QStringLiteral("Memos.dat"), 1080));
  QVERIFY(book.open(QStringLiteral("Book.dat"), 40));
  QCOMPARE(memos.count(), 0);
  QCOMPARE(book.count(), 0);
  QVERIFY(QFile::exists(QStringLiteral("Memos.dat")));
  QCOMPARE(QFile(QStringLiteral("Book.dat")).size(), 0);
}

void TestStorage::countDiscardsPartialRecord() {
  TempFolder folder;
  {
    QFile f(QStringLiteral("Memos.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 2161 bytes are two records of 1080 and one byte more. The inner scope closes the handle,
    // which flushes the bytes before RecordFile opens the file.
    f.write(QByteArray(2161, 'x'));
  }
  RecordFile memos;
  QVERIFY(memos.open(QStringLiteral("Memos.dat"), 1080));
  QCOMPARE(memos.count(), 2);
  // The next append overwrites the stray byte.
  QVERIFY(memos.write(3, memoRecord({QStringLiteral("All")})));
  // Record 3 starts at byte 2160, where the stray byte was, and ends at 3240; placed after that
  // byte it would end at 3241.
  QCOMPARE(QFile(QStringLiteral("Memos.dat")).size(), 3 * 1080);
}

void TestStorage::appendAndRewrite() {
  TempFolder folder;
  RecordFile file;
  QVERIFY(file.open(QStringLiteral("Memos.dat"), 1080));
  // A number one above the count appends; a number within the count rewrites that record in place,
  // so the third write leaves the count at 2.
  QVERIFY(file.write(1, memoRecord({QStringLiteral("Bob")})));
  QVERIFY(file.write(2, memoRecord({QStringLiteral("All")})));
  QVERIFY(file.write(1, memoRecord({QStringLiteral("Ann")})));
  QCOMPARE(file.count(), 2);
  MemoRecord rec;
  QVERIFY(file.read(1, rec));
  QCOMPARE(rec.trimmed(MemoRecord::MemoTo), QStringLiteral("Ann"));
  QVERIFY(file.read(2, rec));
  QCOMPARE(rec.trimmed(MemoRecord::MemoTo), QStringLiteral("All"));
  QVERIFY(!file.read(3, rec));
  file.close();
  QVERIFY(!file.isOpen());
  QCOMPARE(readMemos().size(), 2);
}

void TestStorage::writeOutsideTheFileIsRefused() {
  TempFolder folder;
  RecordFile file;
  QVERIFY(file.open(QStringLiteral("Book.dat"), 40));
  // In an empty file only record 1 may be written: 2 would leave a gap before it, and 0 lies below
  // the first number.
  QVERIFY(!file.write(2, userRecord({QStringLiteral("Bob")})));
  QVERIFY(!file.write(0, userRecord({QStringLiteral("Bob")})));
  QCOMPARE(file.count(), 0);
  RecordFile closed;
  QVERIFY(!closed.write(1, userRecord({QStringLiteral("Bob")})));
  QVERIFY(!closed.errorString().isEmpty());
}

void TestStorage::failedAppendLeavesFileAsItWas() {
  TempFolder folder;
  writeMemos({{QStringLiteral("Ann")}});
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  RecordFile file;
  QVERIFY(file.open(QStringLiteral("Memos.dat"), 1080));
  {
    // Record 2 would fill bytes 1080 to 2159, but the limit stands at 1780, so the system can take
    // 700 bytes and refuses the rest. The write must take those 700 back, or the file would keep a
    // partial record.
    WritesRefused full(1080 + 700);
    QVERIFY(!file.write(2, memoRecord({QStringLiteral("Bob")})));
  }
  QCOMPARE(file.errorString(), QStringLiteral("Memos.dat: cannot be written (File too large)"));
  QCOMPARE(file.count(), 1);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
}

void TestStorage::scanVisitsEveryRecordInBlocks() {
  TempFolder folder;
  QList<MemoFields> memos;
  for (int i = 1; i <= 150; ++i) memos << MemoFields{QString::number(i)};
  writeMemos(memos);
  RecordFile file;
  QVERIFY(file.open(QStringLiteral("Memos.dat"), 1080));
  QList<qint32> seen;
  QCOMPARE(file.scan([&](qint32 n, const char *bytes) {
    seen << n;
    return memoToEquals(bytes, QString::number(n));
  }),
           RecordFile::Scan::Whole);
  QCOMPARE(seen.size(), 150);
  QCOMPARE(seen.last(), 150);
  int visits = 0;
  QCOMPARE(file.scan([&](qint32, const char *) { return ++visits < 3; }), RecordFile::Scan::Stopped);
  QCOMPARE(visits, 3);
}

void TestStorage::changeInsideAReadIsRefused_data() {
  QTest::addColumn<QString>("change");
  QTest::newRow("rewrite") << "rewrite";
  QTest::newRow("append by number") << "append by number";
  QTest::newRow("append at the end") << "append at the end";
  QTest::newRow("rewrite if unchanged") << "rewrite if unchanged";
}

void TestStorage::changeInsideAReadIsRefused() {
  QFETCH(QString, change);
  TempFolder folder;
  writeMemos({{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  RecordFile file;
  QVERIFY(file.open(QStringLiteral("Memos.dat"), 1080));
  const MemoRecord other = memoRecord({QStringLiteral("other")});
  // Each asks for the exclusive lock while the scan holds the shared one.
  auto changeFile = [&]() -> bool {
    if (change == u"rewrite") return file.write(2, other);
    if (change == u"append by number") return file.write(4, other);
    if (change == u"append at the end") return file.appendRecord(other) != 0;
    return file.rewriteIf(2, other, [](const char *) { return true; }) == RecordFile::Checked::Done;
  };
  QList<bool> changed;
  QList<qint32> seen;
  const RecordFile::Scan scanned = file.scan([&](qint32 n, const char *) {
    seen << n;
    if (n == 2) changed << changeFile();
    return true;
  });
  // Refused as a value, in every build, and the scan goes on to its end.
  QCOMPARE(changed, QList<bool>{false});
  QCOMPARE(file.errorString(), QStringLiteral("Memos.dat: cannot be changed in the middle of a read of it"));
  QCOMPARE(scanned, RecordFile::Scan::Whole);
  QCOMPARE(seen, (QList<qint32>{1, 2, 3}));
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  // Outside the read the same change goes through.
  QVERIFY(changeFile());
  QVERIFY(fileBytes(QStringLiteral("Memos.dat")) != before);
}

void TestStorage::compactionKeepsOrderAndRemovesTemp() {
  TempFolder folder;
  writeMemos({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}, {QStringLiteral("d")}});
  QString error;
  // The predicate is asked with the record's number in the old file and keeps the record on true,
  // so dropping 2 leaves a, c and d as records 1 to 3.
  QVERIFY(RecordFile::compact(
      QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 2; }, &error));
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(QFile(QStringLiteral("Memos.dat")).size(), 3 * 1080);
  const QList<MemoRecord> kept = readMemos();
  QCOMPARE(kept[0].trimmed(MemoRecord::MemoTo), QStringLiteral("a"));
  QCOMPARE(kept[1].trimmed(MemoRecord::MemoTo), QStringLiteral("c"));
  QCOMPARE(kept[2].trimmed(MemoRecord::MemoTo), QStringLiteral("d"));
  // Keeping nothing leaves an empty file.
  QVERIFY(RecordFile::compact(
      QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), 1080, [](qint32) { return false; }, &error));
  QCOMPARE(QFile(QStringLiteral("Memos.dat")).size(), 0);
}

void TestStorage::compactionOverwritesStaleTemp() {
  TempFolder folder;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  // The leftover holds three users, 120 bytes, and the result only one of 40. Were the leftover
  // written over without being emptied first, two stale users would follow Bob.
  writeUsers({{QStringLiteral("stale")}, {QStringLiteral("stale")}, {QStringLiteral("stale")}},
             QStringLiteral("Book.del"));
  QString error;
  QVERIFY(RecordFile::compact(
      QStringLiteral("Book.dat"), QStringLiteral("Book.del"), 40, [](qint32 n) { return n == 2; }, &error));
  const QList<UserRecord> kept = readUsers();
  QCOMPARE(kept.size(), 1);
  QCOMPARE(kept[0].trimmed(UserRecord::UserName), QStringLiteral("Bob"));
  QVERIFY(!QFile::exists(QStringLiteral("Book.del")));
}

void TestStorage::failedCompactionLosesNothing() {
  TempFolder folder;
  QList<MemoFields> memos;
  for (int i = 0; i < 100; ++i) memos << MemoFields{QStringLiteral("All")};
  writeMemos(memos);
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  QString error;
  {
    // The disk fills up after the first 50 KiB of the temporary file.
    WritesRefused full(50 * 1024);
    // Of the 100 memos 99 are to be kept, 106,920 bytes, and the limit of 51,200 is met within the
    // 48th. Memos.dat must stay as it was until the temporary file is complete.
    QVERIFY(!RecordFile::compact(
        QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n != 1; }, &error));
  }
  QVERIFY2(error.contains(QStringLiteral("memo.tem")), qPrintable(error));
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
}

void TestStorage::compactionCheckDecides_data() {
  QTest::addColumn<RecordFile::Checked>("answer");  // the check's
  QTest::newRow("still as shown") << RecordFile::Checked::Done;
  QTest::newRow("changed") << RecordFile::Checked::Changed;
  QTest::newRow("could not read") << RecordFile::Checked::Failed;
}

void TestStorage::compactionCheckDecides() {
  QFETCH(RecordFile::Checked, answer);
  TempFolder folder;
  writeMemos({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  QString error;
  bool readPastTheEnd = false;
  const RecordFile::Checked done = RecordFile::compactIf(
      QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), 1080,
      [&](RecordFile &file) {
        // A read past the end leaves the file's errorString() saying why.
        QByteArray bytes(1080, '\0');
        if (answer == RecordFile::Checked::Failed) readPastTheEnd = !file.read(4, bytes.data());
        return answer;
      },
      [](qint32 n, const char *) { return n != 2; }, &error);
  QCOMPARE(done, answer);
  QCOMPARE(readPastTheEnd, answer == RecordFile::Checked::Failed);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  if (answer == RecordFile::Checked::Done) {
    QStringList kept;
    for (const MemoRecord &rec : readMemos()) kept << rec.trimmed(MemoRecord::MemoTo);
    QCOMPARE(kept, (QStringList{"a", "c"}));
    QCOMPARE(error, QString());
    return;
  }
  // Nothing is done; a check that could not read says why.
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(error, answer == RecordFile::Checked::Failed
                      ? QStringLiteral("Memos.dat: cannot be read (Input/output error)")
                      : QString());
}

void TestStorage::compactionNeverWritesThroughALink() {
  TempFolder folder;
  writeMemos({{QStringLiteral("a")}, {QStringLiteral("b")}});
  writeUsers({{QStringLiteral("someone else's file")}}, QStringLiteral("victim"));
  const QByteArray victim = fileBytes(QStringLiteral("victim"));
  // The temporary name is already taken by a link to another file. Opening it for writing would
  // follow the link and overwrite victim, so the name must be freed before use.
  QVERIFY(QFile::link(QStringLiteral("victim"), QStringLiteral("memo.tem")));
  QString error;
  QVERIFY(RecordFile::compact(
      QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), 1080, [](qint32 n) { return n == 2; }, &error));
  QCOMPARE(fileBytes(QStringLiteral("victim")), victim);
  QCOMPARE(readMemos().size(), 1);
  QVERIFY(!QFileInfo(QStringLiteral("Memos.dat")).isSymLink());
  QVERIFY(!QFileInfo::exists(QStringLiteral("memo.tem")));
}

void TestStorage::replaceMovesTempOverMain() {
  TempFolder folder;
  writeUsers({{QStringLiteral("old")}});
  writeUsers({{QStringLiteral("new")}, {QStringLiteral("newer")}}, QStringLiteral("Book.del"));
  QString error;
  QVERIFY(RecordFile::replace(QStringLiteral("Book.dat"), QStringLiteral("Book.del"), &error));
  QCOMPARE(readUsers().size(), 2);
  QVERIFY(!QFile::exists(QStringLiteral("Book.del")));
  QVERIFY(!RecordFile::replace(QStringLiteral("Book.dat"), QStringLiteral("Book.del"), &error));
  QCOMPARE(readUsers().size(), 2);
}

void TestStorage::alarmEntryAndMemoTo() {
  const MemoRecord dated =
      memoRecord({QStringLiteral(" Bob "), {}, {}, {}, QStringLiteral("05:34 PM"), QStringLiteral("12/24/26")});
  // Date and time are joined with nothing between them, 8 and 8 characters; a memo without a date
  // gives the time alone, and a memo without either gives an empty string.
  QCOMPARE(alarmEntry(dated.data()), QStringLiteral("12/24/2605:34 PM"));
  const MemoRecord everyday = memoRecord({QStringLiteral("All"), {}, {}, {}, QStringLiteral("08:00 AM")});
  QCOMPARE(alarmEntry(everyday.data()), QStringLiteral("08:00 AM"));
  QCOMPARE(alarmEntry(MemoRecord().data()), QString());
  QVERIFY(memoToEquals(dated.data(), QStringLiteral("Bob")));
  QVERIFY(!memoToEquals(dated.data(), QStringLiteral("bob")));
  QVERIFY(!memoToEquals(dated.data(), QStringLiteral("Bo")));
  const MemoRecord accented = memoRecord({QStringLiteral("Zoë")});
  QVERIFY(memoToEquals(accented.data(), QStringLiteral("Zoë")));
  QVERIFY(!memoToEquals(accented.data(), QStringLiteral("Zoe")));
}

void TestStorage::matcherAgreesWithTrimmedComparison_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("equal");
  // clang-format off
  QTest::newRow("same") << "Bob" << "Bob" << true;
  QTest::newRow("blank before the field") << "  Bob" << "Bob" << true;
  QTest::newRow("other case") << "Bob" << "bob" << false;
  QTest::newRow("longer field") << "Bobby" << "Bob" << false;
  QTest::newRow("two words") << "Bob Smith" << "Bob Smith" << true;
  QTest::newRow("field of blanks, empty name") << "" << "" << true;
  QTest::newRow("field with text, empty name") << "Bob" << "" << false;
  // The field holds 25 characters. The letters a to y fit and match; with z the field is cut back
  // to 25, so the name of 26 cannot equal it.
  QTest::newRow("full width") << "Abcdefghijklmnopqrstuvwxy" << "Abcdefghijklmnopqrstuvwxy" << true;
  QTest::newRow("name longer than the field") << "Abcdefghijklmnopqrstuvwxyz" << "Abcdefghijklmnopqrstuvwxyz" << false;
  QTest::newRow("accented") << "Zoë" << "Zoë" << true;
  // Ł has no byte in the code page. Turned into a question mark it would match a field that really
  // begins with one, so such a name must match nothing.
  QTest::newRow("name the file cannot hold") << "?x" << "Łx" << false;
  // clang-format on
}

void TestStorage::matcherAgreesWithTrimmedComparison() {
  QFETCH(QString, field);
  QFETCH(QString, name);
  QFETCH(bool, equal);
  const MemoRecord rec = memoRecord({field});
  QCOMPARE(memoToEquals(rec.data(), name), equal);
  // The matcher is built from the name first and then applied to a record's bytes; it must give
  // the same answer as memoToEquals on every row.
  QCOMPARE(MemoToMatcher(name)(rec.data()), equal);
}

NORVANE_CORE_TEST_MAIN(TestStorage)
#include "test_storage.moc"
