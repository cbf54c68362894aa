#pragma once

#include <QDateTime>

#include "platform/qtplatform.h"

// The real boxes, on the tests' clock (12/21/26 3:45:12 PM) and without a sound.
class PinnedClock : public QtPlatform {
 public:
  QDateTime now() override { return QDateTime(QDate(2026, 12, 21), QTime(15, 45, 12)); }
  qint64 msecsSinceEpoch() override { return now().toMSecsSinceEpoch(); }
  void beep() override {}
};
