#include "storage/datafolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

const QString FolderName = QStringLiteral("norvane");

QString absoluteOrEmpty(const QString &path) { return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString(); }

// Makes each missing folder of an absolute path, outermost first, with 0700 as
// the base directory rules ask: memos and passwords are nobody else's business.
// Returns the error number of the folder that could not be made, or 0.
int makeMissing(const QString &path, QString &failedAt) {
  QString prefix;
  for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    prefix += QLatin1Char('/') + part;
    if (QFileInfo::exists(prefix)) continue;
    if (::mkdir(QFile::encodeName(prefix).constData(), S_IRWXU) != 0 && errno != EEXIST) {
      failedAt = prefix;
      return errno;
    }
  }
  return 0;
}

}  // namespace

namespace datafolder {

QString desktopPath(const QProcessEnvironment &environment) {
  QString base = absoluteOrEmpty(environment.value(QStringLiteral("XDG_DATA_HOME")));
  if (base.isEmpty()) {
    const QString home = absoluteOrEmpty(environment.value(QStringLiteral("HOME")));
    if (home.isEmpty()) return QString();
    base = home + QStringLiteral("/.local/share");
  }
  return QDir::cleanPath(base + QLatin1Char('/') + FolderName);
}

QString enter(const QString &path) {
  if (path.isEmpty())
    return QStringLiteral("Norvane finds no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder.");
  QString failedAt;
  if (const int error = makeMissing(path, failedAt))
    return QStringLiteral("Norvane cannot create its data folder %1: %2.").arg(failedAt, qt_error_string(error));
  if (::chdir(QFile::encodeName(path).constData()) != 0) {
    const int error = errno;
    return QStringLiteral("Norvane cannot use its data folder %1: %2.").arg(path, qt_error_string(error));
  }
  return QString();
}

}  // namespace datafolder
