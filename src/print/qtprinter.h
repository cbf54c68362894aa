#pragma once

#include <QString>
#include <memory>

#include "platform/printer.h"

class QPainter;
class QPrinter;

// The default printer through Qt's print support (CUPS on Debian), or a PDF
// file in its place. Pages keep the printer's own size, margins and default
// font; lines stand at the left margin one under the other.
class QtPrinter : public Printer {
 public:
  QtPrinter();
  ~QtPrinter() override;
  QtPrinter(const QtPrinter &) = delete;
  QtPrinter &operator=(const QtPrinter &) = delete;

  PrintStatus startDocument(const QString &pdfFile = QString()) override;
  PrintStatus printLine(const QString &line) override;
  PrintStatus endDocument() override;
  PrintStatus printImage(const QImage &image, const QString &pdfFile = QString()) override;

 private:
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<QPainter> m_painter;
  QString m_name;  // the printer's name, or the PDF file's
  bool m_toPdf = false;
  qreal m_top = 0;  // where the next line starts on the page
};
