#include "platform/datetimeforms.h"

#include <QRegularExpression>

namespace forms {

QLocale locale() {
  const QLocale system;
  if (system.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
  return system;
}

namespace {

// Qt's long time format carries a time zone ("t"); the stamps have none.
QString longTimeFormat(const QLocale &loc) {
  QString format = loc.timeFormat(QLocale::LongFormat);
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  return format.trimmed();
}

}  // namespace

QString shortDate(QDate date) { return locale().toString(date, QLocale::ShortFormat); }

QString longTime(QTime time) {
  const QLocale loc = locale();
  return loc.toString(time, longTimeFormat(loc));
}

QString generalDate(const QDateTime &when) { return shortDate(when.date()) + u' ' + longTime(when.time()); }

QString mediumTime(QTime time) {
  const QLocale loc = locale();
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(hour12, 2, 10, QChar(u'0'))
      .arg(time.minute(), 2, 10, QChar(u'0'))
      .arg(time.hour() < 12 ? loc.amText() : loc.pmText());
}

QDate readDate(const QString &text, QDate today) {
  const QLocale loc = locale();
  const QString typed = text.trimmed();
  const QString format = loc.dateFormat(QLocale::ShortFormat);
  // Take a four-digit year in a two-digit form, and the other way round.
  const bool shortForm = !format.contains(QLatin1String("yyyy"));
  QString other = format;
  if (shortForm)
    other.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  else
    other.replace(QLatin1String("yyyy"), QLatin1String("yy"));
  QDate date = loc.toDate(typed, format);
  bool twoDigitYear = shortForm;
  if (!date.isValid()) {
    date = loc.toDate(typed, other);
    twoDigitYear = !shortForm;
  }
  if (!date.isValid() || !twoDigitYear) return date;
  // Qt reads two-digit years as 1900 to 1999; put them within 50 years of today.
  while (date.year() < today.year() - 50) date = date.addYears(100);
  while (date.year() >= today.year() + 50) date = date.addYears(-100);
  return date;
}

QTime readTime(const QString &text) {
  const QLocale loc = locale();
  const QString t = text.trimmed();
  for (const QString &format : {loc.timeFormat(QLocale::ShortFormat), longTimeFormat(loc), QStringLiteral("h:mm AP"),
                                QStringLiteral("h:mm:ss AP"), QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"),
                                QStringLiteral("h:mmAP"), QStringLiteral("h AP")}) {
    const QTime time = loc.toTime(t, format);
    if (time.isValid()) return time;
  }
  return {};
}

}  // namespace forms
