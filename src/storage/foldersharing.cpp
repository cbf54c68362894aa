#include "storage/foldersharing.h"

#include <sys/vfs.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// File systems whose every change is told to every process of the computer.
const QStringList LocalTypes{
    QStringLiteral("ext2"),   QStringLiteral("ext3"),     QStringLiteral("ext4"),     QStringLiteral("xfs"),
    QStringLiteral("btrfs"),  QStringLiteral("tmpfs"),    QStringLiteral("f2fs"),     QStringLiteral("overlay"),
    QStringLiteral("zfs"),    QStringLiteral("jfs"),      QStringLiteral("reiserfs"), QStringLiteral("vfat"),
    QStringLiteral("msdos"),  QStringLiteral("exfat"),    QStringLiteral("ntfs3"),    QStringLiteral("hfsplus"),
    QStringLiteral("nilfs2"), QStringLiteral("bcachefs"), QStringLiteral("ramfs"),
};
// File systems that share files between computers but keep locks to each one.
const QStringList UnsharedLockTypes{QStringLiteral("fuse.sshfs"), QStringLiteral("sshfs")};

// Mount points in the table escape blanks, tabs, new lines and backslashes as \ooo.
QString unescaped(const QString &field) {
  QString out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == u'\\' && i + 3 < field.size()) {
      bool ok = false;
      const int code = field.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += QChar(code);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool covers(const QString &mountPoint, const QString &path) {
  if (mountPoint == u'/') return true;
  return path == mountPoint || path.startsWith(mountPoint + u'/');
}

// Known magic numbers of statfs, for a process that cannot read its mount table.
QString typeOfMagic(long magic) {
  switch (static_cast<unsigned long>(magic) & 0xFFFFFFFFUL) {
    case 0xEF53: return QStringLiteral("ext4");
    case 0x58465342: return QStringLiteral("xfs");
    case 0x9123683E: return QStringLiteral("btrfs");
    case 0x01021994: return QStringLiteral("tmpfs");
    case 0x794C7630: return QStringLiteral("overlay");
    case 0x6969: return QStringLiteral("nfs");
    case 0x517B: return QStringLiteral("smbfs");
    case 0xFF534D42: return QStringLiteral("cifs");
    case 0xFE534D42: return QStringLiteral("smb2");
    case 0x65735546: return QStringLiteral("fuse");
    default:
      return QCoreApplication::translate("foldersharing", "unknown (0x%1)")
          .arg(static_cast<unsigned long>(magic) & 0xFFFFFFFFUL, 0, 16);
  }
}

}  // namespace

namespace foldersharing {

Kind kindOf(const QString &type) {
  if (LocalTypes.contains(type)) return Kind::Local;
  if (UnsharedLockTypes.contains(type)) return Kind::LocksNotShared;
  return Kind::Network;
}

QString localTypeByMagic(long magic) {
  const QString type = typeOfMagic(magic);
  return kindOf(type) == Kind::Local ? type : QString();
}

QString typeIn(const QString &mountinfo, const QString &path) {
  // "36 35 98:0 /root /mnt/point rw,noatime shared:1 - ext4 /dev/sda1 rw": the
  // mount point is the fifth field, the type the first after the lone "-".
  // The last line that covers the path with the longest mount point wins:
  // a later mount over the same point hides the earlier one.
  QString best, bestPoint;
  const QStringList lines = mountinfo.split(u'\n', Qt::SkipEmptyParts);
  for (const QString &line : lines) {
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    const qsizetype dash = fields.indexOf(QStringLiteral("-"));
    if (fields.size() < 5 || dash < 6 || dash + 1 >= fields.size()) continue;
    const QString point = unescaped(fields[4]);
    if (!covers(point, path) || point.size() < bestPoint.size()) continue;
    bestPoint = point;
    best = fields[dash + 1];
  }
  return best;
}

Finding of(const QString &folder) {
  // One call settles most folders; the table, read and parsed, costs start-up
  // more than opening both data files.
  struct statfs fs {};
  const bool stated = ::statfs(QFile::encodeName(folder).constData(), &fs) == 0;
  if (stated) {
    const QString local = localTypeByMagic(fs.f_type);
    if (!local.isEmpty()) return {Kind::Local, local};
  }
  const QString path = QFileInfo(folder).canonicalFilePath();
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  QString type;
  // The table is a pseudo-file whose size reads as 0: read to its end.
  if (!path.isEmpty() && table.open(QIODevice::ReadOnly)) type = typeIn(QString::fromUtf8(table.readAll()), path);
  if (type.isEmpty()) {
    if (!stated) return {};
    type = typeOfMagic(fs.f_type);
  }
  return {kindOf(type), type};
}

}  // namespace foldersharing
