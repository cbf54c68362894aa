#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <cstring>

#include "platform/runningcopy.h"
#include "support/coretestmain.h"
#include "support/waits.h"

namespace {

constexpr uid_t Nobody = 65534;
constexpr int ProgramMilliseconds = 30000;

// A socket connected to the copy at place (a path, or an abstract name after a '\0'); -1 when none answers.
int connectTo(const QByteArray &place) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t size = size_t(place.size()) + (place.startsWith('\0') ? 0 : 1);
  if (size > sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, place.constData(), size_t(place.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&address), socklen_t(offsetof(sockaddr_un, sun_path) + size)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends bytes to the copy at place as another program might, and waits
// until the copy has read them and hung up.
void sendRaw(const QByteArray &place, const QByteArray &bytes) {
  const int fd = connectTo(place);
  QVERIFY2(fd >= 0, "the copy's socket answers");
  if (!bytes.isEmpty()) QCOMPARE(::send(fd, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
  ::shutdown(fd, SHUT_WR);
  char c;
  QTRY_COMPARE_WITH_TIMEOUT(::recv(fd, &c, 1, 0), ssize_t(0), WaitMs);
  ::close(fd);
}

// The place as the child program takes it.
QString argumentFor(const QByteArray &place) {
  return place.startsWith('\0') ? u'@' + QString::fromLatin1(place.mid(1)) : QFile::decodeName(place);
}

bool setMode(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }
bool setOwner(const QString &path, uid_t uid) {
  return ::lchown(QFile::encodeName(path).constData(), uid, gid_t(-1)) == 0;
}

// Ran program (under setpriv as Nobody when asked) to its end; its standard output.
struct Run {
  bool ended = false;
  QByteArray output;
};

// A folder of the test's own that Nobody can reach, holding a copy of the
// child program: the tree itself may be under a folder only root can enter.
class ChildFolder {
 public:
  ChildFolder() {
    m_ok = m_dir.isValid() && setMode(m_dir.path(), 0755) &&
           QFile::copy(QStringLiteral(RUNNINGCOPY_CHILD), program()) && setMode(program(), 0755);
  }
  // Why the child cannot run as Nobody here; empty when it can.
  QString unusable() const {
    if (::geteuid() != 0) return QStringLiteral("only root can start a program as another uid");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) return QStringLiteral("no setpriv");
    if (!m_ok) return QStringLiteral("the child program cannot be copied into a temporary folder");
    // Every folder above must let Nobody through.
    for (QDir dir(m_dir.path()); !dir.isRoot(); dir.cdUp()) {
      if (!(QFileInfo(dir.path()).permissions() & QFileDevice::ExeOther))
        return dir.path() + QStringLiteral(" cannot be entered by uid 65534");
    }
    return {};
  }
  QString program() const { return m_dir.filePath(QStringLiteral("runningcopychild")); }
  QStringList asNobody(const QStringList &arguments) const {
    return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), program()} +
           arguments;
  }

 private:
  QTemporaryDir m_dir;
  bool m_ok = false;
};

// Waits for child with its deadline, answering the test's own sockets meanwhile.
bool finished(QProcess &child) {
  QDeadlineTimer deadline(ProgramMilliseconds);
  while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    child.waitForFinished(20);
  }
  return child.state() == QProcess::NotRunning;
}

// Ends child, started by the test: SIGTERM as a logout would, then SIGKILL.
void stop(QProcess &child) {
  if (child.state() == QProcess::NotRunning) return;
  child.terminate();
  if (!child.waitForFinished(ProgramMilliseconds)) {
    child.kill();
    child.waitForFinished(ProgramMilliseconds);
  }
}

// The runtime folder and the data folder of a start of the program.
struct Start {
  QString runtime;  // unset in the environment when null
  QString folder;
};

void startProgram(QProcess &program, const Start &start, const QProcessEnvironment &more = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
  environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
  for (const QString &name : more.keys()) environment.insert(name, more.value(name));
  if (start.runtime.isNull())
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  else
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), start.runtime);
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(start.folder);
  program.start(QStringLiteral(NORVANE_PROGRAM), {});
}

}  // namespace

// One copy per login and data folder; a second start hands over to the first.
class TestRunningCopy : public QObject {
  Q_OBJECT

 private slots:
  void socketIsNamedByFolderAndLogin();
  void placeFollowsTheRuntimeFolder_data();
  void placeFollowsTheRuntimeFolder();
  void refusedFolderIsNotHandedOver_data();
  void refusedFolderIsNotHandedOver();
  void secondStartAsksTheFirstToComeForward_data();
  void secondStartAsksTheFirstToComeForward();
  void socketLeftBehindIsTakenOver();
  void whatIsNotOurSocketIsLeftAlone_data();
  void whatIsNotOurSocketIsLeftAlone();
  void otherLoginsRunBeside();
  void onlyTheRequestCounts_data();
  void onlyTheRequestCounts();
  void requestCarriesTheToken_data();
  void requestCarriesTheToken();
  void requestOfAnotherUidIsIgnored_data();
  void requestOfAnotherUidIsIgnored();
  void listenerOfAnotherUidIsNotAsked();
  void endingCopyRemovesItsSocket();
  void endingCopyLeavesWhatTookItsName();
  void programHandsOver_data();
  void programHandsOver();
  void programRefusingTheFolderSaysWhy_data();
  void programRefusingTheFolderSaysWhy();

 private:
  QTemporaryDir runtime;
  RunningCopy::Place place() const { return RunningCopy::placeFor(runtime.path(), QStringLiteral("/var/lib/norvane")); }
  QByteArray path() const { return QFile::encodeName(RunningCopy::socketPath(runtime.path(), "/var/lib/norvane")); }
};

void TestRunningCopy::socketIsNamedByFolderAndLogin() {
  const QString a = RunningCopy::socketPath(QStringLiteral("/run/user/1000"), QStringLiteral("/var/lib/norvane"));
  QVERIFY(a.startsWith(QStringLiteral("/run/user/1000/norvane-")));
  QCOMPARE(RunningCopy::socketPath(QStringLiteral("/run/user/1000/"), QStringLiteral("/var/lib/norvane")), a);
  QVERIFY(RunningCopy::socketPath(QStringLiteral("/run/user/1000"), QStringLiteral("/home/ann/memos")) != a);
  QVERIFY(RunningCopy::socketPath(QStringLiteral("/run/user/1001"), QStringLiteral("/var/lib/norvane")) != a);
  // A deep folder still makes a name a socket can have.
  const QString deep = RunningCopy::socketPath(QStringLiteral("/run/user/1000"), QString(4000, u'x').prepend(u'/'));
  QVERIFY(deep.size() < 100);
  QVERIFY(RunningCopy::socketPath(QString(), QStringLiteral("/var/lib/norvane")).isEmpty());
  QVERIFY(RunningCopy::socketPath(QStringLiteral("run"), QStringLiteral("/var/lib/norvane")).isEmpty());
  // The abstract name holds the uid, and differs by folder and uid.
  const QByteArray name = RunningCopy::abstractName(1000, QStringLiteral("/var/lib/norvane"));
  QVERIFY(name.startsWith("norvane-1000-"));
  QVERIFY(RunningCopy::abstractName(1001, QStringLiteral("/var/lib/norvane")) != name);
  QVERIFY(RunningCopy::abstractName(1000, QStringLiteral("/home/ann/memos")) != name);
  QVERIFY(RunningCopy::abstractName(1000, QString(4000, u'x').prepend(u'/')).size() < 100);
}

void TestRunningCopy::placeFollowsTheRuntimeFolder_data() {
  QTest::addColumn<QString>("made");   // how the runtime folder is made, under a fresh 0700 folder
  QTest::addColumn<QString>("found");  // "socket", "abstract" or "refused"
  QTest::addColumn<QString>("says");   // in the refusal
  QTest::newRow("the login's own, 0700") << "0700"
                                         << "socket"
                                         << "";
  QTest::newRow("open to all, 0777") << "0777"
                                     << "refused"
                                     << "has mode 0777, not 0700";
  QTest::newRow("group may write, 0770") << "0770"
                                         << "refused"
                                         << "has mode 0770, not 0700";
  QTest::newRow("others may look, 0711") << "0711"
                                         << "refused"
                                         << "has mode 0711, not 0700";
  QTest::newRow("sticky, 1700") << "1700"
                                << "refused"
                                << "has mode 01700, not 0700";
  QTest::newRow("another user's") << "owner"
                                  << "refused"
                                  << "belongs to another user";
  QTest::newRow("path too long for a socket") << "long"
                                              << "abstract"
                                              << "";
  QTest::newRow("not set") << "unset"
                           << "abstract"
                           << "";
  QTest::newRow("a relative path") << "relative"
                                   << "abstract"
                                   << "";
  QTest::newRow("not there") << "missing"
                             << "abstract"
                             << "";
}

void TestRunningCopy::placeFollowsTheRuntimeFolder() {
  QFETCH(QString, made);
  QFETCH(QString, found);
  QFETCH(QString, says);
  QTemporaryDir base;
  QString dir = base.filePath(QStringLiteral("run"));
  QVERIFY(QDir().mkdir(dir));
  QVERIFY(setMode(dir, 0700));
  if (made == QStringLiteral("owner")) {
    if (::geteuid() != 0) QSKIP("only root can give a folder to another user");
    QVERIFY(setOwner(dir, Nobody));
  } else if (made == QStringLiteral("long")) {
    // The socket's name would pass the 107 bytes an address holds.
    dir = base.filePath(QString(80, u'r'));
    QVERIFY(QDir().mkdir(dir));
    QVERIFY(setMode(dir, 0700));
  } else if (made == QStringLiteral("unset")) {
    dir = QString();
  } else if (made == QStringLiteral("relative")) {
    dir = QStringLiteral("run");
  } else if (made == QStringLiteral("missing")) {
    dir = base.filePath(QStringLiteral("gone"));
  } else {
    QVERIFY(setMode(dir, mode_t(made.toUInt(nullptr, 8))));
  }
  const QString folder = QStringLiteral("/var/lib/norvane");
  const RunningCopy::Place p = RunningCopy::placeFor(dir, folder);
  if (found == QStringLiteral("socket")) {
    QCOMPARE(p.address, QFile::encodeName(RunningCopy::socketPath(dir, folder)));
    QVERIFY(p.refused.isEmpty());
  } else if (found == QStringLiteral("abstract")) {
    QCOMPARE(p.address, '\0' + RunningCopy::abstractName(::geteuid(), folder));
    QVERIFY(p.isAbstract());
    QVERIFY(p.refused.isEmpty());
  } else {
    QVERIFY(p.address.isEmpty());
    QVERIFY2(p.refused.contains(dir + u' ' + says), qPrintable(p.refused));
    QVERIFY(!p.refused.contains(u'\n'));
  }
}

void TestRunningCopy::refusedFolderIsNotHandedOver_data() {
  QTest::addColumn<bool>("otherOwner");  // else opened to all
  QTest::newRow("opened to all") << false;
  QTest::newRow("given to another user") << true;
}

void TestRunningCopy::refusedFolderIsNotHandedOver() {
  QFETCH(bool, otherOwner);
  if (otherOwner && ::geteuid() != 0) QSKIP("only root can give a folder to another user");
  QTemporaryDir dir;
  const QString folder = QStringLiteral("/var/lib/norvane");
  // A copy listens there from before the folder changed hands.
  RunningCopy first;
  QSignalSpy asked(&first, &RunningCopy::comeForwardAsked);
  const RunningCopy::Place before = RunningCopy::placeFor(dir.path(), folder);
  QCOMPARE(first.claim(before), RunningCopy::Claim::Claimed);
  QVERIFY(otherOwner ? setOwner(dir.path(), Nobody) : setMode(dir.path(), 0777));
  const RunningCopy::Place refused = RunningCopy::placeFor(dir.path(), folder);
  QVERIFY(!refused.refused.isEmpty());
  RunningCopy second;
  QString why;
  QCOMPARE(second.claim(refused, &why), RunningCopy::Claim::NoSocket);
  QCOMPARE(why, refused.refused);
  // Nothing was asked: the next request is the first the copy hears.
  sendRaw(before.address, "come forward\n");
  QCOMPARE(asked.count(), 1);
  QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 1);
  // The folder goes back to root for QTemporaryDir to remove it.
  if (otherOwner) QVERIFY(setOwner(dir.path(), 0));
}

void TestRunningCopy::secondStartAsksTheFirstToComeForward_data() {
  QTest::addColumn<QString>("where");
  QTest::newRow("socket in the runtime folder") << "folder";
  QTest::newRow("abstract name") << "abstract";
}

void TestRunningCopy::secondStartAsksTheFirstToComeForward() {
  QFETCH(QString, where);
  // A folder of its own, so that no other test and no real copy shares the abstract name.
  QTemporaryDir data;
  const RunningCopy::Place p =
      RunningCopy::placeFor(where == QStringLiteral("folder") ? runtime.path() : QString(), data.path());
  QCOMPARE(p.isAbstract(), where == QStringLiteral("abstract"));
  RunningCopy first;
  QSignalSpy asked(&first, &RunningCopy::comeForwardAsked);
  QCOMPARE(first.claim(p), RunningCopy::Claim::Claimed);
  RunningCopy second;
  QString why;
  QCOMPARE(second.claim(p, &why), RunningCopy::Claim::AnotherCopyRuns);
  QCOMPARE(why, QString());
  QVERIFY(asked.wait(WaitMs));
  QCOMPARE(asked.count(), 1);
  // And again for every later start.
  QCOMPARE(RunningCopy().claim(p), RunningCopy::Claim::AnotherCopyRuns);
  QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 2, WaitMs);
}

void TestRunningCopy::socketLeftBehindIsTakenOver() {
  // A copy that was killed leaves its socket with nobody listening.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path().constData(), size_t(path().size()));
  QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  ::close(fd);
  QVERIFY(QFile::exists(path()));

  RunningCopy copy;
  QSignalSpy asked(&copy, &RunningCopy::comeForwardAsked);
  QCOMPARE(copy.claim(place()), RunningCopy::Claim::Claimed);
  QCOMPARE(RunningCopy().claim(place()), RunningCopy::Claim::AnotherCopyRuns);
  QVERIFY(asked.wait(WaitMs));
}

void TestRunningCopy::whatIsNotOurSocketIsLeftAlone_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("a regular file") << "file";
  QTest::newRow("a folder") << "folder";
  QTest::newRow("a link to a socket of this login") << "link";
  QTest::newRow("another user's socket") << "socket";
}

void TestRunningCopy::whatIsNotOurSocketIsLeftAlone() {
  QFETCH(QString, what);
  const QString at = QFile::decodeName(path());
  QTemporaryDir elsewhere;
  if (what == QStringLiteral("file")) {
    QFile file(at);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a memo somebody keeps here\n");
  } else if (what == QStringLiteral("folder")) {
    QVERIFY(QDir().mkdir(at));
  } else {
    if (what == QStringLiteral("socket") && ::geteuid() != 0) QSKIP("only root can give a socket to another user");
    // A socket nobody listens on, as one left behind.
    const QString socket = what == QStringLiteral("link") ? elsewhere.filePath(QStringLiteral("s")) : at;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socket);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    if (what == QStringLiteral("link"))
      QVERIFY(QFile::link(socket, at));
    else
      QVERIFY(setOwner(at, Nobody));
  }
  struct stat before {};
  QCOMPARE(::lstat(path().constData(), &before), 0);
  {
    RunningCopy copy;
    QString why;
    QCOMPARE(copy.claim(place(), &why), RunningCopy::Claim::NoSocket);
    QCOMPARE(why, at + QStringLiteral(" is not a socket of this login and is left as it is: this copy of Norvane "
                                      "opens its own window."));
  }
  struct stat after {};
  QCOMPARE(::lstat(path().constData(), &after), 0);
  QCOMPARE(after.st_ino, before.st_ino);
  QCOMPARE(after.st_mode, before.st_mode);
  if (what == QStringLiteral("file")) {
    QFile file(at);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a memo somebody keeps here\n"));
  }
  if (what == QStringLiteral("folder"))
    QVERIFY(QDir().rmdir(at));
  else
    QVERIFY(QFile::remove(at));
}

void TestRunningCopy::otherLoginsRunBeside() {
  QTemporaryDir otherRuntime;
  RunningCopy mine, theirs;
  QCOMPARE(mine.claim(place()), RunningCopy::Claim::Claimed);
  QCOMPARE(theirs.claim(RunningCopy::placeFor(otherRuntime.path(), QStringLiteral("/var/lib/norvane"))),
           RunningCopy::Claim::Claimed);
  // An abstract name holds the uid: another uid's copy on the folder has a name of its own.
  QTemporaryDir data;
  RunningCopy abstract, otherUid;
  QCOMPARE(abstract.claim(RunningCopy::placeFor(QString(), data.path())), RunningCopy::Claim::Claimed);
  QCOMPARE(otherUid.claim({'\0' + RunningCopy::abstractName(::geteuid() + 1, data.path()), {}}),
           RunningCopy::Claim::Claimed);
}

void TestRunningCopy::onlyTheRequestCounts_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("nothing") << QByteArray();
  QTest::newRow("another request") << QByteArray("quit\n");
  QTest::newRow("the request and more") << QByteArray("come forward\nquit\n");
  QTest::newRow("no end of line") << QByteArray("come forward");
  QTest::newRow("a space and no token") << QByteArray("come forward \n");
  QTest::newRow("two tokens") << QByteArray("come forward abc def\n");
  QTest::newRow("a token with a tab") << QByteArray("come forward abc\tdef\n");
  QTest::newRow("a token with a control character") << QByteArray("come forward abc\x01\n");
  QTest::newRow("a token beyond ASCII") << QByteArray("come forward caf\xc3\xa9\n");
  QTest::newRow("a token too long") << "come forward " + QByteArray(257, 'a') + '\n';
  QTest::newRow("a token and more") << QByteArray("come forward abc\nquit\n");
}

void TestRunningCopy::onlyTheRequestCounts() {
  QFETCH(QByteArray, bytes);
  RunningCopy copy;
  QSignalSpy asked(&copy, &RunningCopy::comeForwardAsked);
  QCOMPARE(copy.claim(place()), RunningCopy::Claim::Claimed);
  sendRaw(path(), bytes);
  QCOMPARE(asked.count(), 0);
  sendRaw(path(), "come forward\n");
  QCOMPARE(asked.count(), 1);
}

void TestRunningCopy::requestCarriesTheToken_data() {
  QTest::addColumn<QByteArray>("token");     // the second start's
  QTest::addColumn<QByteArray>("received");  // what the first copy is asked with
  const QByteArray longest(256, 'z');
  QTest::newRow("none") << QByteArray() << QByteArray();
  QTest::newRow("a Wayland token") << QByteArray("7b0c6c5a-93d8-4a6e-9f4e-1c2d3e4f5a6b")
                                   << QByteArray("7b0c6c5a-93d8-4a6e-9f4e-1c2d3e4f5a6b");
  QTest::newRow("an X11 startup id") << QByteArray("panel-4242-host-norvane-0_TIME123456")
                                     << QByteArray("panel-4242-host-norvane-0_TIME123456");
  QTest::newRow("the longest") << longest << longest;
  // One that could not go in the line, or in the environment, is not sent: the request still is.
  QTest::newRow("too long") << longest + 'z' << QByteArray();
  QTest::newRow("with a space") << QByteArray("a b") << QByteArray();
  QTest::newRow("with an end of line") << QByteArray("ab\nquit") << QByteArray();
}

void TestRunningCopy::requestCarriesTheToken() {
  QFETCH(QByteArray, token);
  QFETCH(QByteArray, received);
  QTemporaryDir data;
  const RunningCopy::Place p = RunningCopy::placeFor(runtime.path(), data.path());
  RunningCopy first;
  QSignalSpy asked(&first, &RunningCopy::comeForwardAsked);
  QCOMPARE(first.claim(p), RunningCopy::Claim::Claimed);
  QCOMPARE(RunningCopy().claim(p, nullptr, token), RunningCopy::Claim::AnotherCopyRuns);
  QVERIFY2(asked.wait(WaitMs), "the first copy is asked to come forward");
  QCOMPARE(asked.count(), 1);
  QCOMPARE(asked.first().first().toByteArray(), received);
  // The line as another program sends it.
  sendRaw(QFile::encodeName(RunningCopy::socketPath(runtime.path(), data.path())), "come forward abc_TIME1\n");
  QCOMPARE(asked.count(), 2);
  QCOMPARE(asked.last().first().toByteArray(), QByteArray("abc_TIME1"));
}

void TestRunningCopy::requestOfAnotherUidIsIgnored_data() {
  QTest::addColumn<bool>("abstract");
  QTest::newRow("abstract name") << true;
  QTest::newRow("runtime folder opened since") << false;
}

void TestRunningCopy::requestOfAnotherUidIsIgnored() {
  QFETCH(bool, abstract);
  const ChildFolder child;
  if (const QString why = child.unusable(); !why.isEmpty()) QSKIP(qPrintable(why));
  QTemporaryDir dir, data;
  RunningCopy copy;
  QSignalSpy asked(&copy, &RunningCopy::comeForwardAsked);
  const RunningCopy::Place p = RunningCopy::placeFor(abstract ? QString() : dir.path(), data.path());
  QCOMPARE(copy.claim(p), RunningCopy::Claim::Claimed);
  if (!abstract) QVERIFY(setMode(dir.path(), 0777) && setMode(QFile::decodeName(p.address), 0777));
  QProcess other;
  other.start(QStringLiteral("setpriv"), child.asNobody({QStringLiteral("ask"), argumentFor(p.address)}));
  QVERIFY2(finished(other), "the other uid's request ends");
  // It reached the copy and was hung up on, unheard.
  QCOMPARE(other.readAllStandardOutput(), QByteArray("hung up\n"));
  sendRaw(p.address, "come forward\n");
  QCOMPARE(asked.count(), 1);
}

void TestRunningCopy::listenerOfAnotherUidIsNotAsked() {
  const ChildFolder child;
  if (const QString why = child.unusable(); !why.isEmpty()) QSKIP(qPrintable(why));
  // Anyone may take an abstract name: another uid listens under this login's.
  QTemporaryDir data;
  const RunningCopy::Place p = RunningCopy::placeFor(QString(), data.path());
  QProcess other;
  other.start(QStringLiteral("setpriv"), child.asNobody({QStringLiteral("listen"), argumentFor(p.address)}));
  QVERIFY(other.waitForStarted(ProgramMilliseconds));
  QTRY_VERIFY2_WITH_TIMEOUT(other.canReadLine(), "the other uid listens", ProgramMilliseconds);
  QCOMPARE(other.readLine(), QByteArray("listening\n"));
  RunningCopy copy;
  QString why;
  QCOMPARE(copy.claim(p, &why), RunningCopy::Claim::NoSocket);
  QCOMPARE(why, QStringLiteral("The copy of Norvane listening at @") + QString::fromLatin1(p.address.mid(1)) +
                    QStringLiteral(" runs as another user: this copy of Norvane opens its own window."));
  QVERIFY2(finished(other), "the other uid's listener ends");
  // Connected to, found out, and told nothing.
  QCOMPARE(other.readAllStandardOutput(), QByteArray("got: \n"));
}

void TestRunningCopy::endingCopyRemovesItsSocket() {
  {
    RunningCopy copy;
    QCOMPARE(copy.claim(place()), RunningCopy::Claim::Claimed);
    QVERIFY(QFile::exists(path()));
  }
  QVERIFY(!QFile::exists(path()));
}

void TestRunningCopy::endingCopyLeavesWhatTookItsName() {
  {
    RunningCopy copy;
    QCOMPARE(copy.claim(place()), RunningCopy::Claim::Claimed);
    QVERIFY(QFile::remove(path()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  QVERIFY(QFile::exists(path()));
  QVERIFY(QFile::remove(path()));
}

void TestRunningCopy::programHandsOver_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<QString>("wayland");   // XDG_ACTIVATION_TOKEN of the second start; unset when null
  QTest::addColumn<QString>("x11");       // its DESKTOP_STARTUP_ID
  QTest::addColumn<QByteArray>("token");  // what the first copy is asked with
  QTest::newRow("socket in the runtime folder") << "folder" << QString() << QString() << QByteArray();
  QTest::newRow("runtime path too long for a socket") << "long" << QString() << QString() << QByteArray();
  QTest::newRow("no runtime folder") << "unset" << QString() << QString() << QByteArray();
  QTest::newRow("a Wayland token") << "folder"
                                   << "wl-token-1" << QString() << QByteArray("wl-token-1");
  QTest::newRow("an X11 startup id") << "folder" << QString() << "x11-id_TIME42" << QByteArray("x11-id_TIME42");
  QTest::newRow("both: the Wayland one") << "folder"
                                         << "wl-token-2"
                                         << "x11-id_TIME43" << QByteArray("wl-token-2");
  QTest::newRow("a Wayland token not usable") << "folder"
                                              << "not usable"
                                              << "x11-id_TIME44" << QByteArray("x11-id_TIME44");
}

void TestRunningCopy::programHandsOver() {
  QFETCH(QString, where);
  QFETCH(QString, wayland);
  QFETCH(QString, x11);
  QFETCH(QByteArray, token);
  QProcessEnvironment tokens;
  if (!wayland.isNull()) tokens.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), wayland);
  if (!x11.isNull()) tokens.insert(QStringLiteral("DESKTOP_STARTUP_ID"), x11);
  QTemporaryDir base, data;
  Start start{base.path(), QFileInfo(data.path()).canonicalFilePath()};
  if (where == QStringLiteral("long")) {
    start.runtime = base.filePath(QString(80, u'r'));
    QVERIFY(QDir().mkdir(start.runtime));
    QVERIFY(setMode(start.runtime, 0700));
  } else if (where == QStringLiteral("unset")) {
    start.runtime = QString();
  }
  const RunningCopy::Place p = RunningCopy::placeFor(start.runtime, start.folder);
  QCOMPARE(p.isAbstract(), where != QStringLiteral("folder"));
  RunningCopy first;
  QSignalSpy asked(&first, &RunningCopy::comeForwardAsked);
  QCOMPARE(first.claim(p), RunningCopy::Claim::Claimed);
  QProcess program;
  startProgram(program, start, tokens);
  QVERIFY2(finished(program), "the second start ends");
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  // Qt may say something of the runtime folder; the hand-over says nothing.
  const QByteArray said = program.readAllStandardError();
  QVERIFY2(!said.contains("Norvane"), said.constData());
  QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, WaitMs);
  QCOMPARE(asked.first().first().toByteArray(), token);
}

void TestRunningCopy::programRefusingTheFolderSaysWhy_data() {
  QTest::addColumn<bool>("otherOwner");  // else opened to all
  QTest::newRow("opened to all") << false;
  QTest::newRow("given to another user") << true;
}

void TestRunningCopy::programRefusingTheFolderSaysWhy() {
  QFETCH(bool, otherOwner);
  if (otherOwner && ::geteuid() != 0) QSKIP("only root can give a folder to another user");
  QTemporaryDir dir, data;
  const Start start{dir.path(), QFileInfo(data.path()).canonicalFilePath()};
  // A copy listens there from before the folder changed hands; it is not asked.
  RunningCopy first;
  QSignalSpy asked(&first, &RunningCopy::comeForwardAsked);
  const RunningCopy::Place before = RunningCopy::placeFor(start.runtime, start.folder);
  QCOMPARE(first.claim(before), RunningCopy::Claim::Claimed);
  QVERIFY(otherOwner ? setOwner(dir.path(), Nobody) : setMode(dir.path(), 0777));
  const QString line = RunningCopy::placeFor(start.runtime, start.folder).refused;
  QVERIFY(!line.isEmpty());
  QProcess program;
  program.setReadChannel(QProcess::StandardError);
  startProgram(program, start);
  // Qt's own word on the runtime folder may come first.
  QStringList lines;
  QDeadlineTimer deadline(ProgramMilliseconds);
  while (!lines.contains(line) && program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    program.waitForReadyRead(50);
    while (program.canReadLine()) lines << QString::fromLocal8Bit(program.readLine()).chopped(1);
  }
  // Says why in one line, and opens a window of its own.
  QVERIFY2(lines.contains(line), qPrintable(lines.join(u'\n')));
  QCOMPARE(program.state(), QProcess::Running);
  stop(program);
  lines += QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.filter(QStringLiteral("Norvane")), QStringList{line});
  sendRaw(before.address, "come forward\n");
  QCOMPARE(asked.count(), 1);
  if (otherOwner) QVERIFY(setOwner(dir.path(), 0));
}

NORVANE_CORE_TEST_MAIN(TestRunningCopy)
#include "test_runningcopy.moc"
