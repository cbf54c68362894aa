#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "platform/runningcopy.h"
#include "support/coretestmain.h"
#include "support/waits.h"

namespace {

// Sends bytes to the socket at path as another program might, and waits
// until the copy has read them and hung up.
void sendRaw(const QString &path, const QByteArray &bytes) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  QVERIFY(fd >= 0);
  QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  if (!bytes.isEmpty()) QCOMPARE(::send(fd, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
  ::shutdown(fd, SHUT_WR);
  char c;
  QTRY_COMPARE_WITH_TIMEOUT(::recv(fd, &c, 1, 0), ssize_t(0), WaitMs);
  ::close(fd);
}

}  // namespace

// One copy per login and data folder; a second start hands over to the first.
class TestRunningCopy : public QObject {
  Q_OBJECT

 private slots:
  void socketIsNamedByFolderAndLogin();
  void secondStartAsksTheFirstToComeForward();
  void socketLeftBehindIsTakenOver();
  void otherLoginsRunBeside();
  void onlyTheRequestCounts_data();
  void onlyTheRequestCounts();
  void endingCopyRemovesItsSocket();

 private:
  QTemporaryDir runtime;
  QString path() const { return RunningCopy::socketPath(runtime.path(), QStringLiteral("/var/lib/norvane")); }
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
}

void TestRunningCopy::secondStartAsksTheFirstToComeForward() {
  RunningCopy first;
  QSignalSpy asked(&first, &RunningCopy::comeForwardAsked);
  QCOMPARE(first.claim(path()), RunningCopy::Claim::Claimed);
  RunningCopy second;
  QCOMPARE(second.claim(path()), RunningCopy::Claim::AnotherCopyRuns);
  QVERIFY(asked.wait(WaitMs));
  QCOMPARE(asked.count(), 1);
  // And again for every later start.
  QCOMPARE(RunningCopy().claim(path()), RunningCopy::Claim::AnotherCopyRuns);
  QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 2, WaitMs);
}

void TestRunningCopy::socketLeftBehindIsTakenOver() {
  // A copy that was killed leaves its socket with nobody listening.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path());
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  ::close(fd);
  QVERIFY(QFile::exists(path()));

  RunningCopy copy;
  QSignalSpy asked(&copy, &RunningCopy::comeForwardAsked);
  QCOMPARE(copy.claim(path()), RunningCopy::Claim::Claimed);
  QCOMPARE(RunningCopy().claim(path()), RunningCopy::Claim::AnotherCopyRuns);
  QVERIFY(asked.wait(WaitMs));
}

void TestRunningCopy::otherLoginsRunBeside() {
  QTemporaryDir otherRuntime;
  RunningCopy mine, theirs;
  QCOMPARE(mine.claim(path()), RunningCopy::Claim::Claimed);
  QCOMPARE(theirs.claim(RunningCopy::socketPath(otherRuntime.path(), QStringLiteral("/var/lib/norvane"))),
           RunningCopy::Claim::Claimed);
}

void TestRunningCopy::onlyTheRequestCounts_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("nothing") << QByteArray();
  QTest::newRow("another request") << QByteArray("quit\n");
  QTest::newRow("the request and more") << QByteArray("come forward\nquit\n");
}

void TestRunningCopy::onlyTheRequestCounts() {
  QFETCH(QByteArray, bytes);
  RunningCopy copy;
  QSignalSpy asked(&copy, &RunningCopy::comeForwardAsked);
  QCOMPARE(copy.claim(path()), RunningCopy::Claim::Claimed);
  sendRaw(path(), bytes);
  QCOMPARE(asked.count(), 0);
  sendRaw(path(), "come forward\n");
  QCOMPARE(asked.count(), 1);
}

void TestRunningCopy::endingCopyRemovesItsSocket() {
  {
    RunningCopy copy;
    QCOMPARE(copy.claim(path()), RunningCopy::Claim::Claimed);
    QVERIFY(QFile::exists(path()));
  }
  QVERIFY(!QFile::exists(path()));
}

NORVANE_CORE_TEST_MAIN(TestRunningCopy)
#include "test_runningcopy.moc"
