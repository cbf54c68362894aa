#include "rules/platform/storedforms.h"

#include <QLocale>

#include "rules/platform/datetimeforms.h"
#include "storage/records.h"

namespace stored {

namespace {

const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

// A numeric date as written: three runs of digits, the two texts between
// them and what follows the last (the trailing dot of 2026. 12. 22.).
struct Shape {
  QString numbers[3];
  QString between[2];
  QString after;
};

bool shapeOf(const QString &text, Shape &shape) {
  qsizetype at = 0;
  for (int i = 0; i < 3; ++i) {
    const qsizetype start = at;
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) ++at;
    if (at == start) return false;
    shape.numbers[i] = text.mid(start, at - start);
    const qsizetype sep = at;
    while (at < text.size() && !(text[at].isDigit() && text[at].unicode() < 128)) ++at;
    QString &gap = i < 2 ? shape.between[i] : shape.after;
    gap = text.mid(sep, at - sep);
    if (i < 2 && gap.isEmpty()) return false;
  }
  return at == text.size();
}

// The order of a numeric date form: which number is the day, the month and
// the year, the texts between and after them, and how many digits the year has.
struct Form {
  int day = -1, month = -1, year = -1;
  int yearDigits = 0;
  QString between[2];
  QString after;
};

// The form of a date format such as dd.MM.yy; false for one with names or quoted text.
bool formOf(const QString &format, Form &form) {
  int field = 0;
  qsizetype at = 0;
  QString *gap = nullptr;
  while (at < format.size()) {
    const QChar c = format[at];
    if (c == u'\'' || (c.isLetter() && c != u'd' && c != u'M' && c != u'y')) return false;
    if (c != u'd' && c != u'M' && c != u'y') {
      if (!gap) return false;
      gap->append(c);
      ++at;
      continue;
    }
    qsizetype end = at;
    while (end < format.size() && format[end] == c) ++end;
    const qsizetype run = end - at;
    if (field == 3) return false;
    if (c == u'y') {
      if ((run != 2 && run != 4) || form.year >= 0) return false;
      form.year = field;
      form.yearDigits = int(run);
    } else {
      if (run > 2) return false;  // a day's or a month's name
      int &which = c == u'd' ? form.day : form.month;
      if (which >= 0) return false;
      which = field;
    }
    gap = field < 2 ? &form.between[field] : &form.after;
    ++field;
    at = end;
  }
  return field == 3;
}

DateParts partsOf(const Shape &shape, int day, int month, int year) {
  const QString &y = shape.numbers[year];
  if (y.size() != 2 && y.size() != 4) return {};
  if (shape.numbers[day].size() > 2 || shape.numbers[month].size() > 2) return {};
  DateParts parts;
  parts.day = shape.numbers[day].toInt();
  parts.month = shape.numbers[month].toInt();
  parts.twoDigitYear = y.size() == 2;
  parts.year = parts.twoDigitYear ? 1900 + y.toInt() : y.toInt();
  if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31) return {};
  return parts;
}

DateParts inForm(const Shape &shape, const Form &form) {
  if (shape.between[0] != form.between[0] || shape.between[1] != form.between[1] || shape.after != form.after)
    return {};
  if (shape.numbers[form.year].size() != form.yearDigits) return {};
  return partsOf(shape, form.day, form.month, form.year);
}

Form formOf(const QString &format) {
  Form form;
  formOf(format, form);
  return form;
}

// The files' form: M/d/yy.
const Form FilesForm = formOf(UnitedStates.dateFormat(QLocale::ShortFormat));

// Told by its separators alone: a four-digit first number is the year (ISO's
// 2026-12-22); dots and dashes otherwise put the day first (22.12.26, 22-12-2026).
DateParts bySeparators(const Shape &shape) {
  const QString sep = shape.between[0].trimmed();
  if (shape.between[1] != shape.between[0] || (!shape.after.isEmpty() && shape.after != sep)) return {};
  if (sep != u"." && sep != u"-" && sep != u"/") return {};
  if (shape.numbers[0].size() == 4) return partsOf(shape, 2, 1, 0);
  if (sep == u"/") return {};
  return partsOf(shape, 0, 1, 2);
}

DateParts inOwnForm(const QString &text, const Shape *shape) {
  const QLocale own = forms::locale();
  const QString format = own.dateFormat(QLocale::ShortFormat);
  Form form;
  if (formOf(format, form)) return shape ? inForm(*shape, form) : DateParts{};
  const QDate date = own.toDate(text, format);
  if (!date.isValid()) return {};
  return {date.year(), date.month(), date.day(), forms::hasTwoDigitYear(format)};
}

bool twoDigits(const QString &text, qsizetype at, int &value) {
  if (at + 2 > text.size()) return false;
  const QChar a = text[at], b = text[at + 1];
  if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return false;
  value = (a.unicode() - '0') * 10 + (b.unicode() - '0');
  return true;
}

// The hour of a 12-hour clock with its designator: the files' AM or PM, or
// the copy's own; -1 when the designator is neither.
int dayHour(int hour12, const QString &designator) {
  if (hour12 < 1 || hour12 > 12) return -1;
  const QLocale own = forms::locale();
  const auto is = [&designator](const QString &text) { return designator.compare(text, Qt::CaseInsensitive) == 0; };
  if (is(UnitedStates.amText()) || is(own.amText())) return hour12 % 12;
  if (is(UnitedStates.pmText()) || is(own.pmText())) return hour12 % 12 + 12;
  return -1;
}

// A long time: h:mm:ss with a designator, or on the 24-hour clock without one.
QTime readLongTime(const QString &text) {
  qsizetype at = 0;
  int hour = 0;
  while (at < text.size() && at < 2 && text[at] >= u'0' && text[at] <= u'9')
    hour = hour * 10 + text[at++].unicode() - '0';
  int minute = 0, second = 0;
  if (at > 0 && at + 6 <= text.size() && text[at] == u':' && twoDigits(text, at + 1, minute) && text[at + 3] == u':' &&
      twoDigits(text, at + 4, second)) {
    const QString rest = text.mid(at + 6);
    if (rest.isEmpty()) return QTime(hour, minute, second);
    if (rest.startsWith(u' ')) {
      const int h = dayHour(hour, rest.mid(1));
      if (h >= 0) return QTime(h, minute, second);
    }
  }
  const QLocale own = forms::locale();
  return own.toTime(text, forms::longTimeFormat(own));
}

}  // namespace

QString date(QDate date) { return forms::shortDateIn(UnitedStates, date); }

QString time(QTime time) { return forms::mediumTimeIn(UnitedStates, time); }

QString stamp(const QDateTime &when) { return date(when.date()) + u' ' + forms::longTimeIn(UnitedStates, when.time()); }

QDate DateParts::in(int todayYear) const {
  if (!read()) return {};
  return QDate(twoDigitYear ? forms::windowedYear(year, todayYear) : year, month, day);
}

DateParts readDateParts(const QString &text) {
  Shape shape;
  const bool numeric = shapeOf(text, shape);
  if (numeric) {
    const DateParts files = inForm(shape, FilesForm);
    if (files.read()) return files;
  }
  const DateParts own = inOwnForm(text, numeric ? &shape : nullptr);
  if (own.read() || !numeric) return own;
  return bySeparators(shape);
}

QDate readDate(const QString &text, QDate today) { return readDateParts(text).in(today.year()); }

QTime readTime(const QString &text) {
  int hour = 0, minute = 0;
  if (text.size() < 7 || !twoDigits(text, 0, hour) || text[2] != u':' || !twoDigits(text, 3, minute) || text[5] != u' ')
    return {};
  const int h = dayHour(hour, text.mid(6));
  return h < 0 ? QTime() : QTime(h, minute);
}

QDateTime readStamp(const QString &text, QDate today) {
  // The date may hold blanks itself (2026. 12. 22.): the first split that reads both halves.
  for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1)) {
    const QDate day = readDate(text.left(at), today);
    if (!day.isValid()) continue;
    const QTime time = readLongTime(text.mid(at + 1));
    if (time.isValid()) return QDateTime(day, time);
  }
  return {};
}

QString shownDate(const QString &text, QDate today) {
  const QDate day = readDate(text, today);
  return day.isValid() ? forms::shortDate(day) : text;
}

QString shownTime(const QString &text) {
  const QTime time = readTime(text);
  return time.isValid() ? forms::mediumTime(time) : text;
}

QString shownStamp(const QString &text, QDate today) {
  const QString trimmed = trimBlanks(text);
  const QDateTime when = readStamp(trimmed, today);
  if (!when.isValid()) return text;
  // A whole field, blanks and all, is shown as wide as it is stored.
  const QString shown = forms::generalDate(when);
  return trimmed.size() == text.size() ? shown : shown.leftJustified(text.size(), u' ');
}

}  // namespace stored
