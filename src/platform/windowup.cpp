#include "platform/windowup.h"

#include <QGuiApplication>
#include <QWidget>

bool windowIsUp(const QWidget &window) {
  return !window.isVisible() || (!window.isMinimized() && QGuiApplication::applicationState() == Qt::ApplicationActive);
}
