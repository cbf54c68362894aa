#pragma once

#include <QProcessEnvironment>
#include <QString>

// The XDG base directory rules: where a user's data and settings live, and
// how their missing folders are made.
namespace basedir {

// The folder variable names (XDG_DATA_HOME, XDG_CONFIG_HOME), or
// $HOME/fallback when it is unset, empty or relative (the rules ignore a
// relative one). Empty when HOME names no absolute folder either.
QString folder(const QProcessEnvironment &environment, const QString &variable, const QString &fallback);

// Makes each missing folder of an absolute path, outermost first, with 0700
// as the rules ask. Returns the error number of the folder that could not be
// made, named in failedAt, or 0.
int makeMissing(const QString &path, QString &failedAt);

// Where the user keeps documents: the desktop's documents folder
// (XDG_DOCUMENTS_DIR in user-dirs.dirs, else ~/Documents) when it is a
// folder, else the home folder. Never the data folder, which a shared
// folder's group may read and the user's file manager does not show.
QString documentsFolder();

}  // namespace basedir
