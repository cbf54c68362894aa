#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <optional>

namespace sharing {

// Another login, which a copy started by root becomes before it runs: uid,
// with its own primary group, a member of group too.
struct Login {
  uid_t uid = 0;
  gid_t group = 0;
  QString home;  // its own folders, for Qt's settings and runtime files
  QString runtime;
  // The child program where this login may run it, and the environment's
  // entries that name files the login must read, pointed at its copies (see stageFor).
  QString program;
  QStringList environment;
};

// Copies the child program, and the files the sanitizers' options in the
// environment name, into folder for login to read and run: the build tree
// may lie under a folder only root may enter. Empty once a process of the
// login's has reached every copy; otherwise what stood in its way.
QString stageFor(Login &login, const QString &folder);

struct CopyArgs {
  QString folder;  // the data folder
  QString journal;
  QString log;  // its standard output and error
  int copy = 0;
  quint32 seed = 0;
  int operations = 0;
  bool census = false;
  std::optional<Login> login;
};

// One copy of the sharing test's child program, running from construction.
class CopyProcess {
 public:
  explicit CopyProcess(const CopyArgs &args);
  ~CopyProcess();  // a copy still running is killed
  CopyProcess(const CopyProcess &) = delete;
  CopyProcess &operator=(const CopyProcess &) = delete;

  const CopyArgs &args() const { return m_args; }
  // The operations it has begun, by its journal.
  int begun();
  // True once it has ended; status() then says how.
  bool ended();
  // Waits for its end, at most seconds; false when it runs on.
  bool waitForEnd(int seconds);
  void kill();
  // Its exit status, or minus the signal that ended it.
  int status() const { return m_status; }
  // The end of its output, for a failure's message.
  QString logTail() const;

 private:
  CopyArgs m_args;
  pid_t m_pid = -1;
  int m_status = 0;
  bool m_ended = false;
  qint64 m_read = 0;  // how far the journal has been read
  int m_begun = 0;
  QByteArray m_partial;
};

}  // namespace sharing
