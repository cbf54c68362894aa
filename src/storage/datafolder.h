#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the data files live. Started from a shell, Norvane keeps them in the
// current folder; started from the desktop's menu, whose working folder is
// whatever the launcher happens to use, it keeps them in the user's data folder.
namespace datafolder {

// The folder the package makes for everyone on the computer: owned by root
// and the group norvane, which its members may write.
inline const QString SharedPath = QStringLiteral("/var/lib/norvane");

// $XDG_DATA_HOME/norvane, or $HOME/.local/share/norvane when XDG_DATA_HOME is
// unset, empty or relative (the base directory rules ignore a relative one).
// Empty when HOME is needed and names no absolute folder either.
QString userPath(const QProcessEnvironment &environment);

// The folder of a start from the menu: shared, when it is a folder this login
// may write in and enter; the user's own (userPath) otherwise.
QString desktopPath(const QProcessEnvironment &environment, const QString &shared = SharedPath);

// Creates the folder (an absolute path) and its missing parents and makes it the current folder.
// Returns why it cannot be used, in one line, or an empty text when it is now
// current; on failure the current folder stays as it was.
QString enter(const QString &path);

}  // namespace datafolder
