// Updating and deleting the memo shown.
#include <QLineEdit>
#include <cstring>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "storage/datafiles.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

namespace {

QString ChangeFailed() { return NotePad::tr("The most recent change record failed"); }
QString NotDeleted() { return NotePad::tr("The memo could not be deleted; every memo is kept as it was.\r\n"); }
QString MemoChangedElsewhere() {
  return NotePad::tr("This memo was changed or deleted by another copy of Norvane. It is shown again as it is now.");
}

}  // namespace

void NotePad::Image2_Click() {
  if (!isViewing() || isAdding()) {
    say(tr("Update cancelled, only possible while Viewing Memos"));
    return;
  }
  UpdateMemo();
}

void NotePad::UpdateMemo() {
  if (MemoCount == 0) return;
  if (memoIsEmpty()) {
    say(tr("Insufficient information in the present record, it will not be saved"));
    return;
  }
  // An empty view list has no memo to rewrite, although the file holds memos.
  if (ViewPos < 1 || ViewPos > ViewCount) {
    say(ChangeFailed());
    return;
  }
  const qint32 d = ViewList[ViewPos - 1];
  // The addressee comes from the record itself: MemoRec may have been reused
  // since the memo was shown (a search, an alarm scan).
  MemoRecord rec;
  buildAlarmList();
  if (d >= AlarmList.size() || !MemoFile.read(d, rec)) {
    // Gone with a deletion another copy made.
    if (MemoFile.replacedElsewhere())
      changedByAnotherCopy(MemoChangedElsewhere());
    else
      say(failedOn(MemoFile, ChangeFailed() + QStringLiteral("\r\n")));
    return;
  }
  fillMemo(rec);
  // Nothing in memory changes before the record is on disk, so a failed write
  // leaves all as it was; and it is written only over the memo shown, which
  // another copy may have changed or moved since.
  const MemoRecord shown = ShownMemo;
  switch (MemoFile.rewriteIf(
      d, rec, [&shown](const char *now) { return std::memcmp(now, shown.data(), MemoRecord::Length) == 0; })) {
    case RecordFile::Checked::Done: break;
    case RecordFile::Checked::Changed: changedByAnotherCopy(MemoChangedElsewhere()); return;
    case RecordFile::Checked::Failed: say(ChangeFailed() + QStringLiteral("\r\n") + MemoFile.errorString()); return;
    case RecordFile::Checked::InUse: say(MemoFile.errorString()); return;
  }
  MemoRec = rec;
  AlarmList.rewritten(d, rec.data());
  say(tr("Memo updated!"), tr("Update Successful"));
  ShowMemo();
}

void NotePad::Image1_Click() {
  if (isAdding()) {
    // Emptied first, so that finishing rejects the memo instead of saving it.
    Text1->setText(QString());
    Text2->setText(QString());
    Command1_Click();
    return;
  }
  if (!isViewing()) {
    say(tr("Can't delete unless Viewing Memos"));
    return;
  }
  // No is the answer Enter gives, and the question names the memo to a screen reader.
  if (say(tr("Are you sure you wish to delete this memo?"), tr("Delete?"), Platform::Buttons::YesNo,
          Platform::Icon::None, {Platform::Answer::No, spokenMemo}) != Platform::Answer::Yes)
    return;
  if (MemoCount == 0) {
    say(tr("No Memos yet, so no Delete!"), tr("No Memos"));
    return;
  }
  const qint32 d = ViewPos >= 1 && ViewPos <= ViewCount ? ViewList[ViewPos - 1] : 0;
  if (d > 0) {
    MemoRecord shown;
    if (!MemoFile.read(d, shown)) {
      // Gone with a deletion another copy made.
      if (MemoFile.replacedElsewhere())
        changedByAnotherCopy(MemoChangedElsewhere());
      else
        say(failedOn(MemoFile, NotDeleted()), caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
      return;
    }
    // Another copy moved or changed it while the question was open: nothing more is asked about it.
    if (std::memcmp(shown.data(), ShownMemo.data(), MemoRecord::Length) != 0) {
      changedByAnotherCopy(MemoChangedElsewhere());
      return;
    }
    const QString user = trimBlanks(Combo1->currentText());
    if (shown.trimmed(MemoRecord::MemoTo) != user &&
        say(tr("This memo was left to 'All' users, not '%1', delete it anyway?").arg(user),
            tr("Not Your Memo, Delete Anyway?"), Platform::Buttons::OKCancel) != Platform::Answer::OK)
      return;
  }

  // The compaction writes memo.tem, puts it on disk and only then renames it
  // over Memos.dat, so a stop or a failure at any point leaves every memo.
  // Under its lock it first finds the memo shown still in its record: another
  // copy may have changed or moved it since.
  const qint32 before = MemoCount, shownPos = ViewPos, shownCount = ViewCount;
  const bool changedBefore = MemoFile.changedElsewhere();
  const MemoRecord shown = ShownMemo;
  MemoFile.close();
  QString why;
  const RecordFile::Checked compacted = datafiles::Memos.compactIf(
      [d, &shown](RecordFile &file) {
        using C = RecordFile::Checked;
        if (d == 0) return C::Done;
        const std::optional<qint32> records = file.checkedCount();
        if (!records) return C::Failed;
        if (d > *records) return C::Changed;
        // A record that cannot be read is a failure of the disk, not another copy's change.
        MemoRecord now;
        if (!file.read(d, now)) return C::Failed;
        return std::memcmp(now.data(), shown.data(), MemoRecord::Length) == 0 ? C::Done : C::Changed;
      },
      [d](qint32 n, const char *) { return n != d; }, &why, lockWait());
  const bool reopened = datafiles::Memos.open(MemoFile);
  if (compacted == RecordFile::Checked::Failed || compacted == RecordFile::Checked::InUse) {
    say(compacted == RecordFile::Checked::InUse ? why : NotDeleted() + why, caption::AppTitle, Platform::Buttons::OK,
        Platform::Icon::Critical);
    if (reopened) {
      // Every memo is kept, but another copy's change is; the handle opened
      // afresh knows nothing of it, so it is taken in here.
      if (changedBefore || MemoFile.count() != before) takeInMemos();
      return;
    }
  }
  if (!reopened) {
    memoFileLost();
    return;
  }
  if (compacted == RecordFile::Checked::Changed) {
    changedByAnotherCopy(MemoChangedElsewhere());
    return;
  }
  MemoCount = countMemos();
  // The list follows the deletion, unless another copy's change came first, or a record of zeros
  // the deletion left last is no record (RecordFile::count): then it is read again.
  if (changedBefore || MemoCount != before - (d > 0 ? 1 : 0))
    AlarmList.startOver();
  else if (d > 0)
    AlarmList.removed(d);
  if (d > 0) tellResult(tr("Memo deleted"));

  // The memo before the deleted one, or the one after it when it was first.
  const qint32 next = shownPos > 1 ? shownPos - 1 : (shownCount > 0 ? 1 : 0);
  BuildViewList();
  ViewPos = ViewCount == 0 ? 0 : qBound(1, next, ViewCount);
  ShowMemo();
  // Deleted, but a power cut before the disk keeps the new file could bring the memo back.
  if (!why.isEmpty())
    say(tr("The memo was deleted, but the disk did not confirm it.\r\n") + why, caption::AppTitle,
        Platform::Buttons::OK, Platform::Icon::Warning);
}

void NotePad::mnudelete_Click() { Image1_Click(); }

void NotePad::memoFileLost() {
  // Without the file no memo can be read; the window shows none rather than stale ones.
  say(tr("The memo file cannot be opened again; no memos can be shown.\r\n") + MemoFile.errorString(),
      caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
  MemoCount = 0;
  AlarmList.clear();
  if (isViewing()) BuildViewList();
}
