#include "rules/alarms/heldtick.h"

#include <QTimer>

HeldTick::HeldTick(QObject *window, std::function<bool()> boxOpen, std::function<void(const QDateTime &from)> scan)
    : m_window(window), m_boxOpen(std::move(boxOpen)), m_scan(std::move(scan)) {}

void HeldTick::tick(const QDateTime &due) {
  if (!busy()) {
    scan(due);
    return;
  }
  if (!m_from.isValid() || due < m_from) m_from = due;
}

void HeldTick::release() {
  // From the event loop, once the handler that closed the last box has ended.
  if (m_from.isValid() && !busy()) QTimer::singleShot(0, m_window, [this] { runHeld(); });
}

void HeldTick::runHeld() {
  // A box opened since it was posted holds the tick once more.
  if (!m_from.isValid() || busy()) return;
  const QDateTime from = m_from;
  m_from = QDateTime();
  scan(from);
}

void HeldTick::scan(const QDateTime &from) {
  m_scanning = true;
  m_scan(from);
  m_scanning = false;
  release();
}
