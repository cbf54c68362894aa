// The window and an alarm on a Wayland compositor: a headless weston of the
// test's own (tests/alarms/underweston.sh), Qt's Wayland platform, the real
// boxes and the real notifier, and a notification service of the test's own
// on a private session bus. The form runs in this process, so that its boxes
// are read and answered as they open: a Wayland client cannot be driven from
// outside. Weston 10 has no activation protocol, and a headless one no seat:
// it never raises a window a program asks it to, nor gives one the focus, so
// what is seen here is the program when the desktop refuses (the boxes, the
// notice and the second box's word for it), and that a token is set for Qt's
// request and gone after it. The text for a window that came up is seen offscreen
// (tests/alarms/test_alarmnotice.cpp).
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "platform/placedbox.h"
#include "platform/qtplatform.h"
#include "platform/runningcopy.h"
#include "support/form.h"
#include "support/notificationserver.h"
#include "support/pinnedclock.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

// Deadlines that hold on a loaded machine.
constexpr int ShowMilliseconds = 30000;
constexpr int BoxMilliseconds = 30000;

struct Seen {
  QString title, text;
};

// Answers each box of the program as it opens, with its escape button (OK
// where that is the only one), and notes what it said. A box is the modal
// widget on top: Qt knows it whether the compositor gave it the focus or not.
class BoxAnswerer : public QObject {
 public:
  QList<Seen> seen;
  // Runs while the box is open, before it is answered.
  std::function<void(QMessageBox &)> whileOpen;

  BoxAnswerer() {
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::look);
    m_timer.start(20);
  }

 private:
  void look() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (m_busy || !box || !box->isVisible() || box == m_last) return;
    // Waiting runs the event loop, and this timer with it.
    const QScopedValueRollback busy(m_busy, true);
    // Once the compositor has it on the screen, as a person would see it.
    if (!QTest::qWaitForWindowExposed(box, BoxMilliseconds)) return;
    m_last = box;
    seen.append({box->windowTitle(), box->text()});
    if (whileOpen) whileOpen(*box);
    QAbstractButton *way = box->escapeButton();
    if (way) way->click();
  }
  QTimer m_timer;
  QPointer<QMessageBox> m_last;  // a box at the address of one gone is another
  bool m_busy = false;
};

// The window, made and shown as the program does, over the real boxes.
struct Program {
  TempFolder folder;
  PinnedClock platform;  // the real boxes, on the tests' clock, 12/21/26 3:45:12 PM
  std::unique_ptr<NotePad> window;
  void start() {
    window = std::make_unique<NotePad>(platform);
    platform.setParent(window.get());
    window->show();
  }
};

// The minute of the tests' clock, whatever time the window takes to come up.
const QTime AlarmMinute(15, 45);

// A memo's alarm time, as the alarm dialog writes it.
QString timeOfAlarm(const QTime &minute) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(minute, QStringLiteral("hh:mm AP"));
}

}  // namespace

class TestUnderWayland : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")), "run under underweston.sh");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
  }

  void programRunsAndHandsOverWithItsToken() {
    // The program itself on the compositor: once it listens for later starts,
    // its window is made; a second start hands its token over and ends.
    QTemporaryDir data;
    const QString folder = QFileInfo(data.path()).canonicalFilePath();
    const QString socket = RunningCopy::socketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), folder);
    QProcess first;
    first.setWorkingDirectory(folder);
    first.start(QStringLiteral(NORVANE_PROGRAM), {});
    QVERIFY(first.waitForStarted(ShowMilliseconds));
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(socket), "the first copy listens for later starts", ShowMilliseconds);
    QCOMPARE(first.state(), QProcess::Running);
    QProcess second;
    second.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("weston-cannot-use-it"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(NORVANE_PROGRAM), {});
    QVERIFY2(second.waitForFinished(ShowMilliseconds), "the second start hands over and ends");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    // Ended as a logout ends it.
    first.terminate();
    QVERIFY2(first.waitForFinished(ShowMilliseconds), "the first copy ends on SIGTERM");
    // Nothing went wrong with the window system on the way.
    const QByteArray said = first.readAllStandardError() + second.readAllStandardError();
    QVERIFY2(!said.contains("wl_") && !said.contains("rror"), said.constData());
  }

  void windowShowsAndItsBoxIsAnswered() {
    Program p;
    p.start();
    QVERIFY2(QTest::qWaitForWindowExposed(p.window.get(), ShowMilliseconds), "the compositor shows the window");
    // Only the compositor places windows here: the program leaves its boxes where it puts them.
    QVERIFY(!placesBoxes());
    BoxAnswerer answerer;
    p.window->Image3_Click();  // Exit asks first; its escape button, Cancel, keeps the window
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().text, QStringLiteral("Do you wish to quit Norvane"));
    QCOMPARE(answerer.seen.first().title, QStringLiteral("Quitting Norvane"));
    QVERIFY(p.window->isVisible());
  }

  void alarmBringsItsBoxesAndTheNotice() {
    NotificationServer server;
    QVERIFY(server.registered());
    Program p;
    const QTime due = AlarmMinute;
    writeMemos({{QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"),
                 QStringLiteral("the roof"), timeOfAlarm(due), QString()}});
    BoxAnswerer answerer;
    bool noticeWhileBoxes = false, invoked = false;
    answerer.whileOpen = [&](QMessageBox &) {
      QDeadlineTimer deadline(BoxMilliseconds);
      while (server.notices.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      noticeWhileBoxes = !server.notices.isEmpty();
      if (!noticeWhileBoxes || invoked || answerer.seen.size() < 2) return;
      // The user clicks the notice: weston 10 cannot use its token, but it
      // goes to Qt's request and no further.
      settleBus();
      server.invoke(server.notices.first().id, QStringLiteral("default"), QStringLiteral("weston-cannot-use-it"));
      settleBus();
      invoked = true;
    };
    p.start();
    QVERIFY2(QTest::qWaitForWindowExposed(p.window.get(), ShowMilliseconds), "the compositor shows the window");
    // A headless weston has no seat: no window of any program ever has the
    // focus, and one that asks to come forward is not brought up. That is the
    // desktop that refuses, where the notice is what brings the user.
    QVERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);
    // The tick of the alarm's minute.
    p.window->Timer1_Timer();
    QTRY_VERIFY2_WITH_TIMEOUT(answerer.seen.size() >= 2 && !QApplication::activeModalWidget(),
                              "both boxes of the alarm come and are answered", 2 * BoxMilliseconds);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen.at(0).text, texts::alarmMemoFor(QStringLiteral("All")));
    QCOMPARE(answerer.seen.at(0).title, texts::IncomingAlarmMemo);
    QCOMPARE(answerer.seen.at(1).text, texts::AlarmMemoInTheWindow);
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    QCOMPARE(answerer.seen.at(1).title, texts::AlarmMemoDisplayed);
    QCOMPARE(p.window->Text1->text(), QStringLiteral("the roof"));
    QVERIFY2(noticeWhileBoxes, "the notice comes while the boxes are open");
    QVERIFY2(invoked, "the notice's default action was taken");
    QCOMPARE(server.notices.size(), 1);
    QCOMPARE(server.notices.first().summary, texts::alarmMemoFor(QStringLiteral("All")));
    // Taken back once the last box has closed.
    QTRY_COMPARE_WITH_TIMEOUT(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}),
                              BoxMilliseconds);
    // The token went to that one request: none is left in the environment.
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
  }
};

NORVANE_TEST_MAIN(TestUnderWayland)
#include "test_underwayland.moc"
