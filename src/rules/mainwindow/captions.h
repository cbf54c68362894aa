#pragma once

#include <QString>

// Captions and texts that more than one handler of the main window writes or reads.
namespace caption {

inline const QString AppTitle = QStringLiteral("Norvane");
inline const QString All = QStringLiteral("All");

// The captions of the two buttons, which are also the modes.
inline const QString MakeNewMemo = QStringLiteral("Make New Memo");
inline const QString FinishedSave = QStringLiteral("Finished/Save");
inline const QString ViewMemos = QStringLiteral("View Memos");
inline const QString StopView = QStringLiteral("Stop View");

inline const QString StartupHint =
    QStringLiteral("Click 'Make New Memo' to leave a memo.\r\nClick 'View Memos' to view existing memos.");
inline const QString AddMemoMode = QStringLiteral("Add Memo Mode");
inline const QString AlarmNotSet = QStringLiteral("Alarm Not Set");
// Label4 in idle mode, after leaving the view.
inline const QString MemoTimeAndDate = QStringLiteral("Memo Time And Date");
// Label4 for the empty display of ShowMemo.
inline const QString EmptyMemoTimeAndDate = QStringLiteral("Memo Time and Date");

// Said when the password command or a user deletion finds its user's record
// changed under it by another copy of the program in the same folder.
inline const QString UserChangedElsewhere =
    QStringLiteral("This user was changed or deleted by another copy of Norvane.");
// Said, with the reason on the next line, when a look-up of a user or a user
// deletion's check cannot read Book.dat.
inline const QString UsersUnreadable = QStringLiteral("The list of users cannot be read.\r\n");

}  // namespace caption
