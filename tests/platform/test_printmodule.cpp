// The print module, loaded on the first print and not before: a program
// that has not printed maps neither Qt's print support nor CUPS, and one
// that cannot load the module gets a printer that says why at every step.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/printmodule.h"
#include "support/fixtures.h"
#include "support/testmain.h"

namespace {

// The printing libraries this process has mapped, by name.
QStringList printingMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  for (const QByteArray &line : maps.readAll().split('\n'))
    for (const char *name : {"libQt6PrintSupport.so", "libcups.so"})
      if (line.contains(name) && !found.contains(QLatin1String(name))) found << QLatin1String(name);
  found.sort();
  return found;
}

// The text of a PDF file, through poppler's pdftotext, or why it could not be had.
QString pdfText(const QString &file) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return QStringLiteral("pdftotext failed (is poppler-utils installed?): ") + tool.errorString();
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace

class TestPrintModule : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void unavailable_data();
  void unavailable();
  void nextPrintTriesAgain();

 private:
  QTemporaryDir m_spoolerless;
};

void TestPrintModule::initTestCase() {
  // Before anything asks CUPS: its server is a socket nobody listens on.
  qputenv("CUPS_SERVER", QFile::encodeName(m_spoolerless.filePath(QStringLiteral("nobody.sock"))));
  // This program links the platform as the program does: nothing of printing comes with it.
  QCOMPARE(printingMapped(), QStringList());
}

void TestPrintModule::unavailable_data() {
  QTest::addColumn<QString>("module");  // what stands at the module's one place; empty for nothing
  QTest::addColumn<QString>("why");     // what the reason says after the module's name
  QTest::newRow("in none of its places") << QString() << "it is in none of ";
  QTest::newRow("not a library") << QStringLiteral(".") << "Cannot load library";
  QTest::newRow("a library without the printer") << QStringLiteral(EMPTY_MODULE) << "it makes no printer.";
}

void TestPrintModule::unavailable() {
  QFETCH(QString, module);
  QFETCH(QString, why);
  TempFolder folder;
  const QString place = QDir::current().absoluteFilePath(QStringLiteral("norvaneprint.so"));
  if (module == QLatin1String(".")) {
    QFile text(place);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
  } else if (!module.isEmpty()) {
    QVERIFY(QFile::copy(module, place));
  }
  const QString elsewhere = QDir::current().absoluteFilePath(QStringLiteral("elsewhere/norvaneprint.so"));
  PrintModule print({elsewhere, place});
  Printer &printer = print.printer();
  QVERIFY(!print.loaded());

  const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("memo.pdf"));
  const QList<std::pair<PrintStatus, QString>> steps{
      {printer.startDocument(), QStringLiteral("the default printer")},
      {printer.startDocument(pdf), pdf},
      {printer.printLine(QStringLiteral("a line")), "the default printer"},
      {printer.endDocument(), "the default printer"},
      {printer.printImage(QImage(4, 4, QImage::Format_RGB32), pdf), pdf}};
  const QString named = module.isEmpty() ? QStringLiteral("norvaneprint.so") : place;
  for (const auto &[status, to] : steps) {
    QCOMPARE(status.outcome, PrintStatus::Outcome::Failed);
    QCOMPARE(status.printer, to);
    const QString start = QStringLiteral("Norvane's print support (%1) could not be loaded: ").arg(named);
    QVERIFY2(status.reason.startsWith(start + why), qPrintable(status.reason));
  }
  if (module.isEmpty())
    QVERIFY2(steps.first().first.reason.contains(elsewhere), qPrintable(steps.first().first.reason));
  QVERIFY(!QFile::exists(pdf));
  QCOMPARE(printingMapped(), QStringList());
  // Asked again, it hands out the same stand-in: a handler may still hold the first.
  QCOMPARE(&print.printer(), &printer);
}

void TestPrintModule::nextPrintTriesAgain() {
  TempFolder folder;
  const QString place = QDir::current().absoluteFilePath(QStringLiteral("norvaneprint.so"));
  PrintModule print({place});
  QCOMPARE(print.printer().startDocument().outcome, PrintStatus::Outcome::Failed);
  QCOMPARE(printingMapped(), QStringList());

  QVERIFY(QFile::copy(QStringLiteral(PRINT_MODULE), place));
  Printer &printer = print.printer();
  QVERIFY(print.loaded());
  QCOMPARE(printingMapped(), (QStringList{QStringLiteral("libQt6PrintSupport.so"), QStringLiteral("libcups.so")}));
  QCOMPARE(&print.printer(), &printer);

  const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("memo.pdf"));
  QVERIFY(printer.startDocument(pdf).ok());
  QVERIFY(printer.printLine(QStringLiteral("Printed through the module")).ok());
  QVERIFY(printer.endDocument().ok());
  QCOMPARE(pdfText(pdf), QStringLiteral("Printed through the module"));
  // The module's printer is the real one: without a print server there is no default printer.
  QCOMPARE(printer.startDocument().outcome, PrintStatus::Outcome::NoPrinter);
}

NORVANE_TEST_MAIN(TestPrintModule)
#include "test_printmodule.moc"
