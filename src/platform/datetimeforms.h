#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// The date and time forms of the program, following the system's locale
// (United States English where the system has only the C locale).
namespace forms {

QLocale locale();

QString shortDate(QDate date);
// The locale's long time without a time zone, e.g. 3:45:12 PM.
QString longTime(QTime time);
// Short date, one space, long time: the form of memo stamps.
QString generalDate(const QDateTime &when);
// Two-digit 12-hour hour, colon, two-digit minutes, space, AM/PM: e.g. 05:34 PM.
QString mediumTime(QTime time);

}  // namespace forms
