#pragma once

#include <QPlainTextEdit>

// The memo body box. It holds at most maxLength characters in the record's
// form, where a line break is CR LF and counts as two; typing and pasting
// alike are refused past the limit and for characters the record cannot hold,
// and refused() says so.
class MemoBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MemoBox(QWidget *parent = nullptr);

  // The text in the record's form (CR LF line breaks); the one place where
  // the record's line breaks and the box's meet.
  QString text() const;
  void setText(const QString &stored);
  // The selected text in the record's form; empty when nothing is selected.
  QString selection() const;
  // Puts text in place of the selection (at the caret when none is selected),
  // as far as it fits and without what the record cannot hold; an empty text
  // deletes the selection. Pasting goes through here.
  void replaceSelection(const QString &text);

  int maxLength() const { return m_maxLength; }
  void setMaxLength(int length) { m_maxLength = length; }

 signals:
  // A character typed or pasted was refused.
  void refused();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;

 private:
  static QString toShown(const QString &stored);
  static QString toStored(const QString &shown);
  // The longest start of text (in the box's form) that fits beside what stays.
  QString fitting(const QString &shown) const;

  int m_maxLength = 0;
};
