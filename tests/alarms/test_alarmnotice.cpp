// The desktop's notice of an alarm, through a notification service of the
// test's own on a private session bus (the test runs under dbus-run-session).
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <functional>

#include "platform/desktopnotifier.h"
#include "platform/qtplatform.h"
#include "platform/windowup.h"
#include "rules/users/passwordhash.h"
#include "support/form.h"
#include "support/notificationserver.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

const QString Now = QStringLiteral("03:45 PM");  // the double's clock: 12/21/26 3:45:12 PM

}  // namespace

namespace {

// The scripted double, with the real notifier on the session bus; the
// desktop's word on whether the window came up, when the test gives one.
class NotifyingPlatform : public ScriptedPlatform {
 public:
  DesktopNotifier notifier;
  std::optional<bool> upFront;
  QList<QByteArray> shownWith;  // the tokens the notice's default action came with
  bool isUpFront(const QWidget &window) override { return upFront.value_or(ScriptedPlatform::isUpFront(window)); }
  void notifyAlarm(const QString &summary, const QString &body, Show show) override {
    notifier.notify(summary, body, [this, show = std::move(show)](const QByteArray &token) {
      shownWith << token;
      show(token);
    });
  }
  void withdrawAlarm() override { notifier.withdraw(); }
};

// The form is declared last and so destroyed first, while the platform it was built on and the
// folder still exist.
struct Fixture {
  TempFolder folder;
  NotifyingPlatform platform;
  std::unique_ptr<NotePad> form;
  // Apart from construction, so that a test can write its memo and user files before the form
  // exists. A second call would destroy the first form and leave earlier references to it
  // dangling.
  NotePad &start() {
    form = std::make_unique<NotePad>(platform);
    return *form;
  }
};

// Every message Qt logs while it lives, besides the offscreen platform's.
class LoggedMessages {
 public:
  // The pointer is set before the handler goes in, because record uses it unchecked. The
  // destructor goes the other way round for the same reason.
  LoggedMessages() {
    s_current = this;
    m_previous = qInstallMessageHandler(record);
  }
  ~LoggedMessages() {
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
  }
  QStringList lines;

 private:
  // Messages are collected here and not passed on to the previous handler.
  static void record(QtMsgType, const QMessageLogContext &, const QString &message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) s_current->lines << message;
  }
  // A Qt message handler is a plain function without a context argument, so it finds its object
  // through this static. That allows one instance at a time.
  static inline LoggedMessages *s_current = nullptr;
  QtMessageHandler m_previous;
};

// Without a time the memo has no alarm, which is how a test adds one that must stay quiet.
MemoFields memo(const QString &to, const QString &from, const QString &text, const QString &time = QString()) {
  return {to, from, QStringLiteral("12/1/26 9:00:00 AM"), text, time, QString()};
}

void expectShown(ScriptedPlatform &platform, const QString &to) {
  platform.expectBeep();
  platform.expectOk(texts::alarmMemoFor(to), texts::IncomingAlarmMemo);
  platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
}

}  // namespace

class TestAlarmNotice : public QObject {
  Q_OBJECT

 private slots:
  // A failure here makes Qt Test skip the other tests, so a missing bus is reported once and not
  // as a string of timeouts.
  void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session"); }

  void noticeComesWithTheAlarm_data();
  void noticeComesWithTheAlarm();
  void refusedPasswordWithdrawsAfterTheLastBox();
  void guardedAddresseeGetsTheSummaryOnly_data();
  void guardedAddresseeGetsTheSummaryOnly();
  void eachAlarmItsOwnNotice();
  void lateAnswerIsWithdrawnStill();
  void defaultActionRaisesTheWindow();
  void onlyItsOwnDefaultActionCounts();
  void defaultActionCarriesItsToken_data();
  void defaultActionCarriesItsToken();
  void secondBoxSaysWhereTheMemoIs_data();
  void secondBoxSaysWhereTheMemoIs();
  void windowIsUpAsTheDesktopHasIt();
  void qtPlatformBringsUpTheOpenBox();
  void withoutAServiceTheBoxesComeAsBefore_data();
  void withoutAServiceTheBoxesComeAsBefore();
};

void TestAlarmNotice::noticeComesWithTheAlarm_data() {
  QTest::addColumn<bool>("markup");  // the service reads markup in a body
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("body");
  const QString text = QStringLiteral("Call <Bob> & Co.\r\nabout the roof");
  const QString long250 = QString(200, u'x') + QString(50, u'y');
  // From/About and text are joined by a line feed, and the text's CR LF becomes a single line
  // feed. Angle brackets and the ampersand stay as they are, since this service does not read
  // markup.
  QTest::newRow("plain service") << false << "Ann, about the roof" << text
                                 << "Ann, about the roof\nCall <Bob> & Co.\nabout the roof";
  // The same text for a service that reads markup: both the From/About line and the memo text must
  // be escaped, or "<Bob>" could be taken for a tag.
  QTest::newRow("markup service") << true << "Ann <ann@home>" << text
                                  << "Ann &lt;ann@home&gt;\nCall &lt;Bob&gt; &amp; Co.\nabout the roof";
  // The limit applies to the memo text alone: of 200 x and 50 y only the x remain, and with "Ann"
  // and the line feed the body is 204 characters long.
  QTest::newRow("the first 200 characters") << false << "Ann" << long250 << "Ann\n" + QString(200, u'x');
  // An empty From/About must not leave an empty first line.
  QTest::newRow("no From/About") << false << ""
                                 << "just the body"
                                 << "just the body";
}

void TestAlarmNotice::noticeComesWithTheAlarm() {
  QFETCH(bool, markup);
  QFETCH(QString, from);
  QFETCH(QString, text);
  QFETCH(QString, body);
  NotificationServer server;
  QVERIFY(server.registered());
  if (markup) server.capabilities << QStringLiteral("body-markup");
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("All", "Bob", "not due"), memo("All", from, text, Now)});
  NotePad &form = f.start();
  qsizetype sentByFirstBox = -1, closedBeforeLastBoxClosed = -1;
  f.platform.expectBeep();
  // Sent before the first box: it arrives while that box waits for its answer.
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo).whileShown([&] {
    QTRY_VERIFY_WITH_TIMEOUT(!server.notices.isEmpty(), WaitMs);
    sentByFirstBox = server.notices.size();
  });
  f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed).whileShown([&] {
    settleBus();
    closedBeforeLastBoxClosed = server.log.filter(QStringLiteral("close")).size();
  });
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(sentByFirstBox, 1);
  QCOMPARE(closedBeforeLastBoxClosed, 0);
  QCOMPARE(server.notices.size(), 1);
  const NotificationServer::Notice &n = server.notices.first();
  QCOMPARE(n.app, texts::Norvane);
  QCOMPARE(n.replaces, 0u);
  QCOMPARE(n.icon, QStringLiteral("norvane"));
  QCOMPARE(n.summary, texts::alarmMemoFor(QStringLiteral("All")));
  QCOMPARE(n.body, body);
  QCOMPARE(n.actions, (QStringList{QStringLiteral("default"), QStringLiteral("Show")}));
  const QVariant urgency = n.hints.value(QStringLiteral("urgency"));
  QCOMPARE(urgency.typeId(), int(QMetaType::UChar));  // a byte, as the service reads it
  QCOMPARE(urgency.value<uchar>(), uchar(2));
  QCOMPARE(n.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("norvane"));
  QCOMPARE(n.timeout, 0);
  // Taken back once the last box has closed.
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
}

void TestAlarmNotice::refusedPasswordWithdrawsAfterTheLastBox() {
  NotificationServer server;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("Bob", "Ann", "for Bob", Now)});
  writeUsers({{"Bob", password::fieldFor(QStringLiteral("Secret1")).value()}});
  NotePad &form = f.start();
  const QString question = texts::inputPasswordFor(QStringLiteral("Bob"));
  const QString invalid = texts::InvalidPassword;
  f.platform.expectBeep();
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("Bob")), texts::IncomingAlarmMemo);
  f.platform.expectInput(question, texts::Norvane, QStringLiteral("wrong"), true);
  f.platform.expectOk(invalid);
  f.platform.expectOk(texts::IncorrectAlarmPassword, texts::IncorrectPassword);
  f.platform.expectInput(question, texts::Norvane, QString(), true);
  f.platform.expectOk(invalid);
  QStringList logAtLastBox;
  f.platform.expectOk(texts::alarmMemoNotShownFor(QStringLiteral("Bob")), texts::AlarmMemoNotShown).whileShown([&] {
    settleBus();
    logAtLastBox = server.log;
  });
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(logAtLastBox, QStringList{QStringLiteral("notify 41")});
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
  QCOMPARE(server.notices.first().summary, texts::alarmMemoFor(QStringLiteral("Bob")));
}

void TestAlarmNotice::guardedAddresseeGetsTheSummaryOnly_data() {
  QTest::addColumn<QList<UserFields>>("users");
  QTest::addColumn<QStringList>("answers");  // to the password question, in turn
  QTest::addColumn<bool>("guarded");
  const QString secret = password::fieldFor(QStringLiteral("Secret1")).value();
  const QString wrong = QStringLiteral("wrong");
  QTest::newRow("guarded, refused twice") << QList<UserFields>{{"Bob", secret}} << QStringList{wrong, wrong} << true;
  QTest::newRow("guarded, given") << QList<UserFields>{{"Bob", secret}} << QStringList{"Secret1"} << true;
  QTest::newRow("guarded, given the second time")
      << QList<UserFields>{{"Bob", secret}} << QStringList{wrong, "Secret1"} << true;
  // As in the clear, as earlier versions kept it.
  QTest::newRow("guarded in the clear") << QList<UserFields>{{"Bob", "Secret1"}} << QStringList{"Secret1"} << true;
  // The first record that answers to the name holds the password, as when the name is chosen.
  QTest::newRow("guarded by the first record")
      << QList<UserFields>{{"Ann", ""}, {"Bob", secret}, {"Bob", ""}} << QStringList{"Secret1"} << true;
  QTest::newRow("listed without a password")
      << QList<UserFields>{{"Ann", secret}, {"Bob", ""}} << QStringList() << false;
  QTest::newRow("not listed") << QList<UserFields>{{"Ann", secret}} << QStringList() << false;
}

void TestAlarmNotice::guardedAddresseeGetsTheSummaryOnly() {
  QFETCH(QList<UserFields>, users);
  QFETCH(QStringList, answers);
  QFETCH(bool, guarded);
  const QString from = QStringLiteral("Quincy, orchard lease");
  const QString text = QStringLiteral("Zebrawood ledger\r\nbehind the kettle");
  NotificationServer server;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("Bob", from, text, Now)});
  writeUsers(users);
  NotePad &form = f.start();
  const QString summary = QStringLiteral("There is an Alarm Memo for Bob!");
  const QString question = QStringLiteral("Input Password for 'Bob'");
  QList<NotificationServer::Notice> noticesAtFirstBox;
  f.platform.expectBeep();
  f.platform.expectOk(summary, QStringLiteral("Incoming Alarm Memo!")).whileShown([&] {
    QTRY_VERIFY_WITH_TIMEOUT(!server.notices.isEmpty(), WaitMs);
    settleBus();
    noticesAtFirstBox = server.notices;
  });
  bool shown = answers.isEmpty();
  for (qsizetype i = 0; i < answers.size(); ++i) {
    f.platform.expectInput(question, QStringLiteral("Norvane"), answers.at(i), true);
    shown = answers.at(i) == QStringLiteral("Secret1");
    if (shown) break;
    f.platform.expectOk(texts::InvalidPassword);
    if (i == 0)
      f.platform.expectOk(texts::IncorrectAlarmPassword, texts::IncorrectPassword);
    else
      f.platform.expectOk(texts::alarmMemoNotShownFor(QStringLiteral("Bob")), texts::AlarmMemoNotShown);
  }
  if (shown) f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  if (shown)
    QCOMPARE(form.Text1->text(), text);
  else
    QVERIFY(!form.Text1->text().contains(QStringLiteral("Zebrawood")));
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
  QCOMPARE(noticesAtFirstBox.size(), 1);
  QCOMPARE(server.notices.size(), 1);
  const NotificationServer::Notice &n = server.notices.first();
  QCOMPARE(n.summary, summary);
  QCOMPARE(n.body, guarded ? QString() : QStringLiteral("Quincy, orchard lease\nZebrawood ledger\nbehind the kettle"));
  // Every call the service had, each value it carried: not a word of the memo for a guarded addressee.
  QStringList members;
  QStringList leaked;
  const QStringList words{QStringLiteral("Quincy"),    QStringLiteral("orchard"), QStringLiteral("lease"),
                          QStringLiteral("Zebrawood"), QStringLiteral("ledger"),  QStringLiteral("behind"),
                          QStringLiteral("kettle")};
  for (const NotificationServer::Call &call : server.calls) {
    members << call.member;
    for (const QString &value : call.values)
      for (const QString &word : words)
        if (value.contains(word, Qt::CaseInsensitive)) leaked << call.member + u':' + value;
  }
  QVERIFY(members.contains(QStringLiteral("Notify")));
  QVERIFY(members.contains(QStringLiteral("CloseNotification")));
  if (guarded)
    QCOMPARE(leaked, QStringList());
  else
    QVERIFY(!leaked.isEmpty());  // the same check finds the memo in an unguarded notice
}

void TestAlarmNotice::eachAlarmItsOwnNotice() {
  NotificationServer server;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("All", "Ann", "first", Now), memo("All", "Bob", "second", Now)});
  NotePad &form = f.start();
  // The first alarm's boxes stay long enough for the service to answer.
  expectShown(f.platform, QStringLiteral("All"));
  f.platform.whileShown([&] {
    QTRY_COMPARE_WITH_TIMEOUT(server.notices.size(), 1, WaitMs);
    settleBus();
  });
  QStringList logDuringSecond;
  expectShown(f.platform, QStringLiteral("All"));
  f.platform.whileShown([&] {
    QTRY_COMPARE_WITH_TIMEOUT(server.log.size(), 3, WaitMs);
    logDuringSecond = server.log;
  });
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(logDuringSecond,
           (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41"), QStringLiteral("notify 42")}));
  QTRY_COMPARE_WITH_TIMEOUT(server.log.size(), 4, WaitMs);
  QCOMPARE(server.log.last(), QStringLiteral("close 42"));
  QCOMPARE(server.notices.at(0).body, QStringLiteral("Ann\nfirst"));
  QCOMPARE(server.notices.at(1).body, QStringLiteral("Bob\nsecond"));
}

void TestAlarmNotice::lateAnswerIsWithdrawnStill() {
  NotificationServer server;
  server.answers = NotificationServer::Answers::Later;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("All", "Ann", "rings", Now)});
  NotePad &form = f.start();
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  // The boxes are gone before the service has said which notice it shows: it goes as soon as it says.
  QTRY_COMPARE_WITH_TIMEOUT(server.log, QStringList{QStringLiteral("notify 41")}, WaitMs);
  server.answerHeld();
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
}

void TestAlarmNotice::defaultActionRaisesTheWindow() {
  NotificationServer server;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("All", "Ann", "rings", Now)});
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  QWidget other;
  other.show();
  QWidget *activeBefore = nullptr, *activeAfter = nullptr;
  f.platform.expectBeep();
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
  // The user has gone to another window; the notice's default action brings this one back.
  f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed).whileShown([&] {
    other.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &other, WaitMs);
    activeBefore = QApplication::activeWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!server.notices.isEmpty(), WaitMs);
    settleBus();
    server.invoke(server.notices.first().id, QStringLiteral("default"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &form, WaitMs);
    activeAfter = QApplication::activeWindow();
  });
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(activeBefore, &other);
  QCOMPARE(activeAfter, &form);
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
}

void TestAlarmNotice::onlyItsOwnDefaultActionCounts() {
  NotificationServer server;
  DesktopNotifier notifier;
  int first = 0, second = 0;
  notifier.notify(QStringLiteral("one"), QStringLiteral("body"), [&](const QByteArray &) { ++first; });
  QTRY_COMPARE_WITH_TIMEOUT(server.notices.size(), 1, WaitMs);
  settleBus();
  const uint id = server.notices.first().id;
  // Another program's notice, another action of this one, then its default action: only that counts.
  server.invoke(id + 100, QStringLiteral("default"));
  server.invoke(id, QStringLiteral("reply"));
  server.invoke(id, QStringLiteral("default"));
  QTRY_COMPARE_WITH_TIMEOUT(first, 1, WaitMs);
  // Once taken back, its action does nothing; the next notice's does.
  notifier.withdraw();
  notifier.notify(QStringLiteral("two"), QStringLiteral("body"), [&](const QByteArray &) { ++second; });
  QTRY_COMPARE_WITH_TIMEOUT(server.notices.size(), 2, WaitMs);
  settleBus();
  server.invoke(id, QStringLiteral("default"));
  server.invoke(server.notices.at(1).id, QStringLiteral("default"));
  QTRY_COMPARE_WITH_TIMEOUT(second, 1, WaitMs);
  QCOMPARE(first, 1);
  // A notice sent in place of one still showing takes it back first.
  notifier.notify(QStringLiteral("three"), QStringLiteral("body"), [](const QByteArray &) {});
  QTRY_COMPARE_WITH_TIMEOUT(server.log.size(), 5, WaitMs);
  QCOMPARE(server.log,
           (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41"), QStringLiteral("notify 42"),
                        QStringLiteral("close 42"), QStringLiteral("notify 43")}));
  notifier.withdraw();
  QTRY_COMPARE_WITH_TIMEOUT(server.log.size(), 6, WaitMs);
}

void TestAlarmNotice::defaultActionCarriesItsToken_data() {
  QTest::addColumn<QString>("sent");      // the service's token for the notice; none when empty
  QTest::addColumn<int>("sentFor");       // which notice it is for: 0 this one, else another program's
  QTest::addColumn<QString>("action");    // the action taken
  QTest::addColumn<QByteArray>("token");  // what the default action runs with; no run when "none"
  QTest::newRow("with a token") << "wl-4711" << 0 << "default" << QByteArray("wl-4711");
  QTest::newRow("an X11 startup id") << "host-1-norvane_TIME99" << 0 << "default"
                                     << QByteArray("host-1-norvane_TIME99");
  QTest::newRow("a service that sends none") << "" << 0 << "default" << QByteArray();
  QTest::newRow("another notice's token") << "wl-other" << 100 << "default" << QByteArray();
  QTest::newRow("a token not usable") << "two words" << 0 << "default" << QByteArray();
  QTest::newRow("a token too long") << QString(257, u'x') << 0 << "default" << QByteArray();
  QTest::newRow("another action") << "wl-4712" << 0 << "reply" << QByteArray("none");
}

void TestAlarmNotice::defaultActionCarriesItsToken() {
  QFETCH(QString, sent);
  QFETCH(int, sentFor);
  QFETCH(QString, action);
  QFETCH(QByteArray, token);
  NotificationServer server;
  DesktopNotifier notifier;
  QList<QByteArray> runs;
  notifier.notify(QStringLiteral("one"), QStringLiteral("body"), [&](const QByteArray &t) { runs << t; });
  QTRY_COMPARE_WITH_TIMEOUT(server.notices.size(), 1, WaitMs);
  settleBus();
  const uint id = server.notices.first().id;
  if (!sent.isEmpty()) emit server.ActivationToken(id + uint(sentFor), sent);
  server.invoke(id, action);
  // The bus hands the signals on in order: the action has arrived once a call sent after it is answered.
  settleBus();
  QTRY_COMPARE_WITH_TIMEOUT(runs.size(), token == "none" ? 0 : 1, WaitMs);
  if (token != "none") QCOMPARE(runs.first(), token);
  // A token is spent with the action it came before: the next click has none of its own.
  server.invoke(id, QStringLiteral("default"));
  QTRY_COMPARE_WITH_TIMEOUT(runs.size(), token == "none" ? 1 : 2, WaitMs);
  QCOMPARE(runs.last(), QByteArray());
  // Nor does a token of a notice taken back reach the next one.
  emit server.ActivationToken(id, QStringLiteral("wl-stale"));
  notifier.withdraw();
  notifier.notify(QStringLiteral("two"), QStringLiteral("body"), [&](const QByteArray &t) { runs << t; });
  QTRY_COMPARE_WITH_TIMEOUT(server.notices.size(), 2, WaitMs);
  settleBus();
  const qsizetype before = runs.size();
  server.invoke(server.notices.at(1).id, QStringLiteral("default"));
  QTRY_COMPARE_WITH_TIMEOUT(runs.size(), before + 1, WaitMs);
  QCOMPARE(runs.last(), QByteArray());
  // Taken back while the server can still answer: the notifier's end would wait for it.
  notifier.withdraw();
  QTRY_COMPARE_WITH_TIMEOUT(server.log.size(), 4, WaitMs);
}

void TestAlarmNotice::secondBoxSaysWhereTheMemoIs_data() {
  QTest::addColumn<bool>("shown");        // the window is on the screen
  QTest::addColumn<QVariant>("upFront");  // the desktop's word; the real check when not given
  QTest::addColumn<QString>("text");
  QTest::newRow("a window never shown") << false << QVariant() << texts::AlarmMemoIsDisplayed;
  QTest::newRow("shown and active") << true << QVariant() << texts::AlarmMemoIsDisplayed;
  QTest::newRow("the desktop brought it up") << true << QVariant(true) << texts::AlarmMemoIsDisplayed;
  QTest::newRow("the desktop left it behind") << true << QVariant(false) << texts::AlarmMemoInTheWindow;
}

void TestAlarmNotice::secondBoxSaysWhereTheMemoIs() {
  QFETCH(bool, shown);
  QFETCH(QVariant, upFront);
  QFETCH(QString, text);
  NotificationServer server;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  if (upFront.isValid()) f.platform.upFront = upFront.toBool();
  writeMemos({memo("All", "Ann", "rings", Now)});
  NotePad &form = f.start();
  if (shown) {
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  }
  f.platform.expectBeep();
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
  // Left behind, the user comes by the notice: its default action brings the window up, with its token.
  f.platform.expectOk(text, texts::AlarmMemoDisplayed).whileShown([&] {
    QTRY_VERIFY_WITH_TIMEOUT(!server.notices.isEmpty(), WaitMs);
    settleBus();
    server.invoke(server.notices.first().id, QStringLiteral("default"), QStringLiteral("wl-up"));
    QTRY_COMPARE_WITH_TIMEOUT(f.platform.shownWith.size(), 1, WaitMs);
  });
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), QStringLiteral("rings"));
  QCOMPARE(f.platform.shownWith, QList<QByteArray>{"wl-up"});
  // The token was for that one request: nothing of it is left for later ones, nor for a child process.
  QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
}

void TestAlarmNotice::windowIsUpAsTheDesktopHasIt() {
  QWidget window;
  QVERIFY(windowIsUp(window));  // never shown: nothing to bring up
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window, WaitMs));
  QVERIFY(windowIsUp(window));
  window.showMinimized();
  QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), WaitMs);
  QVERIFY(!windowIsUp(window));
  window.showNormal();
  QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized(), WaitMs);
  QVERIFY(windowIsUp(window));
}

void TestAlarmNotice::qtPlatformBringsUpTheOpenBox() {
  NotificationServer server;
  QtPlatform platform;
  QWidget window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window, WaitMs));
  platform.setParent(&window);
  bool shown = false;
  QWidget *box = nullptr, *activeBefore = nullptr;
  bool boxActiveAfter = false;  // the box is gone when the checks run: only what was seen stays
  QTimer::singleShot(0, [&] {
    // The box is open: the notice comes, its default action is taken, the box is answered.
    box = QApplication::activeModalWidget();
    platform.notifyAlarm(QStringLiteral("summary"), QStringLiteral("body"), [&](const QByteArray &) { shown = true; });
    QDeadlineTimer deadline(WaitMs);
    while (server.notices.isEmpty() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settleBus();
    // The user has gone back to the window, behind the box.
    window.activateWindow();
    while (QApplication::activeWindow() != &window && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    activeBefore = QApplication::activeWindow();
    if (!server.notices.isEmpty()) server.invoke(server.notices.first().id, QStringLiteral("default"));
    while ((!shown || QApplication::activeWindow() != box) && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    boxActiveAfter = box && QApplication::activeWindow() == box;
    if (box) static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
  });
  platform.message(QStringLiteral("text"), QStringLiteral("title"), Platform::Buttons::OK, Platform::Icon::None);
  platform.withdrawAlarm();
  QVERIFY(box != nullptr);
  QVERIFY(shown);
  QCOMPARE(activeBefore, &window);
  QVERIFY(boxActiveAfter);
  QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}), WaitMs);
}

void TestAlarmNotice::withoutAServiceTheBoxesComeAsBefore_data() {
  QTest::addColumn<bool>("service");  // there is one, and it refuses
  QTest::newRow("no service on the bus") << false;
  QTest::newRow("a service that refuses") << true;
}

void TestAlarmNotice::withoutAServiceTheBoxesComeAsBefore() {
  QFETCH(bool, service);
  std::optional<NotificationServer> server;
  if (service) {
    server.emplace();
    server->answers = NotificationServer::Answers::Refuse;
  }
  const LoggedMessages logged;
  Fixture f;
  QTRY_VERIFY_WITH_TIMEOUT(f.platform.notifier.capabilitiesKnown(), WaitMs);
  writeMemos({memo("All", "Ann", "rings", Now)});
  NotePad &form = f.start();
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), QStringLiteral("rings"));
  settleBus();
  // Nothing said, and nothing taken back that was never shown.
  QCOMPARE(logged.lines, QStringList());
  if (server) {
    QTRY_COMPARE_WITH_TIMEOUT(server->notices.size(), 1, WaitMs);
    settleBus();
    QCOMPARE(server->log, QStringList{QStringLiteral("notify 41")});
  }
}

NORVANE_TEST_MAIN(TestAlarmNotice)
#include "test_alarmnotice.moc"
