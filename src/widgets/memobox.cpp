#include "widgets/memobox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "storage/cp1252.h"

namespace {

// Length in the record's form: each line break is stored as two characters.
qsizetype storedLength(const QString &shown) { return shown.size() + shown.count(u'\n'); }

// The box's own line break for every form one can arrive in. The text
// document takes CR LF and a lone CR as one break each, so they must be
// counted as such.
QString normalised(QString shown) {
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(u'\r', u'\n');
  shown.replace(QChar::ParagraphSeparator, u'\n');
  shown.replace(QChar::LineSeparator, u'\n');
  return shown;
}

}  // namespace

MemoBox::MemoBox(QWidget *parent) : QPlainTextEdit(parent) {}

QString MemoBox::toShown(const QString &stored) {
  QString shown = stored;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

QString MemoBox::toStored(const QString &shown) {
  QString stored = normalised(shown);
  stored.replace(u'\n', QLatin1String("\r\n"));
  return stored;
}

QString MemoBox::text() const { return toStored(toPlainText()); }

void MemoBox::setText(const QString &stored) { setPlainText(toShown(stored)); }

QString MemoBox::selection() const { return toStored(textCursor().selectedText()); }

void MemoBox::replaceSelection(const QString &text) {
  const QString fits = fitting(text);
  if (fits != normalised(text)) emit refused();
  insertPlainText(fits);
}

QString MemoBox::fitting(const QString &shown) const {
  const QString insert = normalised(shown);
  qsizetype room = m_maxLength > 0 ? m_maxLength - storedLength(toPlainText()) +
                                         storedLength(normalised(textCursor().selectedText()))
                                   : insert.size() * 2;
  QString out;
  for (QChar c : insert) {
    if (!cp1252::canEncode(c)) continue;
    const int cost = c == u'\n' ? 2 : 1;
    if (cost > room) break;
    room -= cost;
    out += c;
  }
  return out;
}

void MemoBox::keyPressEvent(QKeyEvent *event) {
  QString typed = event->text();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) typed = QStringLiteral("\n");
  // By its code point: a character beyond the 16-bit range comes in two halves, neither of them printable.
  const bool inserts =
      !typed.isEmpty() && (typed == u'\n' || typed == u'\t' || QChar::isPrint(QStringView(typed).toUcs4().value(0)));
  if (inserts && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && fitting(typed) != typed) {
    event->accept();  // refused: past the limit, or not storable
    emit refused();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MemoBox::inputMethodEvent(QInputMethodEvent *event) {
  if (!event->commitString().isEmpty()) {
    const QString fits = fitting(event->commitString());
    if (fits != event->commitString()) {
      emit refused();
      QInputMethodEvent cut(event->preeditString(), event->attributes());
      cut.setCommitString(fits, event->replacementStart(), event->replacementLength());
      QPlainTextEdit::inputMethodEvent(&cut);
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void MemoBox::insertFromMimeData(const QMimeData *source) {
  if (source && source->hasText()) replaceSelection(source->text());
}
