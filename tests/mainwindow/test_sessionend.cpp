// The end of the desktop session: the session manager's request before a
// logout, in-process; SIGTERM and SIGHUP, sent to the window in a process of
// its own (sessionchild) and to the program itself.
#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <csignal>
#include <optional>

#include "platform/sessionend.h"
#include "support/form.h"
#include "support/lockholder.h"
#include "support/notificationserver.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

const QString Stamp = QStringLiteral("12/21/26 3:45:12 PM");  // the tests' clock, when the memo was begun
const MemoFields Written{
    QStringLiteral("Bob"),      QStringLiteral("Ann"),     Stamp, QStringLiteral("Call the plumber\r\nbefore noon"),
    QStringLiteral("05:34 PM"), QStringLiteral("12/24/26")};
const QString CouldNotStore = QStringLiteral("Norvane could not store the memo being written: ");

// What is already in the folder: a memo and two users.
void writeFolder() {
  writeMemos({{QStringLiteral("All"), QStringLiteral("Cy"), QStringLiteral("12/1/26 9:00:00 AM"),
               QStringLiteral("due now"), QStringLiteral("03:45 PM")}});
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
}

QByteArray bytesOf(const QList<MemoFields> &memos) {
  QByteArray bytes;
  for (const MemoFields &m : memos) bytes += QByteArray(memoRecord(m).data(), MemoRecord::Length);
  return bytes;
}

// The lines a program wrote on its standard error, less what Qt's offscreen platform says of itself.
QStringList ownLines(const QByteArray &stderrBytes) {
  QStringList lines;
  for (const QString &line : QString::fromLocal8Bit(stderrBytes).split(u'\n', Qt::SkipEmptyParts))
    if (!line.contains(QLatin1String("propagateSizeHints")) && !line.contains(QLatin1String("does not support raise")))
      lines << line;
  return lines;
}

// What this process writes on its standard error while one of these lives.
class CapturedStderr {
 public:
  CapturedStderr() {
    QVERIFY(m_file.open());
    std::fflush(stderr);
    m_saved = ::dup(2);
    ::dup2(m_file.handle(), 2);
  }
  ~CapturedStderr() { restore(); }
  QStringList lines() {
    restore();
    m_file.seek(0);
    return ownLines(m_file.readAll());
  }

 private:
  void restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
  }
  QTemporaryFile m_file;
  int m_saved = -1;
};

struct Ended {
  int status = -1;  // the exit status; -1 when the program did not end by itself
  QStringList errors;
};

// Starts program with arguments in the current folder; once ready holds,
// sends it signal, and returns how it ended. The event loop turns all the
// while, for a notification service of the test's own.
Ended signalled(const QString &program, const QStringList &arguments, int signal,
                const std::function<bool(QProcess &)> &ready, const std::function<void()> &afterSignal = {}) {
  QProcess child;
  child.setProgram(program);
  child.setArguments(arguments);
  child.start();
  Ended ended;
  if (!child.waitForStarted(20000)) return ended;
  auto turn = [&] {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    child.waitForReadyRead(20);
  };
  QDeadlineTimer deadline(60000);
  while (!ready(child) && child.state() == QProcess::Running && !deadline.hasExpired()) turn();
  if (child.state() == QProcess::Running) ::kill(pid_t(child.processId()), signal);
  if (afterSignal) afterSignal();
  QDeadlineTimer end(30000);
  while (child.state() != QProcess::NotRunning && !end.hasExpired()) turn();
  if (child.state() != QProcess::NotRunning) {
    child.kill();
    child.waitForFinished();
  } else if (child.exitStatus() == QProcess::NormalExit) {
    ended.status = child.exitCode();
  }
  ended.errors = ownLines(child.readAllStandardError());
  return ended;
}

bool saysReady(QProcess &child) { return child.canReadLine() && child.readLine() == "ready\n"; }

}  // namespace

class TestSessionEnd : public QObject {
  Q_OBJECT

 private slots:
  void commitStoresTheMemoWithoutABox_data();
  void commitStoresTheMemoWithoutABox();
  void commitThatCannotStoreKeepsTheMemo();
  void signalStoresTheMemoAndEnds_data();
  void signalStoresTheMemoAndEnds();
  void memoThatCannotBeStoredAtTheEnd();
  void signalEndsTheWaitForAFileInUse_data();
  void signalEndsTheWaitForAFileInUse();
  void alarmNoticeGoesWithTheProgram_data();
  void alarmNoticeGoesWithTheProgram();
  void theProgramEndsOnTheSignals_data();
  void theProgramEndsOnTheSignals();
  // Last: the signal it sends in-process tells the application to quit.
  void secondWatchIsRefused();
};

void TestSessionEnd::commitStoresTheMemoWithoutABox_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("stored");
  QTest::newRow("new memo with text") << Mode::NewMemo << "before the logout" << true;
  QTest::newRow("empty new memo") << Mode::NewMemo << "" << false;
  QTest::newRow("idle") << Mode::Idle << "" << false;
  QTest::newRow("viewing") << Mode::Viewing << "" << false;
}

void TestSessionEnd::commitStoresTheMemoWithoutABox() {
  QFETCH(Mode, mode);
  QFETCH(QString, text);
  QFETCH(bool, stored);
  FormFixture f;
  writeFolder();
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  enterMode(form, mode);
  QTest::keyClicks(form.Text1, text);
  form.altime = QStringLiteral("09:00 AM");
  const QString caption = form.Command2->text();
  form.commitSession();
  // No box at all: the double fails the test on any.
  VERIFY_SCRIPT(f.platform);
  const QByteArray added =
      stored ? bytesOf({{QStringLiteral("All"), QString(), Stamp, text, QStringLiteral("09:00 AM")}}) : QByteArray();
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before + added);
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), caption);
  // The session may go on: the boxes come again.
  f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, Platform::Buttons::OKCancel, Platform::Icon::None,
                           Platform::Answer::Cancel);
  form.Image3_Click();
  VERIFY_SCRIPT(f.platform);
}

void TestSessionEnd::commitThatCannotStoreKeepsTheMemo() {
  FormFixture f;
  writeFolder();
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  form.Command1->click();
  QTest::keyClicks(form.Text1, QStringLiteral("no room for it"));
  CapturedStderr captured;
  {
    const WritesRefused full(quint64(before.size()));
    form.commitSession();
  }
  const QStringList lines = captured.lines();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  // Nothing typed is lost: the memo is still being written.
  QCOMPARE(form.Command1->text(), texts::FinishedSave);
  QCOMPARE(form.Text1->text(), QStringLiteral("no room for it"));
  QCOMPARE(lines.size(), 1);
  QVERIFY2(lines.first().startsWith(CouldNotStore), qPrintable(lines.first()));
}

void TestSessionEnd::signalStoresTheMemoAndEnds_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<QString>("scene");
  QTest::addColumn<bool>("stored");
  for (const auto &[signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}}) {
    auto row = [&, signal = signal, name = name](const char *scene, bool stored) {
      QTest::addRow("%s, %s", name, scene) << signal << QString::fromLatin1(scene) << stored;
    };
    row("text", true);
    row("empty", false);
    row("idle", false);
    // The box closes unanswered; the memo is stored as the window stood.
    row("text, quit question", true);
    row("text, alarm dialog", true);
    row("text, add-user prompt", true);
    row("alarm box", false);
  }
}

void TestSessionEnd::signalStoresTheMemoAndEnds() {
  QFETCH(int, signal);
  QFETCH(QString, scene);
  QFETCH(bool, stored);
  const TempFolder folder;
  writeFolder();
  const QByteArray memos = fileBytes(QStringLiteral("Memos.dat")), book = fileBytes(QStringLiteral("Book.dat"));
  const Ended ended = signalled(QStringLiteral(SESSION_CHILD), {scene}, signal, saysReady);
  QCOMPARE(ended.status, 0);
  QCOMPARE(ended.errors, QStringList());
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos + (stored ? bytesOf({Written}) : QByteArray()));
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), book);
}

void TestSessionEnd::memoThatCannotBeStoredAtTheEnd() {
  const TempFolder folder;
  writeFolder();
  const QByteArray memos = fileBytes(QStringLiteral("Memos.dat"));
  const Ended ended = signalled(QStringLiteral(SESSION_CHILD), {QStringLiteral("text, disk full")}, SIGTERM, saysReady);
  // Nobody is left to ask: one line says it, the status tells it, the files are as they were.
  QCOMPARE(ended.status, 1);
  QCOMPARE(ended.errors.size(), 1);
  QVERIFY2(ended.errors.first().startsWith(CouldNotStore), qPrintable(ended.errors.first()));
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos);
}

void TestSessionEnd::signalEndsTheWaitForAFileInUse_data() {
  QTest::addColumn<bool>("letGo");  // the other program lets go of the file as the session ends
  QTest::newRow("the other program lets go") << true;
  QTest::newRow("the other program keeps it") << false;
}

// A save waits for Memos.dat, which another program holds, when the session
// ends: the wait ends, and what is typed is stored once the file is free
// within the limit; otherwise one line says why, and the files are as they were.
void TestSessionEnd::signalEndsTheWaitForAFileInUse() {
  QFETCH(bool, letGo);
  const TempFolder folder;
  writeFolder();
  const QByteArray memos = fileBytes(QStringLiteral("Memos.dat"));
  // Taken once the window is up and the memo typed: a start would wait for it too.
  std::optional<LockHolder> other;
  const Ended ended = signalled(
      QStringLiteral(SESSION_CHILD), {QStringLiteral("text, saving while another program holds Memos.dat")}, SIGTERM,
      [&](QProcess &child) {
        if (!child.canReadLine()) return false;
        const QByteArray line = child.readLine();
        if (line == "typed\n") other.emplace(QStringLiteral("Memos.dat"));
        return line == "ready\n";
      },
      [&] {
        if (letGo && other) other->release();
      });
  QVERIFY2(other && other->holding() == !letGo, "flock did not take the lock");
  if (letGo) {
    QVERIFY2(ended.errors.isEmpty(), qPrintable(ended.errors.join(u'|')));
    QCOMPARE(ended.status, 0);
    QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos + bytesOf({Written}));
  } else {
    QCOMPARE(ended.status, 1);
    QCOMPARE(ended.errors, QStringList{CouldNotStore +
                                       QStringLiteral("Memos.dat is in use by another program; nothing was changed.")});
    QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos);
  }
}

void TestSessionEnd::alarmNoticeGoesWithTheProgram_data() {
  QTest::addColumn<bool>("late");  // the service says which notice it shows only as the program ends
  QTest::newRow("answered at once") << false;
  QTest::newRow("answered as the program ends") << true;
}

void TestSessionEnd::alarmNoticeGoesWithTheProgram() {
  QFETCH(bool, late);
  const TempFolder folder;
  writeFolder();
  NotificationServer server;
  QVERIFY(server.registered());
  if (late) server.answers = NotificationServer::Answers::Later;
  bool saidReady = false;
  // The alarm's first box is open and the desktop shows its notice when the session ends.
  const Ended ended = signalled(
      QStringLiteral(SESSION_CHILD), {QStringLiteral("alarm box")}, SIGTERM,
      [&](QProcess &child) {
        saidReady = saidReady || saysReady(child);
        return saidReady && !server.notices.isEmpty();
      },
      [&] { server.answerHeld(); });
  QCOMPARE(ended.status, 0);
  QCOMPARE(server.log, (QStringList{QStringLiteral("notify 41"), QStringLiteral("close 41")}));
}

void TestSessionEnd::theProgramEndsOnTheSignals_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<bool>("startupBox");  // Memos.dat cannot be opened: a box is open as the window is made
  QTest::newRow("SIGTERM") << int(SIGTERM) << false;
  QTest::newRow("SIGHUP") << int(SIGHUP) << false;
  QTest::newRow("SIGTERM during start-up's box") << int(SIGTERM) << true;
}

void TestSessionEnd::theProgramEndsOnTheSignals() {
  QFETCH(int, signal);
  QFETCH(bool, startupBox);
  const TempFolder folder;
  if (startupBox) {
    writeMemos({});
    putFolderInPlaceOf(QStringLiteral("Memos.dat"));
  }
  // The program watches for the signals before it makes its files, and says nothing: it is ready once Book.dat is
  // there.
  const Ended ended = signalled(QStringLiteral(NORVANE_PROGRAM), {}, signal,
                                [](QProcess &) { return QFileInfo::exists(QStringLiteral("Book.dat")); });
  QCOMPARE(ended.status, 0);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), QByteArray());
  if (!startupBox) QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), QByteArray());
}

void TestSessionEnd::secondWatchIsRefused() {
  QString why;
  std::unique_ptr<SessionEnd> first = SessionEnd::watch(&why);
  QVERIFY2(first, qPrintable(why));
  // Refused as a value, in every build: the signals have one handler.
  QString refused;
  QVERIFY(!SessionEnd::watch(&refused));
  QCOMPARE(refused, QStringLiteral("Norvane cannot watch for the end of the session: it is watched already."));
  // The first goes on catching them.
  QSignalSpy ended(first.get(), &SessionEnd::ended);
  QVERIFY(::raise(SIGTERM) == 0);
  QVERIFY2(ended.wait(10000), "the first watch told of no SIGTERM within 10 s");
  QVERIFY(first->hasEnded());
  // Once it has gone, the signals can be watched again.
  first.reset();
  const std::unique_ptr<SessionEnd> again = SessionEnd::watch(&why);
  QVERIFY2(again, qPrintable(why));
}

NORVANE_TEST_MAIN(TestSessionEnd)
#include "test_sessionend.moc"
