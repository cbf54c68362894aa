#pragma once

#include "platform/platform.h"

class QWidget;

// The real boxes: QMessageBox and QInputDialog over the given parent, or
// over the modal dialog open at the time.
class QtPlatform : public Platform {
 public:
  void setParent(QWidget *parent) { m_parent = parent; }

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
  QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                int maxLength) override;
  void runModal(QDialog &dialog) override;
  void beep() override;
  QDateTime now() override;
  qint64 msecsSinceEpoch() override;

 private:
  // A box opened from inside a modal dialog belongs to that dialog, not to the window behind it.
  QWidget *owner() const;

  QWidget *m_parent = nullptr;
};
