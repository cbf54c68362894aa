// Every control event and menu item to its handler, in one place. What the
// user sets off runs through userCommand, which then tells a screen reader
// what it changed (mainwindow/spoken.cpp); the timer's scan and the user
// box's keystrokes do not: the typing is heard as it is typed.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "forms/mainwindow/notepad.h"
#include "platform/cp1252validator.h"
#include "widgets/browserbar.h"
#include "widgets/memobox.h"
#include "widgets/picturebutton.h"
#include "widgets/userbox.h"

void NotePad::wireEvents() {
  auto command = [this](void (NotePad::*handler)()) { return [this, handler] { userCommand(handler); }; };
  connect(Command1, &QPushButton::clicked, this, command(&NotePad::Command1_Click));
  connect(Command2, &QPushButton::clicked, this, command(&NotePad::Command2_Click));
  // Only the user's own edits; the program's settings run the handler through setCombo1Text.
  connect(Combo1, &UserBox::edited, this, &NotePad::Combo1_Change);
  connect(Combo1, &UserBox::stepped, this, &NotePad::tellStep);
  connect(Combo1, &UserBox::picked, this, command(&NotePad::Combo1_Click));
  connect(Combo1, &UserBox::settled, this, &NotePad::tellWhatChanged);
  connect(Combo1, &UserBox::refused, this, &NotePad::inputRefused);
  connect(Cp1252Validator::of(Text2), &Cp1252Validator::refused, this, &NotePad::inputRefused);
  connect(Text1, &MemoBox::refused, this, &NotePad::inputRefused);
  // Without tracking the value changes on arrow and track clicks and when a dragged thumb is released.
  connect(HScroll1, &QScrollBar::valueChanged, this, command(&NotePad::HScroll1_Change));
  connect(HScroll1, &QScrollBar::sliderMoved, this, &NotePad::HScroll1_Scroll);
  connect(Image2, &PictureButton::clicked, this, command(&NotePad::Image2_Click));
  connect(Image1, &PictureButton::clicked, this, command(&NotePad::Image1_Click));
  connect(Image5, &PictureButton::clicked, this, command(&NotePad::Image5_Click));
  connect(Image6, &PictureButton::clicked, this, command(&NotePad::Image6_Click));
  connect(Image7, &PictureButton::clicked, this, command(&NotePad::Image7_Click));
  connect(Image4, &PictureButton::clicked, this, command(&NotePad::Image4_Click));
  connect(Image3, &PictureButton::clicked, this, command(&NotePad::Image3_Click));
  // Each picture's keys run its handler, as a click on it does.
  connect(Image2->key(), &QShortcut::activated, this, command(&NotePad::Image2_Click));
  connect(Image1->key(), &QShortcut::activated, this, command(&NotePad::Image1_Click));
  connect(Image5->key(), &QShortcut::activated, this, command(&NotePad::Image5_Click));
  connect(Image6->key(), &QShortcut::activated, this, command(&NotePad::Image6_Click));
  connect(Image7->key(), &QShortcut::activated, this, command(&NotePad::Image7_Click));
  connect(Image4->key(), &QShortcut::activated, this, command(&NotePad::Image4_Click));
  connect(Image3->key(), &QShortcut::activated, this, command(&NotePad::Image3_Click));
  connect(Timer1, &QTimer::timeout, this, &NotePad::Timer1_Timer);

  connect(prtmnu, &QAction::triggered, this, command(&NotePad::prtmnu_Click));
  connect(exactmnu, &QAction::triggered, this, command(&NotePad::exactmnu_Click));
  connect(exitmnu, &QAction::triggered, this, command(&NotePad::exitmnu_Click));
  connect(mnucut, &QAction::triggered, this, command(&NotePad::mnucut_Click));
  connect(mnucopy, &QAction::triggered, this, command(&NotePad::mnucopy_Click));
  connect(mnupaste, &QAction::triggered, this, command(&NotePad::mnupaste_Click));
  connect(addusermnu, &QAction::triggered, this, command(&NotePad::addusermnu_Click));
  connect(delusermnu, &QAction::triggered, this, command(&NotePad::delusermnu_Click));
  connect(pwordmnu, &QAction::triggered, this, command(&NotePad::pwordmnu_Click));
  connect(mnuadd, &QAction::triggered, this, command(&NotePad::mnuadd_Click));
  connect(mnudelete, &QAction::triggered, this, command(&NotePad::mnudelete_Click));
  connect(mnufind, &QAction::triggered, this, command(&NotePad::mnufind_Click));
  connect(mnuinput, &QAction::triggered, this, command(&NotePad::mnuinput_Click));
  connect(mnuAbout, &QAction::triggered, this, command(&NotePad::mnuAbout_Click));
  connect(bhlpmnu, &QAction::triggered, this, command(&NotePad::bhlpmnu_Click));
}
