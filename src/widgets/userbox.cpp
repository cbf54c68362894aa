#include "widgets/userbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/cp1252validator.h"
#include "storage/records.h"

UserBox::UserBox(QWidget *parent) : QComboBox(parent) {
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
    if (!m_refusing || text != m_shown) emit edited();
  });
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    m_shown = lineEdit()->text();
    m_refusing = false;
  });
}

namespace {

// The list's order: regardless of case, and upper case first among entries that differ only in case.
bool listedBefore(const QString &entry, const QString &other) {
  const int order = entry.compare(other, Qt::CaseInsensitive);
  return order < 0 || (order == 0 && entry.compare(other, Qt::CaseSensitive) < 0);
}

}  // namespace

void UserBox::addSorted(const QString &entry) {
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
  const QSignalBlocker blocker(this);
  clear();
  insertItems(0, all);
  setEditText(text);
}

bool UserBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QComboBox::eventFilter(watched, event);
}
