#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "rules/platform/storedforms.h"

// When an alarm list entry is due. An entry is a memo's trimmed alarm date
// directly followed by its trimmed alarm time (rules/platform/storedforms.h
// says how they are read); it is compared as a minute of the clock, not as a
// text. A tick passes through the clock's minutes from one minute to
// another, both included; a dated entry is due when the clock reads its date
// and time among them, an everyday one when it reads its time of day. The
// minutes a change of the clock's offset skips count as passed when it skips
// them; those it goes through twice are read in each pass. An empty entry,
// or one that reads as no date and time, is never due.
namespace alarmdue {

struct Alarm {
  enum class Kind : quint8 { None, Everyday, Dated };
  Kind kind = Kind::None;
  int minute = 0;  // of the day
  stored::DateParts date;
};

// An alarm list entry read as an alarm.
Alarm readAlarm(const QString &entry);

// The minutes of the clock a tick passes through, from the minute of from to
// that of to.
class Span {
 public:
  Span(const QDateTime &from, const QDateTime &to);

  // Whether msecsSinceEpoch lies in the minute of to: the span ends as it would now.
  bool holds(qint64 msecsSinceEpoch) const { return msecsSinceEpoch >= m_ends && msecsSinceEpoch < m_ends + 60000; }
  // The two halves of the test, apart: false when alarm lies before any minute
  // a span from the same start can reach, however long it lasts, so a scan
  // reads the clock only for the others.
  bool reached(const Alarm &alarm) const;
  bool due(const Alarm &alarm) const;

 private:
  // Minutes of the clock's reading, counted from 1 January 1970.
  struct Range {
    qint64 first;
    qint64 last;
  };
  QList<Range> m_ranges;
  qint64 m_ends = 0;      // the first millisecond of to's minute
  qint64 m_earliest = 0;  // no alarm before this minute of the clock can be due
  int m_year = 0;         // to which two-digit years are windowed
};

}  // namespace alarmdue
