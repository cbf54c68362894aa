#pragma once

#include <QSvgRenderer>
#include <QWidget>

// The client area of the main window: white, with the background picture
// drawn at its own size from the top-left corner behind every control.
class Backdrop : public QWidget {
  Q_OBJECT

 public:
  explicit Backdrop(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QSvgRenderer m_picture;
};
