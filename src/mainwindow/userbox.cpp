/*
 * Inserts entries in listedBefore's order and filters the keys of the box's line edit. Both ways
 * of adding save the typed text, change the list with the box's signals blocked, then put the text
 * back.
 */
#include "mainwindow/userbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/cp1252validator.h"

UserBox::UserBox(QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setDuplicatesEnabled(true);
  lineEdit()->setValidator(new Cp1252Validator(this));
  lineEdit()->installEventFilter(this);
}

namespace {

// The list's order: regardless of case, and upper case first among entries that differ only in case.
bool listedBefore(const QString &entry, const QString &other) {
  const int order = entry.compare(other, Qt::CaseInsensitive);
  return order < 0 || (order == 0 && entry.compare(other, Qt::CaseSensitive) < 0);
}

}  // namespace

void UserBox::addSorted(const QString &entry) {
  // Goes past equal entries, so duplicates keep their order. Adding BOB to Al, bob, Cy stops at 1,
  // since upper case sorts before bob.
  int at = 0;
  while (at < count() && !listedBefore(entry, itemText(at))) ++at;
  const QString text = currentText();
  const QSignalBlocker blocker(this);
  insertItem(at, entry);
  setEditText(text);
}

void UserBox::addAllSorted(const QStringList &entries) {
  QStringList all;
  all.reserve(count() + entries.size());
  for (int i = 0; i < count(); ++i) all << itemText(i);
  all += entries;
  std::stable_sort(all.begin(), all.end(), listedBefore);
  const QString text = currentText();
  // Filling an empty list makes its first entry current, which would replace the typed text.
  const QSignalBlocker blocker(this);
  clear();
  insertItems(0, all);
  setEditText(text);
}

bool UserBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Returning true ends the key here; the line edit never sees it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QComboBox::eventFilter(watched, event);
}
