#include "rules/alarms/alarmdue.h"
#include "support/coretestmain.h"

namespace {

QDateTime at(int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

}  // namespace

// When an alarm list entry is due between two minutes, compared as texts.
class TestAlarmDue : public QObject {
  Q_OBJECT

 private slots:
  void minuteTexts();
  void due_data();
  void due();
};

void TestAlarmDue::minuteTexts() {
  const alarmdue::Minute m(at(12, 21, 17, 34, 59));
  QCOMPARE(m.time, QStringLiteral("05:34 PM"));
  QCOMPARE(m.stamp, QStringLiteral("12/21/2605:34 PM"));
  const qint64 begins = at(12, 21, 17, 34).toMSecsSinceEpoch();
  QCOMPARE(m.begins, begins);
  QVERIFY(m.holds(begins));
  QVERIFY(m.holds(begins + 59999));
  QVERIFY(!m.holds(begins - 1));
  QVERIFY(!m.holds(begins + 60000));
}

void TestAlarmDue::due_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QDateTime>("from");
  QTest::addColumn<QDateTime>("to");
  QTest::addColumn<bool>("isDue");
  const QDateTime t1734 = at(12, 21, 17, 34), t1740 = at(12, 21, 17, 40);
  // clang-format off
  QTest::newRow("no alarm")                     << ""                 << t1734 << t1740 << false;
  QTest::newRow("everyday, its minute")         << "05:34 PM"         << t1734 << t1734 << true;
  QTest::newRow("everyday, seconds into it")    << "05:34 PM"         << at(12, 21, 17, 34, 30) << at(12, 21, 17, 34, 55) << true;
  QTest::newRow("everyday, a minute early")     << "05:34 PM"         << at(12, 21, 17, 33) << at(12, 21, 17, 33) << false;
  QTest::newRow("everyday, gone by")            << "05:33 PM"         << t1734 << t1740 << false;
  QTest::newRow("everyday, inside the span")    << "05:37 PM"         << t1734 << t1740 << true;
  QTest::newRow("everyday, the span's end")     << "05:40 PM"         << t1734 << t1740 << true;
  QTest::newRow("everyday, past the span")      << "05:41 PM"         << t1734 << t1740 << false;
  QTest::newRow("everyday, any day")            << "05:34 PM"         << at(3, 1, 17, 34) << at(3, 1, 17, 34) << true;
  QTest::newRow("dated, its minute")            << "12/21/2605:34 PM" << t1734 << t1734 << true;
  QTest::newRow("dated, inside the span")       << "12/21/2605:36 PM" << t1734 << t1740 << true;
  QTest::newRow("dated, another day")           << "12/22/2605:34 PM" << t1734 << t1740 << false;
  QTest::newRow("dated, the day before")        << "12/20/2605:34 PM" << t1734 << t1740 << false;
  QTest::newRow("dated, across midnight")       << "12/22/2612:01 AM" << at(12, 21, 23, 58) << at(12, 22, 0, 2) << true;
  QTest::newRow("texts: PM sorts after AM")     << "05:34 AM"         << t1734 << t1740 << false;
  QTest::newRow("texts: 12 o'clock sorts last") << "12:30 PM"         << at(12, 21, 11, 0) << at(12, 21, 13, 0) << false;
  QTest::newRow("texts: a date of another form")<< "12/21/2026 5:34 PM" << t1734 << t1740 << false;
  // clang-format on
}

void TestAlarmDue::due() {
  QFETCH(QString, entry);
  QFETCH(QDateTime, from);
  QFETCH(QDateTime, to);
  QFETCH(bool, isDue);
  const alarmdue::Minute start(from), end(to);
  QCOMPARE(alarmdue::due(entry, start, end), isDue);
  // The scan's two halves say the same as the whole.
  QCOMPARE(alarmdue::reached(entry, start) && alarmdue::notPast(entry, end), isDue);
}

NORVANE_CORE_TEST_MAIN(TestAlarmDue)
#include "test_alarmdue.moc"
