#include "platform/maskedentry.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "storage/cp1252.h"

MaskedEntry *MaskedEntry::install(QLineEdit *edit, int limit, const QString &start) {
  auto *entry = new MaskedEntry(edit, limit);
  entry->insert(start);
  return entry;
}

MaskedEntry::MaskedEntry(QLineEdit *edit, int limit) : QObject(edit), m_edit(edit), m_limit(limit) {
  m_edit->setEchoMode(QLineEdit::Password);
  m_edit->clear();
  m_edit->setMaxLength(32767);
  m_edit->setValidator(nullptr);
  m_edit->setAcceptDrops(false);
  m_edit->setContextMenuPolicy(Qt::NoContextMenu);
  m_edit->installEventFilter(this);
  connect(m_edit, &QLineEdit::textChanged, this, &MaskedEntry::followRemoval);
}

bool MaskedEntry::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_edit) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
      auto *key = static_cast<QKeyEvent *>(event);
      if (key->matches(QKeySequence::Paste)) {
        if (event->type() == QEvent::KeyPress) insert(QApplication::clipboard()->text());
        event->accept();
        return true;
      }
      // Undo and redo would put back what the line edit holds, apart from this.
      if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
        event->accept();
        return true;
      }
      // Typing: text with no command key held, and no control character (Backspace, Enter, Tab, Escape).
      const QString typed = key->text();
      const bool command = key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      if (event->type() == QEvent::KeyPress && !command && !typed.isEmpty() &&
          typed.front().category() != QChar::Other_Control) {
        insert(typed);
        return true;
      }
      return false;
    }
    case QEvent::InputMethod:
      // A password field takes no input method; whatever one sends stays out.
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonPress:
      // The middle button pastes the X selection as it is.
      return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    default: return false;
  }
}

void MaskedEntry::insert(const QString &typed) {
  QString kept;
  for (QChar c : typed)
    if (cp1252::canEncode(c) && c.isPrint()) kept += c;
  const int from = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
  const int replaced = m_edit->hasSelectedText() ? int(m_edit->selectedText().size()) : 0;
  if (m_limit > 0) kept.truncate(qMax(0, m_limit - (int(m_text.size()) - replaced)));
  if (kept.size() != typed.size() && m_edit->isVisible()) emit refused();
  if (kept.isEmpty() && replaced == 0) return;
  m_text.replace(from, replaced, kept);
  m_inserting = true;
  m_edit->insert(QString(kept.size(), QChar(Mask)));
  m_inserting = false;
}

void MaskedEntry::followRemoval() {
  if (m_inserting) return;
  // Nothing puts text into the line edit but insert(), so any other change
  // removed characters, and they stood where the cursor stands now.
  const qsizetype removed = m_text.size() - m_edit->text().size();
  if (removed > 0) m_text.remove(m_edit->cursorPosition(), removed);
}
