// Finding memos of the view list that contain a text.
#include "mainwindow/notepad.h"

void NotePad::Image6_Click() {}

void NotePad::mnufind_Click() { Image6_Click(); }
