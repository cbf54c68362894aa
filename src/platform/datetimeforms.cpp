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

}  // namespace forms
