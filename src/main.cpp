#include <QApplication>

#include "mainwindow/notepad.h"
#include "platform/qtplatform.h"
#include "storage/folderlock.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Norvane"));
  QApplication::setDesktopFileName(QStringLiteral("norvane"));
  QtPlatform platform;

  FolderLock lock;
  if (!NotePad::claimDataFolder(lock, platform)) return 1;

  NotePad window(platform);
  platform.setParent(&window);
  window.show();
  return app.exec();
}
