#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include "rules/mainwindow/captions.h"
#include "rules/platform/storedforms.h"

// The main window's alarm line for the alarm in hand, stored as the files
// hold it and shown in the copy's forms; an everyday alarm has no date, so
// its time follows the two blanks directly.
inline QString alarmLine(const QString &aldate, const QString &altime, QDate today) {
  if ((aldate + altime).isEmpty()) return caption::AlarmNotSet;
  return QCoreApplication::translate("alarmLine", "Alarm: %1  %2")
      .arg(stored::shownDate(aldate, today), stored::shownTime(altime));
}
