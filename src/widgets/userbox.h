#pragma once

#include <QComboBox>

// The user box: an editable drop-down whose list is kept sorted. What the
// user types is the text, keystroke by keystroke: no inline completion from
// the list, and Enter neither adds an entry nor jumps to a matching one. It
// takes as many characters as a memo's addressee holds, and only those the
// record files can store.
class UserBox : public QComboBox {
  Q_OBJECT

 public:
  explicit UserBox(QWidget *parent = nullptr);

  // Adds an entry at its sorted place; the text of the box stays as it is.
  void addSorted(const QString &entry);
  // The same for many entries at once, with one sort: as if each were added
  // in turn, so equal entries keep their order.
  void addAllSorted(const QStringList &entries);

 signals:
  // The user edited the text; a keystroke or paste refused whole is no edit.
  void edited();
  // A character typed or pasted was refused.
  void refused();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QString m_shown;          // the text before the edit being reported
  bool m_refusing = false;  // the edit being reported had characters refused
};
