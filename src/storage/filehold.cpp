// How a record file is held for one operation, so that several copies of the
// program can share it: the lock, the handle made to follow the file's name,
// and what a change first puts right.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>

#include "storage/diskio.h"
#include "storage/recordfile.h"

namespace {

// Nanoseconds are kept: a change by another copy in the same second as this
// copy's own must still show.
qint64 nanoseconds(const struct timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

bool RecordFile::hold(Hold kind) {
  if (m_fd < 0) {
    m_error = QCoreApplication::translate("RecordFile", "%1 is not open").arg(m_name);
    return false;
  }
  if (m_holds > 0) {
    // Inside another operation: an exclusive hold covers everything. A change
    // from inside a read would be made under the shared lock, beside other
    // copies reading, and is refused.
    if (!m_exclusive && kind == Hold::Exclusive) {
      m_error =
          QCoreApplication::translate("RecordFile", "%1: cannot be changed in the middle of a read of it").arg(m_name);
      return false;
    }
    ++m_holds;
    return true;
  }
  // A replacement is followed a few times at most: more means the name
  // keeps being replaced, which no copy of the program does.
  for (int attempt = 0;; ++attempt) {
    if (m_lockable) {
      int locked;
      do locked = ::flock(m_fd, kind == Hold::Exclusive ? LOCK_EX : LOCK_SH);
      while (locked != 0 && errno == EINTR);
      if (locked != 0) return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be locked"));
    }
    const Handle handle = followName();
    if (handle == Handle::Same) break;
    if (handle == Handle::Failed) {
      if (m_lockable) ::flock(m_fd, LOCK_UN);
      return false;
    }
    // Opened afresh, and the lock went with the old handle: taken again.
    if (attempt == 8) {
      m_error = QCoreApplication::translate("RecordFile", "%1: cannot be held (it keeps being replaced)").arg(m_name);
      return false;
    }
  }
  m_holds = 1;
  m_exclusive = kind == Hold::Exclusive;
  if (m_exclusive && !putRight()) {
    release();
    return false;
  }
  return true;
}

void RecordFile::release() {
  if (m_holds == 0 || --m_holds > 0) return;
  m_exclusive = false;
  if (m_lockable && m_fd >= 0) ::flock(m_fd, LOCK_UN);
}

RecordFile::Handle RecordFile::followName() {
  const QByteArray path = QFile::encodeName(m_name);
  struct stat mine {
  }, named{};
  if (!diskio::statNow(m_fd, mine)) {
    fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be read"));
    return Handle::Failed;
  }
  const bool looked = diskio::statNow(AT_FDCWD, path.constData(), m_followLinks ? 0 : AT_SYMLINK_NOFOLLOW, named);
  // A file gone from its name (removed by another program) is worked on as it is.
  if (!looked || (named.st_dev == mine.st_dev && named.st_ino == mine.st_ino)) return Handle::Same;
  if (!m_followLinks && S_ISLNK(named.st_mode)) {
    m_error = linkRefusedText();
    return Handle::Failed;
  }
  // What cannot be opened in its place (a folder, say) is no file another
  // copy made: as for a file gone from its name, the handle stays, and what
  // comes next finds out about the name.
  const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (m_followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) return Handle::Same;
  ::close(m_fd);
  m_fd = fd;
  m_replaced = true;
  return Handle::Reopened;
}

QString RecordFile::linkRefusedText() const {
  return QCoreApplication::translate("RecordFile",
                                     "%1 is a link, which Norvane does not follow in a folder that others may write.")
      .arg(m_name);
}

bool RecordFile::putRight() {
  // A copy that died in the middle of a compaction left its copy: nobody
  // else is compacting while this copy holds the file alone.
  if (!m_tempName.isEmpty()) {
    const QByteArray temp = diskio::beside(diskio::targetOf(QFile::encodeName(m_name)), m_tempName);
    struct stat st {};
    if (::lstat(temp.constData(), &st) == 0) ::unlink(temp.constData());
  }
  m_setAside.clear();
  return recoverChange(&m_setAside);
}

RecordFile::State RecordFile::state() const {
  struct stat st {};
  if (m_fd < 0 || !diskio::statNow(m_fd, st)) return {};
  return {st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_ctim)};
}

void RecordFile::noteState() { m_known = state(); }

bool RecordFile::changedElsewhere() {
  const Held held(*this, Hold::Shared);
  if (!held) return false;
  const bool changed = m_changedElsewhere || !(state() == m_known);
  m_changedElsewhere = false;
  m_replaced = false;
  noteState();
  return changed;
}
