// The alarm dialog's button and the scan for due alarms.
#include "mainwindow/notepad.h"

void NotePad::Image7_Click() {}

void NotePad::Timer1_Timer() {}
