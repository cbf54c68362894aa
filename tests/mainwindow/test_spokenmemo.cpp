#include "rules/mainwindow/spokenmemo.h"
#include "support/coretestmain.h"
#include "support/texts.h"

// The one sentence a screen reader is told of a memo shown.
class TestSpokenMemo : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs the slots by name: memo_data() fills the table, then memo() runs once for each
  // row. A renamed slot needs its _data partner renamed with it.
  void memo_data();
  void memo();
  void bodyStart_data();
  void bodyStart();
};

Q_DECLARE_METATYPE(spoken::Memo)

void TestSpokenMemo::memo_data() {
  QTest::addColumn<spoken::Memo>("memo");
  QTest::addColumn<QString>("said");
  const QString stamp = QStringLiteral("12/21/26 9:15:04 AM           ");  // as the record holds it
  const QString body = QStringLiteral("The plumber comes at ten.");
  const QString none = texts::AlarmNotSet;
  // clang-format off
  QTest::newRow("a user's own") << spoken::Memo{2, 4, "Ann", false, "Bob", stamp, body, none}
      << "Memo 2 of 4, for Ann, from Bob, 12/21/26 9:15:04 AM: The plumber comes at ten. Alarm Not Set";
  QTest::newRow("to All under a user's name") << spoken::Memo{1, 3, "Bob", true, "Ann", stamp, body, none}
      << "Memo 1 of 3, for Bob, to All, from Ann, 12/21/26 9:15:04 AM: The plumber comes at ten. Alarm Not Set";
  QTest::newRow("no From/About line") << spoken::Memo{1, 1, "All", false, "  ", stamp, body, none}
      << "Memo 1 of 1, for All, 12/21/26 9:15:04 AM: The plumber comes at ten. Alarm Not Set";
  QTest::newRow("an alarm") << spoken::Memo{3, 3, "Bob", false, "Ann", stamp, body, "Alarm: 12/24/26  08:00 AM"}
      << "Memo 3 of 3, for Bob, from Ann, 12/21/26 9:15:04 AM: The plumber comes at ten. Alarm: 12/24/26  08:00 AM";
  QTest::newRow("a body without a full stop") << spoken::Memo{1, 2, "Ann", false, "Bob", stamp, "Milk", none}
      << "Memo 1 of 2, for Ann, from Bob, 12/21/26 9:15:04 AM: Milk. Alarm Not Set";
  QTest::newRow("an empty body") << spoken::Memo{1, 2, "Ann", false, "Bob", stamp, "", none}
      << "Memo 1 of 2, for Ann, from Bob, 12/21/26 9:15:04 AM. Alarm Not Set";
  QTest::newRow("the user box as typed, trimmed") << spoken::Memo{1, 2, " Ann ", false, "Bob", stamp, body, ""}
      << "Memo 1 of 2, for Ann, from Bob, 12/21/26 9:15:04 AM: The plumber comes at ten.";
  QTest::newRow("an empty view") << spoken::Memo{0, 0, "Cy", false, "", "", "", ""} << "No memo shown, for Cy";
  // clang-format on
}

void TestSpokenMemo::memo() {
  QFETCH(spoken::Memo, memo);
  QFETCH(QString, said);
  QCOMPARE(spoken::memo(memo), said);
}

void TestSpokenMemo::bodyStart_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("start");
  const QString word = QStringLiteral("word ");
  // clang-format off
  QTest::newRow("short, as it is") << "Dinner at eight." << "Dinner at eight.";
  // A run of breaks counts as one: the four characters before "Eggs" become a single blank.
  QTest::newRow("line breaks read as blanks") << "Milk\r\nBread\r\n\r\nEggs" << "Milk Bread Eggs";
  QTest::newRow("blanks around go") << "  Milk  " << "Milk";
  QTest::newRow("just the length") << QString(spoken::BodyStartLength, u'x') << QString(spoken::BodyStartLength, u'x');
  // 20 words of 4 letters make 99 characters; the 21st goes, at its blank.
  QTest::newRow("cut at a blank") << word.repeated(25) << word.repeated(20).trimmed() + " ...";
  // With no blank to cut at, the word is split at the limit; the " ..." comes on top of that
  // length.
  QTest::newRow("one long word cut at the length") << QString(150, u'x') << QString(spoken::BodyStartLength, u'x') + " ...";
  // clang-format on
}

void TestSpokenMemo::bodyStart() {
  QFETCH(QString, body);
  QFETCH(QString, start);
  QCOMPARE(spoken::bodyStart(body), start);
}

NORVANE_CORE_TEST_MAIN(TestSpokenMemo)
#include "test_spokenmemo.moc"
