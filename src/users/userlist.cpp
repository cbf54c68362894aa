// Adding and deleting users.
#include "mainwindow/notepad.h"

void NotePad::addusermnu_Click() {}

void NotePad::delusermnu_Click() {}
