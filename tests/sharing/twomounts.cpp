#include "sharing/twomounts.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>

namespace sharing {

namespace {

// Mounting and unmounting take a moment; a loaded machine may take many.
constexpr int MountDeadlineMs = 60000;

QString run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(MountDeadlineMs)) {
    process.kill();
    process.waitForFinished(MountDeadlineMs);
    return QStringLiteral("%1 did not end within %2 s").arg(program).arg(MountDeadlineMs / 1000);
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()).trimmed());
  return {};
}

// Whether a file system other than its folder's is mounted at path.
bool mountedAt(const QString &path) {
  struct stat here {
  }, above{};
  const QByteArray p = QFile::encodeName(path);
  return ::stat(p.constData(), &here) == 0 && ::stat((p + "/..").constData(), &above) == 0 &&
         here.st_dev != above.st_dev;
}

}  // namespace

TwoMounts::TwoMounts() {
  if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
    m_why = QStringLiteral("there is no /dev/fuse");
    return;
  }
  if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
    m_why = QStringLiteral("bindfs is not installed");
    return;
  }
  if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("real"))) {
    m_why = QStringLiteral("no temporary folder");
    return;
  }
  for (const QString &at : {first(), second()}) {
    QDir().mkpath(at);
    m_why = mount(at);
    if (!m_why.isEmpty()) return;
  }
}

QString TwoMounts::mount(const QString &at) {
  // Threads of its own, so that one mount's waiting lock does not stop the
  // other's calls; locks forwarded, as a network file system shares them.
  // Reads straight from the folder: an NFS client drops what it cached of a
  // file's content when a lock of it is taken, and so reads another
  // computer's writes under the lock; FUSE keeps the pages of a file open
  // here until it is opened again, and would show a record as it was before
  // the other mount rewrote it in place, whatever the lock. The attributes
  // stay cached for a second, as a network client's are.
  QStringList options{QStringLiteral("-f"), QStringLiteral("--multithreaded"),
                      QStringLiteral("--enable-lock-forwarding"), QStringLiteral("-o"), QStringLiteral("direct_io")};
  // Another login, as the shared folder's members are, may go through it too.
  if (::geteuid() == 0) options << QStringLiteral("-o") << QStringLiteral("allow_other");
  Mount mount{at, std::make_unique<QProcess>()};
  QProcess &bindfs = *mount.bindfs;
  bindfs.setProcessChannelMode(QProcess::MergedChannels);
  // Should this process end without its teardown (killed at a test's time
  // limit), bindfs ends too, and unmounts as it does.
  bindfs.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  bindfs.start(QStringLiteral("bindfs"), options + QStringList{real(), at});
  if (!bindfs.waitForStarted(MountDeadlineMs))
    return QStringLiteral("bindfs cannot be started: ") + bindfs.errorString();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(MountDeadlineMs);
  while (!mountedAt(at)) {
    if (bindfs.state() == QProcess::NotRunning || bindfs.waitForFinished(20))
      return QStringLiteral("bindfs failed: ") + QString::fromLocal8Bit(bindfs.readAll()).trimmed();
    if (std::chrono::steady_clock::now() > deadline) {
      bindfs.kill();
      bindfs.waitForFinished(MountDeadlineMs);
      return QStringLiteral("bindfs did not mount %1 within %2 s").arg(at).arg(MountDeadlineMs / 1000);
    }
  }
  m_mounts.push_back(std::move(mount));
  return {};
}

TwoMounts::~TwoMounts() {
  // Lazily: a copy killed in the middle of a call may keep the mount busy.
  for (const Mount &mount : m_mounts) {
    const QString failed = run(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), mount.at});
    if (!failed.isEmpty()) qWarning("%s", qPrintable(failed));
  }
  // Unmounted, each bindfs ends by itself; one that does not is ended.
  for (const Mount &mount : m_mounts) {
    QProcess &bindfs = *mount.bindfs;
    if (bindfs.state() == QProcess::NotRunning || bindfs.waitForFinished(MountDeadlineMs)) continue;
    qWarning("bindfs (pid %lld) on %s went on after its unmount; ended", qlonglong(bindfs.processId()),
             qPrintable(mount.at));
    bindfs.terminate();
    if (!bindfs.waitForFinished(MountDeadlineMs)) {
      bindfs.kill();
      bindfs.waitForFinished(MountDeadlineMs);
    }
  }
}

}  // namespace sharing
