#pragma once

#include <QString>
#include <functional>

class QDialog;

// How both platform doubles run a modal dialog. It is shown modal and active,
// as exec() leaves it, so focus moves between its controls as a user's Tab
// moves it; act plays the user's part only once the dialog itself is the
// active window, and must leave it closed. problem hears, as it happens,
// that the dialog never became active, or that it was still open after act,
// in which case it is closed here so that nothing stays on screen.
void playModal(QDialog &dialog, const std::function<void()> &act, const std::function<void(const QString &)> &problem);
