#include "widgets/userbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>
#include <algorithm>

#include "platform/cp1252validator.h"
#include "rules/users/usernames.h"
#include "storage/records.h"

UserBox::UserBox(QWidget *parent) : QComboBox(parent), m_list(new QStringListModel(this)) {
  // A list of strings: made whole in one step, where Qt's own model makes an item of every entry.
  setModel(m_list);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setDuplicatesEnabled(true);
  // A longer name could never match a memo's addressee.
  const Cp1252Validator *guard = Cp1252Validator::install(lineEdit(), MemoRecord::MemoTo.width);
  connect(guard, &Cp1252Validator::refused, this, [this] {
    m_refusing = true;
    emit refused();
  });
  lineEdit()->installEventFilter(this);
  // The line edit reports an edit whose characters were all refused as an
  // edit that left the text as it was. It reports textEdited before
  // textChanged, so m_shown still holds the text from before; it is read
  // from the box, which a handler run by the edit may have set meanwhile.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
    if (m_refusing && text == m_shown) return;
    m_stepping = false;
    m_typed = true;
    emit edited();
  });
  // A pick from the open list is taken at once.
  connect(this, &QComboBox::activated, this, [this] {
    m_stepping = false;
    emit picked();
  });
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    m_shown = lineEdit()->text();
    m_refusing = false;
  });
}

void UserBox::addSorted(const QString &entry) {
  // After every entry it does not go before, as a walk from the top would put it.
  const QStringList entries = m_list->stringList();
  const int at = int(std::upper_bound(entries.begin(), entries.end(), entry, listedBefore) - entries.begin());
  const QString text = currentText();
  const QSignalBlocker blocker(this);
  insertItem(at, entry);
  setEditText(text);
}

void UserBox::setList(const QStringList &entries) {
  const QString text = currentText();
  const QSignalBlocker blocker(this);
  m_list->setStringList(entries);
  setEditText(text);
}

bool UserBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress && handledKey(static_cast<QKeyEvent *>(event)))
    return true;
  return QComboBox::eventFilter(watched, event);
}

void UserBox::keyPressEvent(QKeyEvent *event) {
  if (!handledKey(event)) QComboBox::keyPressEvent(event);
}

bool UserBox::handledKey(QKeyEvent *event) {
  // Alt with an arrow opens the list, Control with one goes to the line edit, as in any combo box.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: finish(); break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      if (!plain) return false;
      step(-1);
      break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      if (!plain) return false;
      step(1);
      break;
    default: return false;
  }
  event->accept();
  return true;
}

void UserBox::step(int by) {
  // From the entry the box shows, which the program may have set as text alone.
  const int shown = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  const int from = shown >= 0 ? shown : currentIndex();
  const int at = from + by;
  if (at < 0 || at >= count() || (at == currentIndex() && currentText() == itemText(at))) return;
  setCurrentIndex(at);
  m_stepping = true;
  m_stepped = itemText(at);
  lineEdit()->selectAll();
  emit stepped();
}

void UserBox::takeChoice() {
  if (!m_stepping) return;
  m_stepping = false;
  // The program may have set another text meanwhile (an alarm coming up).
  if (currentText() == m_stepped) emit picked();
}

void UserBox::finish() {
  takeChoice();
  if (!m_typed) return;
  m_typed = false;
  emit settled();
}

void UserBox::focusOutEvent(QFocusEvent *event) {
  QComboBox::focusOutEvent(event);
  // A box opening or the list dropping down takes the focus only for a while.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // Taken once the focus has settled on its new control: the choice may ask
  // for a password, whose prompt must not open from inside a focus change.
  QTimer::singleShot(0, this, &UserBox::finish);
}
