#include "forms/alarms/focusleave.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

FocusLeave::FocusLeave(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }

bool FocusLeave::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    // The new focus widget is already set when the old one hears of its loss;
    // none (or one in another window) means the window itself lost the focus.
    auto *from = static_cast<QWidget *>(watched);
    QWidget *to = QApplication::focusWidget();
    if (to && to != from && to->window() == from->window()) emit left();
  }
  return QObject::eventFilter(watched, event);
}
