#include "platform/placedbox.h"

#include <QGuiApplication>
#include <QScreen>

#include "rules/platform/boxplace.h"

void placeClearOf(QWidget &box, const QWidget &memo) {
  const QWidget *window = memo.window();
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
  const QRect memoArea(memo.mapToGlobal(QPoint(0, 0)), memo.size());
  const QRect screen = window->screen()->availableGeometry();
  const QPoint place = boxplace::beside(box.size().grownBy(border), frame, memoArea, screen);
  // A box that has no frame yet is put by its client area: the frame grows round it.
  box.move(place + QPoint(border.left(), border.top()));
}

bool placesBoxes() {
  // A Wayland client's move() is not sent to the compositor, and its windows'
  // places there are unknown to it: a box "placed" clear of the memo would
  // be wherever the compositor chose all the same.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
