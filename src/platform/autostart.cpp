#include "platform/autostart.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "storage/basedir.h"

namespace autostart {
namespace {

const QByteArray MainGroup = "[Desktop Entry]";

// The lines of an entry's main group.
QList<QByteArray> mainGroup(const QByteArray &text) {
  QList<QByteArray> lines;
  bool inMain = false;
  for (const QByteArray &line : text.split('\n')) {
    // A header line switches the group on or off and is itself kept when it is the main one; lines
    // before the first header are dropped.
    if (line.startsWith('[')) inMain = line.trimmed() == MainGroup;
    if (inMain) lines << line;
  }
  return lines;
}

QString starts(const QString &path) {
  return QCoreApplication::translate("autostart", "Norvane starts at login: %1").arg(path);
}
QString startsNot(const QString &path) {
  return QCoreApplication::translate("autostart", "Norvane does not start at login: no %1").arg(path);
}

QString noPath() {
  return QCoreApplication::translate(
      "autostart", "Norvane finds no autostart folder: neither XDG_CONFIG_HOME nor HOME names an absolute folder.");
}

}  // namespace

QString entryPath(const QProcessEnvironment &environment) {
  const QString config = basedir::folder(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config"));
  return config.isEmpty() ? QString() : config + QStringLiteral("/autostart/norvane.desktop");
}

QByteArray entry() {
  QFile menu(QStringLiteral(":/desktop/norvane.desktop"));
  if (!menu.open(QIODevice::ReadOnly)) return {};
  QByteArray text;
  // Only the main group is copied, so the groups of the single actions stay behind, and the
  // Actions= key that lists them has to go too.
  for (const QByteArray &line : mainGroup(menu.readAll()))
    if (!line.startsWith("Actions=") && !line.isEmpty()) text += line + '\n';
  return text;
}

Outcome turnOn(const QString &path) {
  if (path.isEmpty()) return {false, noPath()};
  const QString folder = QFileInfo(path).path();
  QString failedAt;
  if (const int error = basedir::makeMissing(folder, failedAt))
    return {false, QCoreApplication::translate("autostart", "Norvane cannot create the autostart folder %1: %2.")
                       .arg(failedAt, qt_error_string(error))};
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(entry()) < 0 || !file.commit())
    return {false,
            QCoreApplication::translate("autostart", "Norvane cannot write %1: %2.").arg(path, file.errorString())};
  return {true, starts(path)};
}

Outcome turnOff(const QString &path) {
  if (path.isEmpty()) return {false, noPath()};
  QFile file(path);
  if (file.exists() && !file.remove())
    return {false,
            QCoreApplication::translate("autostart", "Norvane cannot remove %1: %2.").arg(path, file.errorString())};
  return {true, startsNot(path)};
}

Outcome state(const QString &path) {
  if (path.isEmpty()) return {false, noPath()};
  QFile file(path);
  if (!file.exists()) return {true, startsNot(path)};
  if (!file.open(QIODevice::ReadOnly))
    return {false,
            QCoreApplication::translate("autostart", "Norvane cannot read %1: %2.").arg(path, file.errorString())};
  // A desktop's own settings turn an entry off so, rather than removing it.
  for (const QByteArray &line : mainGroup(file.readAll())) {
    const QByteArray setting = line.trimmed();
    if (setting == "Hidden=true" || setting == "X-GNOME-Autostart-enabled=false")
      return {true,
              QCoreApplication::translate("autostart", "Norvane does not start at login: %1 turns it off").arg(path)};
  }
  return {true, starts(path)};
}

}  // namespace autostart
