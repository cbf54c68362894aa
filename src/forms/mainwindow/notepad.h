#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include "platform/countedplatform.h"
#include "rules/alarms/alarmentries.h"
#include "rules/alarms/heldtick.h"
#include "rules/mainwindow/captions.h"
#include "storage/filestamp.h"
#include "storage/recordfile.h"
#include "storage/records.h"

class Announcer;
class BrowserBar;
class QFileSystemWatcher;
class MemoBox;
class PictureButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class SessionEnd;
class UserBox;

// The main window: its controls, its state and every handler. The handlers
// are defined in the folder of their subsystem and call each other directly.
class NotePad : public QMainWindow {
  Q_OBJECT

 public:
  explicit NotePad(Platform &platform, QWidget *parent = nullptr);
  ~NotePad() override;

  // Controls, top to bottom as they stand in the window.
  QLabel *Label2;         // caption strip naming the picture buttons
  PictureButton *Image2;  // Update
  PictureButton *Image1;  // Delete
  PictureButton *Image5;  // Print
  PictureButton *Image6;  // Find
  PictureButton *Image7;  // Alarm
  PictureButton *Image4;  // Help
  PictureButton *Image3;  // Exit
  QPushButton *Command1;  // Make New Memo / Finished/Save
  QPushButton *Command2;  // View Memos / Stop View
  QLabel *Label3;         // "User/Memo to:"
  UserBox *Combo1;        // the user box
  QLabel *Label5;         // "From/About:"
  QLineEdit *Text2;       // the From/About box
  QLabel *Label4;         // the time-and-date line
  MemoBox *Text1;         // the memo body
  QLabel *Label1;         // the message-number line
  QLabel *Label6;         // the alarm line
  BrowserBar *HScroll1;   // the memo browser
  QTimer *Timer1;         // the alarm scan, every 56 seconds
  Announcer *announcer;   // tells a screen reader what a command changed (not on screen)

  // Menus and their items.
  QMenu *mnuFile;
  QAction *prtmnu, *exactmnu, *exitmnu;
  QMenu *editmnu;
  QAction *mnucut, *mnucopy, *mnupaste;
  QMenu *usermnu;
  QAction *addusermnu, *delusermnu, *pwordmnu;
  QMenu *mnuMemo;
  QAction *mnuadd, *mnudelete, *mnufind, *mnuinput;
  QMenu *mnuHelp;
  QAction *mnuAbout, *hyp, *bhlpmnu;

  // Public variables, shared with the alarm dialog.
  qint16 addrec = 0;    // 1 while a new memo is being entered
  qint16 NewMemos = 0;  // memos begun since start-up or since viewing began, less the rejected
  QString altime;       // alarm time of the memo in hand, medium time form, as the files hold it
  QString aldate;       // alarm date of the memo in hand, as the files hold it; empty for every day
  QString memoStamp;    // stamp of the memo in hand as the files hold it; Label4 shows it in the copy's forms

  // State shared by all handlers.
  MemoRecord MemoRec;
  UserRecord UserRec;
  RecordFile MemoFile;  // Memos.dat
  RecordFile BookFile;  // Book.dat
  qint32 MemoCount = 0;
  qint32 UserCount = 0;
  QList<qint32> ViewList;  // record numbers seen by the selection; position p is ViewList[p - 1]
  qint32 ViewCount = 0;
  qint32 ViewPos = 0;     // 1 to ViewCount, 0 when the list is empty
  qint16 ComboGuard = 0;  // 1 while the alarm scan changes the user box itself
  // AlarmList (private below) as it stands: once built, entry i mirrors record i.
  QStringList alarmList() const { return AlarmList.entries(); }
  // Builds AlarmList if it waits, and says so when a record could not be
  // read: set off by the first paint, and done first by the alarm scan and
  // Update, which read the list.
  void buildAlarmList();

  // Start-up and shut-down.
  void Form_Load();
  // Restores, raises and activates the window: a second start of Norvane on
  // the same folder by the same login asks for it, with the activation token
  // it was started with (empty when none), which a Wayland desktop needs.
  void comeForward(const QByteArray &activationToken = {});
  void Image3_Click();
  void exitmnu_Click();

  // Browsing the memos.
  void BuildViewList();
  void ShowMemo();
  // addresseeKnown false: the memo could not be read, so the caption cannot say it was to All.
  void ShowPosition(bool addresseeKnown = true);
  void Command2_Click();
  void mnuinput_Click();
  void HScroll1_Change();
  void HScroll1_Scroll();

  // Writing new memos.
  void Command1_Click();
  void mnuadd_Click();
  // False when the write failed: the memo then stays in the window as typed.
  bool SaveNewMemo();

  // Updating and deleting memos.
  void Image2_Click();
  void UpdateMemo();
  void Image1_Click();
  void mnudelete_Click();

  // Finding text.
  void Image6_Click();
  void mnufind_Click();

  // Edit commands on the memo body.
  void mnucut_Click();
  void mnucopy_Click();
  void mnupaste_Click();

  // Users and passwords.
  void addusermnu_Click();
  void delusermnu_Click();
  void Combo1_Change();
  void Combo1_Click();
  void pwordmnu_Click();

  // Alarms.
  void Image7_Click();
  void Timer1_Timer();

  // Printing.
  void Image5_Click();
  void prtmnu_Click();
  void exactmnu_Click();

  // Other copies of Norvane in the same folder: takes in what they changed
  // (run a short while after the folder's notifications say so).
  void catchUp();

  // Help and About.
  void Image4_Click();
  void bhlpmnu_Click();
  void mnuAbout_Click();

  // The end of the desktop session (a logout, a shutdown).
  // From now on session's signal ends the program as endSession does, and the
  // session manager's request before a logout stores a memo being written.
  void followSession(SessionEnd &session);
  // Stores a memo being written as Finished/Save does, without a box; an empty one is dropped.
  void commitSession();
  // Every box open closes unanswered, none opens after, the event loops
  // return; then the memo being written is stored and both files close.
  void endSession();
  // What the program ends with: loopStatus, or 1 when the session ended with a memo that could not be stored.
  int exitStatus(int loopStatus) const;
  // Telling a screen reader what the user's commands changed (mainwindow/spoken.cpp).
  // Runs a handler the user set off, then tells the results it gave and what
  // it changed of the mode and of the memo shown. A choice in the user box
  // still waiting for Enter or Tab is taken first, as the command acts on it.
  void userCommand(void (NotePad::*handler)());
  // Tells what changed since last told; inside a command, the command tells it when it ends.
  void tellWhatChanged();
  // A result a user's command has no box of its own for ("Memo saved"), told when the command ends.
  void tellResult(const QString &text);
  // Tells the user box's entry the arrow keys stepped to, chosen or not.
  void tellStep();
  // Gives the memo body the focus, so that a screen reader reads the memo shown next.
  void focusOnMemo();

 protected:
  void closeEvent(QCloseEvent *event) override;
  // The first paint sets off the alarm list's build.
  bool event(QEvent *event) override;

 private:
  void createControls();
  void createMenus();
  void wireEvents();

  // The modes, read from the captions of the two buttons: new-memo mode while
  // Command1 does not read "Make New Memo", viewing mode while Command2 reads "Stop View".
  bool isAdding() const;
  bool isViewing() const;

  // Sets the user box's text as the program does: the selection handler runs
  // at once, nested in the caller, whether or not the text changed.
  void setCombo1Text(const QString &text);
  // Sets the scroll bar as the program does, which never counts as scrolling.
  void setScrollBar(int minimum, int maximum, int value);
  // Asks whether to save the memo being entered and saves it on Yes; false on Cancel, or when it could not be stored.
  bool offerToSaveNewMemo();
  // Finishes a memo being entered as Finished/Save does; false when it could
  // not be stored and so is still in the window, which the caller must leave as it is.
  bool finishMemoInProgress();
  // The memo body in the record's form, line breaks as CR LF.
  QString memoBody() const;
  // True when the memo body and the From/About box are both empty, as they stand before trimming.
  bool memoIsEmpty() const;
  // Fills rec from the From/About box, the stamp, the body and the alarm in hand; the addressee is the caller's.
  void fillMemo(MemoRecord &rec) const;
  // Memos.dat could not be opened again: says so and leaves the window with no memos.
  void memoFileLost();
  // Reads Book.dat afresh: number of the first record named name (trimmed), left in UserRec; 0 none, -1 unreadable.
  qint32 findUser(const QString &name, QList<qint32> *everyMatch = nullptr);
  // The password question for u, shown as typed: true when user has no password or the masked answer matches it.
  bool passwordGiven(const UserRecord &user, const QString &u);
  // Whether the memos of name (trimmed) are behind a viewing password, as the
  // selection handler would find it, without asking or saying anything; true
  // also when Book.dat cannot be read far enough to tell.
  bool viewingGuarded(const QString &name);
  // The protected delete's question: true when user u has no password or has
  // just given it; listed says whether Book.dat holds u at all.
  bool userMayBeDeleted(const QString &u, bool *listed);

  // Start-up leaves building AlarmList to the event loop's turn after the
  // first paint, so the window paints without waiting for the memo file (see
  // buildAlarmList).
  AlarmEntries AlarmList{MemoFile, MemoCount};

  // Says that a scan of file, from its first record to the count, failed
  // short, over what it read; once for each failure: the view list is rebuilt
  // at every keystroke in the user box, and the same cut would bring a box at
  // each. A whole scan forgets the failure, so that the next one is told.
  void scanEnded(const RecordFile &file, RecordFile::Scan scanned);
  QHash<const RecordFile *, QString> scanFailureTold;

  // The alarm scan of one tick, from the minute of from to the current one.
  void alarmScan(const QDateTime &from);
  // Brings memo n up for its alarm; false when its record cannot be read.
  bool bringUpAlarm(qint32 n);
  // Restores a minimised window, raises it and asks the desktop for attention;
  // activationToken is the one the desktop's notice of the alarm was clicked with.
  void raiseForAlarm(const QByteArray &activationToken = {});
  // A tick that comes while a box is open or a scan runs waits for the window to be idle.
  HeldTick heldTick{this, [this] { return boxOrLockWaitOpen(); }, [this](const QDateTime &from) { alarmScan(from); }};

  // Other copies of Norvane, one per login, working in the same folder. A
  // change of theirs is noticed through the folder's notifications and taken
  // in: counts, the alarm list, the user list and the view, the memo shown
  // kept where it still is. Not while a box is open or a memo is being
  // written, nor over edits not yet stored: then once that flow has ended.
  // The files are also looked at now and then, for the changes no
  // notification tells: every second on a network file system (another
  // computer's), seldom elsewhere. One on a file system that keeps its locks
  // to this computer is said at start.
  void watchDataFiles();
  void lookForChanges();
  // A flow has ended: a catch-up that waited for it runs in the loop's next turn.
  void catchUpIfWaiting();
  // Records the window counted were found gone with a file another copy's
  // deletion replaced: the files are taken in once the flow has ended.
  void takeInLater();
  void takeInMemos();
  void takeInUsers();
  // MemoFile's count; when it cannot be taken (a server that did not answer,
  // another program holding the file), 0, said as a failed scan is, and the
  // memos are taken in again at the next command.
  qint32 countMemos();
  // At each command of the user's: a data file that could not be opened, or
  // opened again, is opened now, and one whose last taking in failed is
  // taken in again, as another copy's change is; nothing more is said when
  // it still cannot be, as the box that told of it did, and the command's
  // own failure will.
  void takeInAgain();
  bool memosToTakeIn = false, usersToTakeIn = false;
  // Update, Delete, the password command or a user deletion found its record
  // changed under it: says so, and shows the files as they are.
  void changedByAnotherCopy(const QString &what);
  bool memoEdited() const;
  QFileSystemWatcher *dataWatch = nullptr;
  QTimer *catchUpTimer = nullptr;
  QTimer *changeLook = nullptr;
  FileStamp memosSeen, bookSeen;  // the files as the last look found them
  bool catchUpWaiting = false;
  // The memo as ShowMemo showed it: what Update and Delete find, under the
  // lock, still in its record before they change it.
  MemoRecord ShownMemo;

  // A box refused a character, full or not storable: the desktop's beep.
  void inputRefused();

  // Stores a memo being written with every box refused; false, and a line on the standard error, when it could not be.
  bool storeForSessionEnd();
  // Once the event loops have returned after endSession.
  void closeForSessionEnd();
  bool sessionEnding = false;
  bool memoLost = false;  // the session ended with a memo that could not be stored

  // A data file another program holds is waited for (RecordFile::LockWait)
  // with the window kept painted, input left queued; the session's end
  // ends the wait, and the store for it waits on its own, without events.
  RecordFile::LockWait lockWait();
  // Waits in progress: like an open box, they hold the alarm scan, the
  // catching up and the building of the alarm list.
  int lockWaits = 0;
  // A box open or a lock waited for: what a tick and a catch-up wait out.
  bool boxOrLockWaitOpen() const { return platform.openBoxes() > 0 || lockWaits > 0; }
  bool storingForSessionEnd = false;
  // The box of an operation on file that failed: what failed, then why; or,
  // when another program held the file, only that.
  static QString failedOn(const RecordFile &file, const QString &what);

  Platform::Answer say(const QString &text, const QString &title = caption::AppTitle,
                       Platform::Buttons buttons = Platform::Buttons::OK, Platform::Icon icon = Platform::Icon::None,
                       const Platform::BoxExtras &extras = {});

  // What a screen reader is told of the window: the mode, and what the mode
  // shows (the memo, the new memo's lines, the message-number line).
  struct SpokenState {
    QString mode, detail;
  };
  SpokenState spokenState() const;
  // The memo shown, as ShowPosition last put it on the screen, in one sentence.
  QString spokenMemo;
  SpokenState lastSpoken;  // as last told
  QStringList resultsToTell;
  int commandDepth = 0;  // commands running, one inside another's box

  // Every box, prompt and dialog goes through the count, whoever opens it.
  CountedPlatform platform;
  bool exitConfirmed = false;  // Exit has asked its questions; closing asks nothing more
};
