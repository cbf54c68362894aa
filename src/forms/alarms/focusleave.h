#pragma once

#include <QObject>

class QWidget;

// Says when the keyboard focus leaves a widget for another control of the
// same window. Focus taken by another window (a box opening over this one)
// or lost because the window closes does not count.
class FocusLeave : public QObject {
  Q_OBJECT

 public:
  explicit FocusLeave(QWidget *watched);

 signals:
  void left();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
