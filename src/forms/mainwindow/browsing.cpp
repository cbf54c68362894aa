// Viewing mode: the view list, showing a memo, the position caption and the scroll bar.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "forms/mainwindow/notepad.h"
#include "rules/alarms/alarmline.h"
#include "rules/mainwindow/captions.h"
#include "rules/mainwindow/spokenmemo.h"
#include "rules/mainwindow/viewlist.h"
#include "rules/platform/storedforms.h"
#include "widgets/browserbar.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

namespace {

// A number as the position caption writes it: a leading blank in place of a sign.
QString signed_(qint32 n) { return n < 0 ? QString::number(n) : u' ' + QString::number(n); }

}  // namespace

void NotePad::BuildViewList() {
  if (addrec == 1) return;
  ViewList.clear();
  const QString s = Combo1->currentText();
  ViewCount = 0;
  ViewPos = 0;
  if (MemoCount == 0) {
    ShowMemo();
    return;
  }
  const ViewSelection selection(s);
  // A file cut short behind the window's back lists the memos read, and says so.
  const RecordFile::Scan scanned = MemoFile.scan(1, MemoCount, [&](qint32 n, const char *bytes) {
    if (selection.holds(bytes)) ViewList.append(n);
    return true;
  });
  ViewCount = qint32(ViewList.size());
  ViewPos = ViewCount;
  ShowMemo();
  scanEnded(MemoFile, scanned);
}

void NotePad::ShowMemo() {
  if (addrec == 1) return;
  const qint32 n = ViewCount > 0 ? ViewList[ViewPos - 1] : 0;
  // A record that cannot be read is never shown as the memo shown before: the
  // display goes empty, and the alarm with it, so an Update cannot carry it over.
  MemoRecord shown;
  const bool read = n > 0 && MemoFile.read(n, shown);
  ShownMemo = read ? shown : MemoRecord();
  if (read) {
    MemoRec = shown;
    Text1->setText(MemoRec.trimmed(MemoRecord::MemoText));
    Text2->setText(MemoRec.trimmed(MemoRecord::MemoFrom));
    altime = MemoRec.trimmed(MemoRecord::AlarmTime);
    aldate = MemoRec.trimmed(MemoRecord::AlarmDate);
    memoStamp = MemoRec.trimmed(MemoRecord::MemoStamp);
    const QDate today = platform.now().date();
    Label4->setText(stored::shownStamp(MemoRec.raw(MemoRecord::MemoStamp), today));
    Label6->setText(alarmLine(aldate, altime, today));
  } else {
    Text1->setText(QString());
    Text2->setText(QString());
    Label4->setText(caption::EmptyMemoTimeAndDate);
    Label6->setText(caption::AlarmNotSet);
    if (n > 0) {
      MemoRec = MemoRecord();
      altime.clear();
      aldate.clear();
      memoStamp.clear();
    }
  }
  ShowPosition(n == 0 || read);
  // A memo gone with another copy's deletion: the view is built again from the file as it is.
  if (n > 0 && !read && MemoFile.replacedElsewhere())
    takeInLater();
  else if (n > 0 && !read)
    say(tr("Memo number %1 cannot be read.\r\n").arg(n) + MemoFile.errorString(), caption::AppTitle,
        Platform::Buttons::OK, Platform::Icon::Critical);
  // Edits left behind: what another copy changed meanwhile can be shown now.
  catchUpIfWaiting();
}

void NotePad::ShowPosition(bool addresseeKnown) {
  if (!isViewing()) return;
  if (ViewCount > 0) {
    setScrollBar(1, ViewCount, ViewPos);
    QString position = tr("Memo No. %1 0f %2 For %3").arg(signed_(ViewPos), signed_(ViewCount), Combo1->currentText());
    const bool toAll = addresseeKnown && MemoRec.trimmed(MemoRecord::MemoTo) != trimBlanks(Combo1->currentText());
    if (toAll) position += tr(" (To All)");
    Label1->setText(position);
    spokenMemo = spoken::memo({ViewPos, ViewCount, Combo1->currentText(), toAll, Text2->text(), Label4->text(),
                               Text1->text(), Label6->text()});
  } else {
    setScrollBar(0, 0, 0);
    Text1->setText(tr("No Memos to this user!"));
    Text2->setText(QString());
    Label4->setText(tr("Message Time And Date"));
    Label1->setText(tr("No Memos Yet"));
    spokenMemo = Label1->text() + QStringLiteral(". ") + Text1->text();
  }
}

void NotePad::Command2_Click() {
  if (!finishMemoInProgress()) return;
  if (!isViewing()) {
    altime.clear();
    aldate.clear();
    NewMemos = 0;
    setCombo1Text(caption::All);
    Command2->setText(caption::StopView);
    BuildViewList();
  } else {
    Command2->setText(caption::ViewMemos);
    setCombo1Text(caption::All);
    ViewList.clear();
    ViewCount = 0;
    ViewPos = 0;
    addrec = 0;
    setScrollBar(0, 0, 0);
    Label1->setText(caption::AddMemoMode);
    Label4->setText(caption::MemoTimeAndDate);
    Label6->setText(caption::AlarmNotSet);
    Text2->setText(QString());
    Text1->setText(caption::StartupHint);
  }
}

void NotePad::mnuinput_Click() { Command2_Click(); }

void NotePad::HScroll1_Change() {
  const int v = HScroll1->value();
  if (v != ViewPos) {
    ViewPos = v;
    ShowMemo();
  }
}

// Dragging the thumb shows nothing; the memo changes when it is released.
void NotePad::HScroll1_Scroll() {}
