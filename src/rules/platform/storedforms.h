#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The forms of the dates and times the record files hold: those of United
// States English, whatever the locale of the copy that writes them, so that
// a file reads the same in every copy on the folder. What the user sees is
// in the copy's own forms (rules/platform/datetimeforms.h).
//
// A file written before every copy wrote these forms holds its writer's own.
// A stored text is read in the files' form first; failing that, in the
// copy's own locale's forms; failing that, a date by its separators: with
// dots or dashes day first, with a four-digit first number year first. A
// date with slashes that reads month first (5/6/26) is read so, whichever
// locale wrote it.
namespace stored {

QString date(QDate date);              // 12/22/26
QString time(QTime time);              // 05:34 PM, the medium time
QString stamp(const QDateTime &when);  // 12/22/26 5:34:12 PM, the general date

// A stored date read without today: a year of two digits is still open to
// its century.
struct DateParts {
  int year = 0;  // as written; for two digits, in the 1900s
  int month = 0;
  int day = 0;
  bool twoDigitYear = false;
  bool read() const { return month != 0; }
  // The date, a two-digit year within the fifty years either side of today's.
  QDate in(int todayYear) const;
};
DateParts readDateParts(const QString &text);

QDate readDate(const QString &text, QDate today);
// A medium time, with the files' AM/PM or the copy's own.
QTime readTime(const QString &text);
// A stamp: a date, one space, a long time.
QDateTime readStamp(const QString &text, QDate today);

// What the user sees of a stored text: the same date or time in the copy's
// forms; a text that reads as none is shown as it is stored.
QString shownDate(const QString &text, QDate today);
QString shownTime(const QString &text);
QString shownStamp(const QString &text, QDate today);

}  // namespace stored
