// The bare window as a program of its own, for timing a process from its
// start to its first paint beside Norvane's.
#include <QApplication>

#include "barewindow.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  BareWindow window;
  window.show();
  return app.exec();
}
