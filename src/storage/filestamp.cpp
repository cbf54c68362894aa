#include "storage/filestamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "storage/diskio.h"

namespace {

FileStamp stampOf(bool found, const struct stat &st) {
  FileStamp stamp;
  if (!found) return stamp;
  stamp.found = true;
  stamp.dev = st.st_dev;
  stamp.ino = st.st_ino;
  stamp.size = st.st_size;
  stamp.links = st.st_nlink;
  // Nanoseconds are kept: a change by another copy in the same second as
  // this copy's own must still show.
  stamp.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  stamp.regular = S_ISREG(st.st_mode);
  return stamp;
}

}  // namespace

FileStamp FileStamp::of(int fd) {
  struct stat st {};
  return stampOf(fd >= 0 && diskio::statNow(fd, st), st);
}

FileStamp FileStamp::named(int folder, const QByteArray &name, Links links) {
  struct stat st {};
  return stampOf(diskio::statNow(folder, name.constData(), links == Links::Taken ? AT_SYMLINK_NOFOLLOW : 0, st), st);
}
