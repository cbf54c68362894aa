// New-memo mode: beginning a memo, and finishing it by saving or rejecting it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "rules/platform/datetimeforms.h"
#include "rules/platform/storedforms.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

void NotePad::Command1_Click() {
  if (!isAdding()) {
    ++NewMemos;
    if (isViewing()) Command2_Click();
    Command1->setText(caption::FinishedSave);
    addrec = 1;
    altime.clear();
    aldate.clear();
    Text1->setText(QString());
    Text2->setText(QString());
    // The stamp is taken now, so it records when the memo was begun; stored
    // in the files' form, shown in the copy's.
    const QDateTime begun = platform.now();
    memoStamp = stored::stamp(begun);
    Label4->setText(forms::generalDate(begun));
    Label1->setText(tr("Adding New Memo Number %1!").arg(NewMemos));
    Label6->setText(tr("Click 'Alarm' to set an alarm for this Memo"));
  } else {
    Command1->setText(caption::MakeNewMemo);
    if (!SaveNewMemo()) {
      // Nothing typed is lost: the window stays in new-memo mode with the memo
      // as it stands, to be saved again once the disk has room, or copied out.
      Command1->setText(caption::FinishedSave);
      addrec = 1;
      return;
    }
    addrec = 0;
    Text1->setText(caption::StartupHint);
    Text2->setText(QString());
    Label1->setText(tr("%1 New Memos!").arg(NewMemos));
    Label6->setText(caption::AlarmNotSet);
    catchUpIfWaiting();
  }
}

void NotePad::mnuadd_Click() { Command1_Click(); }

bool NotePad::finishMemoInProgress() {
  if (isAdding()) Command1_Click();
  return !isAdding();
}

bool NotePad::SaveNewMemo() {
  if (memoIsEmpty()) {
    say(tr("Insufficient information in the present Memo, it will not be saved"));
    addrec = 0;
    --NewMemos;
    ShowMemo();
    return true;
  }
  MemoRec.store(MemoRecord::MemoTo, trimBlanks(Combo1->currentText()));
  fillMemo(MemoRec);
  // Counted only once the record is on disk: a failed write counts nothing.
  const qint32 n = MemoFile.appendRecord(MemoRec);
  if (n == 0) {
    // The reason says what to mend: a full disk, a file that holds all it can.
    say(failedOn(MemoFile, tr("The most recent 'Add' record failed\r\n")));
    return false;
  }
  if (n == MemoCount + 1) {
    MemoCount = n;
    AlarmList.appended(MemoRec.data());
  } else {
    // Another copy appended too: the list is read again with both.
    MemoCount = n;
    AlarmList.startOver();
  }
  addrec = 0;
  tellResult(tr("Memo saved"));
  return true;
}
