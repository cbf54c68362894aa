#include <QApplication>

#include "mainwindow/notepad.h"
#include "platform/qtplatform.h"
#include "storage/folderlock.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Norvane"));
  QApplication::setDesktopFileName(QStringLiteral("norvane"));
  QtPlatform platform;

  // Two copies in one folder would overwrite each other's records.
  FolderLock lock;
  if (!lock.acquire()) {
    platform.message(QStringLiteral("Norvane is already running in this folder."), QStringLiteral("Norvane"),
                     Platform::Buttons::OK, Platform::Icon::Warning);
    return 1;
  }

  NotePad window(platform);
  platform.setParent(&window);
  window.show();
  return app.exec();
}
