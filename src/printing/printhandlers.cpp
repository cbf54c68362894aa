// Printing the memo in hand as text, and the window as a picture.
#include "mainwindow/notepad.h"

void NotePad::Image5_Click() {}

void NotePad::prtmnu_Click() {}

void NotePad::exactmnu_Click() {}
