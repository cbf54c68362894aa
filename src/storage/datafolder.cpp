#include "storage/datafolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "storage/basedir.h"

namespace {

const QString FolderName = QStringLiteral("norvane");

}  // namespace

namespace datafolder {

QString userPath(const QProcessEnvironment &environment) {
  const QString base = basedir::folder(environment, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share"));
  // An empty base stays empty, since adding the name to it would give "/norvane", a folder at the
  // root.
  return base.isEmpty() ? QString() : QDir::cleanPath(base + QLatin1Char('/') + FolderName);
}

QString desktopPath(const QProcessEnvironment &environment, const QString &shared) {
  // Asked as the login itself: a member of the folder's group may write there.
  struct stat st {};
  const QByteArray path = QFile::encodeName(shared);
  // Asked with the effective ids, which opening files goes by; X_OK because chdir and reaching
  // files inside need search permission.
  if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
      ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0)
    return shared;
  return userPath(environment);
}

QString enter(const QString &path) {
  if (path.isEmpty())
    return QCoreApplication::translate(
        "datafolder", "Norvane finds no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder.");
  QString failedAt;
  if (const int error = basedir::makeMissing(path, failedAt))
    return QCoreApplication::translate("datafolder", "Norvane cannot create its data folder %1: %2.")
        .arg(failedAt, qt_error_string(error));
  if (::chdir(QFile::encodeName(path).constData()) != 0) {
    const int error = errno;
    return QCoreApplication::translate("datafolder", "Norvane cannot use its data folder %1: %2.")
        .arg(path, qt_error_string(error));
  }
  return QString();
}

}  // namespace datafolder
