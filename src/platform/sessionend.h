#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

// SIGTERM and SIGHUP, with which a logout or a shutdown ends the session's
// programs, handed to the event loop: the handler only writes the signal's
// number into a pipe, and a socket notifier reads it there. One at a time:
// the signals have one handler, and the pipe is the process's.
class SessionEnd : public QObject {
  Q_OBJECT

 public:
  // The signals are caught from here on, by the one returned. Null, with
  // *why saying so, when they cannot be: another SessionEnd catches them
  // already (and goes on doing so), or no pipe can be made (no descriptors
  // left). The signals then end the program as they did before.
  static std::unique_ptr<SessionEnd> watch(QString *why);
  // The signals end the program again as they did before.
  ~SessionEnd() override;

  // A signal has come.
  bool hasEnded() const { return m_ended; }

 signals:
  // Once, for the first of the signals, as every event loop running has been
  // told to return (a box open then closes unanswered, and a program that has
  // no window yet ends as it would after that box).
  void ended();

 private:
  SessionEnd();
  void readPipe();

  QSocketNotifier *m_notifier = nullptr;
  bool m_ended = false;
};
