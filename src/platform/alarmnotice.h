#pragma once

#include <functional>

#include "platform/platform.h"

// For as long as the boxes of one alarm last: the desktop's notice of it.
// Gone with the scope, whichever way out.
class AlarmNotice {
 public:
  AlarmNotice(Platform &platform, const QString &summary, const QString &body, std::function<void()> show)
      : m_platform(platform) {
    m_platform.notifyAlarm(summary, body, std::move(show));
  }
  ~AlarmNotice() { m_platform.withdrawAlarm(); }
  AlarmNotice(const AlarmNotice &) = delete;
  AlarmNotice &operator=(const AlarmNotice &) = delete;

 private:
  Platform &m_platform;
};
