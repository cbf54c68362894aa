#include "rules/alarms/noticebody.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

// The body of the desktop's notice of an alarm memo.
class TestNoticeBody : public QObject {
  Q_OBJECT

 private slots:
  void body_data();
  void body();
};

void TestNoticeBody::body_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("body");
  QTest::addColumn<Addressee>("addressee");
  const QString longText = QString(150, u'a') + QString(100, u'b');
  // clang-format off
  QTest::newRow("From/About, then the body") << "Ann, about the roof" << "Call the roofer." << "Ann, about the roof\nCall the roofer." << Addressee::Open;
  QTest::newRow("line breaks")               << "Ann" << "one\r\ntwo\r\n\r\nthree" << "Ann\none\ntwo\n\nthree" << Addressee::Open;
  QTest::newRow("blanks trimmed")            << "  Ann  " << "  the text  " << "Ann\nthe text" << Addressee::Open;
  QTest::newRow("no From/About")             << "" << "the text" << "the text" << Addressee::Open;
  QTest::newRow("no body")                   << "Ann" << "" << "Ann" << Addressee::Open;
  QTest::newRow("neither")                   << "" << "" << "" << Addressee::Open;
  QTest::newRow("the first 200 characters")  << "Ann" << longText << "Ann\n" + longText.left(200) << Addressee::Open;
  QTest::newRow("200 exactly")               << "Ann" << longText.left(200) << "Ann\n" + longText.left(200) << Addressee::Open;
  // A line break counts as one character, as the notice shows it.
  QTest::newRow("a line break counts once")  << "" << QString(199, u'a') + "\r\nbc" << QString(199, u'a') + "\n" << Addressee::Open;
  QTest::newRow("markup stays text")         << "<b>Ann</b>" << "a < b & c" << "<b>Ann</b>\na < b & c" << Addressee::Open;
  // A guarded addressee's notice carries nothing of the memo.
  QTest::newRow("guarded")                   << "Ann, about the roof" << "Call the roofer." << "" << Addressee::Guarded;
  QTest::newRow("guarded, no From/About")    << "" << "the text" << "" << Addressee::Guarded;
  // clang-format on
}

void TestNoticeBody::body() {
  QFETCH(QString, from);
  QFETCH(QString, text);
  QFETCH(QString, body);
  QFETCH(Addressee, addressee);
  QCOMPARE(
      alarmNoticeBody(memoRecord({QStringLiteral("Bob"), from, QStringLiteral("12/1/26 9:00:00 AM"), text}), addressee),
      body);
}

NORVANE_CORE_TEST_MAIN(TestNoticeBody)
#include "test_noticebody.moc"
