#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// The date and time forms the user sees and types, following the system's
// locale (United States English where the system has only the C locale).
// What the record files hold is in one form for every locale:
// rules/platform/storedforms.h.
namespace forms {

QLocale locale();

// Run once at start-up: when a form of the locale in use could not be stored
// in the record files (digits, AM/PM names or separators outside
// Windows-1252), or a stamp would not fit its field, every form of the run is
// United States English instead, as it was when the files held each copy's
// own forms: files written then read as they always did. True when it came
// to that.
bool settleLocale();
// Whether every form of loc can be stored and read back.
bool storable(const QLocale &loc);

QString shortDate(QDate date);
// The locale's long time without a time zone, e.g. 3:45:12 PM.
QString longTime(QTime time);
// Short date, one space, long time: the form of memo stamps.
QString generalDate(const QDateTime &when);
// Two-digit 12-hour hour, colon, two-digit minutes, space, AM/PM: e.g. 05:34 PM.
QString mediumTime(QTime time);

// The same forms in a locale given.
QString shortDateIn(const QLocale &loc, QDate date);
QString longTimeIn(const QLocale &loc, QTime time);
QString mediumTimeIn(const QLocale &loc, QTime time);
// The locale's long time format without its time zone.
QString longTimeFormat(const QLocale &loc);
// A time format without its time zone: each run of t goes, with the white
// space either side of it, and the ends are trimmed ("h:mm:ss AP t" gives "h:mm:ss AP").
QString withoutTimeZone(const QString &timeFormat);
// Whether a date format writes the year in two digits (yy, not yyyy).
bool hasTwoDigitYear(const QString &format);

// A year read from two digits (in the 1900s), moved by whole centuries to
// within the fifty years either side of today's year.
int windowedYear(int year, int todayYear);

// Reads a typed date: the short date form first, then the other usual
// notations (a four-digit year in the short form, dashes for its slashes,
// ISO 2026-12-25, month names). Two-digit years fall within the fifty years either side of today's
// year. Invalid when the text reads as no date.
QDate readDate(const QString &text, QDate today);
// Reads a typed time: 12- or 24-hour clock, with or without seconds; a date
// followed by a time gives its time. Invalid when the text reads as no time.
QTime readTime(const QString &text, QDate today);

}  // namespace forms
