#pragma once

#include <QCoreApplication>
#include <QString>

class QImage;

// What one step of printing came to. A failure names the printer (or the PDF
// file that stood in for it) and why, in the printing system's words, so the
// handler that reports it can word its box.
struct PrintStatus {
  enum class Outcome { Done, NoPrinter, Failed };

  Outcome outcome = Outcome::Done;
  QString printer;
  QString reason;

  bool ok() const { return outcome == Outcome::Done; }
  static PrintStatus done() { return {}; }
  static PrintStatus noPrinter() { return {Outcome::NoPrinter, {}, {}}; }
  static PrintStatus failed(const QString &printer, const QString &reason) {
    return {Outcome::Failed, printer, reason};
  }
};

// The reason a line or an end fails when no document was started.
inline QString NoDocumentStarted() { return QCoreApplication::translate("Printer", "No document was started."); }

// The default printer as the print handlers see it. A document is started,
// filled line by line and ended, which sends it as one job; a picture is a
// document of its own. Without pdfFile a document goes to the default printer;
// with it, to that PDF file in the printer's place. A failed step prints
// nothing and leaves the rest to the caller: a line with no document started
// fails, and so does ending one.
class Printer {
 public:
  virtual ~Printer() = default;

  virtual PrintStatus startDocument(const QString &pdfFile = QString()) = 0;
  // A CR LF inside line starts a new line; a line that would pass the bottom
  // of the page starts a new page.
  virtual PrintStatus printLine(const QString &line) = 0;
  virtual PrintStatus endDocument() = 0;
  // The picture scaled to fit the page's printable area, its proportions kept.
  virtual PrintStatus printImage(const QImage &image, const QString &pdfFile = QString()) = 0;
};

// A machine without a printer, for programs that drive the window without printing.
class NoPrinter : public Printer {
 public:
  PrintStatus startDocument(const QString & = QString()) override { return PrintStatus::noPrinter(); }
  PrintStatus printLine(const QString &) override { return PrintStatus::noPrinter(); }
  PrintStatus endDocument() override { return PrintStatus::noPrinter(); }
  PrintStatus printImage(const QImage &, const QString & = QString()) override { return PrintStatus::noPrinter(); }
};
