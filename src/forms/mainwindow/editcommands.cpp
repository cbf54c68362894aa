// Cut, copy and paste on the memo body, whichever control has the focus.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextCursor>

#include "forms/mainwindow/notepad.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

// The removed text does not go to the clipboard.
void NotePad::mnucut_Click() {
  QTextCursor cursor = Text1->textCursor();
  cursor.removeSelectedText();
  Text1->setTextCursor(cursor);
}

// The selection, or with none (or all of the body selected) the whole memo under a heading naming it.
void NotePad::mnucopy_Click() {
  const QString selected = Text1->selection();
  const QString body = memoBody();
  const QString copied =
      selected.isEmpty() || trimBlanks(selected) == trimBlanks(body)
          ? tr("Memo to: %1\r\nMemo From/About: %2\r\n").arg(Combo1->currentText(), Text2->text()) + body
          : selected;
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(copied);
}

// A clipboard without text deletes the selection.
void NotePad::mnupaste_Click() { Text1->replaceSelection(QGuiApplication::clipboard()->text()); }
