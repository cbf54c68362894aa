#pragma once

#include <QObject>
#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;

// Keeps a password out of the line edit it is typed into. The line edit
// holds one mask character for each character typed, and this object the
// characters themselves; so nothing that Qt gives assistive technology of the
// line edit (its text, the text-inserted and text-removed events, which Qt
// 6.4 sends with the very characters of a password field) carries a typed
// character. What puts text in comes here first: typed characters and
// pastes; dropping, the context menu, the middle button and undo are shut
// off. What takes text out (Backspace, Delete, a cut of the selection) is
// read back from where the line edit's cursor stands.
//
// Like Cp1252Validator, it takes only characters the record files can hold,
// and at most limit of them (0: no limit); refused() says when a character
// typed or pasted was lost.
class MaskedEntry : public QObject {
  Q_OBJECT

 public:
  // Masks edit, which starts with start (what it can hold of it).
  static MaskedEntry *install(QLineEdit *edit, int limit = 0, const QString &start = QString());

  // What was typed.
  QString text() const { return m_text; }
  // The character the line edit holds for each one typed.
  static constexpr char16_t Mask = u'*';

 signals:
  void refused() const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  MaskedEntry(QLineEdit *edit, int limit);
  void insert(const QString &typed);
  void followRemoval();

  QLineEdit *m_edit;
  int m_limit;
  QString m_text;
  bool m_inserting = false;
};
