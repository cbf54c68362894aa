#include "storage/diskio.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace diskio {

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool statNow(int folder, const char *path, int flags, struct stat &st) {
  struct statx x {};
  if (::statx(folder, path, flags | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &x) != 0) return false;
  st = {};
  st.st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
  st.st_ino = x.stx_ino;
  st.st_mode = x.stx_mode;
  st.st_nlink = x.stx_nlink;
  st.st_uid = x.stx_uid;
  st.st_gid = x.stx_gid;
  st.st_rdev = makedev(x.stx_rdev_major, x.stx_rdev_minor);
  st.st_size = off_t(x.stx_size);
  st.st_blksize = blksize_t(x.stx_blksize);
  st.st_blocks = blkcnt_t(x.stx_blocks);
  st.st_atim = {x.stx_atime.tv_sec, x.stx_atime.tv_nsec};
  st.st_mtim = {x.stx_mtime.tv_sec, x.stx_mtime.tv_nsec};
  st.st_ctim = {x.stx_ctime.tv_sec, x.stx_ctime.tv_nsec};
  return true;
}

bool statNow(int fd, struct stat &st) { return statNow(fd, "", AT_EMPTY_PATH, st); }

bool writeAll(int fd, const char *data, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t done = ::pwrite(fd, data, size_t(size), offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) {
      errno = ENOSPC;
      return false;
    }
    data += done;
    size -= done;
    offset += done;
  }
  return true;
}

bool readAll(int fd, char *data, qint64 size, qint64 offset) {
  if (readUpTo(fd, data, size, offset) == size) return true;
  if (errno == 0) errno = EIO;
  return false;
}

qint64 readUpTo(int fd, char *data, qint64 size, qint64 offset) {
  qint64 got = 0;
  while (got < size) {
    const ssize_t done = ::pread(fd, data + got, size_t(size - got), offset + got);
    if (done < 0) {
      if (errno == EINTR) continue;
      return got;
    }
    if (done == 0) break;
    got += done;
  }
  errno = 0;
  return got;
}

bool syncToDisk(int fd) { return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS; }

bool syncFolder(int folder) { return ::fsync(folder) == 0 || errno == EINVAL; }

int openFolder(const QByteArray &path) {
  const char *name = path.isEmpty() ? "." : path.constData();
  const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be entered but not listed still holds the files; only its flush fails.
  return fd >= 0 || errno != EACCES ? fd : ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool renameNoReplace(int folder, const QByteArray &from, const QByteArray &to) {
  if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a second name, then the first one goes.
  // A folder takes no second name; it is moved only where nothing is.
  struct stat st {};
  if (::fstatat(folder, from.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    if (::linkat(folder, from.constData(), folder, to.constData(), 0) != 0) return false;
    if (::unlinkat(folder, from.constData(), 0) == 0) return true;
    const int err = errno;
    ::unlinkat(folder, to.constData(), 0);
    errno = err;
    return false;
  }
  if (::fstatat(folder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return errno == ENOENT && ::renameat(folder, from.constData(), folder, to.constData()) == 0;
}

int createLike(int folder, const QByteArray &name, const struct stat &model) {
  struct stat st {};
  if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      ::unlinkat(folder, name.constData(), 0) != 0)
    return -1;
  const int fd = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  bool ok = ::fstat(fd, &st) == 0;
  mode_t mode = model.st_mode & 07777;
  // The owner and group first: changing them clears the set-user and
  // set-group bits. Root gives both; anyone else the group, which a member
  // of it may, so that a file shared by a group stays the group's whoever
  // made it anew.
  if (ok && ::geteuid() == 0 && (st.st_uid != model.st_uid || st.st_gid != model.st_gid)) {
    ok = ::fchown(fd, model.st_uid, model.st_gid) == 0;
  } else if (ok && st.st_gid != model.st_gid && ::fchown(fd, uid_t(-1), model.st_gid) != 0) {
    // Not root, and not in model's group: the group this file has is not
    // the one model lets read, so it gets nothing.
    mode &= ~mode_t(S_IRWXG | S_ISGID);
  }
  if (ok && (st.st_mode & 07777) != mode) ok = ::fchmod(fd, mode) == 0;
  if (ok) return fd;
  const int err = errno;
  ::close(fd);
  ::unlinkat(folder, name.constData(), 0);
  errno = err;
  return -1;
}

}  // namespace diskio
