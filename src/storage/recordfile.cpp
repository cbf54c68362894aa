#include "storage/recordfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QVarLengthArray>
#include <cerrno>
#include <memory>

#include "storage/changerecord.h"
#include "storage/diskio.h"

using diskio::readAll;
using diskio::syncToDisk;
using diskio::systemError;
using diskio::writeAll;

namespace {

// Whether a folder may be written by others than its owner: its group, or everyone.
bool sharedFolder(const QByteArray &path) {
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
  struct stat st {};
  return ::stat(folder.constData(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whole records only; a trailing partial record, or a device, counts nothing.
qint64 recordsIn(const struct stat &st, int recordLength) {
  return S_ISREG(st.st_mode) ? st.st_size / recordLength : 0;
}

}  // namespace

bool RecordFile::fail(const char *what) {
  m_error = QStringLiteral("%1: %2 (%3)").arg(m_name, QString::fromLatin1(what), systemError(errno));
  return false;
}

QString RecordFile::overfullText() const {
  return QStringLiteral(
             "%1 holds more than 32,767 records. Norvane shows its first 32,767 records and writes nothing to it, "
             "since a later deletion would drop the rest.")
      .arg(m_name);
}

bool RecordFile::open(const QString &name, int recordLength, const QString &tempName) {
  close();
  m_name = name;
  m_tempName = tempName;
  m_length = recordLength;
  m_changedElsewhere = false;
  m_error.clear();
  m_notice.clear();
  const QByteArray path = QFile::encodeName(name);
  const bool shared = sharedFolder(path);
  m_followLinks = !shared;
  struct stat st {};
  if (shared && ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    m_error = linkRefusedText();
    return false;
  }
  bool created = false;
  for (int attempt = 0; attempt < 2 && m_fd < 0; ++attempt) {
    m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (shared ? O_NOFOLLOW : 0));
    if (m_fd >= 0 || errno != ENOENT) break;
    // Missing: made here, never through a link, since a link that leads
    // nowhere would have the file made somewhere else.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    created = m_fd >= 0;
    if (m_fd >= 0 || errno != EEXIST) break;
    if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.constData(), &st) != 0) {
      m_error =
          QStringLiteral("%1: cannot be opened or created (it is a link to a file that does not exist)").arg(name);
      return false;
    }
  }
  if (m_fd < 0)
    return fail(shared && errno == ELOOP ? "cannot be opened (it is a link)" : "cannot be opened or created");
  // In a folder its group shares, every login of the group reads and writes the file.
  if (created && shared && ::fchmod(m_fd, 0660) != 0) {
    fail("cannot be made readable by the folder's group");
    close();
    return false;
  }
  if (created && !diskio::syncFolderOf(path))
    m_notice = QStringLiteral("%1 was created, but the disk did not confirm it (%2).").arg(name, systemError(errno));
  if (::flock(m_fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(m_fd, LOCK_UN);
  } else if (errno != EWOULDBLOCK) {
    m_lockable = false;
    m_notice = QStringLiteral("%1 cannot be locked (%2): this copy of Norvane works on it as if it were the only one.")
                   .arg(name, systemError(errno));
  }
  {
    const Held held(*this, Hold::Exclusive);
    if (!held) {
      close();
      return false;
    }
    if (::fstat(m_fd, &st) == 0 && recordsIn(st, m_length) > MaxRecords) m_notice = overfullText();
    noteState();
    m_replaced = false;
  }
  return true;
}

bool RecordFile::putBackHalfWritten() {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
  const QByteArray described =
      diskio::beside(diskio::targetOf(QFile::encodeName(m_name)), changerecord::nameFor(m_name));
  // Not blocking: whatever has the name is read only when it is a plain file.
  const int fd = ::open(described.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  struct stat own {};
  // A description is a few KiB; anything much larger is not one.
  QByteArray bytes(4 * m_length + 64, Qt::Uninitialized);
  const ssize_t got =
      ::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) ? ::pread(fd, bytes.data(), size_t(bytes.size()), 0) : -1;
  ::close(fd);
  const std::optional<changerecord::Change> change =
      got > 0 ? changerecord::decode(QByteArrayView(bytes.constData(), got), m_length) : std::nullopt;
  if (change && change->n <= recordsIn(st, m_length)) {
    QVarLengthArray<char, 1080> now(m_length);
    const qint64 offset = qint64(change->n - 1) * m_length;
    if (!readAll(m_fd, now.data(), m_length, offset)) return fail("cannot be read");
    if (changerecord::isTorn(QByteArrayView(now.data(), m_length), *change) &&
        !(writeAll(m_fd, change->before.constData(), m_length, offset) && syncToDisk(m_fd)))
      return fail("a record left half written cannot be put back");
  }
  // Done with, or not a description of this file's records at all.
  ::unlink(described.constData());
  return true;
}

void RecordFile::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_holds = 0;
  m_exclusive = false;
  m_lockable = true;
}

qint32 RecordFile::count() {
  const Held held(*this, Hold::Shared);
  struct stat st {};
  if (!held || ::fstat(m_fd, &st) != 0) return 0;
  return qint32(qMin<qint64>(recordsIn(st, m_length), MaxRecords));
}

bool RecordFile::read(qint32 n, char *buffer) { return readBlock(n, 1, buffer); }

bool RecordFile::readBlock(qint32 first, qint32 howMany, char *buffer) {
  const Held held(*this, Hold::Shared);
  if (!held) return false;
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
  const Held held(*this, Hold::Exclusive);
  if (!held) return false;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return fail("cannot be written");
  const qint64 records = recordsIn(st, m_length);
  if (records > MaxRecords) {
    m_error = overfullText();
    return false;
  }
  if (n < 1 || n > records + 1) {
    m_error = QStringLiteral("%1: no record %2").arg(m_name).arg(n);
    return false;
  }
  if (n > MaxRecords) {
    m_error = QStringLiteral("%1 is full: it holds 32,767 records, the most it can hold.").arg(m_name);
    return false;
  }
  // Another copy's change is remembered for changedElsewhere() before this one hides it.
  if (!(state() == m_known)) m_changedElsewhere = true;
  const bool written = n <= records ? rewrite(n, buffer) : append(n, buffer, st.st_size, S_ISREG(st.st_mode));
  if (written) noteState();
  return written;
}

qint32 RecordFile::appendRecord(const char *buffer) {
  const Held held(*this, Hold::Exclusive);
  if (!held) return 0;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return fail("cannot be written");
  const qint32 n = qint32(qMin<qint64>(recordsIn(st, m_length), MaxRecords + 1)) + 1;
  return write(n, buffer) ? n : 0;
}

RecordFile::Checked RecordFile::rewriteIf(qint32 n, const char *buffer, const StillShown &stillShown) {
  const Held held(*this, Hold::Exclusive);
  if (!held) return Checked::Failed;
  QVarLengthArray<char, 1080> now(m_length);
  if (n < 1 || n > count()) return Checked::Changed;
  if (!read(n, now.data())) return Checked::Failed;
  if (!stillShown(now.data())) return Checked::Changed;
  return write(n, buffer) ? Checked::Done : Checked::Failed;
}

bool RecordFile::append(qint32 n, const char *buffer, qint64 oldSize, bool regular) {
  const qint64 offset = qint64(n - 1) * m_length;
  // The bytes of a partial record after the last whole one (left by an
  // earlier stop) are overwritten by the append: kept to be put back.
  QVarLengthArray<char, 1080> tail(regular ? qMax<qint64>(0, oldSize - offset) : 0);
  if (!tail.isEmpty() && !readAll(m_fd, tail.data(), tail.size(), offset)) return fail("cannot be read");
  if (writeAll(m_fd, buffer, m_length, offset) && syncToDisk(m_fd)) return true;
  const int err = errno;
  if (regular && ::ftruncate(m_fd, oldSize) == 0 && !tail.isEmpty()) {
    writeAll(m_fd, tail.data(), tail.size(), offset);
    syncToDisk(m_fd);
  }
  errno = err;
  return fail("cannot be written");
}

bool RecordFile::rewrite(qint32 n, const char *buffer) {
  const qint64 offset = qint64(n - 1) * m_length;
  changerecord::Change change;
  change.n = n;
  change.before.resize(m_length);
  if (!readAll(m_fd, change.before.data(), m_length, offset)) return fail("cannot be read");
  change.after = QByteArray(buffer, m_length);

  // The description is on disk, its name included, before the record is touched.
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return fail("cannot be written");
  const QByteArray described =
      diskio::beside(diskio::targetOf(QFile::encodeName(m_name)), changerecord::nameFor(m_name));
  const int fd = diskio::createLike(described, st);
  if (fd < 0) return fail("cannot be written");
  const QByteArray bytes = changerecord::encode(change);
  bool noted = writeAll(fd, bytes.constData(), bytes.size(), 0) && syncToDisk(fd);
  int err = errno;
  ::close(fd);
  if (noted && !diskio::syncFolderOf(described)) {
    noted = false;
    err = errno;
  }
  if (!noted) {
    ::unlink(described.constData());
    errno = err;
    return fail("cannot be written");
  }

  if (writeAll(m_fd, buffer, m_length, offset) && syncToDisk(m_fd)) {
    ::unlink(described.constData());
    return true;
  }
  err = errno;
  // Put back what the failed write may have touched. Should that fail too,
  // the description stays, and the next open puts the record back.
  if (writeAll(m_fd, change.before.constData(), m_length, offset) && syncToDisk(m_fd)) ::unlink(described.constData());
  errno = err;
  return fail("cannot be written");
}

bool RecordFile::scan(const Visit &visit) {
  const Held held(*this, Hold::Shared);
  return held && scan(1, count(), visit);
}

bool RecordFile::scan(qint32 first, qint32 last, const Visit &visit, qint64 blockBytes) {
  if (first > last) return true;
  const Held held(*this, Hold::Shared);
  if (!held) return false;
  if (first < 1) {
    m_error = QStringLiteral("%1: no record %2").arg(m_name).arg(first);
    return false;
  }
  const qint32 perBlock = qint32(qMin<qint64>(qMax<qint64>(1, blockBytes / m_length), last - first + 1));
  const std::unique_ptr<char[]> block(new char[size_t(perBlock) * size_t(m_length)]);
  for (qint32 n = first; n <= last;) {
    const qint32 wanted = qMin(perBlock, last - n + 1);
    const qint64 got = diskio::readUpTo(m_fd, block.get(), qint64(wanted) * m_length, qint64(n - 1) * m_length);
    const int err = errno;
    // The whole records of a short read are visited before the scan says where it stopped.
    const qint32 whole = qint32(got / m_length);
    for (qint32 i = 0; i < whole; ++i)
      if (!visit(n + i, block.get() + size_t(i) * size_t(m_length))) return false;
    if (whole < wanted) {
      m_error = QStringLiteral("%1: record %2 cannot be read (%3)")
                    .arg(m_name)
                    .arg(n + whole)
                    .arg(err == 0 ? QStringLiteral("the file ends before it") : systemError(err));
      return false;
    }
    n += wanted;
  }
  return true;
}
