#include "rules/alarms/alarmdue.h"

#include <QTimeZone>

namespace alarmdue {

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 DayMinutes = 24 * 60;
// The julian day of 1 January 1970.
constexpr qint64 EpochDay = 2440588;

qint64 floorDiv(qint64 a, qint64 b) {
  const qint64 q = a / b;
  return a % b != 0 && (a < 0) != (b < 0) ? q - 1 : q;
}

// The minute the clock reads at msecs since the epoch, offset seconds ahead of UTC.
qint64 reading(qint64 msecs, int offset) { return floorDiv(msecs + offset * qint64(1000), MinuteMs); }

}  // namespace

Alarm readAlarm(const QString &entry) {
  // The medium time ends the entry: two digits, a colon, two digits, a blank, AM or PM.
  const qsizetype colon = entry.lastIndexOf(u':');
  if (colon < 2) return {};
  const QTime time = stored::readTime(entry.mid(colon - 2));
  if (!time.isValid()) return {};
  Alarm alarm;
  alarm.minute = time.hour() * 60 + time.minute();
  if (colon == 2) {
    alarm.kind = Alarm::Kind::Everyday;
    return alarm;
  }
  alarm.date = stored::readDateParts(entry.left(colon - 2));
  if (!alarm.date.read()) return {};
  alarm.kind = Alarm::Kind::Dated;
  return alarm;
}

Span::Span(const QDateTime &from, const QDateTime &to) : m_year(from.date().year()) {
  // Local minutes begin where UTC minutes do: time zones differ by whole minutes.
  const qint64 begins = floorDiv(from.toMSecsSinceEpoch(), MinuteMs) * MinuteMs;
  m_ends = floorDiv(to.toMSecsSinceEpoch(), MinuteMs) * MinuteMs;
  const int startOffset = from.offsetFromUtc();
  // No offset, however it changes, sets the clock back by two days.
  m_earliest = reading(begins, startOffset) - 2 * DayMinutes;
  if (m_ends < begins) return;
  // Where the clock's offset changes in between, the readings run on from the new offset.
  struct Change {
    qint64 at;
    int offset;
  };
  QList<Change> changes{{begins, startOffset}};
  const int endOffset = to.offsetFromUtc();
  if (endOffset != startOffset || m_ends - begins > DayMinutes * MinuteMs) {
    const QTimeZone zone = from.timeZone();
    const auto transitions = zone.transitions(QDateTime::fromMSecsSinceEpoch(begins + 1, QTimeZone::utc()),
                                              QDateTime::fromMSecsSinceEpoch(m_ends, QTimeZone::utc()));
    for (const QTimeZone::OffsetData &t : transitions)
      if (t.offsetFromUtc != changes.last().offset) changes.append({t.atUtc.toMSecsSinceEpoch(), t.offsetFromUtc});
    // A clock whose zone tells of no change: taken as changed at the end.
    if (changes.last().offset != endOffset) changes.append({m_ends, endOffset});
  }
  for (qsizetype i = 0; i < changes.size(); ++i) {
    const Change &c = changes.at(i);
    const Range range{reading(c.at, c.offset),
                      i + 1 < changes.size() ? reading(changes.at(i + 1).at - 1, c.offset) : reading(m_ends, c.offset)};
    if (range.last < range.first) continue;
    // Set forward, the clock passes the minutes it skips; set back, it reads some minutes again.
    if (!m_ranges.isEmpty() && range.first > m_ranges.last().last)
      m_ranges.last().last = range.last;
    else
      m_ranges.append(range);
  }
}

bool Span::reached(const Alarm &alarm) const {
  switch (alarm.kind) {
    case Alarm::Kind::None: return false;
    case Alarm::Kind::Everyday: return true;
    case Alarm::Kind::Dated: break;
  }
  const QDate day = alarm.date.in(m_year);
  return day.isValid() && (day.toJulianDay() - EpochDay) * DayMinutes + alarm.minute >= m_earliest;
}

bool Span::due(const Alarm &alarm) const {
  if (alarm.kind == Alarm::Kind::None) return false;
  if (alarm.kind == Alarm::Kind::Everyday) {
    for (const Range &r : m_ranges) {
      // The first reading of the alarm's time of day from the range's start on.
      const qint64 next = r.first + ((alarm.minute - r.first) % DayMinutes + DayMinutes) % DayMinutes;
      if (next <= r.last) return true;
    }
    return false;
  }
  const QDate day = alarm.date.in(m_year);
  if (!day.isValid()) return false;
  const qint64 at = (day.toJulianDay() - EpochDay) * DayMinutes + alarm.minute;
  for (const Range &r : m_ranges)
    if (at >= r.first && at <= r.last) return true;
  return false;
}

}  // namespace alarmdue
