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
  // The same for many entries at once, with one sort: as if each were added
  // in turn, so equal entries keep their order.
  void addAllSorted(const QStringList &entries);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
