#pragma once

#include <QComboBox>

// The user box: an editable drop-down whose list is kept sorted. What the
// user types is the text, keystroke by keystroke: no inline completion from
// the list, and Enter neither adds an entry nor jumps to a matching one.
class UserBox : public QComboBox {
  Q_OBJECT

 public:
  explicit UserBox(QWidget *parent = nullptr);

  // Adds an entry at its sorted place; the text of the box stays as it is.
  void addSorted(const QString &entry);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
