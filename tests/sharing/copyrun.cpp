#include "sharing/copyrun.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

extern char **environ;

namespace sharing {

namespace {

// In a forked child: becomes the login, in its group too. Only what a forked
// child of a threaded program may call.
bool become(const Login &login) {
  const gid_t groups[1] = {login.group};
  return ::setgroups(1, groups) == 0 && ::setgid(gid_t(login.uid)) == 0 && ::setuid(login.uid) == 0;
}

// The sanitizers' options that may name a file their runtime reads at start.
const char *const SanitizerOptions[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};

// The exit status of child, waited for at most seconds; -1 when it runs on (it is then killed).
int statusWithin(pid_t child, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) != child) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

QString stageFor(Login &login, const QString &folder) {
  const QByteArray where = QFile::encodeName(folder);
  if (!QDir().mkpath(folder) || ::chmod(where.constData(), 0755) != 0)
    return QStringLiteral("%1 cannot be made").arg(folder);
  // Each copy and whether the login must run it.
  QList<std::pair<QString, bool>> copies;
  auto copy = [&](const QString &from, const QString &name, bool run) {
    const QString to = folder + u'/' + name;
    QFile::remove(to);
    if (!QFile::copy(from, to) || ::chmod(QFile::encodeName(to).constData(), run ? 0755 : 0644) != 0) return QString();
    copies.append({to, run});
    return to;
  };
  login.program = copy(QStringLiteral(SHARING_CHILD), QStringLiteral("sharingchild"), true);
  if (login.program.isEmpty()) return QStringLiteral("%1 cannot be copied into %2").arg(SHARING_CHILD, folder);
  login.environment.clear();
  for (const char *name : SanitizerOptions) {
    if (!qEnvironmentVariableIsSet(name)) continue;
    QStringList options = qEnvironmentVariable(name).split(u':');
    for (QString &option : options) {
      if (!option.startsWith(QStringLiteral("suppressions="))) continue;
      const QString from = option.mid(int(qstrlen("suppressions=")));
      const QString to = copy(from, QString::fromLatin1(name).toLower() + QStringLiteral(".supp"), false);
      if (to.isEmpty()) return QStringLiteral("%1 cannot be copied into %2").arg(from, folder);
      option = QStringLiteral("suppressions=") + to;
    }
    login.environment << QString::fromLatin1(name) + u'=' + options.join(u':');
  }

  // Seen from a process of the login's: a folder above may be closed to it.
  std::vector<QByteArray> paths;
  for (const auto &c : copies) paths.push_back(QFile::encodeName(c.first));
  const pid_t child = ::fork();
  if (child < 0) return QStringLiteral("cannot fork");
  if (child == 0) {
    if (!become(login)) ::_exit(100);
    for (size_t i = 0; i < paths.size(); ++i)
      if (::access(paths[i].constData(), copies[qsizetype(i)].second ? R_OK | X_OK : R_OK) != 0) ::_exit(int(i) + 1);
    ::_exit(0);
  }
  const int status = statusWithin(child, 60);
  if (status == 0) return {};
  if (status == 100) return QStringLiteral("cannot become uid %1").arg(login.uid);
  if (status > 0 && status <= int(copies.size()))
    return QStringLiteral("uid %1 cannot reach %2: a folder above it is closed to it")
        .arg(login.uid)
        .arg(copies[status - 1].first);
  return QStringLiteral("the check as uid %1 did not end within 60 s").arg(login.uid);
}

CopyProcess::CopyProcess(const CopyArgs &args) : m_args(args) {
  if (args.login && args.login->program.isEmpty()) qFatal("a login's copy runs the program stageFor made for it");
  // The login's own entries stand in place of those of the same names.
  QStringList replaced;
  if (args.login)
    for (const QString &entry : args.login->environment) replaced << entry.left(entry.indexOf(u'=') + 1);
  QStringList env;
  for (char **e = environ; *e; ++e) {
    const QString entry = QString::fromLocal8Bit(*e);
    const bool kept =
        !args.login || (!entry.startsWith(QStringLiteral("HOME=")) && !entry.startsWith(QStringLiteral("XDG_")) &&
                        !replaced.contains(entry.left(entry.indexOf(u'=') + 1)));
    if (kept) env << entry;
  }
  env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
  if (args.login)
    env << QStringLiteral("HOME=") + args.login->home << QStringLiteral("XDG_RUNTIME_DIR=") + args.login->runtime
        << args.login->environment;
  const QByteArray program = args.login ? QFile::encodeName(args.login->program) : QByteArray(SHARING_CHILD);
  std::vector<QByteArray> argBytes{program,
                                   QFile::encodeName(args.folder),
                                   QFile::encodeName(args.journal),
                                   QByteArray::number(args.copy),
                                   QByteArray::number(args.seed),
                                   QByteArray::number(args.operations)};
  if (args.census) argBytes.emplace_back("census");
  std::vector<QByteArray> envBytes;
  for (const QString &e : env) envBytes.push_back(e.toLocal8Bit());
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
      if (!become(*args.login)) ::_exit(126);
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
