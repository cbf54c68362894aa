// The user box's selection handler with its password question, and setting a password.
#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "mainwindow/userbox.h"

#include <QPushButton>

void NotePad::Combo1_Change() {
  const QString u = Combo1->currentText();
  if (u.isEmpty()) return;
  if (addrec == 1) return;
  if (Command2->text() == caption::ViewMemos) return;
  BuildViewList();
}

void NotePad::Combo1_Click() { Combo1_Change(); }

void NotePad::pwordmnu_Click() {}
