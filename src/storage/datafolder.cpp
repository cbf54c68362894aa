#include "storage/datafolder.h"

#include <fcntl.h>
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

QString userPath(const QProcessEnvironment &environment) {
  QString base = absoluteOrEmpty(environment.value(QStringLiteral("XDG_DATA_HOME")));
  if (base.isEmpty()) {
    const QString home = absoluteOrEmpty(environment.value(QStringLiteral("HOME")));
    if (home.isEmpty()) return QString();
    base = home + QStringLiteral("/.local/share");
  }
  return QDir::cleanPath(base + QLatin1Char('/') + FolderName);
}

QString desktopPath(const QProcessEnvironment &environment, const QString &shared) {
  // Asked as the login itself: a member of the folder's group may write there.
  struct stat st {};
  const QByteArray path = QFile::encodeName(shared);
  if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
      ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0)
    return shared;
  return userPath(environment);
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
