/*
 * Registers two accessibility factories with Qt; the static initialiser runs once, so repeated
 * calls add no duplicates.
 */
#include "widgets/accessiblecontrols.h"

#include <QAccessible>

#include "widgets/announcer.h"
#include "widgets/browserbar.h"

void installAccessibleControls() {
  static const bool installed = [] {
    QAccessible::installFactory(BrowserBar::accessibleFactory);
    QAccessible::installFactory(Announcer::accessibleFactory);
    return true;
  }();
  Q_UNUSED(installed);
}
