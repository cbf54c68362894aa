// Removing records by compaction, and the replacement of a file by its new copy.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <vector>

#include "storage/diskio.h"
#include "storage/recordfile.h"

using diskio::systemError;

namespace {

constexpr qint64 CompactBlockBytes = 1024 * 1024;

// The last steps of a replacement: temp's content (open as fd) goes on disk,
// and only then does temp (in tempFolder) take name's place in folder.
bool commit(int fd, int tempFolder, const QByteArray &temp, const QString &tempShown, int folder,
            const QByteArray &name, const QString &mainName, QString *error) {
  if (error) error->clear();
  if (!diskio::syncToDisk(fd)) {
    if (error)
      *error = QCoreApplication::translate("RecordFile", "%1: cannot be written to disk (%2)")
                   .arg(tempShown, systemError(errno));
    return false;
  }
  if (::renameat(tempFolder, temp.constData(), folder, name.constData()) != 0) {
    if (error)
      *error =
          QCoreApplication::translate("RecordFile", "%1 cannot be replaced (%2)").arg(mainName, systemError(errno));
    return false;
  }
  // The new name is on disk once its folder is; until then a power cut may bring the old file back.
  if (!diskio::syncFolder(folder) && error)
    *error = QCoreApplication::translate("RecordFile", "%1: the disk did not confirm the change (%2)")
                 .arg(mainName, systemError(errno));
  return true;
}

}  // namespace

bool RecordFile::replace(const QString &mainName, const QString &tempName, QString *error) {
  const QByteArray temp = QFile::encodeName(tempName);
  Place place;
  bool shared = false, dangling = false;
  const bool located = locate(QFile::encodeName(mainName), &place, &shared, &dangling);
  const int fd = located ? ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
  bool replaced = false;
  if (fd < 0) {
    if (error)
      *error = QCoreApplication::translate("RecordFile", "%1 cannot be opened (%2)")
                   .arg(located ? tempName : mainName, systemError(errno));
  } else {
    replaced = commit(fd, AT_FDCWD, temp, tempName, place.folder, place.name, mainName, error);
    ::close(fd);
  }
  if (place.folder >= 0) ::close(place.folder);
  return replaced;
}

bool RecordFile::compact(const QString &mainName, const QString &tempName, int recordLength,
                         const std::function<bool(qint32 n)> &keep, QString *error) {
  return compactIf(
             mainName, tempName, recordLength, {}, [&keep](qint32 n, const char *) { return keep(n); }, error) ==
         Checked::Done;
}

RecordFile::Checked RecordFile::compactIf(const QString &mainName, const QString &tempName, int recordLength,
                                          const Check &check, const Keep &keep, QString *error) {
  return compactIf(mainName, tempName, recordLength, check, keep, error, LockWait{});
}

RecordFile::Checked RecordFile::compactIf(const QString &mainName, const QString &tempName, int recordLength,
                                          const Check &check, const Keep &keep, QString *error, const LockWait &wait) {
  if (error) error->clear();
  RecordFile source;
  source.setLockWait(wait);
  auto refused = [&](const QString &why) {
    if (error) *error = why;
    return Checked::Failed;
  };
  auto unheld = [&] {
    if (error) *error = source.errorString();
    return source.inUse() ? Checked::InUse : Checked::Failed;
  };
  // Open refuses what is no plain file: a device is never replaced by a file.
  if (!source.open(mainName, recordLength, tempName)) return unheld();
  // Held alone from the check to the new file's name: no other copy reads
  // or writes between, and none sees half of the change.
  const Held held(source, Hold::Exclusive);
  if (!held) return unheld();
  struct stat st {};
  auto unreadable = [&] {
    return QCoreApplication::translate("RecordFile", "%1: cannot be rewritten (%2)").arg(mainName, systemError(errno));
  };
  if (!diskio::statNow(source.m_fd, st)) return refused(unreadable());
  // Counted from this look, which did not fail: a count that failed would copy no record at all.
  const qint64 total = source.records(st);
  if (total > MaxRecords) return refused(source.overfullText());
  if (check) {
    const Checked still = check(source);
    if (still == Checked::Changed) return Checked::Changed;
    if (still == Checked::Failed) return refused(source.errorString());
  }

  // In the folder of the file held, found as it was opened (beside the file
  // a link leads to, so the new copy replaces that file and the link stays).
  const int folder = source.m_place.folder;
  const QByteArray &name = source.m_place.name;
  const QByteArray temp = QFile::encodeName(tempName);
  const QString tempShown = source.shown(temp);
  const int fd = diskio::createLike(folder, temp, st);
  auto tempError = [&](const char *what) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(tempShown, QCoreApplication::translate("RecordFile", what), systemError(errno));
  };
  auto failed = [&](const QString &why) {
    if (fd >= 0) {
      ::close(fd);
      ::unlinkat(folder, temp.constData(), 0);
    }
    return refused(why);
  };
  if (fd < 0) return failed(tempError(QT_TRANSLATE_NOOP("RecordFile", "cannot be opened or created")));

  // Large blocks, and each run of kept records written straight from the
  // block it was read into: the copy costs little more than the disk's time.
  const qint32 perBlock = qint32(qMax<qint64>(1, CompactBlockBytes / recordLength));
  std::vector<char> block(size_t(perBlock) * recordLength);
  qint64 written = 0;
  for (qint32 first = 1; first <= total; first += perBlock) {
    const qint32 howMany = qint32(qMin<qint64>(perBlock, total - first + 1));
    if (!source.readBlock(first, howMany, block.data())) return failed(source.errorString());
    qint32 run = 0;  // index in the block where the current run of kept records starts
    for (qint32 i = 0; i <= howMany; ++i) {
      if (i < howMany && keep(first + i, block.data() + qint64(i) * recordLength)) continue;
      const qint64 bytes = qint64(i - run) * recordLength;
      if (bytes > 0 && !diskio::writeAll(fd, block.data() + qint64(run) * recordLength, bytes, written))
        return failed(tempError(QT_TRANSLATE_NOOP("RecordFile", "cannot be written")));
      written += bytes;
      run = i + 1;
    }
  }
  // The name must still lead to the file the records were read from: one
  // put in its place since (another file, a link) is not replaced unseen.
  // A look that fails for another reason than a name gone is said as it is.
  struct stat named {};
  const int noFollow = source.m_place.throughLink ? 0 : AT_SYMLINK_NOFOLLOW;
  const bool looked = diskio::statNow(folder, name.constData(), noFollow, named);
  if ((!looked && errno != ENOENT) || !diskio::statNow(source.m_fd, st)) return failed(unreadable());
  if (!looked || named.st_dev != st.st_dev || named.st_ino != st.st_ino) return failed(source.replacedText());
  const bool replaced = commit(fd, folder, temp, tempShown, folder, name, mainName, error);
  ::close(fd);
  if (!replaced) ::unlinkat(folder, temp.constData(), 0);
  return replaced ? Checked::Done : Checked::Failed;
}
