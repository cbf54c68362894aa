#pragma once

#include <QDateTime>
#include <QString>

// When an alarm list entry is due. An entry is a memo's trimmed alarm date
// directly followed by its trimmed alarm time; it is compared, as a text, with
// the same form of a minute: the short date followed by the medium time for an
// entry with a date (longer than 11 characters), the medium time alone for an
// everyday one. An entry is due between two minutes when it lies between their
// texts, both included; an empty entry is never due.
namespace alarmdue {

// The texts of one minute, and its bounds in milliseconds since the epoch.
struct Minute {
  QString stamp;  // short date followed by medium time
  QString time;   // medium time
  qint64 begins = 0;
  qint64 ends = 0;

  explicit Minute(const QDateTime &when);
  bool holds(qint64 msecsSinceEpoch) const { return msecsSinceEpoch >= begins && msecsSinceEpoch < ends; }
};

// The text of minute that entry is compared with.
inline const QString &comparedWith(const QString &entry, const Minute &minute) {
  return entry.size() > 11 ? minute.stamp : minute.time;
}

// The two halves of the test, apart: whether an entry is before a minute does
// not depend on the clock, so a scan reads the clock only for the others.
inline bool reached(const QString &entry, const Minute &from) {
  return !entry.isEmpty() && entry >= comparedWith(entry, from);
}
inline bool notPast(const QString &entry, const Minute &to) { return entry <= comparedWith(entry, to); }

inline bool due(const QString &entry, const Minute &from, const Minute &to) {
  return reached(entry, from) && notPast(entry, to);
}

}  // namespace alarmdue
