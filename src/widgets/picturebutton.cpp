#include "widgets/picturebutton.h"

#include <QPainter>
#include <QShortcut>

PictureButton::PictureButton(const QString &picture, bool bordered, QWidget *parent)
    : QAbstractButton(parent), m_path(picture), m_renderer(picture), m_bordered(bordered) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF area = rect();
  if (m_bordered) area.adjust(1, 1, -1, -1);
  // A pressed picture sinks by one pixel, as a button would.
  if (isDown()) area.translate(1, 1);
  m_renderer.render(&painter, area);
  if (m_bordered) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PictureButton::setKeys(const QList<QKeySequence> &keys) {
  // A window shortcut of the picture: live while the picture shows in the active window.
  if (!m_key) m_key = new QShortcut(this);
  m_key->setKeys(keys);
}
