#pragma once

#include <QCoreApplication>
#include <QString>

// Captions and texts that more than one handler of the main window writes or reads.
namespace caption {

// The program's name and the addressee of every user, the same in every
// language: "All" is stored in the records and compared with them.
inline const QString AppTitle = QStringLiteral("Norvane");
inline const QString All = QStringLiteral("All");

// A text in the user's language, looked up each time it is used, so that the
// language loaded at start-up holds, and a caption written compares equal
// with the caption read back.
struct Text {
  const char *english;
  operator QString() const { return QCoreApplication::translate("caption", english); }
};

// The captions of the two buttons, which are also the modes.
inline constexpr Text MakeNewMemo{QT_TRANSLATE_NOOP("caption", "Make New Memo")};
inline constexpr Text FinishedSave{QT_TRANSLATE_NOOP("caption", "Finished/Save")};
inline constexpr Text ViewMemos{QT_TRANSLATE_NOOP("caption", "View Memos")};
inline constexpr Text StopView{QT_TRANSLATE_NOOP("caption", "Stop View")};

inline constexpr Text StartupHint{QT_TRANSLATE_NOOP(
    "caption", "Click 'Make New Memo' to leave a memo.\r\nClick 'View Memos' to view existing memos.")};
inline constexpr Text AddMemoMode{QT_TRANSLATE_NOOP("caption", "Add Memo Mode")};
inline constexpr Text AlarmNotSet{QT_TRANSLATE_NOOP("caption", "Alarm Not Set")};
// Label4 in idle mode, after leaving the view.
inline constexpr Text MemoTimeAndDate{QT_TRANSLATE_NOOP("caption", "Memo Time And Date")};
// Label4 for the empty display of ShowMemo.
inline constexpr Text EmptyMemoTimeAndDate{QT_TRANSLATE_NOOP("caption", "Memo Time and Date")};

// Said when the password command or a user deletion finds its user's record
// changed under it by another copy of the program in the same folder.
inline constexpr Text UserChangedElsewhere{
    QT_TRANSLATE_NOOP("caption", "This user was changed or deleted by another copy of Norvane.")};
// Said, with the reason on the next line, when a look-up of a user or a user
// deletion's check cannot read Book.dat.
inline constexpr Text UsersUnreadable{QT_TRANSLATE_NOOP("caption", "The list of users cannot be read.\r\n")};

}  // namespace caption
