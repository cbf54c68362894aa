#include "support/modalplay.h"

#include <QtCore/qtestsupport_core.h>

#include <QApplication>
#include <QDialog>

#include "support/waits.h"

void playModal(QDialog &dialog, const std::function<void()> &act, const std::function<void(const QString &)> &problem) {
  dialog.setModal(true);
  dialog.show();
  dialog.activateWindow();
  // Not qWaitForWindowActive(), which counts a dialog active while the window it belongs to is.
  if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, WaitMs))
    problem(QStringLiteral("dialog \"%1\" never became active").arg(dialog.windowTitle()));
  act();
  if (dialog.isVisible()) {
    problem(QStringLiteral("dialog \"%1\" still open after its script: the form must close itself")
                .arg(dialog.windowTitle()));
    dialog.reject();
  }
}
