#include "print/qtprinter.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QString PrinterNotOpened() { return QCoreApplication::translate("QtPrinter", "The printer could not be opened."); }
QString FileNotOpened() {
  return QCoreApplication::translate("QtPrinter", "The file could not be opened for writing.");
}
QString PageRefused() { return QCoreApplication::translate("QtPrinter", "The printer refused a new page."); }
QString NotSent() { return QCoreApplication::translate("QtPrinter", "The document could not be finished."); }

// Qt hands a finished document to CUPS and drops the answer; the answer is
// still CUPS's last error on this thread, and says why a job was refused.
QString spoolerRefusal() {
  if (cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE) return {};
  const QString reason = QString::fromLocal8Bit(cupsLastErrorString());
  return reason.isEmpty() ? NotSent() : reason;
}

}  // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() {
  // This class's own: a destructor calls no override.
  if (m_painter) QtPrinter::endDocument();
}

PrintStatus QtPrinter::startDocument(const QString &pdfFile) {
  if (m_painter) endDocument();
  m_toPdf = !pdfFile.isEmpty();
  if (m_toPdf) {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfFile);
    m_name = pdfFile;
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return PrintStatus::noPrinter();
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_name = info.description().isEmpty() ? info.printerName() : info.description();
    // A printer that went away meanwhile leaves a PDF printer without a file, which prints nowhere.
    if (m_printer->outputFormat() != QPrinter::NativeFormat) {
      m_printer.reset();
      return PrintStatus::noPrinter();
    }
  }
  m_painter = std::make_unique<QPainter>();
  if (!m_painter->begin(m_printer.get()) || m_printer->printerState() == QPrinter::Error) {
    m_painter.reset();
    m_printer.reset();
    return PrintStatus::failed(m_name, m_toPdf ? FileNotOpened() : PrinterNotOpened());
  }
  m_top = 0;
  return PrintStatus::done();
}

PrintStatus QtPrinter::printLine(const QString &line) {
  if (!m_painter) return PrintStatus::failed(m_name, NoDocumentStarted());
  const QFontMetricsF metrics = m_painter->fontMetrics();
  const qreal bottom = m_painter->device()->height();
  for (const QString &part : line.split(QStringLiteral("\r\n"))) {
    if (m_top > 0 && m_top + metrics.height() > bottom) {
      if (!m_printer->newPage()) return PrintStatus::failed(m_name, PageRefused());
      m_top = 0;
    }
    m_painter->drawText(QPointF(0, m_top + metrics.ascent()), part);
    m_top += metrics.lineSpacing();
  }
  return PrintStatus::done();
}

PrintStatus QtPrinter::endDocument() {
  if (!m_painter) return PrintStatus::failed(m_name, NoDocumentStarted());
  const bool ended = m_painter->end();
  m_painter.reset();
  const bool broken = m_printer->printerState() == QPrinter::Error;
  m_printer.reset();
  if (!ended || broken) return PrintStatus::failed(m_name, NotSent());
  if (!m_toPdf) {
    const QString refusal = spoolerRefusal();
    if (!refusal.isEmpty()) return PrintStatus::failed(m_name, refusal);
  }
  return PrintStatus::done();
}

PrintStatus QtPrinter::printImage(const QImage &image, const QString &pdfFile) {
  PrintStatus started = startDocument(pdfFile);
  if (!started.ok()) return started;
  const QSize fitted =
      image.size().scaled(m_painter->device()->width(), m_painter->device()->height(), Qt::KeepAspectRatio);
  m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
  m_painter->drawImage(QRect(QPoint(0, 0), fitted), image);
  return endDocument();
}
