/*
 * Runs a private cupsd for a test and keeps what it prints as files. start() checks the temporary
 * folder, fills it through writeFiles(), launches the server, polls it with lpstat and then adds
 * the queue with lpadmin, both through run(). A job sent to that queue reaches the shell backend,
 * which leaves it in the jobs folder; jobs() lists that folder and waitForJobs() polls it.
 * Configuration, socket, log and jobs all live under m_folder, so nothing here is useful until
 * start() has returned true. Failures come back as false with a reason in error, often with the
 * end of the server's log.
 */
#include "printing/privatespooler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace {

// Searched when PATH has no match: cupsd and lpadmin live in sbin folders, which an ordinary
// user's PATH often lacks.
const QStringList SystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

// An empty result means the program was found neither on PATH nor in SystemFolders; callers turn
// that into their "not installed" error.
QString program(const QString &name) {
  const QString found = QStandardPaths::findExecutable(name);
  return found.isEmpty() ? QStandardPaths::findExecutable(name, SystemFolders) : found;
}

// Keeps each job in the folder its device names (keepjob:/folder), whole or
// not at all: it is written under a dot name and renamed when complete.
const char *const Backend = R"(#!/bin/sh
# Asked for the devices it can find: none, this backend discovers nothing.
[ $# -eq 0 ] && exit 0
folder=${DEVICE_URI#keepjob:}
if [ -n "$6" ]; then cat -- "$6"; else cat; fi > "$folder/.job-$1" || exit 1
mv -- "$folder/.job-$1" "$folder/job-$1" || exit 1
exit 0
)";

// Existing content is replaced. The permissions are set last, whatever the umask gave a new file,
// and error is touched only on failure.
bool writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
      !file.setPermissions(permissions)) {
    error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// "job-12" gives 12; a name without a number after its first hyphen gives 0.
int jobNumber(const QString &file) { return file.section(u'-', 1).toInt(); }

// What AppArmor says of cupsd, when it confines it: the reason its backends may not run from a temporary folder.
QString confinement() {
  QFile profiles(QStringLiteral("/sys/kernel/security/apparmor/profiles"));
  // The list is usually readable by root only. An empty answer therefore means "not known to be
  // confined", and adds nothing to the caller's message.
  if (!profiles.open(QIODevice::ReadOnly)) return {};
  // A line reads like "/usr/sbin/cupsd (enforce)". The blank in the compared prefix keeps out
  // child profiles, whose names go on with "//".
  for (const QByteArray &line : profiles.readAll().split('\n'))
    if (line.startsWith("/usr/sbin/cupsd ") && line.contains("enforce"))
      return QStringLiteral(
                 "\nAppArmor confines /usr/sbin/cupsd (%1), which keeps it from running a backend "
                 "outside /usr/lib/cups.")
          .arg(QString::fromLocal8Bit(line));
  return {};
}

}  // namespace

// The server has to be gone before m_folder is removed with the other members, as it still writes
// there. It gets 10 s to end by itself, then is killed; the second wait collects the killed
// process.
PrivateSpooler::~PrivateSpooler() {
  if (m_cupsd.state() == QProcess::NotRunning) return;
  m_cupsd.terminate();
  if (!m_cupsd.waitForFinished(10000)) {
    m_cupsd.kill();
    m_cupsd.waitForFinished(5000);
  }
}

// Lays out what cupsd needs before its launch: folders, the link to the daemon programs, two
// configuration files and the backend. It works once per folder, because the link cannot be made a
// second time.
bool PrivateSpooler::writeFiles(QString &error) {
  const QDir top(m_folder.path());
  // mkpath also makes missing parents, so "bin/backend" creates the bin folder that the daemon
  // link goes into.
  for (const char *sub : {"root", "bin/backend", "spool", "spool/tmp", "cache", "state", "log", "jobs"})
    if (!top.mkpath(QLatin1String(sub))) {
      error = QStringLiteral("cannot make %1 in %2").arg(QLatin1String(sub), top.path());
      return false;
    }
  // cupsd finds cups-exec, which starts the backends, in its server folder.
  if (!QFile::link(QStringLiteral("/usr/lib/cups/daemon"), top.filePath(QStringLiteral("bin/daemon")))) {
    error = QStringLiteral("cannot link the CUPS daemon programs into %1").arg(top.path());
    return false;
  }
  const QString at = top.path();
  // One arg() call fills every %1, so all these paths lie under the same folder.
  const QByteArray files = QStringLiteral(
                               "ServerRoot %1/root\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                               "RequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                               "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                               "FileDevice No\n")
                               .arg(at)
                               .toLocal8Bit();
  // The socket only, nothing announced, anyone on it may do anything.
  const QByteArray server = QStringLiteral(
                                "Listen %1\nBrowsing No\nWebInterface No\nLogLevel info\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                .arg(socket())
                                .toLocal8Bit();
  // A backend that only its owner may run is run as root when cupsd runs as root.
  return writeFile(top.filePath(QStringLiteral("cups-files.conf")), files, QFile::ReadOwner | QFile::WriteOwner,
                   error) &&
         writeFile(top.filePath(QStringLiteral("cupsd.conf")), server, QFile::ReadOwner | QFile::WriteOwner, error) &&
         writeFile(top.filePath(QStringLiteral("bin/backend/keepjob")), Backend,
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, error);
}

// May fail with cupsd already running; the destructor stops it then too.
bool PrivateSpooler::start(QString &error) {
  const QString cupsd = program(QStringLiteral("cupsd"));
  if (cupsd.isEmpty()) {
    error = QStringLiteral("cupsd is not installed (Debian package cups-daemon)");
    return false;
  }
  // QTemporaryDir creates its folder on construction and cannot report failure there, so it is
  // checked here.
  if (!m_folder.isValid()) {
    error = QStringLiteral("no temporary folder: ") + m_folder.errorString();
    return false;
  }
  if (!writeFiles(error)) return false;

  m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
  // -f keeps cupsd in the foreground. Without it the server would detach, and m_cupsd would no
  // longer stand for the process to stop.
  m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), m_folder.filePath(QStringLiteral("cupsd.conf")),
                        QStringLiteral("-s"), m_folder.filePath(QStringLiteral("cups-files.conf"))});
  if (!m_cupsd.waitForStarted()) {
    error = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
    return false;
  }
  // Ready once it answers on its socket; lpstat -r says whether it does, and exits with 0 either way.
  auto answers = [this](QString &said) {
    // The reason is dropped, since failed tries are normal while the server comes up.
    QString failed;
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, failed, &said) &&
           said.trimmed() == QLatin1String("scheduler is running");
  };
  QString said;
  const QDeadlineTimer deadline(20000);
  while (!answers(said)) {
    if (m_cupsd.state() == QProcess::NotRunning || deadline.hasExpired()) {
      error = QStringLiteral("cupsd did not come up; lpstat said: %1\n%2\n%3")
                  .arg(said.trimmed(), QString::fromLocal8Bit(m_cupsd.readAll()), logTail());
      return false;
    }
    QThread::msleep(100);
  }
  // The scheme of the device picks the backend of the same name, and the script strips it to get
  // the folder. -E must follow -p: there it enables the queue and lets it accept jobs, while
  // before it would ask for encryption. The default is set second because the queue has to exist
  // first.
  return run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), Queue, QStringLiteral("-D"), Description, QStringLiteral("-v"),
              QStringLiteral("keepjob:") + m_folder.filePath(QStringLiteral("jobs")), QStringLiteral("-o"),
              QStringLiteral("printer-is-shared=false"), QStringLiteral("-E")},
             error) &&
         run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), Queue}, error);
}

// output is filled whenever the tool was found, even if it then failed; otherwise it is left as it
// was.
bool PrivateSpooler::run(const QString &tool, const QStringList &arguments, QString &error, QString *output) {
  const QString path = program(tool);
  if (path.isEmpty()) {
    error = tool + QStringLiteral(" is not installed (Debian package cups-client)");
    return false;
  }
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // start() compares lpstat's words, which would otherwise follow the user's language.
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  // The server option goes first because lpstat acts on its options as it reads them: a -r ahead
  // of it would ask the machine's own server.
  process.start(path, QStringList{QStringLiteral("-h"), socket()} + arguments);
  const bool ran = process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit;
  const QString said = QString::fromLocal8Bit(process.readAll());
  if (output) *output = said;
  if (!ran || process.exitCode() != 0) {
    // All values go in by one arg() call, so a "%1" within the tool's output is not taken for a
    // placeholder.
    error = QStringLiteral("%1 %2: %3%4").arg(tool, arguments.join(u' '), said, process.errorString());
    return false;
  }
  return true;
}

// A job still being written has a dot name, which "job-*" does not match, so only complete files
// are listed.
QStringList PrivateSpooler::jobs() const {
  const QDir folder(m_folder.filePath(QStringLiteral("jobs")));
  QStringList names = folder.entryList({QStringLiteral("job-*")}, QDir::Files);
  // Sorted by number, since by name job-10 would come before job-9.
  std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return jobNumber(a) < jobNumber(b); });
  QStringList files;
  for (const QString &name : names) files << folder.filePath(name);
  return files;
}

// count is the total since the start, not the number of new jobs: after waiting for 1, the next
// job is awaited with 2. More jobs than asked for also pass.
bool PrivateSpooler::waitForJobs(int count, QString &error) const {
  const QDeadlineTimer deadline(30000);
  while (jobs().size() < count) {
    if (deadline.hasExpired()) {
      error = QStringLiteral("%1 of %2 jobs came through the spooler in 30 s.\n%3%4")
                  .arg(jobs().size())
                  .arg(count)
                  .arg(logTail(), confinement());
      return false;
    }
    QThread::msleep(50);
  }
  return true;
}

QString PrivateSpooler::logTail() const {
  QFile log(m_folder.filePath(QStringLiteral("log/error_log")));
  if (!log.open(QIODevice::ReadOnly)) return QStringLiteral("(no error log)");
  const QList<QByteArray> lines = log.readAll().split('\n');
  return QStringLiteral("error log, last lines:\n") +
         QString::fromLocal8Bit(lines.mid(std::max<qsizetype>(0, lines.size() - 30)).join('\n'));
}
