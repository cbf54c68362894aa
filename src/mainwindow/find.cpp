// Finding memos of the view list that contain a text.

#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "mainwindow/userbox.h"

void NotePad::Image6_Click() {
  // Finishing a new memo leaves the window idle, so the refusal below follows.
  if (isAdding()) {
    Command1_Click();
    if (isAdding()) return;  // the memo could not be stored and stays in the window
  }
  if (!isViewing()) {
    say(QStringLiteral("Can only 'Find' while Viewing Memos"));
    return;
  }
  qint32 found = 0;
  if (MemoCount == 0) {
    say(QStringLiteral("No Memos"));
    return;
  }
  const QString t = trimBlanks(platform.input(QStringLiteral("Enter Text for which to search."),
                                              QStringLiteral("Enter Text for search"), QString(), false));
  if (t.isEmpty()) return;
  const QString user = trimBlanks(Combo1->currentText());
  // ViewCount is read afresh each round: an alarm scan may rebuild the list while a question is open.
  for (qint32 i = 1; i <= ViewCount; ++i) {
    // Fields as stored, blanks and all; the record, not the boxes, so unsaved edits are not searched.
    if (!MemoFile.read(ViewList[i - 1], MemoRec)) continue;
    const bool hit = MemoRec.raw(MemoRecord::MemoTo).contains(t, Qt::CaseInsensitive) ||
                     MemoRec.raw(MemoRecord::MemoFrom).contains(t, Qt::CaseInsensitive) ||
                     MemoRec.raw(MemoRecord::MemoStamp).contains(t, Qt::CaseInsensitive) ||
                     MemoRec.raw(MemoRecord::MemoText).contains(t, Qt::CaseInsensitive);
    if (!hit) continue;
    const QString to = MemoRec.trimmed(MemoRecord::MemoTo);
    if (to != user && to != caption::All) continue;
    found = found + 1;
    ViewPos = i;
    ShowMemo();
    const QString question = QStringLiteral("Displayed is Memo number ") + u' ' + QString::number(found) +
                             QStringLiteral(" containing the Text '") + t + u'\'' + QStringLiteral("\n\r") +
                             QStringLiteral("Would you like to find the next memo containing this Text?");
    if (say(question, QStringLiteral("Memo found,  Find next?"), Platform::Buttons::YesNo) != Platform::Answer::Yes)
      return;
  }
  if (found == 0)
    say(QStringLiteral("No records found containing the Text '") + t + u'\'', QStringLiteral("No Records Found."));
  else
    say(QStringLiteral("No further memos found containing the Text '") + t + u'\'',
        QStringLiteral("No Further Memos Found."));
}

void NotePad::mnufind_Click() { Image6_Click(); }
