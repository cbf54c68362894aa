#pragma once

#include "platform/platform.h"
#include "platform/qtprinter.h"

class QWidget;

// The real boxes: QMessageBox, QInputDialog and QFileDialog over the given parent,
// or over the modal dialog open at the time; the default printer.
class QtPlatform : public Platform {
 public:
  void setParent(QWidget *parent) { m_parent = parent; }

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                 const BoxExtras &extras = {}) override;
  QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                int maxLength) override;
  void runModal(QDialog &dialog) override;
  QString saveFileName(const QString &title, const QString &suggested, const QString &filter) override;
  void beep() override;
  QDateTime now() override;
  Printer &printer() override { return m_printer; }
  qint64 msecsSinceEpoch() override;

 private:
  // A box opened from inside a modal dialog belongs to that dialog, not to the window behind it.
  QWidget *owner() const;

  QWidget *m_parent = nullptr;
  QtPrinter m_printer;
};
