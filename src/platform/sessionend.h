#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGHUP, with which a logout or a shutdown ends the session's
// programs, handed to the event loop: the handler only writes the signal's
// number into a pipe, and a socket notifier reads it there. One at a time.
class SessionEnd : public QObject {
  Q_OBJECT

 public:
  // The signals are caught from here on; without a pipe (no descriptors
  // left) they end the program as before, and a line on the standard error says so.
  explicit SessionEnd(QObject *parent = nullptr);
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
  void readPipe();

  QSocketNotifier *m_notifier = nullptr;
  bool m_ended = false;
};
