#pragma once

#include "platform/platform.h"

// For as long as the boxes of one alarm last: the desktop's notice of it, and
// boxes that leave the memo readable. Gone with the scope, whichever way out.
class AlarmNotice {
 public:
  AlarmNotice(Platform &platform, const QString &summary, const QString &body, const QWidget *memo, Platform::Show show)
      : m_platform(platform) {
    m_platform.notifyAlarm(summary, body, std::move(show));
    m_platform.keepClear(memo);
  }
  ~AlarmNotice() {
    m_platform.keepClear(nullptr);
    m_platform.withdrawAlarm();
  }
  AlarmNotice(const AlarmNotice &) = delete;
  AlarmNotice &operator=(const AlarmNotice &) = delete;

 private:
  Platform &m_platform;
};
