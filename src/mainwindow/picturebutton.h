#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>

// A clickable picture stretched to fill its square, with or without a
// single-line border. It reacts to the mouse only and takes no focus.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  PictureButton(const QString &picture, bool bordered, QWidget *parent = nullptr);
  bool hasBorder() const { return m_bordered; }
  QString picture() const { return m_path; }
  QSize sizeHint() const override { return {25, 25}; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString m_path;
  QSvgRenderer m_renderer;
  bool m_bordered;
};
