// The help and About messages.
#include "mainwindow/notepad.h"

// The help picture and the help menu share one handler, so both show the same text.
void NotePad::Image4_Click() { bhlpmnu_Click(); }

void NotePad::bhlpmnu_Click() {}

void NotePad::mnuAbout_Click() {}
