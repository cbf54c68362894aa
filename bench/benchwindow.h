#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <cstdio>
#include <functional>
#include <memory>

#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "platform/platform.h"

namespace bench {

// Notes the first paint of the window's client area, which is painted after
// the frame behind it, so the window has its first picture by then.
class FirstPaint : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

using MakeWindow = std::function<std::unique_ptr<QMainWindow>()>;

// Constructs a window in the current folder (the form's constructor runs
// Form_Load), shows it and returns the milliseconds until the event loop has
// painted it. With settle the loop then runs the turn start-up left to it
// (the alarm list's build), and whileUp, when given, runs before the window is
// destroyed, outside the figure.
inline double startUp(const MakeWindow &make, bool settle = false, const std::function<void()> &whileUp = {}) {
  const Clock::time_point start = Clock::now();
  double ms = 0;
  {
    const std::unique_ptr<QMainWindow> window = make();
    FirstPaint watcher;
    QWidget *client = window->centralWidget() ? window->centralWidget() : window.get();
    client->installEventFilter(&watcher);
    window->show();
    while (!watcher.painted && msSince(start) < 10000) QCoreApplication::processEvents();
    ms = msSince(start);
    if (!watcher.painted) std::fprintf(stderr, "the window was not painted within 10 s\n");
    if (settle) QCoreApplication::processEvents();
    if (whileUp) whileUp();
    client->removeEventFilter(&watcher);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return ms;
}

// The form itself, over platform.
inline double startUp(Platform &platform, bool settle = false) {
  return startUp([&platform] { return std::make_unique<NotePad>(platform); }, settle);
}

}  // namespace bench
