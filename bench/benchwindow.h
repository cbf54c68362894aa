#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>

#include "benchtiming.h"
#include "mainwindow/notepad.h"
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

// Constructs the form in the current folder (its constructor runs Form_Load),
// shows it and returns the milliseconds until the event loop has painted it.
// The form is destroyed afterwards, outside the figure.
inline double startUp(Platform &platform) {
  const Clock::time_point start = Clock::now();
  double ms = 0;
  {
    NotePad form(platform);
    FirstPaint watcher;
    QWidget *client = form.centralWidget() ? form.centralWidget() : &form;
    client->installEventFilter(&watcher);
    form.show();
    while (!watcher.painted && msSince(start) < 10000) QCoreApplication::processEvents();
    ms = msSince(start);
    if (!watcher.painted) std::fprintf(stderr, "the window was not painted within 10 s\n");
    client->removeEventFilter(&watcher);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return ms;
}

}  // namespace bench
