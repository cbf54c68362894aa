#include "support/lockholder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

extern char **environ;

namespace {

constexpr int StartDeadlineMs = 20000;

}  // namespace

bool heldElsewhere(const QString &file, LockHolder::Kind kind) {
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held =
      ::flock(fd, (kind == LockHolder::Kind::Exclusive ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

LockHolder::LockHolder(const QString &file, Kind kind) {
  const QByteArray name = QFile::encodeName(file);
  // Without a fork: the sleep itself holds the lock, and goes with it.
  const char *argv[] = {"flock", "-F", kind == Kind::Exclusive ? "-x" : "-s", name.constData(), "sleep", "60", nullptr};
  if (posix_spawnp(&m_pid, "flock", nullptr, nullptr, const_cast<char **>(argv), environ) != 0) {
    m_pid = -1;
    return;
  }
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < StartDeadlineMs && !m_holding) {
    m_holding = heldElsewhere(file, kind);
    if (!m_holding) QThread::msleep(5);
  }
}

LockHolder::~LockHolder() { release(); }

void LockHolder::release() {
  if (m_pid < 0) return;
  ::kill(m_pid, SIGKILL);
  ::waitpid(m_pid, nullptr, 0);
  m_pid = -1;
  m_holding = false;
}
