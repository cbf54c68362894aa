#include "rules/alarms/alarmdue.h"

#include "rules/platform/datetimeforms.h"

namespace alarmdue {

Minute::Minute(const QDateTime &when) {
  time = forms::mediumTime(when.time());
  stamp = forms::shortDate(when.date()) + time;
  // Local minutes begin where UTC minutes do: time zones differ by whole minutes.
  begins = when.toMSecsSinceEpoch() - (when.time().second() * 1000 + when.time().msec());
  ends = begins + 60 * 1000;
}

}  // namespace alarmdue
