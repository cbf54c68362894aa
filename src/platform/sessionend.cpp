#include "platform/sessionend.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr std::array<int, 2> Caught{SIGTERM, SIGHUP};

// The pipe's two ends; -1 while nothing is caught.
int readEnd = -1;
int writeEnd = -1;
struct sigaction before[Caught.size()];

// All a handler may do: one write, which a full pipe refuses harmlessly (one byte waiting is enough).
void caught(int signal) {
  // The interrupted code may be about to read errno.
  const int saved = errno;
  const char byte = char(signal);
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = saved;
}

}  // namespace

std::unique_ptr<SessionEnd> SessionEnd::watch(QString *why) {
  if (readEnd >= 0) {
    *why = QCoreApplication::translate("SessionEnd",
                                       "Norvane cannot watch for the end of the session: it is watched already.");
    return nullptr;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    *why = QCoreApplication::translate("SessionEnd", "Norvane cannot watch for the end of the session: %1")
               .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  readEnd = ends[0];
  writeEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = caught;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < Caught.size(); ++i) sigaction(Caught[i], &action, &before[i]);
  return std::unique_ptr<SessionEnd>(new SessionEnd);
}

SessionEnd::SessionEnd() : m_notifier(new QSocketNotifier(readEnd, QSocketNotifier::Read, this)) {
  connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readPipe);
}

SessionEnd::~SessionEnd() {
  for (size_t i = 0; i < Caught.size(); ++i) sigaction(Caught[i], &before[i], nullptr);
  delete m_notifier;
  ::close(readEnd);
  ::close(writeEnd);
  readEnd = writeEnd = -1;
}

void SessionEnd::readPipe() {
  char bytes[16];
  // Emptied fully, or the notifier would fire again.
  while (::read(readEnd, bytes, sizeof bytes) > 0) {
  }
  if (m_ended) return;
  m_ended = true;
  QCoreApplication::exit(0);
  emit ended();
}
