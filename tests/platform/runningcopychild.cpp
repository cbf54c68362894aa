// Another login's program at a running copy's socket, for test_runningcopy
// to start under another uid. Plain POSIX and the C++ library only, so that a
// copy of it runs from any folder that uid can reach.
//
//   runningcopychild ask ADDRESS     connects, asks the copy to come forward,
//                                    prints "hung up" once the copy has closed
//                                    its end
//   runningcopychild listen ADDRESS  listens, prints "listening", takes one
//                                    connection and prints "got: " and the bytes
//
// ADDRESS is a socket's path, or an abstract name after an '@'. Every wait
// ends after ten seconds, and says so.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int WaitMilliseconds = 10000;

socklen_t addressOf(const char *text, sockaddr_un &address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const bool abstract = text[0] == '@';
  const size_t size = std::strlen(text) + (abstract ? 0 : 1);
  if (size > sizeof address.sun_path) return 0;
  std::memcpy(address.sun_path, text, size);
  if (abstract) address.sun_path[0] = '\0';
  return socklen_t(offsetof(sockaddr_un, sun_path) + size);
}

bool readable(int fd) {
  pollfd wanted{fd, POLLIN, 0};
  return ::poll(&wanted, 1, WaitMilliseconds) == 1;
}

int ask(const sockaddr_un &address, socklen_t length) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
    std::printf("cannot connect: %s\n", std::strerror(errno));
    return 1;
  }
  constexpr char Request[] = "come forward\n";
  ::send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL);
  ::shutdown(fd, SHUT_WR);
  // Closed with the request unread, the socket may be reset rather than ended.
  char byte;
  const ssize_t got = readable(fd) ? ::recv(fd, &byte, 1, 0) : 1;
  if (got != 0 && !(got < 0 && errno == ECONNRESET)) {
    std::printf("not hung up in %d ms\n", WaitMilliseconds);
    return 1;
  }
  std::printf("hung up\n");
  return 0;
}

int listenAt(const sockaddr_un &address, socklen_t length) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(fd, 4) != 0) {
    std::printf("cannot listen: %s\n", std::strerror(errno));
    return 1;
  }
  std::printf("listening\n");
  std::fflush(stdout);
  if (!readable(fd)) {
    std::printf("nobody came in %d ms\n", WaitMilliseconds);
    return 1;
  }
  const int peer = ::accept(fd, nullptr, nullptr);
  std::string got;
  char bytes[64];
  ssize_t n = 0;
  while (readable(peer) && (n = ::recv(peer, bytes, sizeof bytes, 0)) > 0) got.append(bytes, size_t(n));
  std::printf("got: %s\n", got.c_str());
  return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
  sockaddr_un address;
  const socklen_t length = argc == 3 ? addressOf(argv[2], address) : 0;
  if (length == 0) {
    std::fprintf(stderr, "usage: runningcopychild ask|listen ADDRESS\n");
    return 2;
  }
  if (std::strcmp(argv[1], "ask") == 0) return ask(address, length);
  if (std::strcmp(argv[1], "listen") == 0) return listenAt(address, length);
  std::fprintf(stderr, "usage: runningcopychild ask|listen ADDRESS\n");
  return 2;
}
