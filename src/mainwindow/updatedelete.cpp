// Updating and deleting the memo shown.
#include "mainwindow/notepad.h"

void NotePad::Image2_Click() {}

void NotePad::UpdateMemo() {}

void NotePad::Image1_Click() {}

void NotePad::mnudelete_Click() { Image1_Click(); }
