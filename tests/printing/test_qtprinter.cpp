// The Qt printing layer, printing into PDF files read back with poppler's
// tools, and on a machine whose print server is not there.
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/qtplatform.h"
#include "print/qtprinter.h"
#include "printing/expected.h"
#include "printing/pdftools.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

// A picture with a known shape: the client area's size, a red left half and a blue right half.
QImage halves() {
  // Both divisions are exact: 305 pixels wide and 383 high.
  QImage image(4575 / 15, 5745 / 15, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // The unnamed painter is gone at the end of this statement, so nothing is still painting on the
  // image when it is returned. 305 / 2 is 152 in whole numbers: 152 red columns and 153 blue ones.
  QPainter(&image).fillRect(0, 0, image.width() / 2, image.height(), Qt::red);
  return image;
}

// Plays the user's part on the next modal dialog from the event loop. The
// dialog is answered first, so a failed check can never leave it open.
void whenModal(std::function<void(QWidget *)> act) {
  // Must be called before the code that opens the dialog, because that call blocks; the timer then
  // fires inside the dialog's own event loop. While no modal widget is up it arms itself again,
  // with its own copy of the action.
  QTimer::singleShot(0, [act] {
    if (QWidget *dialog = QApplication::activeModalWidget())
      act(dialog);
    else
      whenModal(act);
  });
}

}  // namespace

// Qt Test runs the private slots in the order declared, initTestCase first, and calls a slot once
// for each row of the _data slot named after it.
class TestQtPrinter : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void linesIntoPdf();
  void longDocumentContinuesOnNewPages();
  void pictureFitsThePage();
  void failuresAreValues();
  void noPrinter();
  void menuPrintsSavePdfWithoutPrinter_data();
  void menuPrintsSavePdfWithoutPrinter();
  void saveFileDialog_data();
  void saveFileDialog();

 private:
  // A member, so the empty folder lasts as long as the tests do and the socket path in it keeps
  // leading nowhere.
  QTemporaryDir m_spoolerless;
};

void TestQtPrinter::initTestCase() {
  // Before anything asks CUPS: its server is a socket nobody listens on, so
  // the machine's own printers stay out of these tests.
  qputenv("CUPS_SERVER", QFile::encodeName(m_spoolerless.filePath(QStringLiteral("nobody.sock"))));
  // Shows that the setting has taken effect. If it fails, Qt Test runs none of the tests, which
  // matters to those that count on there being no printer.
  QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
}

void TestQtPrinter::linesIntoPdf() {
  TempFolder folder;
  const QString file = QDir::current().absoluteFilePath(QStringLiteral("lines.pdf"));
  QtPrinter printer;
  QVERIFY(printer.startDocument(file).ok());
  // Seven calls make eight lines, since the line break inside "four\r\nfive" starts a new one. The
  // null strings must print as blank lines, two in a row as well.
  for (const QString &line : {QStringLiteral("Message to: Bob"), QStringLiteral("two"), QString(),
                              QStringLiteral("four\r\nfive"), QString(), QString(), QStringLiteral("eight")})
    QVERIFY(printer.printLine(line).ok());
  QVERIFY(printer.endDocument().ok());

  QList<QStringList> pages;
  const pdftools::Result read = pdftools::pageLines(file, pages);
  QVERIFY2(read.ok, qPrintable(read.error));
  // A single inner list means a single page, and the empty entries show that blank lines keep
  // their place when read back.
  QCOMPARE(pages, (QList<QStringList>{{"Message to: Bob", "two", "", "four", "five", "", "", "eight"}}));
}

void TestQtPrinter::longDocumentContinuesOnNewPages() {
  TempFolder folder;
  const QString file = QDir::current().absoluteFilePath(QStringLiteral("long.pdf"));
  QtPrinter printer;
  QStringList numbered;
  QVERIFY(printer.startDocument(file).ok());
  for (int n = 1; n <= 150; ++n) {
    numbered << QStringLiteral("Line %1").arg(n);
    QVERIFY(printer.printLine(numbered.last()).ok());
  }
  QVERIFY(printer.endDocument().ok());

  QList<QStringList> pages;
  const pdftools::Result read = pdftools::pageLines(file, pages);
  QVERIFY2(read.ok, qPrintable(read.error));
  // How many lines a page takes depends on paper and font, so only the need for a second page is
  // fixed here.
  QVERIFY2(pages.size() >= 2, qPrintable(QStringLiteral("%1 page(s)").arg(pages.size())));
  QStringList all;
  for (const QStringList &page : pages) all << page;
  // Joined in order, the pages give back exactly the lines sent: none lost, repeated or swapped at
  // a page break.
  QCOMPARE(all, numbered);
  // Each page but the last is filled before the next begins.
  for (qsizetype p = 1; p + 1 < pages.size(); ++p) QCOMPARE(pages[p].size(), pages.first().size());
  // With just two pages the loop above has no round to run, and this is the only comparison of
  // page sizes.
  QVERIFY(pages.last().size() <= pages.first().size());
}

void TestQtPrinter::pictureFitsThePage() {
  TempFolder folder;
  const QString file = QDir::current().absoluteFilePath(QStringLiteral("picture.pdf"));
  QtPrinter printer;
  // A picture is a whole document by itself, with no startDocument or endDocument around it.
  QVERIFY(printer.printImage(halves(), file).ok());

  QList<pdftools::Image> images;
  const pdftools::Result read = pdftools::images(file, images);
  QVERIFY2(read.ok, qPrintable(read.error));
  QCOMPARE(images.size(), 1);
  QCOMPARE(images.first().page, 1);
  // The picture keeps its own pixels in the file; fitting it to the page changes only its
  // resolution.
  QCOMPARE(QSize(images.first().width, images.first().height), halves().size());
  // Its proportions kept, it fills the printable area's width or height,
  // whichever comes first; a PDF page has the printer's own size and margins.
  QPrinter pdf(QPrinter::HighResolution);
  // Set before the layout is read, so that the margins are those of PDF output. This printer is
  // only asked for its layout and prints nothing.
  pdf.setOutputFormat(QPrinter::PdfFormat);
  const QSizeF area = pdf.pageLayout().paintRect(QPageLayout::Inch).size();
  // The larger resolution gives the smaller picture, so both sides fit. On an area of 8 by 11
  // inches, 305 / 8 is 38.1 and 383 / 11 is 34.8; at 38.1 the width is filled and the height takes
  // about 10 inches.
  const double ppi = std::max(halves().width() / area.width(), halves().height() / area.height());
  // One ppi of slack keeps rounding in the reported figure from failing the test.
  QVERIFY2(std::abs(images.first().xPpi - ppi) <= 1,
           qPrintable(QStringLiteral("%1 ppi, fitted %2").arg(images.first().xPpi).arg(ppi)));
  QCOMPARE(images.first().yPpi, images.first().xPpi);
}

void TestQtPrinter::failuresAreValues() {
  TempFolder folder;
  QtPrinter printer;
  const QString nowhere = QDir::current().absoluteFilePath(QStringLiteral("no such folder/memo.pdf"));
  // Each call covers one message and has to come before it: the first is for startDocument, the
  // second for printImage. A message announced here that never comes fails the test.
  QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
  QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
  const PrintStatus start = printer.startDocument(nowhere);
  QCOMPARE(start.outcome, PrintStatus::Outcome::Failed);
  // For a print into a file, the status names the file where it would name the printer.
  QCOMPARE(start.printer, nowhere);
  QVERIFY(!start.reason.isEmpty());
  QCOMPARE(printer.printImage(halves(), nowhere).outcome, PrintStatus::Outcome::Failed);
  // Nothing started: a line and an end fail, and the next document is not hindered.
  QCOMPARE(printer.printLine(QStringLiteral("stray")).outcome, PrintStatus::Outcome::Failed);
  QCOMPARE(printer.endDocument().outcome, PrintStatus::Outcome::Failed);
  const QString file = QDir::current().absoluteFilePath(QStringLiteral("after.pdf"));
  // The same QtPrinter object goes on, so anything left over from the four failures would show
  // here.
  QVERIFY(printer.startDocument(file).ok());
  QVERIFY(printer.printLine(QStringLiteral("after the failures")).ok());
  QVERIFY(printer.endDocument().ok());
  QStringList lines;
  const pdftools::Result read = pdftools::lines(file, lines);
  QVERIFY2(read.ok, qPrintable(read.error));
  QCOMPARE(lines, QStringList{QStringLiteral("after the failures")});
}

void TestQtPrinter::noPrinter() {
  QtPrinter printer;
  // Without a file name the default printer is meant. Its absence has an outcome of its own, while
  // a line or an end with no document started is plainly Failed.
  QCOMPARE(printer.startDocument().outcome, PrintStatus::Outcome::NoPrinter);
  QCOMPARE(printer.printLine(QStringLiteral("nowhere")).outcome, PrintStatus::Outcome::Failed);
  QCOMPARE(printer.endDocument().outcome, PrintStatus::Outcome::Failed);
  QCOMPARE(printer.printImage(halves()).outcome, PrintStatus::Outcome::NoPrinter);
}

void TestQtPrinter::menuPrintsSavePdfWithoutPrinter_data() {
  QTest::addColumn<bool>("graphic");
  QTest::addColumn<QString>("chosen");
  QTest::newRow("text print") << false << texts::MemoPdf;
  QTest::newRow("graphic print") << true << "Window.pdf";
}

void TestQtPrinter::menuPrintsSavePdfWithoutPrinter() {
  QFETCH(bool, graphic);
  QFETCH(QString, chosen);
  FormFixture f;
  const FreshHome home;
  QtPrinter printer;
  f.platform.usePrinter(printer);
  NotePad &form = expected::startViewingAll(f);
  const QString file = QDir::current().absoluteFilePath(chosen);
  expected::noPrinterOffer(f.platform, Platform::Answer::Yes);
  expected::pdfDialog(f.platform, home, file);
  (graphic ? form.exactmnu : form.prtmnu)->trigger();
  VERIFY_SCRIPT(f.platform);

  QStringList lines;
  pdftools::Result read = pdftools::lines(file, lines);
  QVERIFY2(read.ok, qPrintable(read.error));
  QList<pdftools::Image> images;
  read = pdftools::images(file, images);
  QVERIFY2(read.ok, qPrintable(read.error));
  if (graphic) {
    QVERIFY(lines.isEmpty());
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSize(images.first().width, images.first().height), QSize(4575 / 15, 5745 / 15));
  } else {
    QCOMPARE(lines, expected::asReadBack(expected::fourForAll()));
    QVERIFY(images.isEmpty());
  }
}

void TestQtPrinter::saveFileDialog_data() {
  QTest::addColumn<bool>("accepted");
  QTest::newRow("file chosen") << true;
  QTest::newRow("cancelled") << false;
}

void TestQtPrinter::saveFileDialog() {
  QFETCH(bool, accepted);
  TempFolder folder;
  const QString suggested = QDir::current().absoluteFilePath(texts::MemoPdf);
  QString title, opened, chosen;
  QStringList filters;
  whenModal([&](QWidget *dialog) {
    auto *files = qobject_cast<QFileDialog *>(dialog);
    if (!files) {
      dialog->close();
      return;
    }
    title = files->windowTitle();
    opened = files->selectedFiles().value(0);
    filters = files->nameFilters();
    if (accepted) {
      files->selectFile(QStringLiteral("Other.pdf"));
      chosen = files->selectedFiles().value(0);
      static_cast<QDialog *>(files)->accept();  // QFileDialog::accept, which takes the selection
    } else {
      files->reject();
    }
  });
  QtPlatform platform;
  const QString answer = platform.saveFileName(texts::SaveAsPdfFile, suggested, texts::PdfFiles);
  QCOMPARE(title, texts::SaveAsPdfFile);
  QCOMPARE(opened, suggested);
  QCOMPARE(filters, QStringList{texts::PdfFiles});
  QCOMPARE(answer, accepted ? QDir::current().absoluteFilePath(QStringLiteral("Other.pdf")) : QString());
  if (accepted) QCOMPARE(chosen, answer);
}

NORVANE_TEST_MAIN(TestQtPrinter)
#include "test_qtprinter.moc"
