// The alarm subsystem's state between ticks: the alarm list, built when the
// window says, and the tick held while the window is busy.
#include <QFile>
#include <QTest>
#include <optional>

#include "rules/alarms/alarmentries.h"
#include "rules/alarms/heldtick.h"
#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

namespace {

const QString Memos = QStringLiteral("Memos.dat");
constexpr int L = MemoRecord::Length;
using Outcome = AlarmEntries::Outcome;

MemoFields alarmAt(const QString &time) { return {QStringLiteral("All"), {}, {}, QStringLiteral("memo"), time}; }

// The memo file and the list over it, as the window holds them.
struct Alarms {
  RecordFile file;
  qint32 count = 0;
  AlarmEntries list{file, count};

  explicit Alarms(const QList<MemoFields> &memos) {
    writeMemos(memos);
    if (!file.open(Memos, L)) qFatal("cannot open %s", qPrintable(Memos));
    count = file.count();
    list.startOver();
  }
};

enum class Reader { Entries, Size, At };
enum class Writer { Append, Rewrite, Remove };

}  // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Writer)

class TestAlarmState : public QObject {
  Q_OBJECT

 private slots:
  void readersReadOnlyWhatTheBuildRead_data();
  void readersReadOnlyWhatTheBuildRead();
  void writersKeepTheListInStep_data();
  void writersKeepTheListInStep();
  void shutFileReadsEmptyAndWaits();
  void failedBuildSaysWhy_data();
  void failedBuildSaysWhy();
  void theScanGoesFromAlarmToAlarm_data();
  void theScanGoesFromAlarmToAlarm();
  void idleTickScansAtOnce();
  void busyTicksWaitForTheWindowToBeIdle();
  void boxOpenedBeforeTheTurnHoldsTheTickAgain();
  void tickDuringAScanRunsAfterIt();
};

void TestAlarmState::readersReadOnlyWhatTheBuildRead_data() {
  QTest::addColumn<Reader>("reader");
  QTest::newRow("entries") << Reader::Entries;
  QTest::newRow("size") << Reader::Size;
  QTest::newRow("at") << Reader::At;
}

void TestAlarmState::readersReadOnlyWhatTheBuildRead() {
  QFETCH(Reader, reader);
  TempFolder folder;
  Alarms a({alarmAt(QStringLiteral("08:00 AM")), alarmAt({}), alarmAt(QStringLiteral("09:30 PM"))});
  // Waiting, the list holds nothing, and reading it builds nothing.
  QVERIFY(a.list.waiting());
  QCOMPARE(a.list.size(), 0);
  QVERIFY(a.list.entries().isEmpty());
  QVERIFY(a.list.waiting());
  const Outcome built = a.list.build();
  QCOMPARE(built.result, Outcome::Built);
  QCOMPARE(built.why, QString());
  QVERIFY(!a.list.waiting());
  // Built once: a later change of the file is the writers' to tell, and no reader reads it.
  writeMemos({alarmAt(QStringLiteral("11:00 AM"))});
  switch (reader) {
    case Reader::Entries: QCOMPARE(a.list.entries(), (QStringList{{}, "08:00 AM", {}, "09:30 PM"})); break;
    case Reader::Size: QCOMPARE(a.list.size(), 4); break;
    case Reader::At: QCOMPARE(a.list.at(1), QStringLiteral("08:00 AM")); break;
  }
  // A build asked for again reads the file as it is now.
  a.count = a.file.count();
  QCOMPARE(a.list.build().result, Outcome::Built);
  QCOMPARE(a.list.entries(), (QStringList{{}, "11:00 AM"}));
}

void TestAlarmState::writersKeepTheListInStep_data() {
  QTest::addColumn<Writer>("writer");
  QTest::addColumn<bool>("builtBefore");  // the list was built before the file changed
  for (bool built : {true, false}) {
    const char *when = built ? "built" : "waiting";
    QTest::addRow("append, %s", when) << Writer::Append << built;
    QTest::addRow("rewrite, %s", when) << Writer::Rewrite << built;
    QTest::addRow("remove, %s", when) << Writer::Remove << built;
  }
}

void TestAlarmState::writersKeepTheListInStep() {
  QFETCH(Writer, writer);
  QFETCH(bool, builtBefore);
  TempFolder folder;
  Alarms a(
      {alarmAt(QStringLiteral("08:00 AM")), alarmAt(QStringLiteral("09:00 AM")), alarmAt(QStringLiteral("10:00 AM"))});
  if (builtBefore) QCOMPARE(a.list.build().result, Outcome::Built);
  // The file changes first, as the window changes it, and the writer tells of it after.
  const MemoRecord changed = memoRecord(alarmAt(QStringLiteral("07:15 PM")));
  switch (writer) {
    case Writer::Append:
      QVERIFY(a.file.write(4, changed));
      a.count = 4;
      a.list.appended(changed.data());
      break;
    case Writer::Rewrite:
      QVERIFY(a.file.write(2, changed));
      a.list.rewritten(2, changed.data());
      break;
    case Writer::Remove: {
      a.file.close();
      QString error;
      QVERIFY(RecordFile::compact(
          Memos, QStringLiteral("memo.tem"), L, [](qint32 n) { return n != 2; }, &error));
      QVERIFY(a.file.open(Memos, L));
      a.count = 2;
      a.list.removed(2);
      break;
    }
  }
  // A list still waiting was left as it was: its build reads the change from the file.
  QCOMPARE(a.list.waiting(), !builtBefore);
  if (!builtBefore) {
    QVERIFY(a.list.entries().isEmpty());
    QCOMPARE(a.list.build().result, Outcome::Built);
  }
  QStringList expected{QString()};
  for (const MemoRecord &rec : readMemos()) expected << alarmEntry(rec.data());
  QCOMPARE(a.list.entries(), expected);
  // Each entry's alarm, as read, stays beside it: the minutes of the file's alarms in their order.
  QList<int> minutes, expectedMinutes;
  for (qsizetype i = 1; i < a.list.size(); ++i) {
    QCOMPARE(a.list.alarmAt(i).kind, alarmdue::Alarm::Kind::Everyday);
    minutes << a.list.alarmAt(i).minute;
    expectedMinutes << alarmdue::readAlarm(expected.at(i)).minute;
  }
  QCOMPARE(minutes, expectedMinutes);
  QCOMPARE(a.list.alarmAt(0).kind, alarmdue::Alarm::Kind::None);
}

void TestAlarmState::shutFileReadsEmptyAndWaits() {
  TempFolder folder;
  Alarms a({alarmAt(QStringLiteral("08:00 AM")), alarmAt(QStringLiteral("09:00 AM"))});
  a.file.close();
  const Outcome shut = a.list.build();
  QCOMPARE(shut.result, Outcome::Shut);
  QCOMPARE(a.list.entries(), QStringList(3));
  QVERIFY(a.list.waiting());
  QVERIFY(a.file.open(Memos, L));
  QCOMPARE(a.list.build().result, Outcome::Built);
  QCOMPARE(a.list.at(2), QStringLiteral("09:00 AM"));
  QVERIFY(!a.list.waiting());
  // Without a file at all there is nothing to wait for.
  a.count = 0;
  a.list.clear();
  QCOMPARE(a.list.entries(), QStringList{QString()});
  QVERIFY(!a.list.waiting());
}

void TestAlarmState::failedBuildSaysWhy_data() {
  QTest::addColumn<bool>("cut");  // the file is cut behind the list's back; else the disk fails
  QTest::addColumn<QString>("why");
  QTest::newRow("cut short") << true << "Memos.dat: record 2 cannot be read (the file ends before it)";
  QTest::newRow("disk fails") << false << "Memos.dat: record 2 cannot be read (Input/output error)";
}

void TestAlarmState::failedBuildSaysWhy() {
  QFETCH(bool, cut);
  QFETCH(QString, why);
  TempFolder folder;
  Alarms a(
      {alarmAt(QStringLiteral("08:00 AM")), alarmAt(QStringLiteral("09:00 AM")), alarmAt(QStringLiteral("10:00 AM"))});
  // Another program cuts the file after it was counted, or the disk cannot read from inside record 2 on.
  std::optional<ReadsFail> failing;
  if (cut)
    QVERIFY(QFile::resize(Memos, 2 * L - 1));
  else
    failing.emplace(Memos, L + 7);
  const Outcome built = a.list.build();
  QCOMPARE(built.result, Outcome::Failed);
  QCOMPARE(built.why, why);
  QCOMPARE(a.list.entries(), (QStringList{{}, "08:00 AM", {}, {}}));
  // Built, as far as the file could be read: nothing waits, and nothing reads the file again.
  QVERIFY(!a.list.waiting());
  failing.reset();
  QCOMPARE(a.list.size(), 4);
  QCOMPARE(a.list.at(2), QString());
}

// What the alarm scan visits: each record whose entry is not empty, in
// order, and then the first record the list does not reach, through every
// writer's change to a list that holds only the memos with an alarm.
void TestAlarmState::theScanGoesFromAlarmToAlarm_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QList<qint32>>("visited");  // nextAlarm from 0 until past the list
  QTest::addColumn<QStringList>("entries");
  const QString a = QStringLiteral("08:00 AM"), b = QStringLiteral("09:30 PM"), bad = QStringLiteral("half past");
  // Records 1 to 6: an alarm, none, none, an alarm, a text that is no alarm, none.
  QTest::newRow("as built") << "" << QList<qint32>{1, 4, 5, 7} << QStringList{{}, a, {}, {}, b, bad, {}};
  QTest::newRow("an alarm set between") << "rewrite 2" << QList<qint32>{1, 2, 4, 5, 7}
                                        << QStringList{{}, a, "07:15 PM", {}, b, bad, {}};
  QTest::newRow("an alarm taken off") << "clear 4" << QList<qint32>{1, 5, 7} << QStringList{{}, a, {}, {}, {}, bad, {}};
  QTest::newRow("the first memo deleted")
      << "remove 1" << QList<qint32>{3, 4, 6} << QStringList{{}, {}, {}, b, bad, {}};
  QTest::newRow("a memo without one deleted")
      << "remove 3" << QList<qint32>{1, 3, 4, 6} << QStringList{{}, a, {}, b, bad, {}};
  QTest::newRow("a memo with one added") << "append" << QList<qint32>{1, 4, 5, 7, 8}
                                         << QStringList{{}, a, {}, {}, b, bad, {}, "07:15 PM"};
  QTest::newRow("waiting again") << "start over" << QList<qint32>{1} << QStringList{};
}

void TestAlarmState::theScanGoesFromAlarmToAlarm() {
  QFETCH(QString, change);
  QFETCH(QList<qint32>, visited);
  QFETCH(QStringList, entries);
  TempFolder folder;
  Alarms a({alarmAt(QStringLiteral("08:00 AM")), alarmAt({}), alarmAt({}), alarmAt(QStringLiteral("09:30 PM")),
            alarmAt(QStringLiteral("half past")), alarmAt({})});
  QCOMPARE(a.list.build().result, Outcome::Built);
  const MemoRecord set = memoRecord(alarmAt(QStringLiteral("07:15 PM"))), none = memoRecord(alarmAt({}));
  const QStringList words = change.split(u' ');
  if (words.first() == u"rewrite") a.list.rewritten(words.last().toInt(), set.data());
  if (words.first() == u"clear") a.list.rewritten(words.last().toInt(), none.data());
  if (words.first() == u"remove") {
    a.count = 5;
    a.list.removed(words.last().toInt());
  }
  if (words.first() == u"append") {
    a.count = 7;
    a.list.appended(set.data());
  }
  if (change == u"start over") a.list.startOver();
  QList<qint32> seen;
  for (qint32 n = a.list.nextAlarm(0);; n = a.list.nextAlarm(n)) {
    seen << n;
    if (n >= a.list.size() || seen.size() > 10) break;
  }
  QCOMPARE(seen, visited);
  QCOMPARE(a.list.entries(), entries);
  for (qint32 n = 0; n < a.list.size(); ++n) {
    QCOMPARE(a.list.at(n), entries.at(n));
    QCOMPARE(a.list.alarmAt(n).kind, alarmdue::readAlarm(entries.at(n)).kind);
  }
  // Past the list's end every record reads empty, and the next is the one after.
  QCOMPARE(a.list.at(a.list.size()), QString());
  QCOMPARE(a.list.nextAlarm(qint32(a.list.size()) + 2), qint32(a.list.size()) + 3);
}

void TestAlarmState::idleTickScansAtOnce() {
  QObject window;
  QList<QDateTime> scans;
  HeldTick tick(
      &window, [] { return false; }, [&](const QDateTime &from) { scans << from; });
  const QDateTime due(QDate(2026, 12, 21), QTime(15, 45));
  tick.tick(due);
  QCOMPARE(scans, QList<QDateTime>{due});
  QVERIFY(!tick.held().isValid());
  runPostedEvents();
  QCOMPARE(scans.size(), 1);
}

void TestAlarmState::busyTicksWaitForTheWindowToBeIdle() {
  QObject window;
  bool boxOpen = true;
  QList<QDateTime> scans;
  HeldTick tick(
      &window, [&] { return boxOpen; }, [&](const QDateTime &from) { scans << from; });
  const QDateTime first(QDate(2026, 12, 21), QTime(15, 45)), second = first.addSecs(56);
  tick.tick(first);
  tick.tick(second);
  QCOMPARE(tick.held(), first);
  // Released while the box is still open, or before it closes, nothing runs.
  tick.release();
  runPostedEvents();
  QVERIFY(scans.isEmpty());
  // Once it has closed, one scan from the earliest, in the event loop's next turn.
  boxOpen = false;
  tick.release();
  QVERIFY(scans.isEmpty());
  runPostedEvents();
  QCOMPARE(scans, QList<QDateTime>{first});
  QVERIFY(!tick.held().isValid());
  tick.release();
  runPostedEvents();
  QCOMPARE(scans.size(), 1);
}

void TestAlarmState::boxOpenedBeforeTheTurnHoldsTheTickAgain() {
  QObject window;
  bool boxOpen = true;
  QList<QDateTime> scans;
  HeldTick tick(
      &window, [&] { return boxOpen; }, [&](const QDateTime &from) { scans << from; });
  const QDateTime due(QDate(2026, 12, 21), QTime(15, 45));
  tick.tick(due);
  boxOpen = false;
  tick.release();
  boxOpen = true;
  runPostedEvents();
  QVERIFY(scans.isEmpty());
  QCOMPARE(tick.held(), due);
  boxOpen = false;
  tick.release();
  runPostedEvents();
  QCOMPARE(scans, QList<QDateTime>{due});
}

void TestAlarmState::tickDuringAScanRunsAfterIt() {
  QObject window;
  QList<QDateTime> scans;
  const QDateTime first(QDate(2026, 12, 21), QTime(15, 45)), during = first.addSecs(56);
  HeldTick *held = nullptr;
  HeldTick tick(
      &window, [] { return false; },
      [&](const QDateTime &from) {
        scans << from;
        // A box of the scan runs an event loop, and the next tick comes inside it.
        if (scans.size() == 1) {
          QVERIFY(held->scanning());
          held->tick(during);
          QCOMPARE(scans.size(), 1);
        }
      });
  held = &tick;
  tick.tick(first);
  QCOMPARE(scans, QList<QDateTime>{first});
  QVERIFY(!tick.scanning());
  runPostedEvents();
  QCOMPARE(scans, (QList<QDateTime>{first, during}));
}

NORVANE_CORE_TEST_MAIN(TestAlarmState)
#include "test_alarmstate.moc"
