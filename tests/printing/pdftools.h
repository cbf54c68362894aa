#pragma once

#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

// Reading printed PDF files back with poppler's tools (Debian's poppler-utils).
// Each call says whether it worked; when it did not, error says why, so a
// missing tool fails the test that needs it instead of passing it silently.
namespace pdftools {

struct Result {
  bool ok = false;
  QString error;
};

inline Result run(const QString &program, const QStringList &arguments, QByteArray &output) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForStarted())
    return {false,
            QStringLiteral("%1 did not start (is poppler-utils installed?): %2").arg(program, tool.errorString())};
  tool.closeWriteChannel();
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return {false, QStringLiteral("%1 %2 failed: %3")
                       .arg(program, arguments.join(u' '), QString::fromLocal8Bit(tool.readAllStandardError()))};
  output = tool.readAllStandardOutput();
  return {true, {}};
}

// How far down one printed line moves, in points: the line spacing of the
// default font on a printer, which is the same on every printer at any resolution.
inline double lineSpacing() {
  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath(QStringLiteral("measure.pdf")));
  QPainter painter(&printer);
  return painter.fontMetrics().lineSpacing() * 72.0 / printer.resolution();
}

// The text lines of each page, from the top. Lines printed empty leave a gap
// of whole line spacings, which comes back as empty lines between the others
// (not before the first text of a page or after its last). Ligatures are read
// as their letters.
inline Result pageLines(const QString &file, QList<QStringList> &pages) {
  QByteArray xml;
  const Result result =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), file, QStringLiteral("-")}, xml);
  if (!result.ok) return result;
  struct Line {
    double top;
    QString text;
  };
  QList<QList<Line>> found;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QLatin1String("page")) found.append(QList<Line>());
    if (reader.name() == QLatin1String("line") && !found.isEmpty())
      found.last().append(Line{reader.attributes().value(QLatin1String("yMin")).toDouble(), QString()});
    if (reader.name() == QLatin1String("word") && !found.isEmpty() && !found.last().isEmpty()) {
      QString &text = found.last().last().text;
      if (!text.isEmpty()) text += u' ';
      text += reader.readElementText();
    }
  }
  if (reader.hasError()) return {false, QStringLiteral("pdftotext gave no readable layout: ") + reader.errorString()};
  const double spacing = lineSpacing();
  pages.clear();
  for (QList<Line> &page : found) {
    std::sort(page.begin(), page.end(), [](const Line &a, const Line &b) { return a.top < b.top; });
    QStringList lines;
    for (qsizetype i = 0; i < page.size(); ++i) {
      if (i > 0) {
        const int between = int(std::lround((page[i].top - page[i - 1].top) / spacing)) - 1;
        for (int k = 0; k < between; ++k) lines << QString();
      }
      lines << page[i].text.normalized(QString::NormalizationForm_KC);
    }
    pages << lines;
  }
  return {true, {}};
}

// The text lines of every page together, cut as pageLines cuts them.
inline Result lines(const QString &file, QStringList &all) {
  QList<QStringList> pages;
  const Result result = pageLines(file, pages);
  all.clear();
  for (const QStringList &page : pages) all << page;
  return result;
}

struct Image {
  int page, width, height, xPpi, yPpi;
};

// The pictures in the file as pdfimages lists them, without their alpha masks.
inline Result images(const QString &file, QList<Image> &found) {
  QByteArray listing;
  const Result result = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}, listing);
  if (!result.ok) return result;
  found.clear();
  const QStringList rows = QString::fromUtf8(listing).split(u'\n', Qt::SkipEmptyParts);
  // Two heading rows; then page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio.
  for (qsizetype i = 2; i < rows.size(); ++i) {
    const QStringList cell = rows[i].split(u' ', Qt::SkipEmptyParts);
    if (cell.size() < 14 || cell[2] != QLatin1String("image")) continue;
    found.append({cell[0].toInt(), cell[3].toInt(), cell[4].toInt(), cell[12].toInt(), cell[13].toInt()});
  }
  return {true, {}};
}

}  // namespace pdftools
