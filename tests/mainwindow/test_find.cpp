#include <QFile>
#include <optional>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

// The records a scan reads at a time, and a file of more than two blocks of them.
constexpr qint32 PerBlock = qint32(RecordFile::ScanBlockBytes / MemoRecord::Length);
// The last block read is a short one. The number is even whatever PerBlock is, so in
// findsAcrossBlocks the last record is one to All and is listed for both users.
constexpr qint32 Memos = 2 * PerBlock + 10;
const QString Sixth = QStringLiteral("Café CRÈME, MEETING at noon");

// The question after the k-th hit: two blanks before the number, a line feed before the carriage return.
QString question(int k, const QString &t) {
  // The number goes in first and the text last, so a percent sign and digit inside the searched
  // text are not taken for a placeholder.
  return QStringLiteral(
             "Displayed is Memo number  %1 containing the Text '%2'\n\r"
             "Would you like to find the next memo containing this Text?")
      .arg(k)
      .arg(t);
}

// The five memos and a sixth to All with letters beyond A to Z.
QList<MemoFields> sixMemos() {
  return fiveMemos() << MemoFields{
             QStringLiteral("All"),      QStringLiteral("Dora"),   QStringLiteral("12/6/26 10:30:00 AM"), Sixth,
             QStringLiteral("11:00 AM"), QStringLiteral("12/6/26")};
}

void expectSearch(ScriptedPlatform &platform, const QString &answer) {
  platform.expectInput(texts::EnterTextToSearch, texts::EnterTextForSearch, answer);
}

}  // namespace

class TestFind : public QObject {
  Q_OBJECT

 private slots:
  void refusedOutsideViewing_data();
  void refusedOutsideViewing();
  void emptyMemoFile();
  void emptySearchTextEndsSilently_data();
  void emptySearchTextEndsSilently();
  void hits_data();
  void hits();
  void noAtTheSecondHit();
  void searchesTheRecordsNotTheBoxes();
  void emptyViewListFindsNothing();
  void findsAcrossBlocks_data();
  void findsAcrossBlocks();
  void atTheEdgesOfBlocks_data();
  void atTheEdgesOfBlocks();
  void recordsGoneFromTheFileAreSkipped();
  void noHitInAViewListCutShort();
};

void TestFind::refusedOutsideViewing_data() {
  QTest::addColumn<std::optional<QString>>("newMemo");  // the body of a memo being written; none: idle mode
  QTest::addColumn<bool>("rejected");                   // the empty memo is rejected before Find refuses
  QTest::addColumn<int>("memos");
  // clang-format off
  QTest::newRow("idle mode") << std::optional<QString>() << false << 5;
  // Find saves the memo being written before it refuses, so the five on file become six.
  QTest::newRow("new memo is saved first") << std::optional<QString>("sixth") << false << 6;
  QTest::newRow("empty new memo is rejected first") << std::optional<QString>(QString()) << true << 5;
  // clang-format on
}

void TestFind::refusedOutsideViewing() {
  QFETCH(std::optional<QString>, newMemo);
  QFETCH(bool, rejected);
  QFETCH(int, memos);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  if (newMemo) {
    form.Command1->click();
    QTest::keyClicks(form.Text1, *newMemo);
  }
  if (rejected) f.platform.expectOk(texts::InsufficientMemo);
  f.platform.expectOk(QStringLiteral("Can only 'Find' while Viewing Memos"));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.MemoCount, memos);
  QCOMPARE(readMemos().size(), memos);
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
}

void TestFind::emptyMemoFile() {
  FormFixture f;
  NotePad &form = f.start();
  form.Command2->click();
  f.platform.expectOk(texts::NoMemos);
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Label1->text(), texts::NoMemosYet);
}

void TestFind::emptySearchTextEndsSilently_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("cancelled") << "";
  QTest::newRow("blanks only") << "   ";
}

// The form is put on position 2, not on the newest memo where a view starts, so that an unwanted
// reload or jump would be noticed.
void TestFind::emptySearchTextEndsSilently() {
  QFETCH(QString, answer);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  form.HScroll1->setValue(2);
  expectSearch(f.platform, answer);
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  // The prompt is the only thing shown: an empty or blank text brings no message that nothing was
  // found.
  QCOMPARE(f.platform.transcript.size(), 1);
  QCOMPARE(form.ViewPos, 2);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
}

// Positions count within the user's view list, not in the file. Record 6 is therefore position 5
// for Bob, who sees 1, 2, 4, 5, 6, and position 4 for Ann, who sees 2, 3, 4, 6.
void TestFind::hits_data() {
  QTest::addColumn<QStringList>("users");  // typed into the user box in turn, once viewing
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("searched");
  QTest::addColumn<QStringList>("found");
  QTest::addColumn<QList<qint32>>("positions");
  // Bob sees records 1, 2, 4, 5, 6; Ann sees 2, 3, 4, 6. Emptying the box keeps the list it showed.
  const QStringList bob{"Bob"}, ann{"Ann"};
  const QString four = QStringLiteral("four for all");
  // clang-format off
  QTest::newRow("body in another case") << bob << "MeEtInG" << "MeEtInG" << QStringList{Sixth} << QList<qint32>{5};
  QTest::newRow("letters beyond A to Z") << bob << "crème" << "crème" << QStringList{Sixth} << QList<qint32>{5};
  QTest::newRow("addressee field") << ann << "ALL" << "ALL" << QStringList{"two for all", four, Sixth} << QList<qint32>{1, 3, 4};
  QTest::newRow("From field") << bob << "dora" << "dora" << QStringList{Sixth} << QList<qint32>{5};
  // The first memo has Bob both as addressee and in its body, yet it brings one question: a record
  // counts once however many of its fields match.
  QTest::newRow("user's name in any field") << bob << "bob" << "bob" << QStringList{"one for Bob", four, "five for Bob"} << QList<qint32>{1, 3, 4};
  QTest::newRow("stamp's date") << bob << "12/4/26" << "12/4/26" << QStringList{four} << QList<qint32>{3};
  QTest::newRow("stamp's time") << ann << "10:30" << "10:30" << QStringList{Sixth} << QList<qint32>{4};
  // Only the outer blanks go; the one between the words is part of the search. The messages quote
  // the text as searched, hence the separate column.
  QTest::newRow("blanks around are dropped") << ann << "  three FOR " << "three FOR" << QStringList{"three for Ann"} << QList<qint32>{2};
  QTest::newRow("every hit to the end") << bob << "for" << "for" << QStringList{"one for Bob", "two for all", four, "five for Bob"} << QList<qint32>{1, 2, 3, 4};
  // The list still holds Bob's five records, but those addressed to him alone, at positions 1 and
  // 4, are passed over while the box is empty. The hits left are 2 and 3.
  QTest::newRow("empty user box drops others' memos") << QStringList{"Bob", ""} << "for" << "for" << QStringList{"two for all", four} << QList<qint32>{2, 3};
  QTest::newRow("alarm time not searched") << bob << "05:34" << "05:34" << QStringList{} << QList<qint32>{};
  QTest::newRow("alarm date not searched") << bob << "12/24/26" << "12/24/26" << QStringList{} << QList<qint32>{};
  QTest::newRow("nothing found") << ann << "zebra" << "zebra" << QStringList{} << QList<qint32>{};
  // clang-format on
}

void TestFind::hits() {
  QFETCH(QStringList, users);
  QFETCH(QString, typed);
  QFETCH(QString, searched);
  QFETCH(QStringList, found);
  QFETCH(QList<qint32>, positions);
  FormFixture f;
  writeMemos(sixMemos());
  NotePad &form = f.start();
  form.Command2->click();
  for (const QString &user : users) typeUser(form, user);
  QCOMPARE(form.Combo1->currentText(), users.last());
  const qint32 before = form.ViewPos;
  const QString shownBefore = form.Text1->text();
  // The search moves on as soon as a question is answered, so what each hit shows is noted while it is asked.
  QStringList shownAtQuestions;
  QList<qint32> positionsAtQuestions;
  expectSearch(f.platform, typed);
  for (int k = 1; k <= found.size(); ++k)
    f.platform.expectMessage(question(k, searched), texts::MemoFoundFindNext, B::YesNo, I::None, A::Yes)
        .whileShown([&] {
          shownAtQuestions << form.Text1->text();
          positionsAtQuestions << form.ViewPos;
        });
  if (found.isEmpty())
    f.platform.expectOk(QStringLiteral("No records found containing the Text '") + searched + u'\'',
                        QStringLiteral("No Records Found."));
  else
    f.platform.expectOk(QStringLiteral("No further memos found containing the Text '") + searched + u'\'',
                        QStringLiteral("No Further Memos Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(shownAtQuestions, found);
  QCOMPARE(positionsAtQuestions, positions);
  // The last hit stays on screen; without one, the memo shown before.
  QCOMPARE(form.ViewPos, positions.isEmpty() ? before : positions.last());
  QCOMPARE(form.Text1->text(), found.isEmpty() ? shownBefore : found.last());
  QCOMPARE(form.HScroll1->value(), form.ViewPos);
  QCOMPARE(form.Command2->text(), texts::StopView);
}

void TestFind::noAtTheSecondHit() {
  FormFixture f;
  writeMemos(sixMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  expectSearch(f.platform, QStringLiteral("for"));
  // Each question tells a screen reader of the memo it hides.
  f.platform.expectMessage(question(1, QStringLiteral("for")), texts::MemoFoundFindNext, B::YesNo, I::None, A::Yes)
      .withDescription(QStringLiteral("Memo 1 of 5, for Bob, from Ann, 12/1/26 9:00:00 AM: one for Bob. Alarm Not Set"))
      .expectMessage(question(2, QStringLiteral("for")), texts::MemoFoundFindNext, B::YesNo, I::None, A::No)
      .withDescription(
          QStringLiteral("Memo 2 of 5, for Bob, to All, from Ann, 12/2/26 9:00:00 AM: two for all. Alarm Not Set"));
  form.mnufind->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.ViewPos, 2);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  2 0f  5 For Bob (To All)"));
  QCOMPARE(form.HScroll1->value(), 2);
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
}

// Find compares the records on file, so text that stands only in the box is no hit. Looking must
// also have no side effect: the unsaved text stays in the box and the file keeps its bytes.
void TestFind::searchesTheRecordsNotTheBoxes() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  form.Command2->click();
  form.Text1->setText(QStringLiteral("zebra, not yet saved"));
  expectSearch(f.platform, QStringLiteral("zebra"));
  f.platform.expectOk(QStringLiteral("No records found containing the Text 'zebra'"),
                      QStringLiteral("No Records Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), QStringLiteral("zebra, not yet saved"));
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
}

void TestFind::emptyViewListFindsNothing() {
  FormFixture f;
  writeMemos({{QStringLiteral("Bob"), {}, QStringLiteral("12/1/26 9:00:00 AM"), QStringLiteral("for Bob")}});
  NotePad &form = f.start();
  form.Command2->click();
  QCOMPARE(form.ViewCount, 0);
  expectSearch(f.platform, QStringLiteral("Bob"));
  f.platform.expectOk(QStringLiteral("No records found containing the Text 'Bob'"),
                      QStringLiteral("No Records Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), texts::NoMemosToThisUser);
}

void TestFind::findsAcrossBlocks_data() {
  QTest::addColumn<QString>("user");
  QTest::addColumn<QList<qint32>>("positions");  // of the hits in the user's view
  // The file is read PerBlock records at a time, from the record after each
  // hit: the first needles end the first block, begin the second and follow it.
  const QList<qint32> needles{1, PerBlock + 1, 2 * PerBlock + 2, 2 * PerBlock + 3, 2 * PerBlock + 4, Memos - 1};
  // Bob sees every memo, Ann the even ones, which are to All.
  QList<qint32> even;
  // Ann's list holds the even records only, so record k is at position k / 2: record 2 * PerBlock
  // + 2 becomes position PerBlock + 1. Odd needles are not in her view and drop out.
  for (qint32 k : needles)
    if (k % 2 == 0) even << k / 2;
  QTest::newRow("every record listed") << "Bob" << needles;
  QTest::newRow("every other record listed") << "Ann" << even;
}

void TestFind::findsAcrossBlocks() {
  QFETCH(QString, user);
  QFETCH(QList<qint32>, positions);
  const QList<qint32> needles{1, PerBlock + 1, 2 * PerBlock + 2, 2 * PerBlock + 3, 2 * PerBlock + 4, Memos - 1};
  QList<MemoFields> memos;
  for (int k = 1; k <= Memos; ++k)
    memos << MemoFields{k % 2 ? QStringLiteral("Bob") : QStringLiteral("All"), QStringLiteral("Cy"),
                        QStringLiteral("12/1/26 9:00:00 AM"),
                        QStringLiteral("memo %1%2").arg(k).arg(needles.contains(k) ? " Needle" : "")};
  FormFixture f;
  writeMemos(memos);
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, user);
  QStringList shown;
  expectSearch(f.platform, QStringLiteral("nEEDLE"));
  for (int k = 1; k <= positions.size(); ++k)
    f.platform.expectMessage(question(k, QStringLiteral("nEEDLE")), texts::MemoFoundFindNext, B::YesNo, I::None, A::Yes)
        .whileShown([&] { shown << QString::number(form.ViewPos) + u' ' + form.Text1->text(); });
  f.platform.expectOk(QStringLiteral("No further memos found containing the Text 'nEEDLE'"),
                      QStringLiteral("No Further Memos Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QStringList expected;
  for (qint32 p : positions) {
    const int k = user == QStringLiteral("Bob") ? p : 2 * p;
    expected << QStringLiteral("%1 memo %2 Needle").arg(p).arg(k);
  }
  QCOMPARE(shown, expected);
  // The search read every listed record, the last one into MemoRec.
  QCOMPARE(form.MemoRec.trimmed(MemoRecord::MemoText), QStringLiteral("memo %1").arg(Memos));
}

void TestFind::atTheEdgesOfBlocks_data() {
  QTest::addColumn<QString>("searched");
  QTest::addColumn<QList<qint32>>("positions");  // of the hits, every memo being to All
  // Record 3's body ends in Wv and the first block's last record's in Zq; the
  // next block's first record is from Quill. The alarm fields between a
  // record's body and the next record's addressee are 60 blanks.
  const QString blanks(60, u' ');
  // clang-format off
  QTest::newRow("the body's last bytes, the first block's last record") << "zQ" << QList<qint32>{PerBlock};
  QTest::newRow("the sender's first byte, the next block's first record") << "qUILL" << QList<qint32>{PerBlock + 1};
  QTest::newRow("from a body to the next record, in one block") << "wv" + blanks + "all" << QList<qint32>{};
  QTest::newRow("from a body to the next record, across blocks") << "zq" + blanks + "all" << QList<qint32>{};
  // clang-format on
}

void TestFind::atTheEdgesOfBlocks() {
  QFETCH(QString, searched);
  QFETCH(QList<qint32>, positions);
  QList<MemoFields> memos;
  for (int k = 1; k <= PerBlock + 5; ++k)
    memos << MemoFields{QStringLiteral("All"), QStringLiteral("Cy"), QStringLiteral("12/1/26 9:00:00 AM"),
                        QStringLiteral("memo %1").arg(k)};
  memos[2].text = QString(938, u'.') + QStringLiteral("Wv");
  memos[PerBlock - 1].text = QString(938, u'.') + QStringLiteral("Zq");
  memos[PerBlock].from = QStringLiteral("Quill");
  FormFixture f;
  writeMemos(memos);
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  QCOMPARE(form.ViewCount, PerBlock + 5);
  QList<qint32> shown;
  expectSearch(f.platform, searched);
  for (int k = 1; k <= positions.size(); ++k)
    f.platform.expectMessage(question(k, searched), texts::MemoFoundFindNext, B::YesNo, I::None, A::Yes)
        .whileShown([&] { shown << form.ViewPos; });
  if (positions.isEmpty())
    f.platform.expectOk(QStringLiteral("No records found containing the Text '%1'").arg(searched),
                        QStringLiteral("No Records Found."));
  else
    f.platform.expectOk(QStringLiteral("No further memos found containing the Text '%1'").arg(searched),
                        QStringLiteral("No Further Memos Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(shown, positions);
  // Every listed record was read, the last one into MemoRec.
  QCOMPARE(form.MemoRec.trimmed(MemoRecord::MemoText), QStringLiteral("memo %1").arg(PerBlock + 5));
}

void TestFind::recordsGoneFromTheFileAreSkipped() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  QCOMPARE(form.ViewList, (QList<qint32>{1, 2, 4, 5}));
  // The file loses its last two records behind the window's back; those before are still searched,
  // and the user hears where the search had to stop.
  QVERIFY(QFile::resize(QStringLiteral("Memos.dat"), 3 * 1080));
  expectSearch(f.platform, QStringLiteral("for"));
  f.platform.expectMessage(question(1, QStringLiteral("for")), texts::MemoFoundFindNext, B::YesNo, I::None, A::Yes)
      .expectMessage(question(2, QStringLiteral("for")), texts::MemoFoundFindNext, B::YesNo, I::None, A::Yes);
  f.platform.expectMessage(cutBefore(QStringLiteral("Memos.dat"), 4), texts::Norvane, B::OK, I::Critical, A::OK);
  f.platform.expectOk(QStringLiteral("No further memos found containing the Text 'for'"),
                      QStringLiteral("No Further Memos Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.ViewPos, 2);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
}

void TestFind::noHitInAViewListCutShort() {
  // Bob's view lists records 1, 100, 101 and 102; the others are to Cy.
  QList<MemoFields> memos;
  for (int k = 1; k <= 102; ++k)
    memos << MemoFields{k == 1 || k >= 100 ? QStringLiteral("Bob") : QStringLiteral("Cy"), QStringLiteral("Dora"),
                        QStringLiteral("12/1/26 9:00:00 AM"), QStringLiteral("memo %1").arg(k)};
  FormFixture f;
  writeMemos(memos);
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  QCOMPARE(form.ViewList, (QList<qint32>{1, 100, 101, 102}));
  // Another program cuts the file to 50 records: the last three listed are gone.
  QVERIFY(QFile::resize(QStringLiteral("Memos.dat"), 50 * 1080));
  expectSearch(f.platform, QStringLiteral("zebra"));
  f.platform.expectMessage(cutBefore(QStringLiteral("Memos.dat"), 51), texts::Norvane, B::OK, I::Critical, A::OK);
  f.platform.expectOk(QStringLiteral("No records found containing the Text 'zebra'"),
                      QStringLiteral("No Records Found."));
  form.Image6->click();
  VERIFY_SCRIPT(f.platform);
  // The record read last is the first listed, whole.
  QCOMPARE(form.MemoRec.trimmed(MemoRecord::MemoTo), QStringLiteral("Bob"));
  QCOMPARE(form.MemoRec.trimmed(MemoRecord::MemoText), QStringLiteral("memo 1"));
  QCOMPARE(form.ViewPos, 4);
  QCOMPARE(form.Text1->text(), QStringLiteral("memo 102"));
}

NORVANE_TEST_MAIN(TestFind)
#include "test_find.moc"
