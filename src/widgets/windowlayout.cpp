#include "widgets/windowlayout.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "widgets/formlayout.h"
#include "widgets/picturebutton.h"

namespace windowlayout {

QRect Twips::pixels() const { return formlayout::twips(left, top, width, height); }

void place(QWidget *widget, const Control &control) {
  widget->setObjectName(QLatin1String(control.name));
  widget->setGeometry(control.at.pixels());
  if (control.points != 0) widget->setFont(formlayout::sansSerif(control.points));
  if (control.fill.isValid()) formlayout::fill(widget, control.fill);
}

QLabel *label(QWidget *parent, const Control &control) {
  return label(parent, control, QCoreApplication::translate("windowlayout", control.text));
}

QLabel *label(QWidget *parent, const Control &control, const QString &text) {
  const Qt::Alignment align = control.centred ? Qt::AlignHCenter : Qt::AlignLeft;
  QLabel *l =
      control.fill.isValid()
          ? formlayout::label(parent, control.name, control.at.pixels(), text, control.fill, control.border, align)
          : formlayout::label(parent, control.name, control.at.pixels(), text, control.border, align);
  if (control.points != 0) l->setFont(formlayout::sansSerif(control.points));
  return l;
}

PictureButton *picture(QWidget *parent, const Control &control, const QString &word, const QString &does,
                       const QList<QKeySequence> &keys) {
  return formlayout::picture(parent, control.name, control.at.pixels(), control.picture, control.border, word, does,
                             keys);
}

void placeOnScreen(QMainWindow &window) {
  const QRect client = Client.pixels();
  // The client area starts below the menu bar, so the bar's height is taken off the top. qMax
  // keeps a tall menu bar from pushing the result above the screen's edge.
  window.setGeometry(client.left(), qMax(0, client.top() - window.menuBar()->sizeHint().height()), window.width(),
                     window.height());
}

}  // namespace windowlayout
