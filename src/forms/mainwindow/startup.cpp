// Start-up, and leaving the program by Exit or by the window's frame.
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include "forms/mainwindow/notepad.h"
#include "platform/activationtoken.h"
#include "rules/mainwindow/captions.h"
#include "rules/users/usernames.h"
#include "storage/datafiles.h"
#include "widgets/userbox.h"

void NotePad::Form_Load() {
  ComboGuard = 0;
  ViewPos = 0;
  NewMemos = 0;
  ViewCount = 0;
  addrec = 0;

  // A failing step is skipped and start-up goes on; but a file that cannot
  // be opened is said once, so nobody types memos that cannot be stored, and
  // so is a file that opened with something the user must know.
  QStringList unusable, notices;
  auto openFile = [&](RecordFile &file, const DataFile &which) {
    if (!which.open(file))
      unusable << file.errorString();
    else if (!file.notice().isEmpty())
      notices << file.notice();
  };
  openFile(BookFile, datafiles::Book);
  // A file cut short shows the users read.
  const UserList users = loadUserList(BookFile);
  UserCount = users.count;
  usersToTakeIn = users.scanned == RecordFile::Scan::Failed;
  Combo1->setList(users.names);
  scanEnded(BookFile, users.scanned);

  openFile(MemoFile, datafiles::Memos);
  MemoCount = countMemos();

  // Built in the event loop's turn after the first paint, or after this
  // start-up when the window is up already (a re-run after a user deletion).
  AlarmList.startOver();
  if (isVisible()) QTimer::singleShot(0, this, [this] { buildAlarmList(); });

  if (!unusable.isEmpty() || !notices.isEmpty()) {
    QStringList text = unusable;
    if (!unusable.isEmpty())
      text << QString() << tr("Norvane goes on, but nothing can be stored there until this is mended.");
    if (!unusable.isEmpty() && !notices.isEmpty()) text << QString();
    say((text + notices).join(QStringLiteral("\r\n")), caption::AppTitle, Platform::Buttons::OK,
        unusable.isEmpty() ? Platform::Icon::Warning : Platform::Icon::Critical);
  }

  setCombo1Text(caption::All);
  Command2->setText(caption::StopView);
  Command2_Click();
}

void NotePad::comeForward(const QByteArray &activationToken) {
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  raise();
  activationtoken::activate(*this, activationToken);
}

bool NotePad::event(QEvent *event) {
  // Posted from the paint, the build runs in the loop's next turn, once the
  // frame is on the screen. Input queued together with the expose may be
  // handled before it; the alarm scan and Update build the list first.
  if (event->type() == QEvent::Paint && AlarmList.waiting() && MemoFile.isOpen())
    QTimer::singleShot(0, this, [this] { buildAlarmList(); });
  return QMainWindow::event(event);
}

void NotePad::Image3_Click() {
  if (say(tr("Do you wish to quit Norvane"), tr("Quitting Norvane"), Platform::Buttons::OKCancel) ==
      Platform::Answer::Cancel)
    return;
  if (isAdding() && !offerToSaveNewMemo()) return;
  MemoFile.close();
  BookFile.close();
  exitConfirmed = true;
  close();
}

bool NotePad::offerToSaveNewMemo() {
  switch (
      say(tr("New Memo is being added, do you wish to save it?"), tr("Adding Memo?"), Platform::Buttons::YesNoCancel)) {
    case Platform::Answer::Yes: return finishMemoInProgress();
    case Platform::Answer::No: return true;
    default: return false;
  }
}

void NotePad::exitmnu_Click() { Image3_Click(); }

void NotePad::closeEvent(QCloseEvent *event) {
  // Closing by the frame would lose a memo being entered without a word; it
  // asks as Exit does. In the other modes the window closes at once.
  if (!exitConfirmed && isAdding() && !offerToSaveNewMemo()) {
    event->ignore();
    return;
  }
  MemoFile.close();
  BookFile.close();
  event->accept();
}
