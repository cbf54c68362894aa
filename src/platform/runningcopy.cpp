#include "platform/runningcopy.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace {

constexpr char Request[] = "come forward\n";

// An address for path; false when the path does not fit one.
bool addressOf(const QString &path, sockaddr_un &address) {
  const QByteArray bytes = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  return true;
}

int newSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// Asks the copy listening at address to come forward: true when one did.
bool askToComeForward(const sockaddr_un &address) {
  const int fd = newSocket();
  if (fd < 0) return false;
  bool asked = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  // The request is a few bytes into an empty socket: it goes at once or not at all.
  if (asked) asked = ::send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) == ssize_t(sizeof Request - 1);
  ::close(fd);
  return asked;
}

}  // namespace

RunningCopy::RunningCopy(QObject *parent) : QObject(parent) {}

RunningCopy::~RunningCopy() {
  if (m_fd < 0) return;
  ::close(m_fd);
  ::unlink(QFile::encodeName(m_path).constData());
}

QString RunningCopy::socketPath(const QString &runtimeDir, const QString &folder) {
  if (!QDir::isAbsolutePath(runtimeDir)) return {};
  // Named by a digest of the folder: a path of any length makes a short name.
  const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
  return QDir::cleanPath(runtimeDir) + QStringLiteral("/norvane-") + QString::fromLatin1(digest.toHex().left(24)) +
         QStringLiteral(".socket");
}

RunningCopy::Claim RunningCopy::claim(const QString &path) {
  sockaddr_un address;
  if (m_fd >= 0 || !addressOf(path, address)) return Claim::NoSocket;
  if (askToComeForward(address)) return Claim::AnotherCopyRuns;
  // Twice at most: a socket nobody listens on is what a copy that ended left,
  // and is taken over once.
  for (int attempt = 0; attempt < 2 && m_fd < 0; ++attempt) {
    const int fd = newSocket();
    if (fd < 0) return Claim::NoSocket;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(fd, 4) == 0) {
      m_fd = fd;
      break;
    }
    const int err = errno;
    ::close(fd);
    if (err != EADDRINUSE || attempt > 0) return Claim::NoSocket;
    // Left behind, or made this moment by a copy starting beside this one.
    if (askToComeForward(address)) return Claim::AnotherCopyRuns;
    ::unlink(QFile::encodeName(path).constData());
  }
  if (m_fd < 0) return Claim::NoSocket;
  m_path = path;
  m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &RunningCopy::accept);
  return Claim::Claimed;
}

void RunningCopy::accept() {
  const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (peer < 0) return;
  // The request may still be on its way: it is read when it comes.
  auto *notifier = new QSocketNotifier(qintptr(peer), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this, peer, notifier] { read(peer, notifier); });
}

void RunningCopy::read(int peer, QSocketNotifier *notifier) {
  // Whoever can reach the socket is this login (the runtime folder is its
  // own); all it can ask is that the window comes forward.
  char bytes[64] = {};
  const ssize_t got = ::recv(peer, bytes, sizeof bytes, 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // Let go before the socket closes: a notifier left on a closed socket is
  // polled on until it goes, and would watch whatever takes the number next.
  notifier->setEnabled(false);
  notifier->deleteLater();
  ::close(peer);
  if (got == ssize_t(sizeof Request - 1) && std::memcmp(bytes, Request, sizeof Request - 1) == 0)
    emit comeForwardAsked();
}
