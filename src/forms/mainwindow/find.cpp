// Finding memos of the view list that contain a text.

#include <cstring>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "rules/mainwindow/memosearch.h"
#include "widgets/userbox.h"

void NotePad::Image6_Click() {
  // Finishing a new memo leaves the window idle, so the refusal below follows.
  if (!finishMemoInProgress()) return;
  if (!isViewing()) {
    say(tr("Can only 'Find' while Viewing Memos"));
    return;
  }
  qint32 found = 0;
  if (MemoCount == 0) {
    say(tr("No Memos"));
    return;
  }
  const QString t =
      trimBlanks(platform.input(tr("Enter Text for which to search."), tr("Enter Text for search"), QString(), false));
  if (t.isEmpty()) return;
  const QString user = trimBlanks(Combo1->currentText());
  const MemoSearch search(t);
  qint32 lastRead = 0;  // the record read last, which MemoRec is left holding
  // The listed records are read in one scan, from the next one to be searched
  // to the last; a hit to be shown ends it, and the next begins after the
  // question, so that records rewritten while it was open are read afresh.
  // ViewCount is read afresh each round: an alarm scan may rebuild the list while a question is open.
  for (qint32 i = 1; i <= ViewCount;) {
    qint32 shown = 0;  // the position of the hit this scan ended at
    // Fields as stored, blanks and all; the records, not the boxes, so unsaved
    // edits are not searched. Each block is searched through at once: hit is
    // the next record in it that holds the text.
    const auto visit = [&](qint32 first, qint32 count, const char *block) {
      qint32 hit = -1;
      for (qint32 k = 0; k < count && i <= ViewCount; ++k) {
        if (first + k != ViewList[i - 1]) continue;
        lastRead = first + k;
        const qint32 at = i++;
        if (hit < k) hit = search.nextIn(block, k, count);
        if (hit != k) continue;
        std::memcpy(MemoRec.data(), block + size_t(k) * MemoRecord::Length, MemoRecord::Length);
        lastRead = 0;
        const QString to = MemoRec.trimmed(MemoRecord::MemoTo);
        if (to != user && to != caption::All) continue;
        shown = at;
        return false;
      }
      return true;
    };
    const auto scanned = MemoFile.scanBlocks(ViewList[i - 1], ViewList[ViewCount - 1], visit);
    if (shown == 0) {
      // Past a record that cannot be read nothing is searched, and the user hears why.
      if (scanned == RecordFile::Scan::Failed) scanEnded(MemoFile, scanned);
      break;
    }
    found = found + 1;
    ViewPos = shown;
    ShowMemo();
    // On screen now, before the question about it is built and shown.
    repaint();
    const QString question = tr("Displayed is Memo number  %1 containing the Text '%2'\n\r"
                                "Would you like to find the next memo containing this Text?")
                                 .arg(QString::number(found), t);
    // The memo found is read out with the question that hides it.
    if (say(question, tr("Memo found,  Find next?"), Platform::Buttons::YesNo, Platform::Icon::None,
            {std::nullopt, spokenMemo}) != Platform::Answer::Yes)
      return;
  }
  // Read again rather than kept: the scan's buffer is its own.
  if (lastRead > 0 && !MemoFile.read(lastRead, MemoRec)) scanEnded(MemoFile, RecordFile::Scan::Failed);
  if (found == 0)
    say(tr("No records found containing the Text '%1'").arg(t), tr("No Records Found."));
  else
    say(tr("No further memos found containing the Text '%1'").arg(t), tr("No Further Memos Found."));
}

void NotePad::mnufind_Click() { Image6_Click(); }
