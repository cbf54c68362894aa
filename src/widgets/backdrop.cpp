/*
 * Paints an SVG over white: the palette fills the widget first, then paintEvent draws the picture
 * at a fixed size.
 */
#include "widgets/backdrop.h"

#include <QPainter>

Backdrop::Backdrop(QWidget *parent) : QWidget(parent), m_picture(QStringLiteral(":/pictures/background.svg")) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void Backdrop::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // 4.224 by 2.817 inches at 96 dots per inch.
  m_picture.render(&painter, QRectF(0, 0, 405.5, 270.4));
}
