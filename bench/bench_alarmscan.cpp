// One tick of the alarm monitor over a full memo file with thousands of
// alarms and none of them due, beside a bare loop over the same alarm list
// that compares each entry with two fixed texts: the least any scan can do.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSet>
#include <cstring>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "rules/platform/datetimeforms.h"

namespace {

constexpr int Rounds = 201;

// The benchmarks' double over the real clock, moved to read a chosen minute,
// so now() pays the real conversion to local time. It counts what the scan
// asks of it.
class MovedClock : public bench::SilentPlatform {
 public:
  QDateTime now() override {
    ++nows;
    return QDateTime::currentDateTime().addMSecs(offset);
  }
  qint64 msecsSinceEpoch() override {
    ++readings;
    return QDateTime::currentMSecsSinceEpoch() + offset;
  }

  // The clock reads at from now on.
  void set(const QDateTime &at) { offset = at.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch(); }

  qint64 offset = 0;
  long nows = 0, readings = 0;
};

// The read calls this process has made so far, from the kernel's count,
// which takes in each reading's own read only at the next reading.
long readCalls() {
  char text[1024] = {};
  const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return -1;
  const char *at = std::strstr(text, "syscr:");
  return at ? std::atol(at + 6) : -1;
}

// The least a scan can do: each entry compared with the two texts of one minute.
int bareLoop(const QStringList &alarms, const QString &stamp, const QString &time) {
  int due = 0;
  for (qsizetype n = 1; n < alarms.size(); ++n) {
    const QString &e = alarms.at(n);
    if (e.isEmpty()) continue;
    if (e.size() > 11 ? (stamp <= e && e <= stamp) : (time <= e && e <= time)) ++due;
  }
  return due;
}

// The first minute from six in the morning on which no alarm of the list is
// due: a date no dated alarm names, at a time no everyday alarm has.
QDateTime quietMinute(const QStringList &alarms, QDate day) {
  QSet<QString> taken;
  for (const QString &e : alarms)
    if (!e.isEmpty()) taken.insert(e);
  for (int minute = 6 * 60; minute < 24 * 60; ++minute) {
    const QTime time(minute / 60, minute % 60);
    const QString medium = forms::mediumTime(time);
    if (!taken.contains(medium) && !taken.contains(forms::shortDate(day) + medium)) return QDateTime(day, time);
  }
  qFatal("every minute of the day has an alarm");
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);

  const bench::WorkFolder folder;
  bench::writeOffice();

  MovedClock clock;
  NotePad form(clock);
  form.buildAlarmList();
  const QStringList &alarms = form.alarmList();
  int withAlarm = 0, dated = 0;
  for (const QString &e : alarms) {
    if (e.isEmpty()) continue;
    ++withAlarm;
    if (e.size() > 11) ++dated;
  }
  // A second into a quiet minute: a tick lasts far less than the rest of it.
  // The dated alarms are of December 2026, before the scan's first minute,
  // so the scan reads the clock for none of them; it reads it for every
  // everyday one, which could still come due while the scan lasts.
  const QDateTime quiet = quietMinute(alarms, QDate(2027, 1, 15)).addSecs(1);
  const QString stamp = forms::shortDate(quiet.date()) + forms::mediumTime(quiet.time());
  const QString time = forms::mediumTime(quiet.time());

  clock.set(quiet);
  form.Timer1_Timer();  // warms the locale, the time zone and the caches
  int bareDue = bareLoop(alarms, stamp, time);
  clock.nows = clock.readings = 0;

  const long readsBefore = readCalls();
  std::vector<double> tick, bare, ratio;
  for (int round = 0; round < Rounds; ++round) {
    clock.set(quiet);
    tick.push_back(bench::timeOnce([&] { form.Timer1_Timer(); }));
    bare.push_back(bench::timeOnce([&] { bareDue = bareLoop(alarms, stamp, time); }));
    ratio.push_back(tick.back() / bare.back());
  }
  const long reads = readCalls() - readsBefore - 1;

  std::printf("alarm scan over %d memos, %d with an alarm (%d dated), clock at %s\n", bench::FullMemoCount, withAlarm,
              dated, qPrintable(forms::generalDate(quiet)));
  std::printf("due: %d beeps and %d boxes in the ticks, %d in the bare loop\n", clock.beeps, int(clock.boxes.size()),
              bareDue);
  std::printf("per tick: %.1f full clock readings (now), %.1f cheap ones; %ld read calls in %d ticks\n",
              double(clock.nows) / Rounds, double(clock.readings) / Rounds, reads, Rounds);
  const bench::Summary t = bench::summarize(tick), b = bench::summarize(bare);
  bench::print("Timer1_Timer", t);
  bench::print("bare loop", b);
  bench::printRatio("Timer1_Timer", "bare loop", t, b, ratio);
  bench::printTarget("Timer1_Timer, median", t.median, 1.0, "ms");
  bench::printTarget("Timer1_Timer / bare loop, rounds' ratio", bench::median(ratio), 5.0);
  bench::printTarget("read calls in the ticks", double(reads), 0.0);
  return 0;
}
