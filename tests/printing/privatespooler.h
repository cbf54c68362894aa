#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A print server of the test's own: Debian's cupsd (package cups-daemon) with
// its configuration, spool, logs and socket in a temporary folder, listening
// on that socket only, with one raw queue whose backend, a shell script of
// the test's, keeps every job as a file. The machine's own CUPS is neither
// read nor touched, and nothing is discovered: the queue gets an explicit
// device. The server is stopped by its process id when this goes.
class PrivateSpooler {
 public:
  static inline const QString Queue = QStringLiteral("NorvaneTest");
  static inline const QString Description = QStringLiteral("Norvane test queue");

  PrivateSpooler() = default;
  ~PrivateSpooler();
  PrivateSpooler(const PrivateSpooler &) = delete;
  PrivateSpooler &operator=(const PrivateSpooler &) = delete;

  // Starts cupsd and adds the queue as the server's default; false with the reason.
  bool start(QString &error);

  QString socket() const { return m_folder.filePath(QStringLiteral("cups.sock")); }
  QString serverRoot() const { return m_folder.filePath(QStringLiteral("root")); }

  // Runs a CUPS client tool (lpadmin, cupsreject, cupsaccept, lpstat) on this
  // server, in English; output, when given, gets what it printed.
  bool run(const QString &tool, const QStringList &arguments, QString &error, QString *output = nullptr);

  // The files of the jobs kept so far, oldest first.
  QStringList jobs() const;
  // Waits until count jobs in all have been kept.
  bool waitForJobs(int count, QString &error) const;

  // The end of the server's error log, to tell why something went wrong.
  QString logTail() const;

 private:
  bool writeFiles(QString &error);

  QTemporaryDir m_folder;
  QProcess m_cupsd;
};
