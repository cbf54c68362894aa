#include "storage/basedir.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace basedir {

QString folder(const QProcessEnvironment &environment, const QString &variable, const QString &fallback) {
  const QString named = environment.value(variable);
  if (QDir::isAbsolutePath(named)) return QDir::cleanPath(named);
  const QString home = environment.value(QStringLiteral("HOME"));
  if (!QDir::isAbsolutePath(home)) return QString();
  return QDir::cleanPath(home + QLatin1Char('/') + fallback);
}

int makeMissing(const QString &path, QString &failedAt) {
  QString prefix;
  // The prefix is rebuilt from the root, so a relative path would be made under / instead.
  for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    prefix += QLatin1Char('/') + part;
    if (QFileInfo::exists(prefix)) continue;
    // EEXIST is no failure: another program may have made the folder since the check above.
    if (::mkdir(QFile::encodeName(prefix).constData(), S_IRWXU) != 0 && errno != EEXIST) {
      failedAt = prefix;
      return errno;
    }
  }
  return 0;
}

QString documentsFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace basedir
