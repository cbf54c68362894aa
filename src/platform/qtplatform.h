#pragma once

#include "platform/desktopnotifier.h"
#include "platform/platform.h"
#include "platform/printmodule.h"

class QWidget;

// The real boxes: QMessageBox, QInputDialog and QFileDialog over the given parent,
// or over the modal dialog open at the time; the default printer; the
// desktop's notifications.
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
  Printer &printer() override { return m_print.printer(); }
  qint64 msecsSinceEpoch() override;
  void notifyAlarm(const QString &summary, const QString &body, Show show) override;
  void withdrawAlarm() override { m_notifier.withdraw(); }
  void keepClear(const QWidget *memo) override { m_keepClear = memo; }

 private:
  // A box opened from inside a modal dialog belongs to that dialog, not to the window behind it.
  QWidget *owner() const;

  QWidget *m_parent = nullptr;
  PrintModule m_print;
  DesktopNotifier m_notifier;
  const QWidget *m_keepClear = nullptr;
};
