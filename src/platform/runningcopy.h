#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One copy of Norvane per login and data folder. The first copy listens on a
// local socket named after the folder in the login's runtime folder; a second
// start on the same folder finds it there, asks it to come forward and ends.
// Other logins have runtime folders of their own, so their copies run beside it.
class RunningCopy : public QObject {
  Q_OBJECT

 public:
  explicit RunningCopy(QObject *parent = nullptr);
  ~RunningCopy() override;
  RunningCopy(const RunningCopy &) = delete;
  RunningCopy &operator=(const RunningCopy &) = delete;

  // The socket for the data folder (its absolute, resolved path) in
  // runtimeDir; empty when there is no runtime folder to put it in.
  static QString socketPath(const QString &runtimeDir, const QString &folder);

  enum class Claim {
    Claimed,          // this is the folder's copy for this login; later starts come here
    AnotherCopyRuns,  // the copy that runs was asked to come forward: this start ends
    NoSocket,         // the socket cannot be made: this copy runs without one
  };

  // Claims path for this copy. A socket left by a copy that ended is taken over.
  Claim claim(const QString &path);

 signals:
  void comeForwardAsked();

 private:
  void accept();
  void read(int peer, QSocketNotifier *notifier);

  int m_fd = -1;
  QString m_path;
  QSocketNotifier *m_notifier = nullptr;
};
