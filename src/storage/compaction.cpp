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
// and only then does temp take target's name.
bool commit(int fd, const QByteArray &temp, const QByteArray &target, const QString &mainName, QString *error) {
  if (error) error->clear();
  if (!diskio::syncToDisk(fd)) {
    if (error)
      *error = QCoreApplication::translate("RecordFile", "%1: cannot be written to disk (%2)")
                   .arg(QFile::decodeName(temp), systemError(errno));
    return false;
  }
  if (::rename(temp.constData(), target.constData()) != 0) {
    if (error)
      *error =
          QCoreApplication::translate("RecordFile", "%1 cannot be replaced (%2)").arg(mainName, systemError(errno));
    return false;
  }
  // The new name is on disk once its folder is; until then a power cut may bring the old file back.
  if (!diskio::syncFolderOf(target) && error)
    *error = QCoreApplication::translate("RecordFile", "%1: the disk did not confirm the change (%2)")
                 .arg(mainName, systemError(errno));
  return true;
}

}  // namespace

bool RecordFile::replace(const QString &mainName, const QString &tempName, QString *error) {
  const QByteArray temp = QFile::encodeName(tempName);
  const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error)
      *error = QCoreApplication::translate("RecordFile", "%1 cannot be opened (%2)").arg(tempName, systemError(errno));
    return false;
  }
  const bool replaced = commit(fd, temp, diskio::targetOf(QFile::encodeName(mainName)), mainName, error);
  ::close(fd);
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
  if (error) error->clear();
  RecordFile source;
  auto refused = [&](const QString &why) {
    if (error) *error = why;
    return Checked::Failed;
  };
  // Open refuses what is no plain file: a device is never replaced by a file.
  if (!source.open(mainName, recordLength, tempName)) return refused(source.errorString());
  // Held alone from the check to the new file's name: no other copy reads
  // or writes between, and none sees half of the change.
  const Held held(source, Hold::Exclusive);
  if (!held) return refused(source.errorString());
  struct stat st {};
  if (!diskio::statNow(source.m_fd, st))
    return refused(
        QCoreApplication::translate("RecordFile", "%1: cannot be rewritten (%2)").arg(mainName, systemError(errno)));
  if (source.records(st) > MaxRecords) return refused(source.overfullText());
  if (check) {
    const Checked still = check(source);
    if (still == Checked::Changed) return Checked::Changed;
    if (still == Checked::Failed) return refused(source.errorString());
  }

  // Beside the file a link leads to, so the new copy replaces that file and the link stays.
  const QByteArray target = diskio::targetOf(QFile::encodeName(mainName));
  const QByteArray temp = diskio::beside(target, tempName);
  const QString tempShown = QFile::decodeName(temp);
  const int fd = diskio::createLike(temp, st);
  auto tempError = [&](const char *what) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(tempShown, QCoreApplication::translate("RecordFile", what), systemError(errno));
  };
  auto failed = [&](const QString &why) {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temp.constData());
    }
    return refused(why);
  };
  if (fd < 0) return failed(tempError(QT_TRANSLATE_NOOP("RecordFile", "cannot be opened or created")));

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
      if (i < howMany && keep(first + i, block.data() + qint64(i) * recordLength)) continue;
      const qint64 bytes = qint64(i - run) * recordLength;
      if (bytes > 0 && !diskio::writeAll(fd, block.data() + qint64(run) * recordLength, bytes, written))
        return failed(tempError(QT_TRANSLATE_NOOP("RecordFile", "cannot be written")));
      written += bytes;
      run = i + 1;
    }
  }
  const bool replaced = commit(fd, temp, target, mainName, error);
  ::close(fd);
  if (!replaced) ::unlink(temp.constData());
  return replaced ? Checked::Done : Checked::Failed;
}
