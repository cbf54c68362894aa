#pragma once

#include <QWidget>

// Moves box, which has its size but is not yet on the screen, beside memo's
// window and clear of memo itself, on that window's screen (see boxplace.h).
// The box's frame is taken to be as thick as the window's.
void placeClearOf(QWidget &box, const QWidget &memo);

// Whether this program places its boxes itself: not under Wayland, where
// only the compositor does.
bool placesBoxes();

// A box or dialog that, as it opens, stands clear of memo; with no memo, or
// one not shown, where Qt puts it. Under Wayland the compositor places every
// window and a client cannot move one, nor learn where it is: the box is left
// where the compositor puts it (see placesBoxes()).
template <class Box>
class PlacedBox : public Box {
 public:
  PlacedBox(const QWidget *memo, QWidget *parent) : Box(parent), m_memo(memo) {}

 protected:
  // Qt has given the box its size by now (a message box fits itself to its
  // text only here) and shows it only after this.
  void showEvent(QShowEvent *event) override {
    Box::showEvent(event);
    if (m_memo && m_memo->isVisible() && placesBoxes()) placeClearOf(*this, *m_memo);
  }

 private:
  const QWidget *m_memo;
};
