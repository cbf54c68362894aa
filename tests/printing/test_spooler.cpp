// End to end through a real print spooler: a cupsd of the test's own, whose
// one queue is the default printer, receives the text print and the graphic
// print as the program sends them, and refuses jobs when told to.
#include <QPrinterInfo>

#include "print/qtprinter.h"
#include "printing/expected.h"
#include "printing/pdftools.h"
#include "printing/privatespooler.h"
#include "support/testmain.h"

namespace {

// The body of the memo printed, and the lines it prints as.
const QString Body = QStringLiteral(
    "The meeting with the suppliers has moved to Thursday at two in the afternoon, in the large room.\r\nAnn");
const QStringList BodyLines{QStringLiteral("The meeting with the suppliers has moved to Thursday at two in the "),
                            QStringLiteral("afternoon, in the large room."), QStringLiteral("Ann")};

bool isPdf(const QString &file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

}  // namespace

class TestSpooler : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textPrintsArrive();
  void graphicPrintArrives();
  void refusedJobIsReported();
  void noQueueLeft();

 private:
  // Starts the form viewing the memo to All, printing on the real printer layer.
  NotePad &startViewing(FormFixture &f);

  PrivateSpooler m_spooler;
  QtPrinter m_printer;
};

void TestSpooler::initTestCase() {
  QString error;
  QVERIFY2(m_spooler.start(error), qPrintable(error));
  // Before anything in this process asks CUPS: the private server is the only
  // one, and no setting of the machine or of the user names another default.
  qputenv("CUPS_SERVER", QFile::encodeName(m_spooler.socket()));
  qputenv("CUPS_SERVERROOT", QFile::encodeName(m_spooler.serverRoot()));
  qunsetenv("LPDEST");
  qunsetenv("PRINTER");
  QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{PrivateSpooler::Queue});
  QCOMPARE(QPrinterInfo::defaultPrinterName(), PrivateSpooler::Queue);
}

NotePad &TestSpooler::startViewing(FormFixture &f) {
  f.platform.usePrinter(m_printer);
  writeMemos({{QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/9/26 4:05:00 PM"), Body, QString(),
               QString()}});
  NotePad &form = f.start();
  form.Command2->click();
  return form;
}

void TestSpooler::textPrintsArrive() {
  FormFixture f;
  NotePad &form = startViewing(f);
  const qsizetype before = m_spooler.jobs().size();
  form.prtmnu->trigger();
  expected::copiesPrompt(f.platform, QStringLiteral("2"));
  form.Image5->click();
  VERIFY_SCRIPT(f.platform);

  QString error;
  QVERIFY2(m_spooler.waitForJobs(before + 3, error), qPrintable(error));
  const QStringList jobs = m_spooler.jobs().mid(before);
  QCOMPARE(jobs.size(), 3);
  const QStringList printed = expected::asReadBack(expected::document(
      QStringLiteral("All"), QStringLiteral("Ann"), expected::storedStamp(QStringLiteral("12/9/26 4:05:00 PM")),
      BodyLines, QStringLiteral("Memo No.  1 0f  1 For All")));
  for (const QString &job : jobs) {
    QVERIFY2(isPdf(job), qPrintable(job));
    QStringList lines;
    const pdftools::Result read = pdftools::lines(job, lines);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(lines, printed);
  }
}

void TestSpooler::graphicPrintArrives() {
  FormFixture f;
  NotePad &form = startViewing(f);
  const qsizetype before = m_spooler.jobs().size();
  form.exactmnu->trigger();
  VERIFY_SCRIPT(f.platform);

  QString error;
  QVERIFY2(m_spooler.waitForJobs(before + 1, error), qPrintable(error));
  const QString job = m_spooler.jobs().value(before);
  QVERIFY2(isPdf(job), qPrintable(job));
  QList<pdftools::Image> images;
  const pdftools::Result read = pdftools::images(job, images);
  QVERIFY2(read.ok, qPrintable(read.error));
  QCOMPARE(images.size(), 1);
  QCOMPARE(images.first().page, 1);
  QCOMPARE(QSize(images.first().width, images.first().height), QSize(4575 / 15, 5745 / 15));
  QCOMPARE(images.first().yPpi, images.first().xPpi);
}

void TestSpooler::refusedJobIsReported() {
  QString error;
  QVERIFY2(m_spooler.run(QStringLiteral("cupsreject"), {PrivateSpooler::Queue}, error), qPrintable(error));
  FormFixture f;
  NotePad &form = startViewing(f);
  const qsizetype before = m_spooler.jobs().size();
  // CUPS's own words.
  const QString refused = QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(PrivateSpooler::Queue);
  expected::failureBox(f.platform, PrivateSpooler::Description, refused);
  form.prtmnu->trigger();
  expected::failureBox(f.platform, PrivateSpooler::Description, refused);
  form.exactmnu->trigger();
  // The Print picture says nothing.
  expected::copiesPrompt(f.platform, QStringLiteral("1"));
  form.Image5->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), Body);
  QVERIFY2(m_spooler.run(QStringLiteral("cupsaccept"), {PrivateSpooler::Queue}, error), qPrintable(error));

  // Accepting again, the queue takes the next job, and nothing refused came through.
  form.prtmnu->trigger();
  QVERIFY2(m_spooler.waitForJobs(before + 1, error), qPrintable(error));
  QCOMPARE(m_spooler.jobs().size(), before + 1);
}

void TestSpooler::noQueueLeft() {
  QString error;
  QVERIFY2(m_spooler.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), PrivateSpooler::Queue}, error),
           qPrintable(error));
  QVERIFY(QPrinterInfo::defaultPrinter().isNull());
  FormFixture f;
  NotePad &form = startViewing(f);
  expected::noPrinterOffer(f.platform, Platform::Answer::No);
  form.prtmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), Body);
}

NORVANE_TEST_MAIN(TestSpooler)
#include "test_spooler.moc"
