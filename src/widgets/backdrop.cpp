#include "widgets/backdrop.h"

#include <QPainter>

#include "widgets/formlayout.h"

Backdrop::Backdrop(QWidget *parent) : QWidget(parent), m_picture(QStringLiteral(":/pictures/background.svg")) {
  setAutoFillBackground(true);
  // The window's own white, and black for anything written straight on it;
  // the buttons standing on it keep the theme's colours.
  formlayout::colour(this, QPalette::Window, Qt::white);
  formlayout::colour(this, QPalette::WindowText, Qt::black);
}

void Backdrop::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // 4.224 by 2.817 inches at 96 dots per inch.
  m_picture.render(&painter, QRectF(0, 0, 405.5, 270.4));
}
