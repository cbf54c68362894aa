#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

// The alarm timer's ticks as the window takes them. A modal box runs an event
// loop of its own, so a tick can come inside the handler that opened it, or
// inside a scan. Such a tick is held (the earliest, when more come) and its
// scan runs once the window is idle: in the event loop's turn after the last
// box has closed or the scan has ended, if the window is idle still then.
// Every scan runs through here, so none runs inside another.
class HeldTick {
 public:
  // boxOpen says whether a box of the window is open; scan scans for the
  // alarms due from the minute of from to the current one.
  HeldTick(QObject *window, std::function<bool()> boxOpen, std::function<void(const QDateTime &from)> scan);

  // A tick that fell due at due: its scan runs now, or it is held.
  void tick(const QDateTime &due);
  // The last box has closed: a held tick runs in the event loop's next turn.
  void release();
  // When the earliest held tick fell due; invalid when none waits.
  QDateTime held() const { return m_from; }
  bool scanning() const { return m_scanning; }

 private:
  bool busy() const { return m_scanning || m_boxOpen(); }
  void scan(const QDateTime &from);
  void runHeld();

  QObject *m_window;
  std::function<bool()> m_boxOpen;
  std::function<void(const QDateTime &)> m_scan;
  QDateTime m_from;
  bool m_scanning = false;
};
