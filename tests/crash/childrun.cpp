#include "crash/childrun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <thread>
#include <vector>

#include "crash/operations.h"

extern char **environ;

namespace crash {
namespace {

constexpr int ChildSeconds = 120;

// A line of the child's output back into the text it stands for.
QString unescaped(const QString &line) {
  // One pass from the left, so an escaped backslash followed by n comes back as a backslash and an
  // n, not as a line break. A lone backslash at the end is kept.
  QString out;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] != u'\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    const QChar c = line[++i];
    out += c == u'r' ? QChar(u'\r') : c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
  }
  return out;
}

}  // namespace

QList<Call> readCalls(const QString &log) {
  QList<Call> calls;
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray &line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 5) continue;
    Call call;
    call.name = QString::fromUtf8(parts[1]);
    call.file = QString::fromUtf8(parts[2]);
    call.writes = call.name.contains(QStringLiteral("write"));
    const qint64 bytes = parts[3].toLongLong(), offset = parts[4].toLongLong();
    // The first boundary past the offset: 100 bytes at 500 cross sector 512 but not page 4096,
    // while 200 bytes at 4000 meet 4096 as both, which counts as the page only. A write ending
    // exactly on a boundary does not cross it.
    const qint64 page = (offset / 4096 + 1) * 4096, sector = (offset / 512 + 1) * 512;
    call.crossesPage = call.writes && page < offset + bytes;
    // A cut at a sector that is not the cut at the page.
    call.crossesSector = call.writes && sector < offset + bytes && sector != page;
    calls << call;
  }
  return calls;
}

QList<ApartCall> readApartCalls(const QString &log) {
  QList<ApartCall> calls;
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray &line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 4)
      calls << ApartCall{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[2]), QString::fromUtf8(parts[3])};
  }
  return calls;
}

ChildResult runChild(const Operation &op, const QString &folder, long at, const QString &kind, bool journaled,
                     const std::function<void()> &whenStopped, bool again) {
  const QString data = folder + QStringLiteral("/data");
  QStringList env;
  for (char **e = environ; *e; ++e) {
    const QString entry = QString::fromLocal8Bit(*e);
    if (!entry.startsWith(QStringLiteral("NORVANE_FAULT_")) && !entry.startsWith(QStringLiteral("LD_PRELOAD=")) &&
        !entry.startsWith(QStringLiteral("ASAN_OPTIONS=")))
      env << entry;
  }
  env << QStringLiteral("LD_PRELOAD=") + QStringLiteral(FAULT_LAYER)
      << QStringLiteral("NORVANE_FAULT_DIR=") + QFileInfo(data).canonicalFilePath()
      << QStringLiteral("NORVANE_FAULT_AT=%1").arg(at) << QStringLiteral("NORVANE_FAULT_KIND=") + kind
      << QStringLiteral("NORVANE_FAULT_LOG=") + folder + QStringLiteral("/calls.txt")
      << QStringLiteral("NORVANE_FAULT_APART_LOG=") + folder + QStringLiteral("/apart.txt")
      << QStringLiteral("NORVANE_FAULT_STALL_MS=%1").arg(StallMs) << QStringLiteral("QT_QPA_PLATFORM=offscreen");
  if (journaled) env << QStringLiteral("NORVANE_FAULT_JOURNAL=") + folder + QStringLiteral("/journal.bin");
  // The layer is loaded before a sanitizer's runtime, which must be told that this is meant.
  QString asan = qEnvironmentVariable("ASAN_OPTIONS");
  env << QStringLiteral("ASAN_OPTIONS=") + (asan.isEmpty() ? QString() : asan + u':') +
             QStringLiteral("verify_asan_link_order=0");

  std::vector<QByteArray> envBytes, argBytes{QByteArray(CRASH_CHILD), op.name.toUtf8(), data.toLocal8Bit()};
  if (again) argBytes.emplace_back("again");
  for (const QString &e : env) envBytes.push_back(e.toLocal8Bit());
  std::vector<char *> envp, argv;
  for (QByteArray &e : envBytes) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (QByteArray &a : argBytes) argv.push_back(a.data());
  argv.push_back(nullptr);

  const QByteArray out = (folder + QStringLiteral("/out.txt")).toLocal8Bit();
  const QByteArray err = (folder + QStringLiteral("/err.txt")).toLocal8Bit();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ChildResult result;
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, CRASH_CHILD, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.trouble = QStringLiteral("cannot start the child");
    return result;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(ChildSeconds);
  for (;;) {
    const pid_t waited = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
    if (waited == pid && WIFSTOPPED(status)) {
      if (whenStopped) whenStopped();
      ::kill(pid, SIGCONT);
      continue;
    }
    if (waited != 0) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.trouble = QStringLiteral("the child hung");
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  QFile outFile(QString::fromLocal8Bit(out));
  if (outFile.open(QIODevice::ReadOnly))
    for (const QString &line : QString::fromUtf8(outFile.readAll()).split(u'\n')) {
      const QStringList parts = line.split(u'\t');
      if (parts.size() == 4 && (parts[0] == u"box" || parts[0] == u"again"))
        (parts[0] == u"box" ? result.boxes : result.againBoxes)
            << Box{parts[1].toInt(), unescaped(parts[2]), unescaped(parts[3])};
      if (parts.size() == 4 && parts[0] == u"apart") {
        result.reads = parts[1].toLong();
        result.stats = parts[2].toLong();
        result.locks = parts[3].toLong();
      }
      if (parts.size() == 2 && parts[0] == u"shown") result.shown = unescaped(parts[1]);
      if (parts.size() == 2 && parts[0] == u"window") result.window = unescaped(parts[1]);
      if (parts.size() == 3 && parts[0] == u"done") {
        result.done = true;
        result.calls = parts[1].toLong();
        result.hit = parts[2] == u"1";
      }
    }
  if (!result.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.done)) {
    QFile errFile(QString::fromLocal8Bit(err));
    errFile.open(QIODevice::ReadOnly);
    result.trouble = QStringLiteral("the child ended with status %1: %2")
                         .arg(status)
                         .arg(QString::fromLocal8Bit(errFile.readAll().right(2000)));
  }
  return result;
}

}  // namespace crash
