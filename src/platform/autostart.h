#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// Starting Norvane at login by the desktop's own means: an entry in the
// user's autostart folder, which every desktop that follows the XDG rules
// starts at login.
namespace autostart {

// $XDG_CONFIG_HOME/autostart/norvane.desktop, or ~/.config/autostart/... when
// XDG_CONFIG_HOME is unset, empty or relative; empty when HOME names no
// absolute folder either.
QString entryPath(const QProcessEnvironment &environment);

// What the entry holds: the menu's entry as installed, which starts Norvane on
// the desktop's data folder, without its actions (which turn this on and off).
QByteArray entry();

// What a command did, in the one line it ends with.
struct Outcome {
  bool done;
  QString line;
};

// Writes the entry, replacing whatever stands there.
Outcome turnOn(const QString &path);
// Removes the entry; none there is no fault.
Outcome turnOff(const QString &path);
// Which holds: an entry there that the desktop starts, or none (or one turned off).
Outcome state(const QString &path);

}  // namespace autostart
