#include "rules/platform/datetimeforms.h"

#include "storage/cp1252.h"
#include "storage/records.h"

namespace forms {

namespace {

const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

// White space as a regular expression's \s reads it: a separator, or tab to carriage return.
bool isBlank(QChar c) {
  const QChar::Category k = c.category();
  return k == QChar::Separator_Space || k == QChar::Separator_Line || k == QChar::Separator_Paragraph ||
         (c.unicode() >= 0x09 && c.unicode() <= 0x0d);
}

}  // namespace

QString withoutTimeZone(const QString &timeFormat) {
  // A plain pass rather than a regular expression: every memo shown formats
  // its stamp, and compiling one each time cost more than the rest of that.
  QString out;
  out.reserve(timeFormat.size());
  for (qsizetype i = 0; i < timeFormat.size();) {
    qsizetype j = i;
    while (j < timeFormat.size() && isBlank(timeFormat[j])) ++j;
    if (j < timeFormat.size() && timeFormat[j] == u't') {
      while (j < timeFormat.size() && timeFormat[j] == u't') ++j;
      while (j < timeFormat.size() && isBlank(timeFormat[j])) ++j;
      i = j;
    } else {
      out += timeFormat[i++];
    }
  }
  return out.trimmed();
}

QString longTimeFormat(const QLocale &loc) { return withoutTimeZone(loc.timeFormat(QLocale::LongFormat)); }

QString shortDateIn(const QLocale &loc, QDate date) { return loc.toString(date, QLocale::ShortFormat); }

QString longTimeIn(const QLocale &loc, QTime time) { return loc.toString(time, longTimeFormat(loc)); }

QString mediumTimeIn(const QLocale &loc, QTime time) {
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(hour12, 2, 10, QChar(u'0'))
      .arg(time.minute(), 2, 10, QChar(u'0'))
      .arg(time.hour() < 12 ? loc.amText() : loc.pmText());
}

QLocale locale() {
  const QLocale system;
  if (system.language() == QLocale::C) return UnitedStates;
  return system;
}

bool storable(const QLocale &loc) {
  // Between them every digit, a morning and an evening, and the longest month and day numbers.
  const QDateTime samples[] = {{QDate(2013, 4, 25), QTime(6, 7, 8)}, {QDate(1999, 12, 31), QTime(19, 59, 59)}};
  for (const QDateTime &when : samples) {
    const QString stamp = shortDateIn(loc, when.date()) + u' ' + longTimeIn(loc, when.time());
    const QString alarm = mediumTimeIn(loc, when.time());
    if (!cp1252::canEncode(stamp) || !cp1252::canEncode(alarm)) return false;
    if (stamp.size() > MemoRecord::MemoStamp.width || alarm.size() > MemoRecord::AlarmTime.width) return false;
    // What the files hold is in United States English forms, but files written
    // before were in the writer's own, with an everyday alarm (a time alone)
    // told from a dated one by length: the locales that could not keep to
    // that still give way, as they always have.
    const QString date = shortDateIn(loc, when.date());
    if (alarm.size() > 11 || date.size() + alarm.size() <= 11 || date.size() > MemoRecord::AlarmDate.width)
      return false;
  }
  return true;
}

bool settleLocale() {
  if (storable(locale())) return false;
  QLocale::setDefault(UnitedStates);
  return true;
}

QString shortDate(QDate date) { return shortDateIn(locale(), date); }

QString longTime(QTime time) { return longTimeIn(locale(), time); }

QString generalDate(const QDateTime &when) { return shortDate(when.date()) + u' ' + longTime(when.time()); }

QString mediumTime(QTime time) { return mediumTimeIn(locale(), time); }

int windowedYear(int year, int todayYear) {
  while (year < todayYear - 50) year += 100;
  while (year >= todayYear + 50) year -= 100;
  return year;
}

namespace {

// Qt reads two-digit years as 1900 to 1999; put them within 50 years of today.
QDate windowed(QDate date, QDate today) { return date.addYears(windowedYear(date.year(), today.year()) - date.year()); }

}  // namespace

bool hasTwoDigitYear(const QString &format) {
  return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

QDate readDate(const QString &text, QDate today) {
  const QLocale loc = locale();
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return {};
  const QString shortForm = loc.dateFormat(QLocale::ShortFormat);
  QString otherYear = shortForm;
  if (hasTwoDigitYear(shortForm))
    otherYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  else
    otherYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
  // The same with dashes where the short form has slashes (12-25-26).
  QString dashed = shortForm, dashedOtherYear = otherYear;
  dashed.replace(u'/', u'-');
  dashedOtherYear.replace(u'/', u'-');
  const QString formats[] = {shortForm,
                             otherYear,
                             dashed,
                             dashedOtherYear,
                             QStringLiteral("yyyy-MM-dd"),
                             loc.dateFormat(QLocale::LongFormat),
                             QStringLiteral("MMMM d, yyyy"),
                             QStringLiteral("MMM d, yyyy"),
                             QStringLiteral("d MMMM yyyy"),
                             QStringLiteral("d MMM yyyy")};
  for (const QString &format : formats) {
    const QDate date = loc.toDate(typed, format);
    if (date.isValid()) return hasTwoDigitYear(format) ? windowed(date, today) : date;
  }
  return {};
}

QTime readTime(const QString &text, QDate today) {
  const QLocale loc = locale();
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return {};
  const QString formats[] = {loc.timeFormat(QLocale::ShortFormat),
                             longTimeFormat(loc),
                             QStringLiteral("h:mm AP"),
                             QStringLiteral("h:mm:ss AP"),
                             QStringLiteral("h:mmAP"),
                             QStringLiteral("h:mm:ssAP"),
                             QStringLiteral("h AP"),
                             QStringLiteral("hAP"),
                             QStringLiteral("H:mm"),
                             QStringLiteral("H:mm:ss")};
  for (const QString &format : formats) {
    const QTime time = loc.toTime(typed, format);
    if (time.isValid()) return time;
  }
  // A date and a time, as the clock line and the stamps write them (or ISO's
  // T between them): the time is what follows the date.
  for (qsizetype at = 1; at < typed.size(); ++at) {
    if (typed[at] != u' ' && typed[at] != u'T') continue;
    if (!readDate(typed.left(at), today).isValid()) continue;
    const QTime time = readTime(typed.mid(at + 1), today);
    if (time.isValid()) return time;
  }
  return {};
}

}  // namespace forms
