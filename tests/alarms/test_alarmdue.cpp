#include <QTimeZone>

#include "rules/alarms/alarmdue.h"
#include "support/coretestmain.h"

namespace {

QDateTime in(int year, int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}
QDateTime at(int month, int day, int hour, int minute, int second = 0) {
  return in(2026, month, day, hour, minute, second);
}

const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale Germany(QLocale::German, QLocale::Germany);
const QLocale Britain(QLocale::English, QLocale::UnitedKingdom);

}  // namespace

// When an alarm list entry is due between two minutes, compared as minutes of the clock.
class TestAlarmDue : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(UnitedStates); }
  void spanEndsInItsLastMinute();
  void entriesRead_data();
  void entriesRead();
  void due_data();
  void due();
  void dueAcrossOffsetChanges_data();
  void dueAcrossOffsetChanges();
};

void TestAlarmDue::spanEndsInItsLastMinute() {
  const alarmdue::Span span(at(12, 21, 17, 30), at(12, 21, 17, 34, 59));
  const qint64 begins = at(12, 21, 17, 34).toMSecsSinceEpoch();
  QVERIFY(span.holds(begins));
  QVERIFY(span.holds(begins + 59999));
  QVERIFY(!span.holds(begins - 1));
  QVERIFY(!span.holds(begins + 60000));
}

void TestAlarmDue::entriesRead_data() {
  QTest::addColumn<QLocale>("copy");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QTime>("time");
  QTest::addColumn<QDate>("date");
  const int None = int(alarmdue::Alarm::Kind::None), Everyday = int(alarmdue::Alarm::Kind::Everyday),
            Dated = int(alarmdue::Alarm::Kind::Dated);
  const QDate dec22(2026, 12, 22);
  // clang-format off
  QTest::newRow("no alarm")                          << UnitedStates << ""                   << None     << QTime() << QDate();
  QTest::newRow("everyday")                          << UnitedStates << "05:34 PM"           << Everyday << QTime(17, 34) << QDate();
  QTest::newRow("everyday, midnight")                << UnitedStates << "12:05 AM"           << Everyday << QTime(0, 5) << QDate();
  QTest::newRow("files' form")                       << UnitedStates << "12/22/2605:34 PM"   << Dated    << QTime(17, 34) << dec22;
  QTest::newRow("files' form, one-digit month")      << UnitedStates << "1/2/2712:00 AM"     << Dated    << QTime(0, 0) << QDate(2027, 1, 2);
  QTest::newRow("German form, in an English copy")   << UnitedStates << "22.12.2605:34 PM"   << Dated    << QTime(17, 34) << dec22;
  QTest::newRow("ISO date, in an English copy")      << UnitedStates << "2026-12-2205:34 PM" << Dated    << QTime(17, 34) << dec22;
  QTest::newRow("day first with slashes")            << UnitedStates << "22/12/2605:34 PM"   << None     << QTime() << QDate();
  QTest::newRow("four-digit year with slashes")      << UnitedStates << "12/22/202605:34 PM" << None     << QTime() << QDate();
  QTest::newRow("no designator")                     << UnitedStates << "12/22/2605:34"      << None     << QTime() << QDate();
  QTest::newRow("another designator")                << UnitedStates << "05:34 odp."         << None     << QTime() << QDate();
  QTest::newRow("no such hour")                      << UnitedStates << "13:34 PM"           << None     << QTime() << QDate();
  QTest::newRow("no such month")                     << UnitedStates << "13/22/2605:34 PM"   << None     << QTime() << QDate();
  QTest::newRow("words")                             << UnitedStates << "tomorrow"           << None     << QTime() << QDate();
  QTest::newRow("files' form, in a German copy")     << Germany      << "12/22/2605:34 PM"   << Dated    << QTime(17, 34) << dec22;
  QTest::newRow("German form, in a German copy")     << Germany      << "22.12.2605:34 PM"   << Dated    << QTime(17, 34) << dec22;
  QTest::newRow("British form, in a British copy")   << Britain      << "22/12/202605:34 pm" << Dated    << QTime(17, 34) << dec22;
  QTest::newRow("British everyday, own designator")  << Britain      << "05:34 pm"           << Everyday << QTime(17, 34) << QDate();
  // Slashes that read month first are the files' form, whoever wrote them.
  QTest::newRow("British two-digit year")            << Britain      << "05/06/2605:34 PM"   << Dated    << QTime(17, 34) << QDate(2026, 5, 6);
  QTest::newRow("British form, in an English copy")  << UnitedStates << "22/12/202605:34 PM" << None     << QTime() << QDate();
  // clang-format on
}

void TestAlarmDue::entriesRead() {
  QFETCH(QLocale, copy);
  QFETCH(QString, entry);
  QFETCH(int, kind);
  QFETCH(QTime, time);
  QFETCH(QDate, date);
  QLocale::setDefault(copy);
  const alarmdue::Alarm alarm = alarmdue::readAlarm(entry);
  QCOMPARE(int(alarm.kind), kind);
  if (time.isValid()) QCOMPARE(alarm.minute, time.hour() * 60 + time.minute());
  QCOMPARE(alarm.date.in(2026), date);
}

void TestAlarmDue::due_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QDateTime>("from");
  QTest::addColumn<QDateTime>("to");
  QTest::addColumn<bool>("isDue");
  const QDateTime t1734 = at(12, 21, 17, 34), t1740 = at(12, 21, 17, 40);
  const QDateTime lateNight = at(12, 21, 23, 58), earlyMorning = at(12, 22, 0, 2);
  const QDateTime endOfNovember = at(11, 30, 23, 59), firstOfDecember = at(12, 1, 0, 1);
  const QDateTime newYearsEve = at(12, 31, 23, 59, 30), newYear = in(2027, 1, 1, 0, 0, 26);
  // clang-format off
  QTest::newRow("no alarm")                          << ""                   << t1734 << t1740 << false;
  QTest::newRow("everyday, its minute")              << "05:34 PM"           << t1734 << t1734 << true;
  QTest::newRow("everyday, seconds into it")         << "05:34 PM"           << at(12, 21, 17, 34, 30) << at(12, 21, 17, 34, 55) << true;
  QTest::newRow("everyday, a minute early")          << "05:34 PM"           << at(12, 21, 17, 33) << at(12, 21, 17, 33) << false;
  QTest::newRow("everyday, gone by")                 << "05:33 PM"           << t1734 << t1740 << false;
  QTest::newRow("everyday, inside the span")         << "05:37 PM"           << t1734 << t1740 << true;
  QTest::newRow("everyday, the span's end")          << "05:40 PM"           << t1734 << t1740 << true;
  QTest::newRow("everyday, past the span")           << "05:41 PM"           << t1734 << t1740 << false;
  QTest::newRow("everyday, any day")                 << "05:34 PM"           << at(3, 1, 17, 34) << at(3, 1, 17, 34) << true;
  QTest::newRow("everyday, morning at evening")      << "05:34 AM"           << t1734 << t1740 << false;
  QTest::newRow("everyday, noon inside a span")      << "12:30 PM"           << at(12, 21, 11, 0) << at(12, 21, 13, 0) << true;
  QTest::newRow("dated, its minute")                 << "12/21/2605:34 PM"   << t1734 << t1734 << true;
  QTest::newRow("dated, German form, its minute")    << "21.12.2605:34 PM"   << t1734 << t1734 << true;
  QTest::newRow("dated, inside the span")            << "12/21/2605:36 PM"   << t1734 << t1740 << true;
  QTest::newRow("dated, another day")                << "12/22/2605:34 PM"   << t1734 << t1740 << false;
  QTest::newRow("dated, German form, another day")   << "22.12.2605:34 PM"   << t1734 << t1740 << false;
  QTest::newRow("dated, the day before")             << "12/20/2605:34 PM"   << t1734 << t1740 << false;
  QTest::newRow("dated, a century early")            << "12/21/7605:34 PM"   << t1734 << t1740 << false;
  QTest::newRow("dated, a form of no copy")          << "12/21/2026 5:34 PM" << t1734 << t1740 << false;
  QTest::newRow("clock set back")                    << "05:37 PM"           << t1740 << t1734 << false;
  QTest::newRow("midnight: dated after it")          << "12/22/2612:01 AM"   << lateNight << earlyMorning << true;
  QTest::newRow("midnight: dated before it")         << "21.12.2611:59 PM"   << lateNight << earlyMorning << true;
  QTest::newRow("midnight: dated, next night")       << "12/22/2611:59 PM"   << lateNight << earlyMorning << false;
  QTest::newRow("midnight: everyday before it")      << "11:59 PM"           << lateNight << earlyMorning << true;
  QTest::newRow("midnight: everyday after it")       << "12:01 AM"           << lateNight << earlyMorning << true;
  QTest::newRow("midnight: everyday, too early")     << "11:57 PM"           << lateNight << earlyMorning << false;
  QTest::newRow("midnight: everyday, too late")      << "12:03 AM"           << lateNight << earlyMorning << false;
  QTest::newRow("month: last day")                   << "11/30/2611:59 PM"   << endOfNovember << firstOfDecember << true;
  QTest::newRow("month: first day")                  << "01.12.2612:00 AM"   << endOfNovember << firstOfDecember << true;
  QTest::newRow("month: first day, past the span")   << "12/1/2612:02 AM"   << endOfNovember << firstOfDecember << false;
  QTest::newRow("month: the 31st it does not have")  << "11/31/2612:00 AM"   << endOfNovember << firstOfDecember << false;
  QTest::newRow("year: New Year's Eve")              << "31.12.2611:59 PM"   << newYearsEve << newYear << true;
  QTest::newRow("year: New Year")                    << "1/1/2712:00 AM"     << newYearsEve << newYear << true;
  QTest::newRow("year: New Year, ISO")               << "2027-01-0112:00 AM" << newYearsEve << newYear << true;
  QTest::newRow("year: a year early")                << "1/1/2612:00 AM"     << newYearsEve << newYear << false;
  QTest::newRow("year: everyday at midnight")        << "12:00 AM"           << newYearsEve << newYear << true;
  // clang-format on
}

void TestAlarmDue::due() {
  QFETCH(QString, entry);
  QFETCH(QDateTime, from);
  QFETCH(QDateTime, to);
  QFETCH(bool, isDue);
  const alarmdue::Alarm alarm = alarmdue::readAlarm(entry);
  const alarmdue::Span span(from, to);
  QCOMPARE(span.due(alarm), isDue);
  // The scan's first half never leaves out what the whole finds due.
  if (isDue) QVERIFY(span.reached(alarm));
}

void TestAlarmDue::dueAcrossOffsetChanges_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QDateTime>("from");
  QTest::addColumn<QDateTime>("to");
  QTest::addColumn<bool>("isDue");
  const QTimeZone berlin("Europe/Berlin");
  if (!berlin.isValid()) QSKIP("the system has no time zone data for Europe/Berlin");
  // The clock goes from 01:59 to 03:00 on 29 March, and from 02:59 back to 02:00 on 25 October.
  const auto in = [&berlin](qint64 utcMinutes) { return QDateTime::fromMSecsSinceEpoch(utcMinutes * 60000, berlin); };
  const qint64 spring = QDateTime(QDate(2026, 3, 29), QTime(1, 0), QTimeZone::utc()).toMSecsSinceEpoch() / 60000;
  const qint64 autumn = QDateTime(QDate(2026, 10, 25), QTime(1, 0), QTimeZone::utc()).toMSecsSinceEpoch() / 60000;
  const QDateTime before = in(spring - 1), after = in(spring);
  const QDateTime summer = in(autumn - 1), winter = in(autumn);
  const QDateTime firstPass = in(autumn - 31), secondPass = in(autumn + 31);
  // clang-format off
  QTest::newRow("forward: the last minute before")   << "3/29/2601:59 AM"   << before << after << true;
  QTest::newRow("forward: the first minute after")   << "3/29/2603:00 AM"   << before << after << true;
  QTest::newRow("forward: a skipped minute")         << "3/29/2602:30 AM"   << before << after << true;
  QTest::newRow("forward: everyday, skipped")        << "02:30 AM"          << before << after << true;
  QTest::newRow("forward: a minute later")           << "3/29/2603:01 AM"   << before << after << false;
  QTest::newRow("back: the last summer minute")      << "10/25/2602:59 AM"  << summer << winter << true;
  QTest::newRow("back: the first winter minute")     << "25.10.2602:00 AM"  << summer << winter << true;
  QTest::newRow("back: read in neither pass")        << "10/25/2602:30 AM"  << summer << winter << false;
  QTest::newRow("back: everyday, neither pass")      << "02:30 AM"          << summer << winter << false;
  QTest::newRow("back: both passes, dated")          << "10/25/2602:30 AM"  << firstPass << secondPass << true;
  QTest::newRow("back: both passes, everyday")       << "02:45 AM"          << firstPass << secondPass << true;
  QTest::newRow("back: the second pass only")        << "10/25/2602:15 AM"  << firstPass << secondPass << true;
  QTest::newRow("back: past the second pass")        << "10/25/2602:32 AM"  << summer << secondPass << false;
  // clang-format on
}

void TestAlarmDue::dueAcrossOffsetChanges() { due(); }

NORVANE_CORE_TEST_MAIN(TestAlarmDue)
#include "test_alarmdue.moc"
