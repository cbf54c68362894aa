#pragma once

#include <QString>

// The program's texts as the tests expect them: the boxes' texts and titles,
// the prompts, and the captions the window shows, byte for byte. The tests
// keep their own copy, so that a text changed in the program fails them.
namespace texts {

// The title of the boxes that have none of their own.
inline const QString Norvane = QStringLiteral("Norvane");

// The main window's captions.
inline const QString MakeNewMemo = QStringLiteral("Make New Memo");
inline const QString FinishedSave = QStringLiteral("Finished/Save");
inline const QString ViewMemos = QStringLiteral("View Memos");
inline const QString StopView = QStringLiteral("Stop View");
inline const QString StartupHint =
    QStringLiteral("Click 'Make New Memo' to leave a memo.\r\nClick 'View Memos' to view existing memos.");
inline const QString AddMemoMode = QStringLiteral("Add Memo Mode");
inline const QString AlarmNotSet = QStringLiteral("Alarm Not Set");
inline const QString MemoTimeAndDate = QStringLiteral("Memo Time And Date");
inline const QString EmptyMemoTimeAndDate = QStringLiteral("Memo Time and Date");
inline const QString MessageTimeAndDate = QStringLiteral("Message Time And Date");
inline const QString NoMemosToThisUser = QStringLiteral("No Memos to this user!");
inline const QString NoMemosYet = QStringLiteral("No Memos Yet");
inline const QString ClickAlarmHint = QStringLiteral("Click 'Alarm' to set an alarm for this Memo");

// Making a memo.
inline const QString InsufficientMemo =
    QStringLiteral("Insufficient information in the present Memo, it will not be saved");
inline const QString AddFailed = QStringLiteral("The most recent 'Add' record failed\r\n");

// Updating and deleting.
inline const QString MemoUpdated = QStringLiteral("Memo updated!");
inline const QString UpdateSuccessful = QStringLiteral("Update Successful");
inline const QString ChangeFailed = QStringLiteral("The most recent change record failed");
inline const QString SureToDeleteMemo = QStringLiteral("Are you sure you wish to delete this memo?");
inline const QString DeleteQuestion = QStringLiteral("Delete?");
inline const QString NotYourMemoDeleteAnyway = QStringLiteral("Not Your Memo, Delete Anyway?");
inline const QString NoMemos = QStringLiteral("No Memos");
inline const QString MemoChangedElsewhere =
    QStringLiteral("This memo was changed or deleted by another copy of Norvane. It is shown again as it is now.");
inline const QString MemoFileNotReopened =
    QStringLiteral("The memo file cannot be opened again; no memos can be shown.\r\n");

// Finding.
inline const QString EnterTextToSearch = QStringLiteral("Enter Text for which to search.");
inline const QString EnterTextForSearch = QStringLiteral("Enter Text for search");
inline const QString MemoFoundFindNext = QStringLiteral("Memo found,  Find next?");

// Starting and quitting.
inline const QString NothingStoredUntilMended =
    QStringLiteral("Norvane goes on, but nothing can be stored there until this is mended.");
inline const QString WishToQuit = QStringLiteral("Do you wish to quit Norvane");
inline const QString QuittingNorvane = QStringLiteral("Quitting Norvane");
inline const QString NewMemoBeingAdded = QStringLiteral("New Memo is being added, do you wish to save it?");
inline const QString AddingMemoQuestion = QStringLiteral("Adding Memo?");

// The users.
inline const QString WhatNameToAdd = QStringLiteral("What name do you wish to Add?");
inline const QString UserName = QStringLiteral("User Name");
inline const QString UserNotAdded = QStringLiteral("The user was not added; Book.dat is as it was.\r\n");
inline const QString DeleteUserQuestion = QStringLiteral("Delete User?");
inline QString sureToDeleteUser(const QString &name) {
  return QStringLiteral("Are you sure you want to delete user '") + name + QStringLiteral("'?");
}

// Passwords.
inline QString inputPasswordFor(const QString &name) { return QStringLiteral("Input Password for '") + name + u'\''; }
inline const QString InvalidPassword = QStringLiteral("Invalid Password");
inline const QString AccessDenied = QStringLiteral("Incorrect Password, Access Denied");
inline const QString AccessDeniedTitle = QStringLiteral("Incorrect Password");
inline const QString EnterExistingPassword = QStringLiteral("Enter Existing Password");
inline const QString EnterNewPassword = QStringLiteral("Enter New Password");
inline const QString ReEnterPassword = QStringLiteral("ReEnter Password to Verify");
inline const QString UserNotFound = QStringLiteral("User not found, can't set password!");
inline const QString UserChangedElsewhere =
    QStringLiteral("This user was changed or deleted by another copy of Norvane.");
inline const QString PasswordCancelled = QStringLiteral("Password Cancelled. User not registered!");
inline const QString UsersUnreadable = QStringLiteral("The list of users cannot be read.\r\n");

// Alarms.
inline QString alarmMemoFor(const QString &name) { return QStringLiteral("There is an Alarm Memo for ") + name + u'!'; }
inline const QString IncomingAlarmMemo = QStringLiteral("Incoming Alarm Memo!");
inline const QString AlarmMemoIsDisplayed = QStringLiteral("The Alarm Memo is displayed, Click OK when done viewing");
inline const QString AlarmMemoDisplayed = QStringLiteral("Alarm Memo Displayed!");
// The second box when the window did not come up (a Wayland compositor without a token).
inline const QString AlarmMemoInTheWindow = QStringLiteral(
    "The Alarm Memo is in the Norvane window; click the alarm's notice to bring it up. Click OK when done viewing");
inline const QString IncorrectAlarmPassword =
    QStringLiteral("Incorrect password, Click OK then enter the correct password when prompted");
inline const QString IncorrectPassword = QStringLiteral("Incorrect password");
inline QString alarmMemoNotShownFor(const QString &name) {
  return QStringLiteral("The Alarm Memo for ") + name +
         QStringLiteral(" can not be shown because of an incorrect password!\r\n  Switching back to Memo Input Mode.");
}
inline const QString AlarmMemoNotShown = QStringLiteral("Alarm memo not shown!");

// Why a data file that cannot be used is set aside, as the boxes name it.
inline const QString ItIsAFolder = QStringLiteral("it is a folder");
inline const QString ItIsNotAPlainFile = QStringLiteral("it is not a plain file");
inline const QString ItIsCutShort = QStringLiteral("it is cut short");

// Printing.
inline const QString HowManyCopies = QStringLiteral("How many copies do you want to print?");
inline const QString SaveAsPdfFile = QStringLiteral("Save as PDF File");
inline const QString PdfFiles = QStringLiteral("PDF files (*.pdf)");
inline const QString MemoPdf = QStringLiteral("Memo.pdf");

}  // namespace texts
