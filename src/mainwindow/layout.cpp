// The window as it is created: controls, pictures, fonts, colours and menus.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "platform/cp1252validator.h"
#include "platform/programicon.h"
#include "widgets/backdrop.h"
#include "widgets/browserbar.h"
#include "widgets/formlayout.h"
#include "widgets/memobox.h"
#include "widgets/picturebutton.h"
#include "widgets/userbox.h"

using formlayout::colour;
using formlayout::label;
using formlayout::sansSerif;
using formlayout::twips;

namespace {

// The pictures of the toolbar stand in one row under the caption strip.
PictureButton *picture(QWidget *parent, const char *name, int left, const char *file, bool border, const QString &word,
                       const QString &does, const QKeySequence &key) {
  return formlayout::picture(parent, name, twips(left, 240, 375, 375), file, border, word, does, {key});
}

}  // namespace

void NotePad::createControls() {
  setObjectName(QStringLiteral("NotePad"));
  setWindowTitle(caption::AppTitle);
  setWindowIcon(programIcon());
  // The controls keep their places whatever the window's size, so it keeps its
  // size: no maximise box, and no resizing (the constructor fixes the size).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(sansSerif(8));

  auto *client = new Backdrop(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(4575 / 15, 5745 / 15);
  setCentralWidget(client);

  const QColor cream(255, 255, 192), grey(192, 192, 192);

  Label2 = label(client, "Label2", twips(0, 0, 4575, 255),
                 QStringLiteral("      Update  Delete     Print      Find      Alarm     Help     Exit"),
                 QColor(223, 203, 144), false, Qt::AlignLeft);
  Image2 = picture(client, "Image2", 360, "update", true, QStringLiteral("Update"),
                   QStringLiteral("Store the changes of the memo shown"), QKeySequence(Qt::CTRL | Qt::Key_S));
  Image1 = picture(client, "Image1", 960, "delete", true, QStringLiteral("Delete"),
                   QStringLiteral("Delete the memo shown"), QKeySequence(Qt::CTRL | Qt::Key_D));
  Image5 = picture(client, "Image5", 1560, "print", true, QStringLiteral("Print"), QStringLiteral("Print the memo"),
                   QKeySequence(Qt::CTRL | Qt::Key_P));
  Image6 = picture(client, "Image6", 2160, "find", true, QStringLiteral("Find"),
                   QStringLiteral("Find memos containing a text"), QKeySequence(Qt::CTRL | Qt::Key_F));
  Image7 = picture(client, "Image7", 2760, "alarm", false, QStringLiteral("Alarm"),
                   QStringLiteral("Set an alarm for the memo"), QKeySequence(Qt::CTRL | Qt::Key_L));
  Image4 = picture(client, "Image4", 3360, "help", true, QStringLiteral("Help"), QStringLiteral("Show help"),
                   QKeySequence(Qt::Key_F1));
  Image3 = picture(client, "Image3", 3840, "exit", true, QStringLiteral("Exit"), QStringLiteral("Quit Norvane"),
                   QKeySequence(Qt::CTRL | Qt::Key_Q));

  Command1 = new QPushButton(caption::MakeNewMemo, client);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips(360, 720, 2055, 495));
  Command1->setFont(sansSerif(12));

  Command2 = new QPushButton(caption::ViewMemos, client);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twips(2520, 720, 1695, 495));
  Command2->setFont(sansSerif(12));

  Label3 =
      label(client, "Label3", twips(360, 1320, 1455, 375), QStringLiteral("User/Memo to:"), cream, true, Qt::AlignLeft);
  Label3->setFont(sansSerif(9.75));

  Combo1 = new UserBox(client);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(twips(1800, 1320, 2415, 360));
  Combo1->setFont(sansSerif(9.75));
  colour(Combo1, QPalette::Base, cream);
  Combo1->setEditText(QStringLiteral("Combo1"));
  Combo1->setAccessibleName(Label3->text());
  Label3->setBuddy(Combo1);

  Label5 =
      label(client, "Label5", twips(360, 1680, 1455, 375), QStringLiteral("From/About:"), cream, true, Qt::AlignLeft);
  Label5->setFont(sansSerif(9.75));

  Text2 = new QLineEdit(client);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setGeometry(twips(1800, 1680, 2415, 375));
  Text2->setFont(sansSerif(9.75));
  colour(Text2, QPalette::Base, cream);
  // The record keeps 25 characters of the line; the box takes no more.
  Cp1252Validator::install(Text2, MemoRecord::MemoFrom.width);
  Text2->setAccessibleName(Label5->text());
  Label5->setBuddy(Text2);

  Label4 = label(client, "Label4", twips(360, 2040, 3855, 255), QStringLiteral("MemoTime And Date"), grey, true,
                 Qt::AlignHCenter);

  Text1 = new MemoBox(client);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twips(360, 2280, 3855, 2535));
  Text1->setFont(sansSerif(9.75));
  colour(Text1, QPalette::Base, cream);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text1->setTabChangesFocus(true);
  Text1->setMaxLength(MemoRecord::MemoText.width);
  Text1->setText(
      QStringLiteral("Click 'Make New Memo' to leave a memo.\r\nClick 'View Memos' to view existing "
                     "\r\nmemos.\r\n"));
  Text1->setAccessibleName(QStringLiteral("Memo"));

  Label1 =
      label(client, "Label1", twips(360, 4800, 3855, 255), QStringLiteral("Message No."), grey, true, Qt::AlignHCenter);
  Label6 = label(client, "Label6", twips(360, 5040, 3855, 255), caption::AlarmNotSet, grey, true, Qt::AlignHCenter);

  HScroll1 = new BrowserBar(client);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setGeometry(twips(360, 5400, 3855, 255));
  HScroll1->setRange(0, 0);
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  // The memo under a dragged thumb is shown when it is released, not before.
  HScroll1->setTracking(false);
  HScroll1->setFocusPolicy(Qt::StrongFocus);
  HScroll1->setAccessibleName(QStringLiteral("Memo browser"));
  HScroll1->setAccessibleDescription(QStringLiteral("Moves through the memos one at a time"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(56000);
  Timer1->start();

  setTabOrder(HScroll1, Combo1);
  setTabOrder(Combo1, Text2);
  setTabOrder(Text2, Text1);
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Command2);
  HScroll1->setFocus();
}

// Each item is kept in a member and carries that member's name as object name. The letter after &
// picks an entry by keyboard and must differ within its menu.
void NotePad::createMenus() {
  auto menu = [this](const char *name, const QString &title) {
    QMenu *m = menuBar()->addMenu(title);
    m->setObjectName(QLatin1String(name));
    return m;
  };
  auto item = [](QMenu *m, const char *name, const QString &text) {
    QAction *a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
  };

  mnuFile = menu("mnuFile", QStringLiteral("&File"));
  prtmnu = item(mnuFile, "prtmnu", QStringLiteral("&Print Memo(Text Only)"));
  exactmnu = item(mnuFile, "exactmnu", QStringLiteral("Print &Memo(Graphic)"));
  exitmnu = item(mnuFile, "exitmnu", QStringLiteral("E&xit"));

  editmnu = menu("editmnu", QStringLiteral("&Edit  "));
  mnucut = item(editmnu, "mnucut", QStringLiteral("Cu&t from Memo"));
  mnucopy = item(editmnu, "mnucopy", QStringLiteral("&Copy Memo"));
  mnupaste = item(editmnu, "mnupaste", QStringLiteral("&Paste to Memo"));

  usermnu = menu("usermnu", QStringLiteral("&Users"));
  addusermnu = item(usermnu, "addusermnu", QStringLiteral("&Add New User"));
  delusermnu = item(usermnu, "delusermnu", QStringLiteral("&Delete User"));
  pwordmnu = item(usermnu, "pwordmnu", QStringLiteral("Set &Password for Present User"));

  mnuMemo = menu("mnuMemo", QStringLiteral("&Memos"));
  // The text names both actions because it stays fixed while Command1's caption changes; its
  // handler just calls Command1_Click. The view item below works the same way with Command2_Click.
  mnuadd = item(mnuMemo, "mnuadd", QStringLiteral("&Make New Memo/Finished/Save"));
  mnudelete = item(mnuMemo, "mnudelete", QStringLiteral("&Delete Memo"));
  mnufind = item(mnuMemo, "mnufind", QStringLiteral("F&ind"));
  mnuinput = item(mnuMemo, "mnuinput", QStringLiteral("&View Memos/Stop View"));

  mnuHelp = menu("mnuHelp", QStringLiteral("&Help"));
  mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About"));
  // A separator is an action too, so it can be kept and named like the items.
  hyp = mnuHelp->addSeparator();
  hyp->setObjectName(QStringLiteral("hyp"));
  bhlpmnu = item(mnuHelp, "bhlpmnu", QStringLiteral("&Basic Help"));
}
