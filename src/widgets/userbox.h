#pragma once

#include <QComboBox>

class QFocusEvent;
class QKeyEvent;
class QStringListModel;

// The user box: an editable drop-down whose list, a list of strings, is kept
// sorted. What the
// user types is the text, keystroke by keystroke: no inline completion from
// the list, and Enter neither adds an entry nor jumps to a matching one. It
// takes as many characters as a memo's addressee holds, and only those the
// record files can store.
//
// The arrow keys (and Page Up, Page Down) step through the closed list: the
// entry stepped to becomes the text, selected as in any combo box, but it is
// only chosen once the user takes it, by Enter or by leaving the box. So a
// user can step past an entry whose choosing would ask for a password.
class UserBox : public QComboBox {
  Q_OBJECT

 public:
  explicit UserBox(QWidget *parent = nullptr);

  // Adds an entry at its sorted place (listedBefore, rules/users/usernames.h),
  // after the entries equal to it; the text of the box stays as it is.
  void addSorted(const QString &entry);
  // Makes entries, which come in that order already (as loadUserList gives
  // them), the whole list in one step; the text of the box stays as it is.
  void setList(const QStringList &entries);

  // Takes the entry the arrow keys stepped to, when the box still shows it
  // and it is not taken yet: picked() says so.
  void takeChoice();
  // An entry stepped to and not yet taken.
  bool choiceWaiting() const { return m_stepping; }

 signals:
  // The user edited the text; a keystroke or paste refused whole is no edit.
  void edited();
  // The arrow keys stepped to an entry, which is now the text, not yet chosen.
  void stepped();
  // The user chose an entry: from the open list, or one stepped to and taken.
  void picked();
  // The user is done with what was typed: Enter, or the focus left the box.
  void settled();
  // A character typed or pasted was refused.
  void refused();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  // Enter and the arrow keys, whether they come to the box or to its line edit; true when taken.
  bool handledKey(QKeyEvent *event);
  void step(int by);
  void finish();

  QStringListModel *m_list;  // the entries, in the list's order
  QString m_shown;           // the text before the edit being reported
  bool m_refusing = false;   // the edit being reported had characters refused
  bool m_stepping = false;   // an entry stepped to is waiting to be taken
  QString m_stepped;         // that entry
  bool m_typed = false;      // typed into since the user last finished with the box
};
