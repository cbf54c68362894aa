#include "widgets/browserbar.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The bar as a screen reader sees it: a scroll bar whose name ends with the
// position and whose value is the position, in words. It has no value
// interface: a number in its place is read out bare, and made a percentage.
class BrowserBarAccessible : public QAccessibleWidget {
 public:
  explicit BrowserBarAccessible(BrowserBar *bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

  QString text(QAccessible::Text t) const override {
    const auto *bar = static_cast<const BrowserBar *>(widget());
    switch (t) {
      case QAccessible::Name:
        return bar->positionText().isEmpty() ? bar->accessibleName()
                                             : bar->accessibleName() + QStringLiteral(", ") + bar->positionText();
      case QAccessible::Value: return bar->positionText();
      default: return QAccessibleWidget::text(t);
    }
  }
};

}  // namespace

QAccessibleInterface *BrowserBar::accessibleFactory(const QString &className, QObject *object) {
  if (className == QLatin1String(staticMetaObject.className()) && object->isWidgetType())
    return new BrowserBarAccessible(static_cast<BrowserBar *>(object));
  return nullptr;
}

BrowserBar::BrowserBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {}

void BrowserBar::setPositionText(const QString &text) {
  if (text == m_positionText) return;
  m_positionText = text;
  // The name ends with the position.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

void BrowserBar::keyPressEvent(QKeyEvent *event) {
  // Qt reads Left and Right through invertedControls, which every QScrollBar
  // sets so that Up and Page Up move a vertical bar up; on a horizontal bar
  // that turns Left into a step forward. Here they step as the arrow button
  // at that end does (mirrored right to left); Up, Down, the Page keys, Home
  // and End already go back, forward and to the ends.
  const bool leftAdds = isRightToLeft();
  switch (event->key()) {
    case Qt::Key_Left: triggerAction(leftAdds ? SliderSingleStepAdd : SliderSingleStepSub); break;
    case Qt::Key_Right: triggerAction(leftAdds ? SliderSingleStepSub : SliderSingleStepAdd); break;
    default: QScrollBar::keyPressEvent(event); return;
  }
  event->accept();
}

void BrowserBar::paintEvent(QPaintEvent *event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  // The style marks no focus on a scroll bar: a frame in the highlight colour,
  // as the style frames a text box with the focus, from the very start. Each
  // ring is four filled edges, which do not meet: a rectangle drawn with a
  // pen costs the window's first paint more than all the bar's other pixels.
  QPainter painter(this);
  QColor mark = palette().color(QPalette::Highlight);
  auto ring = [&painter](const QRect &r, const QColor &colour) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.top() + 1, 1, r.height() - 2, colour);
    painter.fillRect(r.right(), r.top() + 1, 1, r.height() - 2, colour);
  };
  ring(rect(), mark);
  mark.setAlpha(120);
  ring(rect().adjusted(1, 1, -1, -1), mark);
}
