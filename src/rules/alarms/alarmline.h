#pragma once

#include <QCoreApplication>
#include <QString>

#include "rules/mainwindow/captions.h"

// The main window's alarm line for the alarm in hand; an everyday alarm has
// no date, so its time follows the two blanks directly.
inline QString alarmLine(const QString &aldate, const QString &altime) {
  if ((aldate + altime).isEmpty()) return caption::AlarmNotSet;
  return QCoreApplication::translate("alarmLine", "Alarm: %1  %2").arg(aldate, altime);
}
