#include "platform/runningcopy.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include "platform/activationtoken.h"

namespace {

constexpr char Request[] = "come forward";
// The request, its token and its end of line, with room to spare: a longer line is no request.
constexpr size_t LongestLine = sizeof Request + activationtoken::MaxLength + 2;

// The line that asks to come forward, with token when there is a usable one.
QByteArray requestLine(const QByteArray &token) {
  QByteArray line(Request);
  if (activationtoken::usable(token)) line += ' ' + token;
  return line + '\n';
}

// What a peer's line asks: the token of a request (empty for one without),
// or nothing when the line is not a request.
std::optional<QByteArray> tokenOfRequest(QByteArrayView line) {
  if (!line.endsWith('\n')) return std::nullopt;
  line.chop(1);
  if (line == QByteArrayView(Request)) return QByteArray();
  if (!line.startsWith(QByteArrayView(Request)) || line.size() <= qsizetype(sizeof Request) ||
      line.at(sizeof Request - 1) != ' ')
    return std::nullopt;
  const QByteArrayView token = line.sliced(sizeof Request);
  if (!activationtoken::usable(token)) return std::nullopt;
  return token.toByteArray();
}

// The address of place, and its length: the path with its terminating
// zero, an abstract name to its last byte. False when it does not fit.
bool addressOf(const QByteArray &place, sockaddr_un &address, socklen_t &length) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const bool abstract = place.startsWith('\0');
  const size_t size = size_t(place.size()) + (abstract ? 0 : 1);
  if (place.size() <= 1 || size > sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, place.constData(), size_t(place.size()));
  length = socklen_t(offsetof(sockaddr_un, sun_path) + size);
  return true;
}

// The place as a line shows it: an abstract name after an '@', as ss(8) writes it.
QString shown(const QByteArray &place) {
  return place.startsWith('\0') ? u'@' + QString::fromLatin1(place.mid(1)) : QFile::decodeName(place);
}

int newSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// Whether the other end of the connected socket fd runs as this uid.
bool peerIsThisLogin(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == ::geteuid();
}

enum class Answer { CameForward, Stranger, Nobody };

// Asks the copy listening at address to come forward, once it is known to
// run as this uid: a listener of another login is told nothing.
Answer askToComeForward(const sockaddr_un &address, socklen_t length, const QByteArray &request) {
  const int fd = newSocket();
  if (fd < 0) return Answer::Nobody;
  Answer answer = Answer::Nobody;
  if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
    // The request is a few bytes into an empty socket: it goes at once or not at all.
    if (!peerIsThisLogin(fd))
      answer = Answer::Stranger;
    else if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == ssize_t(request.size()))
      answer = Answer::CameForward;
  }
  ::close(fd);
  return answer;
}

QString runsOnWithoutOne() {
  return QCoreApplication::translate("RunningCopy", ": this copy of Norvane opens its own window.");
}

}  // namespace

RunningCopy::RunningCopy(QObject *parent) : QObject(parent) {}

RunningCopy::~RunningCopy() {
  if (m_fd < 0) return;
  ::close(m_fd);
  // Only the socket this copy made: whatever has taken its name since stays.
  struct stat status {};
  if (!m_path.isEmpty() && ::lstat(m_path.constData(), &status) == 0 && quint64(status.st_dev) == m_device &&
      quint64(status.st_ino) == m_inode)
    ::unlink(m_path.constData());
}

QString RunningCopy::socketPath(const QString &runtimeDir, const QString &folder) {
  if (!QDir::isAbsolutePath(runtimeDir)) return {};
  // Named by a digest of the folder: a path of any length makes a short name.
  const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
  return QDir::cleanPath(runtimeDir) + QStringLiteral("/norvane-") + QString::fromLatin1(digest.toHex().left(24)) +
         QStringLiteral(".socket");
}

QByteArray RunningCopy::abstractName(uint uid, const QString &folder) {
  // Anyone may take any abstract name; the uid in it keeps logins apart, and
  // the peer check keeps a login from trusting one taken by another.
  const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
  return "norvane-" + QByteArray::number(uid) + '-' + digest.toHex().left(24);
}

RunningCopy::Place RunningCopy::placeFor(const QString &runtimeDir, const QString &folder) {
  const QString path = socketPath(runtimeDir, folder);
  struct stat status {};
  if (!path.isEmpty() && ::stat(QFile::encodeName(runtimeDir).constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
    // A runtime folder others can reach could hold a socket of theirs under
    // this login's name, and take this login's "come forward".
    const QString after = runsOnWithoutOne();
    if (status.st_uid != ::geteuid())
      return {
          {},
          tr("The runtime folder %1 belongs to another user, so no running copy is looked for there").arg(runtimeDir) +
              after};
    if ((status.st_mode & 07777) != 0700)
      return {{},
              tr("The runtime folder %1 has mode 0%2, not 0700, so no running copy is looked for there")
                      .arg(runtimeDir, QString::number(status.st_mode & 07777, 8)) +
                  after};
    sockaddr_un address;
    socklen_t length;
    if (addressOf(QFile::encodeName(path), address, length)) return {QFile::encodeName(path), {}};
  }
  return {'\0' + abstractName(::geteuid(), folder), {}};
}

RunningCopy::Claim RunningCopy::claim(const Place &place, QString *why, const QByteArray &activationToken) {
  const auto noSocket = [why](const QString &reason) {
    if (why) *why = reason;
    return Claim::NoSocket;
  };
  sockaddr_un address;
  socklen_t length = 0;
  if (!place.refused.isEmpty()) return noSocket(place.refused);
  const QByteArray request = requestLine(activationToken);
  if (m_fd >= 0 || !addressOf(place.address, address, length))
    return noSocket(tr("No socket can be made at %1").arg(shown(place.address)) + runsOnWithoutOne());
  const QString stranger = tr("The copy of Norvane listening at %1 runs as another user").arg(shown(place.address));
  switch (askToComeForward(address, length, request)) {
    case Answer::CameForward: return Claim::AnotherCopyRuns;
    case Answer::Stranger: return noSocket(stranger + runsOnWithoutOne());
    case Answer::Nobody: break;
  }
  // Twice at most: a socket nobody listens on is what a copy that ended left,
  // and is taken over once.
  for (int attempt = 0; attempt < 2 && m_fd < 0; ++attempt) {
    const int fd = newSocket();
    if (fd < 0)
      return noSocket(tr("No socket can be made: %1").arg(QString::fromLocal8Bit(std::strerror(errno))) +
                      runsOnWithoutOne());
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(fd, 4) == 0) {
      m_fd = fd;
      break;
    }
    const int err = errno;
    ::close(fd);
    const QString failed =
        tr("No socket can be made at %1: %2").arg(shown(place.address), QString::fromLocal8Bit(std::strerror(err))) +
        runsOnWithoutOne();
    if (err != EADDRINUSE || attempt > 0) return noSocket(failed);
    // Left behind, or made this moment by a copy starting beside this one.
    switch (askToComeForward(address, length, request)) {
      case Answer::CameForward: return Claim::AnotherCopyRuns;
      case Answer::Stranger: return noSocket(stranger + runsOnWithoutOne());
      case Answer::Nobody: break;
    }
    // An abstract name goes with the socket that holds it: one held and not listened on is not this login's to take.
    if (place.isAbstract()) return noSocket(failed);
    struct stat status {};
    if (::lstat(place.address.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid())
      return noSocket(tr("%1 is not a socket of this login and is left as it is").arg(shown(place.address)) +
                      runsOnWithoutOne());
    ::unlink(place.address.constData());
  }
  if (m_fd < 0) return noSocket(tr("No socket can be made at %1").arg(shown(place.address)) + runsOnWithoutOne());
  if (!place.isAbstract()) {
    struct stat status {};
    if (::lstat(place.address.constData(), &status) == 0) {
      m_path = place.address;
      m_device = quint64(status.st_dev);
      m_inode = quint64(status.st_ino);
    }
  }
  m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &RunningCopy::accept);
  return Claim::Claimed;
}

void RunningCopy::accept() {
  const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (peer < 0) return;
  // Another login can reach an abstract name, or a runtime folder opened
  // since: what it asks is not heard.
  if (!peerIsThisLogin(peer)) {
    ::close(peer);
    return;
  }
  // The request may still be on its way: it is read when it comes.
  auto *notifier = new QSocketNotifier(qintptr(peer), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this, peer, notifier] { read(peer, notifier); });
}

void RunningCopy::read(int peer, QSocketNotifier *notifier) {
  // The peer is this login; all it can ask is that the window comes forward.
  char bytes[LongestLine] = {};
  const ssize_t got = ::recv(peer, bytes, sizeof bytes, 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // Let go before the socket closes: a notifier left on a closed socket is
  // polled on until it goes, and would watch whatever takes the number next.
  notifier->setEnabled(false);
  notifier->deleteLater();
  ::close(peer);
  if (got <= 0) return;
  if (const std::optional<QByteArray> token = tokenOfRequest(QByteArrayView(bytes, got))) emit comeForwardAsked(*token);
}
