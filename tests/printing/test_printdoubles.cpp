// The printing parts of the test doubles: the recording printer, and the
// save-file dialog of the scripted double, which fails the test that caused a
// problem by itself (such cases are marked as expected failures, XFAIL).
#include <QImage>
#include <QTest>

#include "support/scriptedplatform.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using Outcome = PrintStatus::Outcome;
using Step = RecordingPrinter::Step;

const QString Suggested = QStringLiteral("/data/Memo.pdf");

}  // namespace

// The cases with QEXPECT_FAIL turn the usual sense round: the double must raise a failure of its
// own. If it stays silent, the mark falls on the next check, which passes, and an unexpected pass
// fails the test.
class TestPrintDoubles : public QObject {
  Q_OBJECT

 private slots:
  void jobsHoldLinesAsOnPaper();
  void chosenStepFails_data();
  void chosenStepFails();
  void withoutPrinterPdfStillWorks();
  void saveFileAnswers();
  void unexpectedSaveFileFails();
  void differentSaveFileFails();
  void saveFileThatNeverCameFailsAtTheEnd();
};

// Follows one text document and one picture through the recorder, then checks that calls outside a
// document are refused.
void TestPrintDoubles::jobsHoldLinesAsOnPaper() {
  RecordingPrinter printer;
  QVERIFY(printer.startDocument().ok());
  QVERIFY(printer.documentOpen());
  QVERIFY(printer.printLine(QStringLiteral("one")).ok());
  // One call may carry several lines: the text is cut at each line break, and the break at its end
  // leaves an empty last line.
  QVERIFY(printer.printLine(QStringLiteral("two\r\nthree\r\n")).ok());
  // A document becomes a job only when it is ended.
  QVERIFY(printer.jobs.isEmpty());
  QVERIFY(printer.endDocument().ok());
  QVERIFY(!printer.documentOpen());
  QVERIFY(printer.printImage(QImage(3, 2, QImage::Format_RGB32), QStringLiteral("/data/Window.pdf")).ok());

  // Only the text document is listed here, although the picture is counted among the jobs below.
  QCOMPARE(printer.documents(), QList<QStringList>{(QStringList{"one", "two", "three", ""})});
  QCOMPARE(printer.jobs.size(), 2);
  QCOMPARE(printer.jobs[0].pdfFile, QString());
  QCOMPARE(printer.jobs[1].image.size(), QSize(3, 2));
  QCOMPARE(printer.jobs[1].pdfFile, QStringLiteral("/data/Window.pdf"));
  // Nothing started: a line and an end fail.
  QCOMPARE(printer.printLine(QStringLiteral("stray")).outcome, Outcome::Failed);
  QCOMPARE(printer.endDocument().outcome, Outcome::Failed);
  // The refused calls added no job.
  QCOMPARE(printer.jobs.size(), 2);
}

void TestPrintDoubles::chosenStepFails_data() {
  QTest::addColumn<Step>("step");
  QTest::addColumn<int>("occurrence");
  QTest::addColumn<QList<QStringList>>("documents");
  // Two documents of two lines each; the failed step leaves nothing behind.
  QTest::newRow("first start") << Step::Start << 1 << QList<QStringList>{{"c", "d"}};
  // The second line is "b": it is lost, but its document is still kept with "a".
  QTest::newRow("second line") << Step::Line << 2 << QList<QStringList>{{"a"}, {"c", "d"}};
  // Occurrences are counted across documents: after "a" and "b", the third line is "c", the first
  // of the second document.
  QTest::newRow("third line") << Step::Line << 3 << QList<QStringList>{{"a", "b"}, {"d"}};
  // A document whose end fails is not kept at all, though both its lines were accepted.
  QTest::newRow("second end") << Step::End << 2 << QList<QStringList>{{"a", "b"}};
}

// Prints both documents to the end whatever fails, so that the effect of one failed step on the
// later ones shows.
void TestPrintDoubles::chosenStepFails() {
  QFETCH(Step, step);
  QFETCH(int, occurrence);
  QFETCH(QList<QStringList>, documents);
  RecordingPrinter printer;
  printer.failAt(step, QStringLiteral("Out of paper."), occurrence);
  QStringList failures;
  QStringList steps;
  printer.onStep = [&](const QString &s) { steps << s; };
  // Keeps failures only, as "printer|reason", in the order they came.
  auto note = [&](const PrintStatus &status) {
    if (!status.ok()) failures << status.printer + u'|' + status.reason;
  };
  for (const QStringList &lines : {QStringList{"a", "b"}, QStringList{"c", "d"}}) {
    note(printer.startDocument());
    for (const QString &line : lines) note(printer.printLine(line));
    note(printer.endDocument());
  }
  QCOMPARE(printer.documents(), documents);
  // A failed start leaves no document, so that copy's lines and end fail too.
  const qsizetype expectedFailures = step == Step::Start ? 4 : 1;
  QCOMPARE(failures.size(), expectedFailures);
  // Only the first failure carries the chosen reason for certain; after a failed start the others
  // come from having no open document.
  QCOMPARE(failures.first(), QStringLiteral("Office printer|Out of paper."));
  // Steps are reported whether they succeed or not, so the list is the same for every row.
  QCOMPARE(steps, (QStringList{"start", "line", "line", "end", "start", "line", "line", "end"}));
}

// With no printer, only calls that name no file are refused.
void TestPrintDoubles::withoutPrinterPdfStillWorks() {
  RecordingPrinter printer;
  printer.hasPrinter = false;
  QCOMPARE(printer.startDocument().outcome, Outcome::NoPrinter);
  QCOMPARE(printer.printImage(QImage(1, 1, QImage::Format_RGB32)).outcome, Outcome::NoPrinter);
  QVERIFY(printer.startDocument(QStringLiteral("/data/Memo.pdf")).ok());
  QVERIFY(printer.printLine(QStringLiteral("kept")).ok());
  QVERIFY(printer.endDocument().ok());
  // The two refused calls left no job behind.
  QCOMPARE(printer.jobs.size(), 1);
  QCOMPARE(printer.jobs.first().pdfFile, QStringLiteral("/data/Memo.pdf"));
  QCOMPARE(printer.jobs.first().lines, QStringList{QStringLiteral("kept")});
}

void TestPrintDoubles::saveFileAnswers() {
  ScriptedPlatform platform;
  platform.expectSaveFile(texts::SaveAsPdfFile, Suggested, QStringLiteral("/data/Chosen.pdf"))
      .expectSaveFile(texts::SaveAsPdfFile, Suggested, {});
  QCOMPARE(platform.saveFileName(texts::SaveAsPdfFile, Suggested, texts::PdfFiles), QStringLiteral("/data/Chosen.pdf"));
  QCOMPARE(platform.saveFileName(texts::SaveAsPdfFile, Suggested, texts::PdfFiles), QString());
  QCOMPARE(platform.transcript, (QStringList{"save|" + texts::SaveAsPdfFile + "|" + Suggested,
                                             "save|" + texts::SaveAsPdfFile + "|" + Suggested}));
  QVERIFY2(platform.finished(), qPrintable(platform.problems()));
}

void TestPrintDoubles::unexpectedSaveFileFails() {
  ScriptedPlatform platform;
  QEXPECT_FAIL("", "a save-file dialog nobody expected", Continue);
  QCOMPARE(platform.saveFileName(texts::SaveAsPdfFile, Suggested, QString()), QString());
  QVERIFY(!platform.finished());
}

void TestPrintDoubles::differentSaveFileFails() {
  ScriptedPlatform platform;
  platform.expectSaveFile(texts::SaveAsPdfFile, Suggested, QStringLiteral("/data/Chosen.pdf"));
  QEXPECT_FAIL("", "the dialog opens elsewhere", Continue);
  platform.saveFileName(texts::SaveAsPdfFile, QStringLiteral("/home/Memo.pdf"), QString());
  QVERIFY(!platform.finished());
}

void TestPrintDoubles::saveFileThatNeverCameFailsAtTheEnd() {
  QEXPECT_FAIL("", "the double is destroyed with the dialog still expected", Continue);
  {
    ScriptedPlatform platform;
    platform.expectSaveFile(texts::SaveAsPdfFile, Suggested, QString());
  }
}

NORVANE_TEST_MAIN(TestPrintDoubles)
#include "test_printdoubles.moc"
