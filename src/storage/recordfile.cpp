#include "storage/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QVarLengthArray>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 BlockBytes = 64 * 1024;
constexpr qint64 CompactBlockBytes = 1024 * 1024;

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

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
  while (size > 0) {
    const ssize_t done = ::pread(fd, data, size_t(size), offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) {
      errno = EIO;  // the file is shorter than its count said
      return false;
    }
    data += done;
    size -= done;
    offset += done;
  }
  return true;
}

// fsync on a character device such as /dev/full answers EINVAL; there is
// nothing to flush then.
bool syncToDisk(int fd) { return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// Whole records only; a trailing partial record, or a device, counts nothing.
qint32 recordsIn(const struct stat &st, int recordLength) {
  return S_ISREG(st.st_mode) ? qint32(qMin<qint64>(st.st_size / recordLength, 0x7fffffff)) : 0;
}

}  // namespace

bool RecordFile::fail(const char *what) {
  m_error = QStringLiteral("%1: %2 (%3)").arg(m_name, QString::fromLatin1(what), systemError(errno));
  return false;
}

bool RecordFile::open(const QString &name, int recordLength, bool startEmpty) {
  close();
  m_name = name;
  m_length = recordLength;
  m_error.clear();
  const QByteArray path = QFile::encodeName(name);
  int flags = O_RDWR | O_CREAT | O_CLOEXEC;
  if (startEmpty) {
    // Whatever has this name is left from an earlier stop, or was put there:
    // it goes, and the new file is made afresh, never through a link.
    if (::unlink(path.constData()) != 0 && errno != ENOENT) return fail("cannot be opened or created");
    flags |= O_EXCL | O_NOFOLLOW;
  }
  m_fd = ::open(path.constData(), flags, 0666);
  if (m_fd < 0) return fail("cannot be opened or created");
  return true;
}

void RecordFile::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

qint32 RecordFile::count() const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
  return recordsIn(st, m_length);
}

bool RecordFile::read(qint32 n, char *buffer) const { return readBlock(n, 1, buffer); }

bool RecordFile::readBlock(qint32 first, qint32 howMany, char *buffer) const {
  if (m_fd < 0) {
    m_error = QStringLiteral("%1 is not open").arg(m_name);
    return false;
  }
  if (first < 1 || howMany < 0) {
    m_error = QStringLiteral("%1: no record %2").arg(m_name).arg(first);
    return false;
  }
  if (!readAll(m_fd, buffer, qint64(howMany) * m_length, qint64(first - 1) * m_length)) {
    m_error = QStringLiteral("%1: cannot be read (%2)").arg(m_name, systemError(errno));
    return false;
  }
  return true;
}

bool RecordFile::write(qint32 n, const char *buffer) {
  if (m_fd < 0) {
    m_error = QStringLiteral("%1 is not open").arg(m_name);
    return false;
  }
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return fail("cannot be written");
  const qint64 oldSize = st.st_size;
  const qint32 records = recordsIn(st, m_length);
  if (n < 1 || n > records + 1) {
    m_error = QStringLiteral("%1: no record %2").arg(m_name).arg(n);
    return false;
  }
  const qint64 offset = qint64(n - 1) * m_length;
  QVarLengthArray<char, 1080> old;
  if (n <= records) {
    old.resize(m_length);
    if (!readAll(m_fd, old.data(), m_length, offset)) return fail("cannot be read");
  }
  if (writeAll(m_fd, buffer, m_length, offset) && syncToDisk(m_fd)) return true;
  const int err = errno;
  // Put back what the failed write may have touched, so no half record counts.
  if (n <= records)
    writeAll(m_fd, old.data(), m_length, offset);
  else if (S_ISREG(st.st_mode))
    (void)::ftruncate(m_fd, oldSize);
  errno = err;
  return fail("cannot be written");
}

bool RecordFile::scan(const std::function<bool(qint32 n, const char *bytes)> &visit) const {
  const qint32 total = count();
  const qint32 perBlock = qint32(qMax<qint64>(1, BlockBytes / m_length));
  std::vector<char> block(size_t(perBlock) * m_length);
  for (qint32 first = 1; first <= total; first += perBlock) {
    const qint32 howMany = qMin(perBlock, total - first + 1);
    if (!readBlock(first, howMany, block.data())) return false;
    for (qint32 i = 0; i < howMany; ++i)
      if (!visit(first + i, block.data() + size_t(i) * m_length)) return false;
  }
  return true;
}

bool RecordFile::replace(const QString &mainName, const QString &tempName, QString *error) {
  const QByteArray temp = QFile::encodeName(tempName), main = QFile::encodeName(mainName);
  auto failed = [&](const QString &what) {
    if (error) *error = QStringLiteral("%1 (%2)").arg(what, systemError(errno));
    return false;
  };
  const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed(QStringLiteral("%1 cannot be opened").arg(tempName));
  const bool synced = syncToDisk(fd);
  ::close(fd);
  if (!synced) return failed(QStringLiteral("%1 cannot be written to disk").arg(tempName));
  if (::rename(temp.constData(), main.constData()) != 0)
    return failed(QStringLiteral("%1 cannot be replaced").arg(mainName));
  // The rename itself is on disk once the folder is.
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool RecordFile::compact(const QString &mainName, const QString &tempName, int recordLength,
                         const std::function<bool(qint32 n)> &keep, QString *error) {
  RecordFile source, target;
  auto failed = [&](const QString &why) {
    if (error) *error = why;
    if (target.isOpen()) {
      target.close();
      ::unlink(QFile::encodeName(tempName).constData());
    }
    return false;
  };
  if (!source.open(mainName, recordLength)) return failed(source.errorString());
  if (!target.open(tempName, recordLength, true)) return failed(target.errorString());

  // Large blocks, and each run of kept records written straight from the
  // block it was read into: the copy costs little more than the disk's time.
  const qint32 total = source.count();
  const qint32 perBlock = qint32(qMax<qint64>(1, CompactBlockBytes / recordLength));
  std::vector<char> block(size_t(perBlock) * recordLength);
  qint64 written = 0;
  for (qint32 first = 1; first <= total; first += perBlock) {
    const qint32 howMany = qMin(perBlock, total - first + 1);
    if (!source.readBlock(first, howMany, block.data())) return failed(source.errorString());
    qint32 run = 0;  // index in the block where the current run of kept records starts
    for (qint32 i = 0; i <= howMany; ++i) {
      if (i < howMany && keep(first + i)) continue;
      const qint64 bytes = qint64(i - run) * recordLength;
      if (bytes > 0 && !writeAll(target.m_fd, block.data() + qint64(run) * recordLength, bytes, written)) {
        target.fail("cannot be written");
        return failed(target.errorString());
      }
      written += bytes;
      run = i + 1;
    }
  }
  source.close();
  if (!syncToDisk(target.m_fd)) {
    target.fail("cannot be written to disk");
    return failed(target.errorString());
  }
  target.close();
  QString why;
  if (!replace(mainName, tempName, &why)) {
    ::unlink(QFile::encodeName(tempName).constData());
    if (error) *error = why;
    return false;
  }
  return true;
}
