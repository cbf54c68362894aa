#include "mainwindow/userbox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/cp1252validator.h"

UserBox::UserBox(QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setDuplicatesEnabled(true);
  lineEdit()->setValidator(new Cp1252Validator(this));
  lineEdit()->installEventFilter(this);
}

void UserBox::addSorted(const QString &entry) {
  int at = 0;
  while (at < count()) {
    const QString other = itemText(at);
    const int order = entry.compare(other, Qt::CaseInsensitive);
    if (order < 0 || (order == 0 && entry.compare(other, Qt::CaseSensitive) < 0)) break;
    ++at;
  }
  const QString text = currentText();
  const QSignalBlocker blocker(this);
  insertItem(at, entry);
  setEditText(text);
}

bool UserBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QComboBox::eventFilter(watched, event);
}
