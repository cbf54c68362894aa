#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One copy of Norvane per login and data folder. The first copy listens on a
// local socket named after the folder; a second start on the same folder
// finds it there, asks it to come forward and ends. The socket is in the
// login's runtime folder, or, when there is none or the name would not fit
// in it, in the abstract namespace under a name that holds the login's uid.
// Either way each end checks that the other is the same uid (SO_PEERCRED):
// another login's copy is neither asked nor heeded, so copies of other
// logins run beside it. The request is one line, "come forward\n", or
// "come forward TOKEN\n" with the activation token the second start was
// given, so that the desktop lets the first copy's window come up.
class RunningCopy : public QObject {
  Q_OBJECT

 public:
  explicit RunningCopy(QObject *parent = nullptr);
  ~RunningCopy() override;
  RunningCopy(const RunningCopy &) = delete;
  RunningCopy &operator=(const RunningCopy &) = delete;

  // Where the copies of this login on one data folder meet.
  struct Place {
    QByteArray address;  // the socket's path, or its abstract name after a '\0'; empty when refused
    QString refused;     // why there is no place: the runtime folder is not this login's own
    bool isAbstract() const { return address.startsWith('\0'); }
  };

  // The place for the data folder (its absolute, resolved path) with
  // runtimeDir as the login's runtime folder. A runtime folder that is not
  // owned by this uid with mode 0700 is refused; a relative or missing one,
  // or one whose path leaves the socket's name no room, gives the abstract name.
  static Place placeFor(const QString &runtimeDir, const QString &folder);

  // The socket for the data folder in runtimeDir; empty when runtimeDir is not an absolute path.
  static QString socketPath(const QString &runtimeDir, const QString &folder);
  // The abstract name for the data folder and uid, without its leading '\0'.
  static QByteArray abstractName(uint uid, const QString &folder);

  enum class Claim {
    Claimed,          // this is the folder's copy for this login; later starts come here
    AnotherCopyRuns,  // this login's copy that runs was asked to come forward: this start ends
    NoSocket,         // no hand-over either way: this copy runs without a socket
  };

  // Claims place for this copy. A socket of this uid left by a copy that
  // ended is taken over; nothing else at the path is touched. On NoSocket,
  // why (when given) gets one line that says why and that this copy runs on.
  // A copy that runs already is asked to come forward with activationToken
  // (see activationtoken.h); one that is not usable is not sent.
  Claim claim(const Place &place, QString *why = nullptr, const QByteArray &activationToken = {});

 signals:
  // activationToken is the asking start's, or empty when it had none.
  void comeForwardAsked(const QByteArray &activationToken);

 private:
  void accept();
  void read(int peer, QSocketNotifier *notifier);

  int m_fd = -1;
  QByteArray m_path;                  // the socket file this copy made, removed as it ends; empty for an abstract name
  quint64 m_device = 0, m_inode = 0;  // that file's, so that only it is removed
  QSocketNotifier *m_notifier = nullptr;
};
