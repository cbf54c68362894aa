// Printing the memo in hand as text, and the window as a picture.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "forms/mainwindow/notepad.h"
#include "platform/printer.h"
#include "rules/mainwindow/captions.h"
#include "rules/printing/bodylines.h"
#include "rules/printing/copies.h"
#include "storage/basedir.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"
#include "widgets/windowlayout.h"

namespace {

QString CopiesPrompt() { return NotePad::tr("How many copies do you want to print?"); }
QString CopiesTitle() { return NotePad::tr("Print"); }
QString Footer() { return NotePad::tr("Printed with Norvane v2"); }
QString NoPrinterOffer() { return NotePad::tr("No printer is available.\r\nSave the print as a PDF file instead?"); }
QString PrintFailed() { return NotePad::tr("Printing to \"%1\" failed.\r\n%2"); }
QString SaveTitle() { return NotePad::tr("Save as PDF File"); }
QString PdfFilter() { return NotePad::tr("PDF files (*.pdf)"); }
QString PdfName() { return NotePad::tr("Memo.pdf"); }

// One copy of the text print, from what the controls hold at this moment.
QStringList textDocument(const NotePad &form) {
  QStringList lines{QString(),
                    QString(),
                    NotePad::tr("Message to: %1").arg(form.Combo1->currentText()),
                    QString(),
                    NotePad::tr("From/About: %1").arg(form.Text2->text()),
                    QString(),
                    form.Label4->text(),
                    QString()};
  lines << printing::bodyLines(form.Text1->text());
  lines << QString() << form.Label1->text() << QString() << Footer();
  return lines;
}

// The Print picture's way: a step that fails is skipped and the next one
// tried. Returns how the document's start went, which says whether there is a printer at all.
PrintStatus printRegardless(Printer &printer, const QStringList &document) {
  PrintStatus started = printer.startDocument();
  for (const QString &line : document) printer.printLine(line);
  printer.endDocument();
  return started;
}

// The menu's way: the first step that fails ends the print and is returned.
// A document already started is ended, so the printer is never left with one open.
PrintStatus printOrFail(Printer &printer, const QStringList &document, const QString &pdfFile) {
  PrintStatus status = printer.startDocument(pdfFile);
  if (!status.ok()) return status;
  for (const QString &line : document) {
    status = printer.printLine(line);
    if (!status.ok()) {
      printer.endDocument();
      return status;
    }
  }
  return printer.endDocument();
}

// Tells of a failed print. With no printer at all, the same print can be
// made into a PDF file instead, which printTo does; returns that file once it is written.
QString reportFailure(Platform &platform, PrintStatus status,
                      const std::function<PrintStatus(const QString &pdfFile)> &printTo) {
  if (status.outcome == PrintStatus::Outcome::NoPrinter) {
    if (platform.message(NoPrinterOffer(), caption::AppTitle, Platform::Buttons::YesNo, Platform::Icon::Warning) !=
        Platform::Answer::Yes)
      return {};
    QString file =
        platform.saveFileName(SaveTitle(), QDir(basedir::documentsFolder()).filePath(PdfName()), PdfFilter());
    if (file.isEmpty()) return {};
    status = printTo(file);
    if (status.ok()) return file;
  }
  platform.message(PrintFailed().arg(status.printer, status.reason), caption::AppTitle, Platform::Buttons::OK,
                   Platform::Icon::Warning);
  return {};
}

QString pdfSaved(const QString &file) { return NotePad::tr("Saved as PDF file %1").arg(file); }

}  // namespace

void NotePad::Image5_Click() {
  const QString answer = platform.input(CopiesPrompt(), CopiesTitle(), QStringLiteral("1"), false);
  if (answer.isEmpty()) return;
  const int copies = printing::copiesAsked(answer);
  for (int copy = 1; copy <= copies; ++copy) {
    const QStringList document = textDocument(*this);
    // Other failures are skipped, but with no printer at all nothing would
    // come out: that is said, and the PDF offered, as the menu's print does.
    if (printRegardless(platform.printer(), document).outcome != PrintStatus::Outcome::NoPrinter) continue;
    const QString pdf = reportFailure(platform, PrintStatus::noPrinter(), [&](const QString &pdfFile) {
      return printOrFail(platform.printer(), document, pdfFile);
    });
    if (!pdf.isEmpty()) tellResult(pdfSaved(pdf));
    return;
  }
}

void NotePad::prtmnu_Click() {
  const QStringList document = textDocument(*this);
  const PrintStatus status = printOrFail(platform.printer(), document, QString());
  if (status.ok()) return;
  const QString pdf = reportFailure(
      platform, status, [&](const QString &pdfFile) { return printOrFail(platform.printer(), document, pdfFile); });
  if (!pdf.isEmpty()) tellResult(pdfSaved(pdf));
}

void NotePad::exactmnu_Click() {
  // The print's compact layout: the controls it leaves out hidden, the rest
  // moved to their places for the picture, and back to the window's afterwards.
  auto live = [this](const windowlayout::Control *c) {
    return centralWidget()->findChild<QWidget *>(QLatin1String(c->name), Qt::FindDirectChildrenOnly);
  };
  QList<QWidget *> hidden;
  for (const windowlayout::Control *c : windowlayout::PrintLeavesOut) hidden << live(c);
  auto arrange = [&](bool forPrint) {
    for (const windowlayout::PrintPlace &p : windowlayout::PrintPlaces)
      live(p.control)->setGeometry((forPrint ? p.at : p.control->at).pixels());
  };

  // Hiding the control with the focus would pass it on to the user box, whose
  // text would then print selected; it goes nowhere and comes back afterwards.
  QWidget *const focused = QApplication::focusWidget();
  const bool focusHidden = focused != nullptr && hidden.contains(focused);
  if (focusHidden) focused->clearFocus();
  for (QWidget *control : hidden) control->hide();
  arrange(true);
  const QImage picture = centralWidget()->grab().toImage();
  const PrintStatus status = platform.printer().printImage(picture);
  arrange(false);
  for (QWidget *control : hidden) control->show();
  if (focusHidden) focused->setFocus();
  // The window is whole again before anything is said about the print.
  if (status.ok()) return;
  const QString pdf = reportFailure(
      platform, status, [&](const QString &pdfFile) { return platform.printer().printImage(picture, pdfFile); });
  if (!pdf.isEmpty()) tellResult(pdfSaved(pdf));
}
