#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a box opens that must leave part of a window readable. All
// rectangles are frames in screen coordinates; the result is the top-left
// corner of the box's frame.
namespace boxplace {

// The space kept between the box and what it stands beside.
inline constexpr int Gap = 8;

// Beside the window, on the screen: to its right, else to its left, else
// below it, else above it. Where the screen has room on no side of the
// window, the box stands over the window but beside memo, on the same four
// sides in turn; and where even that cannot be, wherever on the screen it
// covers least of memo.
QPoint beside(QSize box, const QRect &window, const QRect &memo, const QRect &screen);

}  // namespace boxplace
