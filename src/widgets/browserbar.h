#pragma once

#include <QScrollBar>

// The memo browser's horizontal scroll bar. Its keys do what the mouse does
// on the side of the bar they point to, and it marks the keyboard focus,
// which it holds when the window opens.
class BrowserBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit BrowserBar(QWidget *parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
};
