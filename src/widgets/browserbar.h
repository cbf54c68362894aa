#pragma once

#include <QScrollBar>

class QAccessibleInterface;

// The memo browser's horizontal scroll bar. Its keys do what the mouse does
// on the side of the bar they point to, and it marks the keyboard focus,
// which it holds when the window opens. To assistive technology it says which
// memo it stands at, in words the window gives it, as its value and after its
// name; it gives no number, so that no screen reader makes a percentage of it.
class BrowserBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit BrowserBar(QWidget *parent = nullptr);

  // Makes the bar's accessible object (widgets/accessiblecontrols.h installs it).
  static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

  // The position in words ("Memo 2 of 4"), set with the range and the value.
  void setPositionText(const QString &text);
  QString positionText() const { return m_positionText; }

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QString m_positionText;
};
