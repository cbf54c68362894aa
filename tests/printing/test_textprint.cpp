// The text print of the memo in hand, through the recording printer: the
// document's lines, the copies prompt of the Print picture, and what the menu
// print says when printing fails.
#include <QDir>
#include <optional>

#include "printing/expected.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using Step = RecordingPrinter::Step;
using expected::fourForAll;
using expected::startViewingAll;
using expected::storedStamp;

// The start-up hint, printed in idle mode.
QStringList idleDocument() {
  return expected::document(QStringLiteral("All"), QString(), texts::MemoTimeAndDate,
                            texts::StartupHint.split(QStringLiteral("\r\n")), texts::AddMemoMode);
}

}  // namespace

// Lets the optional types be columns of a data table. The macro has to stand at global scope,
// hence outside the namespace above.
Q_DECLARE_METATYPE(std::optional<Step>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestTextPrint : public QObject {
  Q_OBJECT

 private slots:
  void viewedMemoWithUnsavedEdits();
  void memoBeingEntered();
  void idleMode();
  void copiesAnswers_data();
  void copiesAnswers();
  void menuPrintAsksNothing();
  void printPictureStaysSilent_data();
  void printPictureStaysSilent();
  void menuPrintReportsFailure_data();
  void menuPrintReportsFailure();
  void noPrinterOffer_data();
  void noPrinterOffer();
};

// Prints a viewed memo after its sender has been changed on the form but not saved. The document
// must carry what the form shows, while the file stays as it was.
void TestTextPrint::viewedMemoWithUnsavedEdits() {
  FormFixture f;
  const QString body = QStringLiteral(
      "Dear Bob,\r\nThe meeting with the suppliers has moved to Thursday at two in the afternoon, in the large "
      "room.\r\nAnn");
  // The memo to All counts for Bob too, which is why the one addressed to him is printed as number
  // 2 of 2.
  writeMemos({{QStringLiteral("All"), QStringLiteral("Cy"), QStringLiteral("12/8/26 8:00:00 AM"),
               QStringLiteral("for all"), QString(), QString()},
              {QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("12/9/26 4:05:00 PM"), body, QString(),
               QString()}});
  // Read before the form starts, so the comparison at the end covers everything the form does.
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  QTest::keyClicks(form.Text2, QStringLiteral(", sales"));

  form.prtmnu->trigger();

  // The body is split at its own line breaks, and the long line is wrapped as well; the blank at
  // which it is broken stays at the end of the first piece.
  QCOMPARE(f.platform.recorder.documents(),
           QList<QStringList>{expected::document(
               QStringLiteral("Bob"), QStringLiteral("Ann, sales"), storedStamp(QStringLiteral("12/9/26 4:05:00 PM")),
               {QStringLiteral("Dear Bob,"),
                QStringLiteral("The meeting with the suppliers has moved to Thursday at two in the "),
                QStringLiteral("afternoon, in the large room."), QStringLiteral("Ann")},
               QStringLiteral("Memo No.  2 0f  2 For Bob"))});
  // An empty file name marks a job that went to the printer and not into a PDF.
  QCOMPARE(f.platform.recorder.jobs.first().pdfFile, QString());
  // The breaks added by wrapping belong to the print alone and must not find their way into the
  // text box.
  QCOMPARE(form.Text1->text(), body);
  QCOMPARE(form.Text2->text(), QStringLiteral("Ann, sales"));
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QVERIFY(f.platform.transcript.isEmpty());
}

void TestTextPrint::memoBeingEntered() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  form.Command1->click();
  typeUser(form, QStringLiteral("Dora"));
  QTest::keyClicks(form.Text2, QStringLiteral("Ann"));
  QTest::keyClicks(form.Text1, QStringLiteral("Lunch at noon?"));
  QTest::keyClick(form.Text1, Qt::Key_Return);
  QTest::keyClicks(form.Text1, QStringLiteral("Room 4."));
  QTest::keyClick(form.Text1, Qt::Key_Return);

  form.prtmnu->trigger();

  QCOMPARE(f.platform.recorder.documents(),
           QList<QStringList>{
               expected::document(QStringLiteral("Dora"), QStringLiteral("Ann"), QStringLiteral("12/21/26 3:45:12 PM"),
                                  {QStringLiteral("Lunch at noon?"), QStringLiteral("Room 4."), QString()},
                                  QStringLiteral("Adding New Memo Number 1!"))});
  QCOMPARE(form.Text1->text(), QStringLiteral("Lunch at noon?\r\nRoom 4.\r\n"));
  QCOMPARE(form.Command1->text(), texts::FinishedSave);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QVERIFY(f.platform.transcript.isEmpty());
}

void TestTextPrint::idleMode() {
  FormFixture f;
  NotePad &form = f.start();
  // The prompt's answer has to be waiting before the click, because the click asks for it at once.
  expected::copiesPrompt(f.platform, QStringLiteral("1"));
  form.Image5->click();
  QCOMPARE(f.platform.recorder.documents(), QList<QStringList>{idleDocument()});
  verifyIdleMode(form);
}

void TestTextPrint::copiesAnswers_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("jobs");
  QTest::newRow("3") << "3" << 3;
  QTest::newRow("1, as filled in") << "1" << 1;
  // 1.5 becomes 2 whether halves are rounded up or to the even number, so this row does not settle
  // which is done.
  QTest::newRow("fraction rounds") << "1.5" << 2;
  QTest::newRow("0") << "0" << 0;
  QTest::newRow("-2") << "-2" << 0;
  QTest::newRow("abc") << "abc" << 0;
  // One more than 32767, the largest signed 16-bit number. It prints nothing, and is not cut down
  // to the largest allowed.
  QTest::newRow("past the largest") << "32768" << 0;
  QTest::newRow("blanks only") << "  " << 0;
  // The seam gives an empty text for both.
  QTest::newRow("empty or Cancel") << "" << 0;
}

void TestTextPrint::copiesAnswers() {
  QFETCH(QString, answer);
  QFETCH(int, jobs);
  FormFixture f;
  NotePad &form = startViewingAll(f);
  expected::copiesPrompt(f.platform, answer);
  form.Image5->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(f.platform.recorder.documents(), QList<QStringList>(jobs, fourForAll()));
  QCOMPARE(f.platform.transcript, QStringList{QStringLiteral("input|Print|") + texts::HowManyCopies});
  QVERIFY(!f.platform.recorder.documentOpen());
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
}

// No question is scripted here: the menu prints one copy straight away, unlike the Print picture.
void TestTextPrint::menuPrintAsksNothing() {
  FormFixture f;
  NotePad &form = startViewingAll(f);
  form.prtmnu->trigger();
  QCOMPARE(f.platform.recorder.documents(), QList<QStringList>{fourForAll()});
  QVERIFY(f.platform.transcript.isEmpty());
}

void TestTextPrint::printPictureStaysSilent_data() {
  QTest::addColumn<bool>("printer");
  QTest::addColumn<std::optional<Step>>("failing");
  QTest::addColumn<int>("occurrence");
  QTest::addColumn<QList<QStringList>>("documents");
  // Index 2 is the third line, the one that fails in the row for it. The first copy goes on
  // without that line, and the second copy is whole.
  QStringList withoutThirdLine = fourForAll();
  withoutThirdLine.removeAt(2);
  // Two copies each time; a step is counted over both. With no printer at
  // all it is not silent (noPrinterOffer).
  QTest::newRow("first start fails") << true << std::optional(Step::Start) << 1 << QList<QStringList>{fourForAll()};
  QTest::newRow("third line fails") << true << std::optional(Step::Line) << 3
                                    << QList<QStringList>{withoutThirdLine, fourForAll()};
  // A document whose end fails is not among the recorder's documents, so just the second copy is
  // left.
  QTest::newRow("first end fails") << true << std::optional(Step::End) << 1 << QList<QStringList>{fourForAll()};
}

void TestTextPrint::printPictureStaysSilent() {
  QFETCH(bool, printer);
  QFETCH(std::optional<Step>, failing);
  QFETCH(int, occurrence);
  QFETCH(QList<QStringList>, documents);
  FormFixture f;
  NotePad &form = startViewingAll(f);
  f.platform.recorder.hasPrinter = printer;
  if (failing) f.platform.recorder.failAt(*failing, QStringLiteral("Out of paper."), occurrence);
  // Only the copies prompt is scripted, with no failure box after it: that is the silence being
  // tested.
  expected::copiesPrompt(f.platform, QStringLiteral("2"));
  form.Image5->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(f.platform.recorder.documents(), documents);
  QVERIFY(!f.platform.recorder.documentOpen());
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
}

// The opposite of the Print picture: the menu's print stops at the first failure and reports it.
// With the fifth line failing, lines one to four are all that is printed.
void TestTextPrint::menuPrintReportsFailure_data() {
  QTest::addColumn<Step>("failing");
  QTest::addColumn<int>("occurrence");
  QTest::addColumn<QList<QStringList>>("documents");
  QTest::newRow("start fails") << Step::Start << 1 << QList<QStringList>();
  // What came before the failure is ended, so the printer is not left with a document open.
  QTest::newRow("fifth line fails") << Step::Line << 5 << QList<QStringList>{fourForAll().mid(0, 4)};
  QTest::newRow("end fails") << Step::End << 1 << QList<QStringList>();
}

void TestTextPrint::menuPrintReportsFailure() {
  QFETCH(Step, failing);
  QFETCH(int, occurrence);
  QFETCH(QList<QStringList>, documents);
  FormFixture f;
  NotePad &form = startViewingAll(f);
  f.platform.recorder.failAt(failing, QStringLiteral("The printer is out of paper."), occurrence);
  // The box has to name the printer and give the printer's reason word for word.
  expected::failureBox(f.platform, QStringLiteral("Office printer"), QStringLiteral("The printer is out of paper."));
  form.prtmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(f.platform.recorder.documents(), documents);
  QVERIFY(!f.platform.recorder.documentOpen());
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
}

void TestTextPrint::noPrinterOffer_data() {
  QTest::addColumn<bool>("picture");  // the Print picture, which asks for copies first, or the menu's print
  QTest::addColumn<A>("offer");
  QTest::addColumn<std::optional<QString>>("chosen");  // none: no dialog; empty: Cancel
  QTest::addColumn<bool>("pdfFails");
  // The Print picture offers the PDF as the menu's print does, once however
  // many copies were asked for: a file holds the memo once.
  for (const bool picture : {false, true}) {
    const char *by = picture ? "picture, " : "menu, ";
    QTest::addRow("%sdeclined", by) << picture << A::No << std::optional<QString>() << false;
    QTest::addRow("%sdialog cancelled", by) << picture << A::Yes << std::optional(QString()) << false;
    QTest::addRow("%ssaved as suggested", by) << picture << A::Yes << std::optional(texts::MemoPdf) << false;
    QTest::addRow("%ssaved elsewhere", by)
        << picture << A::Yes << std::optional(QStringLiteral("notes/Bob.pdf")) << false;
    QTest::addRow("%sfile cannot be written", by) << picture << A::Yes << std::optional(texts::MemoPdf) << true;
  }
}

void TestTextPrint::noPrinterOffer() {
  QFETCH(bool, picture);
  QFETCH(A, offer);
  QFETCH(std::optional<QString>, chosen);
  QFETCH(bool, pdfFails);
  FormFixture f;
  const FreshHome home;
  NotePad &form = startViewingAll(f);
  f.platform.recorder.hasPrinter = false;
  const QString file = chosen && !chosen->isEmpty() ? QDir(f.folder.path()).absoluteFilePath(*chosen) : QString();
  if (pdfFails) f.platform.recorder.failAt(Step::Start, QStringLiteral("The disk is full."));
  if (picture) expected::copiesPrompt(f.platform, QStringLiteral("2"));
  expected::noPrinterOffer(f.platform, offer);
  if (chosen) expected::pdfDialog(f.platform, home, file);
  if (pdfFails) expected::failureBox(f.platform, file, QStringLiteral("The disk is full."));

  if (picture)
    form.Image5->click();
  else
    form.prtmnu->trigger();

  VERIFY_SCRIPT(f.platform);
  const bool saved = !file.isEmpty() && !pdfFails;
  QCOMPARE(f.platform.recorder.documents(), saved ? QList<QStringList>{fourForAll()} : QList<QStringList>());
  if (saved) QCOMPARE(f.platform.recorder.jobs.first().pdfFile, file);
  // A file saved has no box of its own: a screen reader is told of it.
  QCOMPARE(form.announcer->told() == QStringLiteral("Saved as PDF file ") + file, saved);
  QVERIFY(!f.platform.recorder.documentOpen());
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
  QCOMPARE(form.Command2->text(), texts::StopView);
}

NORVANE_TEST_MAIN(TestTextPrint)
#include "test_textprint.moc"
