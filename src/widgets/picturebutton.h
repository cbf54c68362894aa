#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QList>
#include <QSvgRenderer>

class QShortcut;

// A clickable picture stretched to fill its square, with or without a
// single-line border. It takes no focus; instead of a click from the
// keyboard it may have keys of its own, which work anywhere in its window.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  PictureButton(const QString &picture, bool bordered, QWidget *parent = nullptr);
  bool hasBorder() const { return m_bordered; }
  QString picture() const { return m_path; }
  QSize sizeHint() const override { return {25, 25}; }

  // The window-wide keys that do what a click does; the form wires key() to
  // the handler it wires clicked() to.
  void setKeys(const QList<QKeySequence> &keys);
  QShortcut *key() const { return m_key; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString m_path;
  QSvgRenderer m_renderer;
  bool m_bordered;
  QShortcut *m_key = nullptr;
};
