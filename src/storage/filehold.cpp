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
#include <optional>
#include <thread>

#include "storage/diskio.h"
#include "storage/recordfile.h"

namespace {

// Nanoseconds are kept: a change by another copy in the same second as this
// copy's own must still show.
qint64 nanoseconds(const struct timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

bool RecordFile::hold(Hold kind) {
  if (m_holds == 0) m_inUse = false;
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
  // Replacements are followed for as long as a lock is waited for: each is
  // another copy's deletion done. Longer, the name keeps being replaced,
  // which no copy of the program does. A name found leading nowhere is
  // looked at again for a moment from then (see MissingNameWait).
  const auto deadline = std::chrono::steady_clock::now() + m_wait.limit;
  std::optional<std::chrono::steady_clock::time_point> missingUntil;
  for (;;) {
    if (m_lockable && !lock(kind == Hold::Exclusive ? LOCK_EX : LOCK_SH, deadline)) return false;
    const Handle handle = followName(kind);
    if (handle == Handle::Same) break;
    // Opened afresh, the lock went with the old handle: taken again.
    if (handle != Handle::Reopened && m_lockable) ::flock(m_fd, LOCK_UN);
    if (handle == Handle::Failed) return false;
    // Past the moment, followName's words for the missing name stand.
    if (handle == Handle::Missing) {
      if (!missingUntil) missingUntil = std::chrono::steady_clock::now() + MissingNameWait;
      if (!pause(*missingUntil)) return false;
    }
    if (handle == Handle::Reopened && std::chrono::steady_clock::now() >= deadline) {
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

bool RecordFile::lock(int how, std::chrono::steady_clock::time_point deadline) {
  // Asked again from what is done between tries (a timer of the window's,
  // say): the file is in use, by this copy.
  if (m_lockWaiting) {
    m_error = inUseText();
    m_inUse = true;
    return false;
  }
  bool reopened = false;
  for (;;) {
    if (::flock(m_fd, how | LOCK_NB) == 0) {
      // Whatever an operation asked for between the tries was told.
      m_inUse = false;
      return true;
    }
    if (errno == EINTR) continue;
    // A network file system answers for a handle its server no longer knows
    // before it locks anything: the file is opened again by its name, once.
    if (errno == ESTALE && !reopened) {
      reopened = true;
      if (reopenByName()) continue;
    }
    if (errno != EWOULDBLOCK) return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be locked"));
    if (!pause(deadline)) {
      m_error = inUseText();
      m_inUse = true;
      return false;
    }
  }
}

bool RecordFile::pause(std::chrono::steady_clock::time_point until) {
  m_lockWaiting = true;
  const bool goOn = std::chrono::steady_clock::now() < until && (!m_wait.between || m_wait.between());
  m_lockWaiting = false;
  if (goOn) std::this_thread::sleep_for(LockRetry);
  return goOn;
}

QString RecordFile::inUseText() const {
  return QCoreApplication::translate("RecordFile", "%1 is in use by another program; nothing was changed.").arg(m_name);
}

void RecordFile::release() {
  if (m_holds == 0 || --m_holds > 0) return;
  m_exclusive = false;
  if (m_lockable && m_fd >= 0) ::flock(m_fd, LOCK_UN);
}

RecordFile::Identity RecordFile::identity(const struct stat &st) { return {st.st_dev, st.st_ino}; }

RecordFile::Handle RecordFile::followName(Hold kind) {
  struct stat mine {
  }, named{};
  if (!diskio::statNow(m_fd, mine)) {
    // A network file system's handle of a file its server no longer knows:
    // the file is opened again by its name, under the lock, before giving up.
    if (errno == ESTALE && reopenByName()) return Handle::Reopened;
    // A file system answering by the name finds none while another
    // computer's replacement has moved the old file aside.
    const bool missing = errno == ENOENT;
    fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be read"));
    return missing ? Handle::Missing : Handle::Failed;
  }
  // The name in the file's own folder, never through a link: one the file had was followed at open.
  const bool looked =
      diskio::statNow(m_place.folder, m_place.name.constData(), m_place.throughLink ? 0 : AT_SYMLINK_NOFOLLOW, named);
  const bool missing = !looked && errno == ENOENT;
  // The handle answering as another file than it was opened as was answered
  // by the name: the file it holds is one the name no longer leads to, and
  // is left for the name's. Where a file system answers by the handle (a
  // local disk, NFS, SMB) this never happens, and the two looks tell.
  const bool asOpened = identity(mine) == m_opened;
  const bool same = looked && asOpened && identity(named) == identity(mine);
  // An open file a link through /proc leads to has no name to count.
  if (same && (mine.st_nlink > 0 || m_place.throughLink)) return Handle::Same;
  // A file gone from its name (removed, or moved away, by another program)
  // is read as it is, but never written: what went into it would be gone
  // at the next start.
  if (!looked || same) {
    if (kind == Hold::Shared) return Handle::Same;
    m_error = vanishedText();
    return missing ? Handle::Missing : Handle::Failed;
  }
  if (S_ISLNK(named.st_mode)) {
    // Made a link since the open, in a folder only its owner writes: followed
    // now, once, as at an open. Anywhere else (a shared folder, or the folder
    // a link already led to) it is refused.
    bool shared = true, dangling = false;
    Place place;
    if (!m_followLinks || m_place.followed || !locate(QFile::encodeName(m_name), &place, &shared, &dangling) ||
        shared || !place.followed) {
      if (place.folder >= 0) ::close(place.folder);
      m_error = linkRefusedText();
      return Handle::Failed;
    }
    ::close(m_place.folder);
    m_place = place;
    place.folder = -1;
    if (diskio::statNow(m_place.folder, m_place.name.constData(), AT_SYMLINK_NOFOLLOW, named) && asOpened &&
        identity(named) == identity(mine))
      return Handle::Same;
  }
  // What cannot be opened in its place (a folder, say) is no file another
  // copy made: as for a file gone from its name, the handle stays, and what
  // comes next finds out about the name.
  if (reopen(named)) return Handle::Reopened;
  if (kind == Hold::Exclusive) {
    const bool gone = errno == ENOENT;
    m_error = vanishedText();
    return gone ? Handle::Missing : Handle::Failed;
  }
  return Handle::Same;
}

bool RecordFile::reopen(const struct stat &named) {
  const int fd =
      ::openat(m_place.folder, m_place.name.constData(), O_RDWR | O_CLOEXEC | (m_place.throughLink ? 0 : O_NOFOLLOW));
  if (fd < 0) return false;
  ::close(m_fd);
  m_fd = fd;
  // Should the name have led elsewhere by the time of the open, the next
  // look, under the new handle's lock, finds the handle is not this file.
  m_opened = identity(named);
  m_replaced = true;
  return true;
}

bool RecordFile::reopenByName() {
  // The server may have lost the handle because another computer replaced the file.
  struct stat named {};
  return diskio::statNow(m_place.folder, m_place.name.constData(), m_place.throughLink ? 0 : AT_SYMLINK_NOFOLLOW,
                         named) &&
         reopen(named);
}

QString RecordFile::linkRefusedText() const {
  return QCoreApplication::translate("RecordFile",
                                     "%1 is a link, which Norvane does not follow in a folder that others may write.")
      .arg(m_name);
}

QString RecordFile::vanishedText() const {
  return QCoreApplication::translate(
             "RecordFile",
             "%1 is no longer in its folder (another program removed or replaced it); nothing was written.")
      .arg(m_name);
}

QString RecordFile::replacedText() const {
  return QCoreApplication::translate(
             "RecordFile", "%1 was replaced by another program while Norvane was changing it; nothing was changed.")
      .arg(m_name);
}

bool RecordFile::putRight() {
  // A copy that died in the middle of a compaction left its copy: nobody
  // else is compacting while this copy holds the file alone.
  if (!m_tempName.isEmpty()) {
    const QByteArray temp = QFile::encodeName(m_tempName);
    struct stat st {};
    if (::fstatat(m_place.folder, temp.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      ::unlinkat(m_place.folder, temp.constData(), 0);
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
