#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <vector>

namespace bench {

// What any durable rewrite of a whole file must at least do: copy it in large
// blocks, flush the copy, rename it into place and flush the folder.
inline void bareDurableCopy(const char *from, const char *temp, const char *to) {
  constexpr qint64 CopyBlock = 1024 * 1024;
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  const int out = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (in < 0 || out < 0) qFatal("cannot open the copy's files");
  std::vector<char> block(CopyBlock);
  for (;;) {
    const ssize_t got = ::read(in, block.data(), block.size());
    if (got < 0) qFatal("copy: read failed");
    if (got == 0) break;
    if (::write(out, block.data(), size_t(got)) != got) qFatal("copy: write failed");
  }
  if (::fdatasync(out) != 0) qFatal("copy: flush failed");
  ::close(out);
  ::close(in);
  if (::rename(temp, to) != 0) qFatal("copy: rename failed");
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

}  // namespace bench
