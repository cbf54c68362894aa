#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/printer.h"

// A printer that keeps what it is sent. Every document or picture that is
// ended is one job; a text job holds its lines as they stand on paper (a CR LF
// inside a printed line starts a new one). It can be made a machine without a
// printer, or made to fail one chosen step with a reason, as the real printer
// fails: the failed step leaves nothing behind and the rest goes on as asked.
class RecordingPrinter : public Printer {
 public:
  enum class Step { Start, Line, End, Image };

  struct Job {
    QString pdfFile;  // empty for the default printer
    QStringList lines;
    QImage image;  // a picture job's picture; null for text
  };

  // The name failures give for the default printer.
  QString name = QStringLiteral("Office printer");
  // Without a default printer, documents for it report that; PDF files still work.
  bool hasPrinter = true;
  // Makes the occurrence-th step of this kind (counted from 1) fail with reason.
  void failAt(Step step, const QString &reason, int occurrence = 1);
  // Runs at every step as it is taken, named "start", "line", "end" or "image".
  std::function<void(const QString &step)> onStep;

  // The jobs sent, in order.
  QList<Job> jobs;
  // The lines of every text job, one list per job.
  QList<QStringList> documents() const;
  // True while a document is started and not yet ended.
  bool documentOpen() const { return m_open.has_value(); }

  PrintStatus startDocument(const QString &pdfFile = QString()) override;
  PrintStatus printLine(const QString &line) override;
  PrintStatus endDocument() override;
  PrintStatus printImage(const QImage &image, const QString &pdfFile = QString()) override;

 private:
  // Counts the step and says how it fails, if it does.
  std::optional<PrintStatus> failure(Step step, const QString &target);
  QString targetName(const QString &pdfFile) const { return pdfFile.isEmpty() ? name : pdfFile; }

  struct Failure {
    Step step;
    QString reason;
    int occurrence;
  };
  QList<Failure> m_failures;
  int m_counts[4] = {0, 0, 0, 0};
  std::optional<Job> m_open;
};
