#include "sharing/twomounts.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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
  QStringList options{QStringLiteral("--multithreaded"), QStringLiteral("--enable-lock-forwarding")};
  // Another login, as the shared folder's members are, may go through it too.
  if (::geteuid() == 0) options << QStringLiteral("-o") << QStringLiteral("allow_other");
  const QString failed = run(QStringLiteral("bindfs"), options + QStringList{real(), at});
  if (failed.isEmpty()) m_mounted << at;
  return failed;
}

TwoMounts::~TwoMounts() {
  for (const QString &at : m_mounted) {
    const QString failed = run(QStringLiteral("fusermount"), {QStringLiteral("-u"), at});
    if (!failed.isEmpty()) qWarning("%s", qPrintable(failed));
  }
}

}  // namespace sharing
