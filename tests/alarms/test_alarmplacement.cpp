// Where the boxes of an alarm open, on a real X server under a real window
// manager (run by tests/alarms/underopenbox.sh under xvfb-run): the real
// window over the real boxes, with the rectangles read from the X server.
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <optional>

#include "rules/platform/boxplace.h"
#include "rules/users/passwordhash.h"
#include "support/form.h"
#include "support/pinnedclock.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

const QString Now = QStringLiteral("03:45 PM");
constexpr int Seconds = 1000;

// What program printed, or empty with *failed saying why when it did not run to its end.
QString run(const QString &program, const QStringList &arguments, QString *failed = nullptr) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(20 * Seconds) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (failed)
      *failed = program + QStringLiteral(" failed: ") + p.errorString() + u' ' +
                QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A window as the X server and the window manager have it: the client's
// rectangle on the root, and the frame the manager put round it. Empty, with
// *why saying what is missing, until the window is mapped and framed.
struct OnServer {
  QRect client, frame;
};
OnServer frameOf(WId window, QString *why) {
  const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}, why);
  if (!info.contains(QLatin1String("IsViewable"))) {
    if (!info.isEmpty()) *why = QStringLiteral("not viewable");
    return {};
  }
  auto number = [&](const char *label) {
    const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
    return re.match(info).captured(1).toInt();
  };
  const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                     number("Height"));
  const QString extents =
      run(QStringLiteral("xprop"),
          {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")}, why);
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
  if (!m.hasMatch()) {
    if (!extents.isEmpty()) *why = QStringLiteral("viewable, not yet framed by the manager");
    return {};
  }
  return {client, client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                                  m.captured(4).toInt())};
}

QString text(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The frame once the manager has placed the window and Qt has heard where
// it stands, the same in two looks in a row. With withFrame Qt must know the
// frame too (the boxes are placed by the window's frame as Qt has it); a
// box's frame Qt may never learn, as it does not move in it. Empty, with *why
// saying what was seen last, when that does not come within a minute (it
// comes at once unless something is wrong).
QRect placedFrame(QWidget &window, bool withFrame, QString *why) {
  QDeadlineTimer deadline(60 * Seconds);
  QRect last;
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const OnServer now = frameOf(window.winId(), why);
    const QRect qt = withFrame ? window.frameGeometry() : window.geometry();
    if (!now.frame.isEmpty() && (withFrame ? now.frame : now.client) != qt)
      *why = QStringLiteral("at %1 in a frame at %2 on the X server, at %3 by Qt")
                 .arg(text(now.client), text(now.frame), text(qt));
    else if (!now.frame.isEmpty() && now.frame == last)
      return now.frame;
    last = now.frame;
    QThread::msleep(30);
  }
  *why = QStringLiteral("within 60 s: ") + *why;
  return {};
}

struct Seen {
  QString title;
  QRect frame;
  QString why;  // what was seen last of a box never placed
};

// Answers every box of the window's alarm as it opens, once the manager has
// placed it, and notes where it stood. A password prompt gets a wrong
// password. Answers first in any case, so that nothing waits for a check.
class BoxWatch : public QObject {
 public:
  QList<Seen> seen;
  explicit BoxWatch(QObject *parent = nullptr) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, &BoxWatch::look);
    m_timer.start(20);
  }

 private:
  void look() {
    QWidget *box = QApplication::activeModalWidget();
    if (!box || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    Seen placed{box->windowTitle(), {}, {}};
    placed.frame = placedFrame(*box, false, &placed.why);
    seen.append(placed);
    if (auto *prompt = qobject_cast<QInputDialog *>(box)) {
      prompt->setTextValue(QStringLiteral("wrong"));
      prompt->accept();
    } else if (auto *message = qobject_cast<QMessageBox *>(box)) {
      message->button(QMessageBox::Ok)->click();
    } else {
      box->close();
    }
  }
  QTimer m_timer;
};

// Whether the screen has room for a frame of size box on some side of window, the gap included.
bool roomOutside(QSize box, const QRect &window, const QRect &screen) {
  const int gap = boxplace::Gap;
  return screen.right() - window.right() >= box.width() + gap || window.left() - screen.left() >= box.width() + gap ||
         screen.bottom() - window.bottom() >= box.height() + gap || window.top() - screen.top() >= box.height() + gap;
}

}  // namespace

class TestAlarmPlacement : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void alarmBoxesLeaveTheMemoReadable_data();
  void alarmBoxesLeaveTheMemoReadable();
  void otherBoxesStandWhereQtPutsThem();
};

void TestAlarmPlacement::initTestCase() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  QVERIFY2(run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
               .contains(QLatin1String("window id")),
           "no window manager runs");
}

void TestAlarmPlacement::alarmBoxesLeaveTheMemoReadable_data() {
  QTest::addColumn<QString>("where");  // where the window's frame stands on the screen
  QTest::addColumn<bool>("protectedUser");
  QTest::addColumn<QStringList>("titles");
  const QStringList shown{texts::IncomingAlarmMemo, texts::AlarmMemoDisplayed};
  const QStringList refused{texts::IncomingAlarmMemo, texts::Norvane, texts::Norvane,          texts::IncorrectPassword,
                            texts::Norvane,           texts::Norvane, texts::AlarmMemoNotShown};
  for (const char *where : {"middle", "left edge", "right edge", "top edge", "bottom edge", "bottom right"}) {
    QTest::addRow("%s", where) << QString::fromLatin1(where) << false << shown;
    QTest::addRow("%s, refused password", where) << QString::fromLatin1(where) << true << refused;
  }
}

void TestAlarmPlacement::alarmBoxesLeaveTheMemoReadable() {
  QFETCH(QString, where);
  QFETCH(bool, protectedUser);
  QFETCH(QStringList, titles);
  const TempFolder folder;
  writeMemos({{QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"),
               QStringLiteral("Read me while the box is open"), Now}});
  writeUsers(
      {{QStringLiteral("Bob"), protectedUser ? password::fieldFor(QStringLiteral("Secret1")).value() : QString()}});
  PinnedClock platform;
  NotePad form(platform);
  platform.setParent(&form);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size = form.frameGeometry().size();  // the frame is not known yet: near enough to aim at an edge
  const int midX = screen.center().x() - size.width() / 2, midY = screen.center().y() - size.height() / 2;
  const QPoint aim = where == QLatin1String("middle")       ? QPoint(midX, midY)
                     : where == QLatin1String("left edge")  ? QPoint(screen.left(), midY)
                     : where == QLatin1String("right edge") ? QPoint(screen.right() - size.width(), midY)
                     : where == QLatin1String("top edge")   ? QPoint(midX, screen.top())
                     : where == QLatin1String("bottom edge")
                         ? QPoint(midX, screen.bottom() - size.height() - 30)
                         : QPoint(screen.right() - size.width(), screen.bottom() - size.height() - 30);
  form.move(aim);
  form.show();
  QString why;
  const QRect window = placedFrame(form, true, &why);
  QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("the window was never placed: ") + why));
  // The memo body on the screen: the window's client area on the root, then Text1 within it.
  const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(form.winId())});
  const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
      y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
  const QPoint origin(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt());
  const QRect memo(origin + form.Text1->mapTo(&form, QPoint(0, 0)), form.Text1->size());
  QVERIFY(window.contains(memo));

  BoxWatch watch;
  form.Timer1_Timer();
  QStringList seenTitles;
  for (const Seen &box : watch.seen) seenTitles << box.title;
  QCOMPARE(seenTitles, titles);
  for (const Seen &box : watch.seen) {
    const QString about = QStringLiteral("%1 at %2,%3 %4x%5; window %6,%7 %8x%9; memo %10,%11 %12x%13")
                              .arg(box.title)
                              .arg(box.frame.x())
                              .arg(box.frame.y())
                              .arg(box.frame.width())
                              .arg(box.frame.height())
                              .arg(window.x())
                              .arg(window.y())
                              .arg(window.width())
                              .arg(window.height())
                              .arg(memo.x())
                              .arg(memo.y())
                              .arg(memo.width())
                              .arg(memo.height());
    QVERIFY2(!box.frame.isEmpty(), qPrintable(about + QStringLiteral(": never placed: ") + box.why));
    QVERIFY2(!box.frame.intersects(memo), qPrintable(about + QStringLiteral(": over the memo")));
    QVERIFY2(screen.contains(box.frame), qPrintable(about + QStringLiteral(": off the window's screen")));
    if (roomOutside(box.frame.size(), window, screen))
      QVERIFY2(!box.frame.intersects(window),
               qPrintable(about + QStringLiteral(": over the window, with room beside it")));
  }
}

void TestAlarmPlacement::otherBoxesStandWhereQtPutsThem() {
  const TempFolder folder;
  PinnedClock platform;
  NotePad form(platform);
  platform.setParent(&form);
  form.show();
  QString why;
  const QRect window = placedFrame(form, true, &why);
  QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("the window was never placed: ") + why));
  BoxWatch watch;
  // Exit's question, answered OK by the watch: the window then closes.
  form.Image3_Click();
  QCOMPARE(watch.seen.size(), 1);
  const QRect box = watch.seen.first().frame;
  QVERIFY2(!box.isEmpty(), qPrintable(QStringLiteral("the box was never placed: ") + watch.seen.first().why));
  // Centred over the window, as Qt puts a box over its parent.
  QVERIFY2(qAbs(box.center().x() - window.center().x()) <= 2 && window.contains(box.center()),
           qPrintable(QStringLiteral("box %1,%2 %3x%4 over window %5,%6 %7x%8")
                          .arg(box.x())
                          .arg(box.y())
                          .arg(box.width())
                          .arg(box.height())
                          .arg(window.x())
                          .arg(window.y())
                          .arg(window.width())
                          .arg(window.height())));
}

NORVANE_TEST_MAIN(TestAlarmPlacement)
#include "test_alarmplacement.moc"
