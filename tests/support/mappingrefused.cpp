/*
 * Defines mmap and mremap in the test program itself, so that the process's calls reach these
 * before the C library's. Both look at one flag that a MappingRefused sets while it lives, and
 * either fail with errno set or pass the call on to the next definition.
 */
#include "support/mappingrefused.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

namespace {

// A flag and no count: the end of one MappingRefused ends the refusal, even while another lives.
std::atomic<bool> refused{false};

// The next definition of a call: the C library's, or a sanitizer's in front of it.
template <typename Call>
Call next(const char *name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

MappingRefused::MappingRefused() { refused = true; }
MappingRefused::~MappingRefused() { refused = false; }

extern "C" void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset) {
  using Mmap = void *(*)(void *, size_t, int, int, int, off_t);
  static const Mmap real = next<Mmap>("mmap");
  if (refused && !(flags & MAP_ANONYMOUS)) {
    errno = ENODEV;
    return MAP_FAILED;
  }
  return real(addr, length, prot, flags, fd, offset);
}

extern "C" void *mremap(void *old, size_t oldLength, size_t newLength, int flags, ...) {
  using Mremap = void *(*)(void *, size_t, size_t, int, ...);
  static const Mremap real = next<Mremap>("mremap");
  void *newAddress = nullptr;
  // The fifth argument is passed only with this flag; reading it without one is undefined.
  if (flags & MREMAP_FIXED) {
    va_list args;
    va_start(args, flags);
    newAddress = va_arg(args, void *);
    va_end(args);
  }
  if (refused) {
    errno = ENOMEM;
    return MAP_FAILED;
  }
  return real(old, oldLength, newLength, flags, newAddress);
}
