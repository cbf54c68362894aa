#pragma once

#include <functional>

#include "platform/platform.h"

// Passes everything on to another platform and counts the boxes, prompts and
// dialogs open through it. A modal box runs an event loop of its own, so a
// timer tick can arrive while one is open, in the middle of the handler that
// opened it; the count tells the window so, and lastClosed says when the
// window is its own again.
class CountedPlatform : public Platform {
 public:
  CountedPlatform(Platform &inner, std::function<void()> lastClosed);

  int openBoxes() const { return m_open; }

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                 const BoxExtras &extras = {}) override;
  QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                int maxLength = 0) override;
  void runModal(QDialog &dialog) override;
  QString saveFileName(const QString &title, const QString &suggested, const QString &filter) override;
  Printer &printer() override { return m_inner.printer(); }
  void beep() override { m_inner.beep(); }
  QDateTime now() override { return m_inner.now(); }
  qint64 msecsSinceEpoch() override { return m_inner.msecsSinceEpoch(); }
  void notifyAlarm(const QString &summary, const QString &body, Show show) override {
    m_inner.notifyAlarm(summary, body, std::move(show));
  }
  void withdrawAlarm() override { m_inner.withdrawAlarm(); }
  bool isUpFront(const QWidget &window) override { return m_inner.isUpFront(window); }
  void keepClear(const QWidget *memo) override { m_inner.keepClear(memo); }

  // While refused, nobody is there to answer: a box answers its way out
  // unseen, a prompt or the save-file dialog answers empty, a dialog does not open.
  void refuseBoxes(bool refused) { m_refused = refused; }

 private:
  template <typename F>
  auto counted(F &&open);

  Platform &m_inner;
  std::function<void()> m_lastClosed;
  int m_open = 0;
  bool m_refused = false;
};
