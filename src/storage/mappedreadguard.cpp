#include "storage/mappedreadguard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

// What the handler reads: set before it is installed, cleared after it is gone.
std::atomic<std::uintptr_t> guardedBegin{0};
std::atomic<std::uintptr_t> guardedEnd{0};
std::atomic<bool> guardedCut{false};
std::uintptr_t pageSize = 4096;
struct sigaction previous {};

void onBusError(int sig, siginfo_t *info, void *context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  const std::uintptr_t begin = guardedBegin.load(), end = guardedEnd.load();
  if (at >= begin && at < end) {
    // Returning runs the read again, which then finds zeros; so does every
    // later read of the range, so the fault comes once. On Linux mmap is a
    // plain system call, safe in a signal handler.
    const std::uintptr_t page = at & ~(pageSize - 1);
    if (::mmap(reinterpret_cast<void *>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      guardedCut.store(true);
      return;
    }
  }
  // Not a read of the range: handled as if the guard were not there.
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(sig, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
  } else {
    // The fault comes again on return and ends the program, as it would have.
    ::signal(sig, SIG_DFL);
  }
}

}  // namespace

MappedReadGuard::MappedReadGuard(const char *base, qint64 bytes) {
  Q_ASSERT(guardedEnd.load() == 0);
  pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(base);
  // The mapping reaches to the end of its last page.
  guardedBegin.store(begin);
  guardedEnd.store((begin + std::uintptr_t(bytes) + pageSize - 1) & ~(pageSize - 1));
  guardedCut.store(false);
  struct sigaction guard {};
  guard.sa_sigaction = onBusError;
  guard.sa_flags = SA_SIGINFO;
  sigemptyset(&guard.sa_mask);
  m_installed = ::sigaction(SIGBUS, &guard, &previous) == 0;
}

MappedReadGuard::~MappedReadGuard() {
  if (m_installed) ::sigaction(SIGBUS, &previous, nullptr);
  guardedBegin.store(0);
  guardedEnd.store(0);
}

bool MappedReadGuard::cut() const { return guardedCut.load(); }
