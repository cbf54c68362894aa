#include "storage/recordfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QVarLengthArray>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <thread>

#include "storage/changerecord.h"
#include "storage/diskio.h"

using diskio::readAll;
using diskio::syncToDisk;
using diskio::systemError;
using diskio::writeAll;

namespace {

bool allZero(const char *bytes, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Who may have made a change record that is replayed into a file: the file's
// owner, the account running now, or the file's group when that may write it.
// Anyone else could write a record of their choosing through it.
bool mayDescribe(const struct stat &change, const struct stat &file) {
  return change.st_uid == file.st_uid || change.st_uid == ::geteuid() ||
         (change.st_gid == file.st_gid && (file.st_mode & S_IWGRP) != 0);
}

}  // namespace

bool RecordFile::locate(const QByteArray &path, Place *place, bool *shared, bool *dangling) {
  if (dangling) *dangling = false;
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folderPath = slash < 0 ? QByteArray() : slash == 0 ? QByteArray("/") : path.left(slash);
  if (place->folder >= 0) ::close(place->folder);
  place->folder = diskio::openFolder(folderPath);
  place->name = path.mid(slash + 1);
  place->shownFolder = QFile::decodeName(path.left(slash + 1));
  place->followed = false;
  place->throughLink = false;
  struct stat st {};
  if (place->folder < 0 || ::fstat(place->folder, &st) != 0) return false;
  *shared = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (*shared || ::fstatat(place->folder, place->name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISLNK(st.st_mode))
    return true;
  // Only the owner may change a link here: it is followed, this once, to
  // the file's own folder and name.
  char *resolved = ::realpath(path.constData(), nullptr);
  if (!resolved) {
    const int err = errno;
    place->throughLink = err == ENOENT && ::stat(path.constData(), &st) == 0;
    if (place->throughLink) return true;
    if (dangling) *dangling = err == ENOENT;
    errno = err;
    return false;
  }
  const QByteArray target(resolved);
  std::free(resolved);
  const qsizetype cut = target.lastIndexOf('/');
  ::close(place->folder);
  place->folder = diskio::openFolder(cut <= 0 ? QByteArray("/") : target.left(cut));
  place->name = target.mid(cut + 1);
  place->shownFolder = QFile::decodeName(target.left(cut + 1));
  place->followed = true;
  return place->folder >= 0;
}

QString RecordFile::shown(const QByteArray &name) const { return m_place.shownFolder + QFile::decodeName(name); }

bool RecordFile::fail(const char *what) {
  m_error =
      QStringLiteral("%1: %2 (%3)").arg(m_name, QCoreApplication::translate("RecordFile", what), systemError(errno));
  return false;
}

QString RecordFile::overfullText() const {
  return QCoreApplication::translate(
             "RecordFile",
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
  m_replaced = false;
  m_error.clear();
  m_inUse = false;
  m_notice.clear();
  const QByteArray path = QFile::encodeName(name);
  bool shared = false, dangling = false;
  if (!locate(path, &m_place, &shared, &dangling)) {
    if (dangling) {
      m_error = QCoreApplication::translate(
                    "RecordFile", "%1: cannot be opened or created (it is a link to a file that does not exist)")
                    .arg(name);
      close();
      return false;
    }
    fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be opened or created"));
    close();
    return false;
  }
  m_followLinks = !shared;
  const char *base = m_place.name.constData();
  struct stat st {};
  if (shared && ::fstatat(m_place.folder, base, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    m_error = linkRefusedText();
    close();
    return false;
  }
  // Never through a link from here: one that was to be followed was, as the place was found.
  // The name is looked at first: the handle is taken to be the file it led to then (see m_opened).
  // A name made by another copy between the open and the creation (EEXIST),
  // or, on a network folder, leading nowhere for a moment of another
  // computer's replacement (ENOENT, as it is opened or the file first asked
  // about), is tried again, for that moment at most.
  const int noFollow = m_place.throughLink ? 0 : AT_SYMLINK_NOFOLLOW;
  const auto missingUntil = std::chrono::steady_clock::now() + MissingNameWait;
  struct stat named {};
  bool found = false, created = false, looked = false;
  for (;;) {
    found = diskio::statNow(m_place.folder, base, noFollow, named);
    m_fd = ::openat(m_place.folder, base, O_RDWR | O_CLOEXEC | (m_place.throughLink ? 0 : O_NOFOLLOW));
    if (m_fd < 0 && errno == ENOENT) {
      // Missing: made here.
      m_fd = ::openat(m_place.folder, base, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      created = m_fd >= 0;
    }
    const bool again = std::chrono::steady_clock::now() < missingUntil;
    if (m_fd < 0 && (!again || (errno != EEXIST && errno != ENOENT))) {
      fail(shared && errno == ELOOP ? QT_TRANSLATE_NOOP("RecordFile", "cannot be opened (it is a link)")
                                    : QT_TRANSLATE_NOOP("RecordFile", "cannot be opened or created"));
      close();
      return false;
    }
    if (m_fd >= 0) {
      looked = diskio::statNow(m_fd, st);
      if (looked || errno != ENOENT || !again) break;
      ::close(m_fd);
      m_fd = -1;
      created = false;
    }
    std::this_thread::sleep_for(LockRetry);
  }
  m_opened = identity(found && !created ? named : st);
  if (!looked || !S_ISREG(st.st_mode)) {
    // A device takes any write and keeps nothing: a memo written there would be gone.
    if (!looked)
      fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be opened or created"));
    else
      m_error = QCoreApplication::translate("RecordFile", "%1: cannot be opened, it is not a plain file").arg(name);
    close();
    return false;
  }
  // In a folder its group shares, every login of the group reads and writes the file.
  if (created && shared && ::fchmod(m_fd, 0660) != 0) {
    fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be made readable by the folder's group"));
    close();
    return false;
  }
  auto notify = [this](const QString &line) {
    m_notice += (m_notice.isEmpty() ? QString() : QStringLiteral("\r\n")) + line;
  };
  if (created && !diskio::syncFolder(m_place.folder))
    notify(QCoreApplication::translate("RecordFile", "%1 was created, but the disk did not confirm it (%2).")
               .arg(name, systemError(errno)));
  if (::flock(m_fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(m_fd, LOCK_UN);
  } else if (errno != EWOULDBLOCK) {
    m_lockable = false;
    notify(QCoreApplication::translate(
               "RecordFile", "%1 cannot be locked (%2): this copy of Norvane works on it as if it were the only one.")
               .arg(name, systemError(errno)));
  }
  {
    // Held alone, so that no other copy is in the middle of the change this finishes.
    const Held held(*this, Hold::Exclusive);
    if (!held) {
      close();
      return false;
    }
    if (!m_setAside.isEmpty()) notify(m_setAside);
    m_setAside.clear();
    // The hold removed any draft and compaction copy it found; what is left
    // under those names (a folder) fails every change that writes one.
    auto inTheWay = [this](const QString &entry) {
      const QByteArray at = QFile::encodeName(entry);
      struct stat left {};
      return !entry.isEmpty() && ::fstatat(m_place.folder, at.constData(), &left, AT_SYMLINK_NOFOLLOW) == 0 &&
                     !S_ISREG(left.st_mode)
                 ? shown(at)
                 : QString();
    };
    if (const QString draft = inTheWay(changerecord::draftNameFor(name)); !draft.isEmpty())
      notify(QCoreApplication::translate(
                 "RecordFile",
                 "%1 is not a file and cannot be used; remove it. Until then no record of %2 can be rewritten.")
                 .arg(draft, name));
    if (const QString copy = inTheWay(tempName); !copy.isEmpty())
      notify(QCoreApplication::translate(
                 "RecordFile",
                 "%1 is not a file and cannot be used; remove it. Until then nothing can be deleted from %2.")
                 .arg(copy, name));
    if (diskio::statNow(m_fd, st) && records(st) > MaxRecords) notify(overfullText());
    noteState();
    m_replaced = false;
  }
  return true;
}

bool RecordFile::blocked(const QString &what) {
  m_error = QCoreApplication::translate("RecordFile", "%1: %2 (%3). Norvane changes nothing in %1 until it can.")
                .arg(m_name, what, systemError(errno));
  return false;
}

bool RecordFile::setAside(const QByteArray &described, const QString &why, QString *notice) {
  // Beside those moved aside before, never over one.
  QByteArray kept;
  bool moved = false;
  for (int nth = 1; !moved && nth <= changerecord::MostKept; ++nth) {
    kept = QFile::encodeName(changerecord::keptNameFor(m_name, nth));
    moved = diskio::renameNoReplace(m_place.folder, described, kept);
    if (!moved && errno != EEXIST) break;
  }
  if (!moved)
    return blocked(QCoreApplication::translate("RecordFile", "%1 cannot be used (%2), nor moved aside to %3")
                       .arg(shown(described), why, shown(kept)));
  *notice =
      QCoreApplication::translate("RecordFile",
                                  "%1 could not be used to finish an interrupted change of %2 (%3), so it was moved "
                                  "aside to %4 and %2 was left as it is.")
          .arg(shown(described), m_name, why, shown(kept));
  return true;
}

bool RecordFile::recoverChange(QString *notice) {
  notice->clear();
  const int folder = m_place.folder;
  const QByteArray described = QFile::encodeName(changerecord::nameFor(m_name));
  const QByteArray draft = QFile::encodeName(changerecord::draftNameFor(m_name));
  struct stat own {};
  struct stat file {};
  // A draft never took its name, so the record it describes was never touched.
  if (::fstatat(folder, draft.constData(), &own, AT_SYMLINK_NOFOLLOW) == 0) ::unlinkat(folder, draft.constData(), 0);
  if (::fstatat(folder, described.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    return blocked(QCoreApplication::translate("RecordFile", "%1 cannot be looked at").arg(shown(described)));
  }
  if (!diskio::statNow(m_fd, file)) return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be read"));
  if (S_ISLNK(own.st_mode))
    return setAside(described, QCoreApplication::translate("RecordFile", "it is a link"), notice);
  if (S_ISDIR(own.st_mode))
    return setAside(described, QCoreApplication::translate("RecordFile", "it is a folder"), notice);
  // Not blocking: a pipe put in its place is looked at, never waited on.
  const int fd = ::openat(folder, described.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return setAside(described,
                    QCoreApplication::translate("RecordFile", "it cannot be read: %1").arg(systemError(errno)), notice);
  const qint64 size = changerecord::sizeFor(m_length);
  QByteArray bytes(size, Qt::Uninitialized);
  QString why;
  if (!diskio::statNow(fd, own) || !S_ISREG(own.st_mode))
    why = QCoreApplication::translate("RecordFile", "it is not a plain file");
  else if (!mayDescribe(own, file))
    why = QCoreApplication::translate("RecordFile", "it belongs to another account");
  else if (own.st_size < size)
    why = QCoreApplication::translate("RecordFile", "it is cut short");
  else if (own.st_size > size)
    why = QCoreApplication::translate("RecordFile", "it is too large");
  else if (!readAll(fd, bytes.data(), size, 0))
    why = QCoreApplication::translate("RecordFile", "it cannot be read: %1").arg(systemError(errno));
  ::close(fd);
  const std::optional<changerecord::Change> change =
      why.isEmpty() ? changerecord::decode(bytes, m_length) : std::nullopt;
  if (why.isEmpty() && !change) why = QCoreApplication::translate("RecordFile", "it is damaged");
  if (change && change->n > file.st_size / m_length)
    why =
        QCoreApplication::translate("RecordFile", "it names record %1, past the end of %2").arg(change->n).arg(m_name);
  if (!why.isEmpty()) return setAside(described, why, notice);

  const qint64 offset = qint64(change->n - 1) * m_length;
  QVarLengthArray<char, 1080> now(m_length);
  if (!readAll(m_fd, now.data(), m_length, offset))
    return blocked(QCoreApplication::translate("RecordFile", "a record left half written cannot be read"));
  // Written even when the record holds it already: the disk may not have it yet.
  const QByteArray &image = changerecord::imageToKeep(QByteArrayView(now.data(), m_length), *change);
  if (!(writeAll(m_fd, image.constData(), m_length, offset) && syncToDisk(m_fd)))
    return blocked(QCoreApplication::translate("RecordFile", "a record left half written cannot be put back"));
  if (::unlinkat(folder, described.constData(), 0) != 0)
    return blocked(QCoreApplication::translate("RecordFile", "%1, done with, cannot be removed").arg(shown(described)));
  return true;
}

void RecordFile::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_opened = {};
  if (m_place.folder >= 0) ::close(m_place.folder);
  m_place = {};
  m_holds = 0;
  m_exclusive = false;
  m_lockable = true;
}

qint64 RecordFile::records(const struct stat &st) const {
  qint64 whole = S_ISREG(st.st_mode) ? st.st_size / m_length : 0;
  // Only the first sector of the last record is looked at: an append whose
  // first sector never reached the disk leaves zeros there, whatever came of
  // the rest, and every record the program writes starts with a name.
  const int looked = qMin<int>(m_length, TornSectorBytes);
  QVarLengthArray<char, 1080> last(looked);
  if (whole > 0 && readAll(m_fd, last.data(), looked, (whole - 1) * m_length) && allZero(last.data(), looked)) --whole;
  return whole;
}

qint32 RecordFile::count() { return checkedCount().value_or(0); }

std::optional<qint32> RecordFile::checkedCount() {
  const Held held(*this, Hold::Shared);
  if (!held) return std::nullopt;
  struct stat st {};
  if (!diskio::statNow(m_fd, st)) {
    fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be read"));
    return std::nullopt;
  }
  return qint32(qMin<qint64>(records(st), MaxRecords));
}

bool RecordFile::read(qint32 n, char *buffer) { return readBlock(n, 1, buffer); }

bool RecordFile::readBlock(qint32 first, qint32 howMany, char *buffer) {
  const Held held(*this, Hold::Shared);
  if (!held) return false;
  if (first < 1 || howMany < 0) {
    m_error = QCoreApplication::translate("RecordFile", "%1: no record %2").arg(m_name).arg(first);
    return false;
  }
  if (!readAll(m_fd, buffer, qint64(howMany) * m_length, qint64(first - 1) * m_length)) {
    m_error = QCoreApplication::translate("RecordFile", "%1: cannot be read (%2)").arg(m_name, systemError(errno));
    return false;
  }
  return true;
}

bool RecordFile::write(qint32 n, const char *buffer) {
  const Held held(*this, Hold::Exclusive);
  if (!held) return false;
  // A second fault never buries the first: what a failed change left was
  // finished as the file was taken; a change record moved aside fails this
  // change, which says so, and the next goes through.
  if (!m_setAside.isEmpty()) {
    m_error = m_setAside;
    m_setAside.clear();
    return false;
  }
  struct stat st {};
  if (!diskio::statNow(m_fd, st)) return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
  const qint64 records = this->records(st);
  if (records > MaxRecords) {
    m_error = overfullText();
    return false;
  }
  if (n < 1 || n > records + 1) {
    m_error = QCoreApplication::translate("RecordFile", "%1: no record %2").arg(m_name).arg(n);
    return false;
  }
  if (n > MaxRecords) {
    m_error = QCoreApplication::translate("RecordFile", "%1 is full: it holds 32,767 records, the most it can hold.")
                  .arg(m_name);
    return false;
  }
  // Another copy's change is remembered for changedElsewhere() before this one hides it.
  if (!(state() == m_known)) m_changedElsewhere = true;
  const bool written = n <= records ? rewrite(n, buffer) : append(n, buffer, st.st_size);
  if (written) noteState();
  return written;
}

qint32 RecordFile::appendRecord(const char *buffer) {
  const Held held(*this, Hold::Exclusive);
  if (!held) return 0;
  struct stat st {};
  if (!diskio::statNow(m_fd, st)) {
    fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
    return 0;
  }
  const qint32 n = qint32(qMin<qint64>(records(st), MaxRecords + 1)) + 1;
  return write(n, buffer) ? n : 0;
}

RecordFile::Checked RecordFile::rewriteIf(qint32 n, const char *buffer, const StillShown &stillShown) {
  const Held held(*this, Hold::Exclusive);
  if (!held) return inUse() ? Checked::InUse : Checked::Failed;
  QVarLengthArray<char, 1080> now(m_length);
  const std::optional<qint32> records = checkedCount();
  if (!records) return Checked::Failed;
  if (n < 1 || n > *records) return Checked::Changed;
  if (!read(n, now.data())) return Checked::Failed;
  if (!stillShown(now.data())) return Checked::Changed;
  return write(n, buffer) ? Checked::Done : Checked::Failed;
}

bool RecordFile::append(qint32 n, const char *buffer, qint64 oldSize) {
  const qint64 offset = qint64(n - 1) * m_length;
  // The bytes after the last record (a partial record or a torn one that
  // count() leaves out, left by an earlier stop) are overwritten by the
  // append: kept to be put back.
  QVarLengthArray<char, 2 * 1080> tail(qMax<qint64>(0, oldSize - offset));
  if (!tail.isEmpty() && !readAll(m_fd, tail.data(), tail.size(), offset))
    return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be read"));
  if (writeAll(m_fd, buffer, m_length, offset) && syncToDisk(m_fd)) return true;
  const int err = errno;
  // On disk too: a power cut must not bring back a record the user was told failed.
  if (::ftruncate(m_fd, oldSize) == 0 && (tail.isEmpty() || writeAll(m_fd, tail.data(), tail.size(), offset)))
    syncToDisk(m_fd);
  errno = err;
  return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
}

bool RecordFile::rewrite(qint32 n, const char *buffer) {
  const qint64 offset = qint64(n - 1) * m_length;
  changerecord::Change change;
  change.n = n;
  change.before.resize(m_length);
  if (!readAll(m_fd, change.before.data(), m_length, offset))
    return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be read"));
  change.after = QByteArray(buffer, m_length);

  // The description is on disk, whole and under its name, before the record is
  // touched: written as a draft, flushed, renamed, and the name flushed.
  struct stat st {};
  if (!diskio::statNow(m_fd, st)) return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
  const int folder = m_place.folder;
  const QByteArray described = QFile::encodeName(changerecord::nameFor(m_name));
  const QByteArray draft = QFile::encodeName(changerecord::draftNameFor(m_name));
  const int fd = diskio::createLike(folder, draft, st);
  if (fd < 0) return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
  // Open to the end, to abandon the change should its record be left torn.
  struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } const closing{fd};
  const QByteArray bytes = changerecord::encode(change);
  const bool drafted = writeAll(fd, bytes.constData(), bytes.size(), 0) && syncToDisk(fd);
  int err = errno;
  const bool named = drafted && ::renameat(folder, draft.constData(), folder, described.constData()) == 0;
  if (drafted && !named) err = errno;
  const bool noted = named && diskio::syncFolder(folder);
  if (named && !noted) err = errno;
  if (!noted) {
    ::unlinkat(folder, (named ? described : draft).constData(), 0);
    errno = err;
    return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
  }

  if (writeAll(m_fd, buffer, m_length, offset) && syncToDisk(m_fd)) {
    ::unlinkat(folder, described.constData(), 0);
    return true;
  }
  err = errno;
  // Put back what the failed write may have touched. Should that fail too,
  // the description stays, and the next change or open puts the record back;
  // abandoned first, since the record may hold the whole new image already,
  // which it would otherwise keep although this change is said to have failed.
  if (writeAll(m_fd, change.before.constData(), m_length, offset) && syncToDisk(m_fd)) {
    ::unlinkat(folder, described.constData(), 0);
  } else {
    const changerecord::Patch patch = changerecord::abandon(change);
    if (writeAll(fd, patch.bytes.constData(), patch.bytes.size(), patch.offset)) syncToDisk(fd);
  }
  errno = err;
  return fail(QT_TRANSLATE_NOOP("RecordFile", "cannot be written"));
}

// Counted as nothing before: as far as the file holds under the hold.
RecordFile::Scan RecordFile::scan(const Visit &visit) { return scanCounted(0, visit); }

RecordFile::Scan RecordFile::scanCounted(qint32 counted, const Visit &visit) {
  // One hold for the count and the walk: a count of its own, after the walk,
  // could follow yet another replacement and judge the walk by that file.
  const Held held(*this, Hold::Shared);
  if (!held) return Scan::Failed;
  const std::optional<qint32> now = checkedCount();
  if (!now) return Scan::Failed;
  return scan(1, m_replaced ? *now : qMax(counted, *now), visit);
}

RecordFile::Scan RecordFile::scan(qint32 first, qint32 last, const Visit &visit, qint64 blockBytes) {
  const size_t length = size_t(m_length);
  return scanBlocks(
      first, last,
      [&](qint32 n, qint32 count, const char *bytes) {
        for (qint32 i = 0; i < count; ++i)
          if (!visit(n + i, bytes + size_t(i) * length)) return false;
        return true;
      },
      blockBytes);
}

RecordFile::Scan RecordFile::scanBlocks(qint32 first, qint32 last, const BlockVisit &visit, qint64 blockBytes) {
  if (first > last) return Scan::Whole;
  const Held held(*this, Hold::Shared);
  if (!held) return Scan::Failed;
  if (first < 1) {
    m_error = QCoreApplication::translate("RecordFile", "%1: no record %2").arg(m_name).arg(first);
    return Scan::Failed;
  }
  const qint32 perBlock = qint32(qMin<qint64>(qMax<qint64>(1, blockBytes / m_length), last - first + 1));
  const std::unique_ptr<char[]> block(new char[size_t(perBlock) * size_t(m_length)]);
  for (qint32 n = first; n <= last;) {
    const qint32 wanted = qMin(perBlock, last - n + 1);
    const qint64 got = diskio::readUpTo(m_fd, block.get(), qint64(wanted) * m_length, qint64(n - 1) * m_length);
    const int err = errno;
    // The whole records of a short read are visited before the scan says where it stopped.
    const qint32 whole = qint32(got / m_length);
    if (whole > 0 && !visit(n, whole, block.get())) return Scan::Stopped;
    if (whole < wanted) {
      m_error =
          QCoreApplication::translate("RecordFile", "%1: record %2 cannot be read (%3)")
              .arg(m_name)
              .arg(n + whole)
              .arg(err == 0 ? QCoreApplication::translate("RecordFile", "the file ends before it") : systemError(err));
      return Scan::Failed;
    }
    n += wanted;
  }
  return Scan::Whole;
}
