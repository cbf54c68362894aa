#include "rules/platform/boxplace.h"

#include <QList>
#include <algorithm>

namespace boxplace {
namespace {

// The start that puts length units inside [first, last], as near start as can
// be; first when it is longer than the whole span.
int within(int start, int length, int first, int last) {
  return std::clamp(start, first, std::max(first, last + 1 - length));
}

// The four places around area in turn: right and left level with its top,
// below and above centred on it; each pushed along its side onto the screen.
QList<QRect> around(QSize box, const QRect &area, const QRect &screen) {
  const int y = within(area.top(), box.height(), screen.top(), screen.bottom());
  const int x = within(area.left() + (area.width() - box.width()) / 2, box.width(), screen.left(), screen.right());
  return {
      QRect(QPoint(area.right() + 1 + Gap, y), box),
      QRect(QPoint(area.left() - Gap - box.width(), y), box),
      QRect(QPoint(x, area.bottom() + 1 + Gap), box),
      QRect(QPoint(x, area.top() - Gap - box.height()), box),
  };
}

qint64 areaOf(const QRect &r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

}  // namespace

QPoint beside(QSize box, const QRect &window, const QRect &memo, const QRect &screen) {
  for (const QRect &place : around(box, window, screen))
    if (screen.contains(place) && !place.intersects(window)) return place.topLeft();
  const QList<QRect> nearMemo = around(box, memo, screen);
  for (const QRect &place : nearMemo)
    if (screen.contains(place) && !place.intersects(memo)) return place.topLeft();
  // No room anywhere: of the places beside memo, moved onto the screen, the one that hides least of it.
  QPoint best;
  qint64 least = -1;
  for (const QRect &place : nearMemo) {
    const QRect moved(QPoint(within(place.left(), box.width(), screen.left(), screen.right()),
                             within(place.top(), box.height(), screen.top(), screen.bottom())),
                      box);
    const qint64 hidden = areaOf(moved.intersected(memo));
    if (least < 0 || hidden < least) {
      least = hidden;
      best = moved.topLeft();
    }
  }
  return best;
}

}  // namespace boxplace
