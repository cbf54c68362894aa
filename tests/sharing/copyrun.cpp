/*
 * Runs a child program as a separate process, under another login if one is given, and follows it
 * to its end. The constructor prepares arguments and environment, then forks and executes. While
 * the child runs, its growing journal tells how many operations it has begun. However the end is
 * noticed, it is recorded once, so that the child is reaped a single time.
 */
#include "sharing/copyrun.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

extern char **environ;

namespace sharing {

CopyProcess::CopyProcess(const CopyArgs &args) : m_args(args) {
  QStringList env;
  for (char **e = environ; *e; ++e) {
    const QString entry = QString::fromLocal8Bit(*e);
    // With a login, the caller's own HOME and XDG_ settings are held back; the login's are added
    // below.
    if (!args.login || (!entry.startsWith(QStringLiteral("HOME=")) && !entry.startsWith(QStringLiteral("XDG_"))))
      env << entry;
  }
  env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
  if (args.login)
    env << QStringLiteral("HOME=") + args.login->home << QStringLiteral("XDG_RUNTIME_DIR=") + args.login->runtime;
  std::vector<QByteArray> argBytes{QByteArray(SHARING_CHILD),       QFile::encodeName(args.folder),
                                   QFile::encodeName(args.journal), QByteArray::number(args.copy),
                                   QByteArray::number(args.seed),   QByteArray::number(args.operations)};
  if (args.census) argBytes.emplace_back("census");
  std::vector<QByteArray> envBytes;
  for (const QString &e : env) envBytes.push_back(e.toLocal8Bit());
  // These point into the byte arrays above, which must not change any more. All of it is built
  // before the fork, as the child may not allocate memory.
  std::vector<char *> argv, envp;
  for (QByteArray &a : argBytes) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (QByteArray &e : envBytes) envp.push_back(e.data());
  envp.push_back(nullptr);
  const QByteArray log = QFile::encodeName(args.log);
  if (args.login) {
    // The journal is the login's to write.
    const int fd = ::open(QFile::encodeName(args.journal).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::fchown(fd, args.login->uid, args.login->uid) != 0) qFatal("cannot make the journal");
    ::close(fd);
  }

  // Between fork and exec only what a forked child of a threaded program may call.
  m_pid = ::fork();
  if (m_pid < 0) qFatal("cannot fork");
  if (m_pid == 0) {
    const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(125);
    if (args.login) {
      const gid_t groups[1] = {args.login->group};
      // The user id goes last: once it is given up, the process may no longer change its groups.
      if (::setgroups(1, groups) != 0 || ::setgid(gid_t(args.login->uid)) != 0 || ::setuid(args.login->uid) != 0)
        ::_exit(126);
      ::umask(022);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

CopyProcess::~CopyProcess() {
  if (!ended()) kill();
}

int CopyProcess::begun() {
  QFile journal(m_args.journal);
  if (!journal.open(QIODevice::ReadOnly) || !journal.seek(m_read)) return m_begun;
  const QByteArray more = journal.readAll();
  m_read += more.size();
  // The child may be in the middle of a line. After "intent\t1\nint" one operation is counted and
  // "int" waits for the rest.
  m_partial += more;
  const qsizetype last = m_partial.lastIndexOf('\n');
  if (last < 0) return m_begun;
  for (const QByteArray &line : m_partial.left(last).split('\n'))
    if (line.startsWith("intent\t")) ++m_begun;
  m_partial = m_partial.mid(last + 1);
  return m_begun;
}

bool CopyProcess::ended() {
  if (m_ended) return true;
  int status = 0;
  if (::waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
  m_ended = true;
  // Exit codes are kept as they are and signals as negative numbers, so SIGKILL gives -9.
  m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return true;
}

bool CopyProcess::waitForEnd(int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ended()) {
    // Running out of time leaves the child running.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void CopyProcess::kill() {
  // Once reaped, the process id may belong to another process and must not be signalled.
  if (m_ended) return;
  ::kill(m_pid, SIGKILL);
  int status = 0;
  ::waitpid(m_pid, &status, 0);
  m_ended = true;
  m_status = -SIGKILL;
}

QString CopyProcess::logTail() const {
  QFile log(m_args.log);
  if (!log.open(QIODevice::ReadOnly)) return QStringLiteral("(no output)");
  return QString::fromLocal8Bit(log.readAll().right(3000));
}

}  // namespace sharing
