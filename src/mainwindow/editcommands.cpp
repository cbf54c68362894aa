// Cut, copy and paste on the memo body.
#include "mainwindow/notepad.h"

void NotePad::mnucut_Click() {}

void NotePad::mnucopy_Click() {}

void NotePad::mnupaste_Click() {}
