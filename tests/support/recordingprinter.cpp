#include "support/recordingprinter.h"

void RecordingPrinter::failAt(Step step, const QString &reason, int occurrence) {
  m_failures.append({step, reason, occurrence});
}

QList<QStringList> RecordingPrinter::documents() const {
  QList<QStringList> all;
  for (const Job &job : jobs)
    if (job.image.isNull()) all << job.lines;
  return all;
}

std::optional<PrintStatus> RecordingPrinter::failure(Step step, const QString &target) {
  // Counts per kind, failed steps included: with occurrence 2 the first line passes, the second
  // fails and the third passes. A step turned down earlier, for want of a printer or an open
  // document, is not counted.
  const int count = ++m_counts[int(step)];
  for (const Failure &f : m_failures)
    if (f.step == step && f.occurrence == count) return PrintStatus::failed(target, f.reason);
  return std::nullopt;
}

PrintStatus RecordingPrinter::startDocument(const QString &pdfFile) {
  if (onStep) onStep(QStringLiteral("start"));
  if (m_open) endDocument();
  if (pdfFile.isEmpty() && !hasPrinter) return PrintStatus::noPrinter();
  if (auto failed = failure(Step::Start, targetName(pdfFile))) return *failed;
  m_open = Job{pdfFile, {}, {}};
  return PrintStatus::done();
}

PrintStatus RecordingPrinter::printLine(const QString &line) {
  if (onStep) onStep(QStringLiteral("line"));
  if (!m_open) return PrintStatus::failed(name, NoDocumentStarted());
  if (auto failed = failure(Step::Line, targetName(m_open->pdfFile))) return *failed;
  m_open->lines << line.split(QStringLiteral("\r\n"));
  return PrintStatus::done();
}

PrintStatus RecordingPrinter::endDocument() {
  if (onStep) onStep(QStringLiteral("end"));
  if (!m_open) return PrintStatus::failed(name, NoDocumentStarted());
  Job job = *std::exchange(m_open, std::nullopt);
  if (auto failed = failure(Step::End, targetName(job.pdfFile))) return *failed;
  jobs << job;
  return PrintStatus::done();
}

PrintStatus RecordingPrinter::printImage(const QImage &image, const QString &pdfFile) {
  if (onStep) onStep(QStringLiteral("image"));
  if (pdfFile.isEmpty() && !hasPrinter) return PrintStatus::noPrinter();
  if (auto failed = failure(Step::Image, targetName(pdfFile))) return *failed;
  jobs << Job{pdfFile, {}, image};
  return PrintStatus::done();
}
