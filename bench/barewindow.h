#pragma once

#include <QMainWindow>

// The main window's controls and nothing else, the floor of its start-up: the
// same widget types at the same places, with the same fonts, colours, texts
// and pictures as the window shows when idle, and its menus. No file is read,
// no event wired, no state kept. Qt's own combo box and plain text box stand
// in for the user box and the memo box, whose extras are the program's.
class BareWindow : public QMainWindow {
 public:
  explicit BareWindow(QWidget *parent = nullptr);
};
