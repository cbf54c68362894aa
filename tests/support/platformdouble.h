#pragma once

#include <QDateTime>

#include "platform/platform.h"
#include "support/recordingprinter.h"

// What both platform doubles hold alike: the clock the form reads, which
// callers move, and the printer it prints on.
class PlatformDouble : public Platform {
 public:
  explicit PlatformDouble(const QDateTime &start) : clock(start) {}

  QDateTime clock;
  void advance(qint64 seconds) { clock = clock.addSecs(seconds); }

  // The printer the form prints on: this recorder, unless another is handed in.
  RecordingPrinter recorder;
  void usePrinter(Printer &printer) { m_printer = &printer; }

  QDateTime now() override { return clock; }
  Printer &printer() override { return *m_printer; }

 private:
  Printer *m_printer = &recorder;
};
