// What the window tells a screen reader after each command of the user's:
// the results that have no box of their own, then what changed of the mode
// and of what the mode shows. See widgets/announcer.h for how it is told.
#include <QLabel>
#include <QPushButton>

#include "forms/mainwindow/notepad.h"
#include "widgets/announcer.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

void NotePad::userCommand(void (NotePad::*handler)()) {
  ++commandDepth;
  // The highlight moved by the arrow keys and not yet taken is the user box's
  // text, which the command reads: the choice is taken first.
  if (commandDepth == 1) Combo1->takeChoice();
  // What a server that did not answer kept from the window is tried again first.
  if (commandDepth == 1) takeInAgain();
  (this->*handler)();
  --commandDepth;
  tellWhatChanged();
}

void NotePad::tellWhatChanged() {
  if (commandDepth > 0) return;
  const SpokenState now = spokenState();
  QStringList told = resultsToTell;
  resultsToTell.clear();
  if (now.mode != lastSpoken.mode)
    told << now.mode + QStringLiteral(": ") + now.detail;
  else if (now.detail != lastSpoken.detail)
    told << now.detail;
  lastSpoken = now;
  announcer->tell(told.join(QStringLiteral(". ")));
}

void NotePad::tellResult(const QString &text) {
  // Outside a command of the user's (a memo saved as an alarm comes up) the
  // result has nobody waiting for it; it would be told with a later command.
  if (commandDepth > 0) resultsToTell << text;
}

void NotePad::tellStep() { announcer->tell(Combo1->currentText()); }

void NotePad::focusOnMemo() {
  Text1->setFocus(Qt::OtherFocusReason);
  // The memo body is read with the focus; there is nothing left to tell of it.
  lastSpoken = spokenState();
}

NotePad::SpokenState NotePad::spokenState() const {
  if (isAdding())
    return {tr("New memo"),
            tr("%1 To %2, %3. %4").arg(Label1->text(), Combo1->currentText(), Label4->text(), Label6->text())};
  if (isViewing()) return {tr("Viewing memos"), spokenMemo};
  return {tr("Memo input mode"), Label1->text()};
}
