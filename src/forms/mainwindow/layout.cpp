// The window as it is created: controls, pictures, fonts, colours and menus.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "forms/mainwindow/notepad.h"
#include "platform/cp1252validator.h"
#include "platform/programicon.h"
#include "rules/mainwindow/captions.h"
#include "widgets/announcer.h"
#include "widgets/backdrop.h"
#include "widgets/browserbar.h"
#include "widgets/formlayout.h"
#include "widgets/memobox.h"
#include "widgets/picturebutton.h"
#include "widgets/userbox.h"
#include "widgets/windowlayout.h"

namespace look = windowlayout;

void NotePad::createControls() {
  setObjectName(QStringLiteral("NotePad"));
  setWindowTitle(caption::AppTitle);
  setWindowIcon(programIcon());
  // The controls keep their places whatever the window's size, so it keeps its
  // size: no maximise box, and no resizing (the constructor fixes the size).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(formlayout::sansSerif(look::WindowPoints));

  auto *client = new Backdrop(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(look::Client.pixels().size());
  setCentralWidget(client);

  Label2 = look::label(client, look::Label2);
  Image2 = look::picture(client, look::Image2, tr("Update"), tr("Store the changes of the memo shown"),
                         {QKeySequence(Qt::CTRL | Qt::Key_S)});
  Image1 = look::picture(client, look::Image1, tr("Delete"), tr("Delete the memo shown"),
                         {QKeySequence(Qt::CTRL | Qt::Key_D)});
  Image5 = look::picture(client, look::Image5, tr("Print"), tr("Print the memo"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
  Image6 = look::picture(client, look::Image6, tr("Find"), tr("Find memos containing a text"),
                         {QKeySequence(Qt::CTRL | Qt::Key_F)});
  Image7 = look::picture(client, look::Image7, tr("Alarm"), tr("Set an alarm for the memo"),
                         {QKeySequence(Qt::CTRL | Qt::Key_L)});
  Image4 = look::picture(client, look::Image4, tr("Help"), tr("Show help"), {Qt::Key_F1});
  Image3 = look::picture(client, look::Image3, tr("Exit"), tr("Quit Norvane"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

  Command1 = new QPushButton(caption::MakeNewMemo, client);
  look::place(Command1, look::Command1);
  Command2 = new QPushButton(caption::ViewMemos, client);
  look::place(Command2, look::Command2);
  // Enter presses a button that has the focus, as Space does; outside a dialog Qt leaves Enter to nobody.
  Command1->setAutoDefault(true);
  Command2->setAutoDefault(true);

  Label3 = look::label(client, look::Label3);
  Combo1 = new UserBox(client);
  look::place(Combo1, look::Combo1);
  Combo1->setEditText(QStringLiteral("Combo1"));
  Combo1->setAccessibleName(Label3->text());
  Label3->setBuddy(Combo1);

  Label5 = look::label(client, look::Label5);
  Text2 = new QLineEdit(client);
  look::place(Text2, look::Text2);
  // The record keeps 25 characters of the line; the box takes no more.
  Cp1252Validator::install(Text2, MemoRecord::MemoFrom.width);
  Text2->setAccessibleName(Label5->text());
  Label5->setBuddy(Text2);

  Label4 = look::label(client, look::Label4, tr("MemoTime And Date"));

  Text1 = new MemoBox(client);
  look::place(Text1, look::Text1);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text1->setTabChangesFocus(true);
  Text1->setMaxLength(MemoRecord::MemoText.width);
  // Its text is the idle mode's, which Form_Load sets: laid out once, not twice.
  Text1->setAccessibleName(tr("Memo"));

  Label1 = look::label(client, look::Label1, tr("Message No."));
  Label6 = look::label(client, look::Label6, caption::AlarmNotSet);

  HScroll1 = new BrowserBar(client);
  look::place(HScroll1, look::HScroll1);
  HScroll1->setRange(0, 0);
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  // The memo under a dragged thumb is shown when it is released, not before.
  HScroll1->setTracking(false);
  HScroll1->setFocusPolicy(Qt::StrongFocus);
  HScroll1->setAccessibleName(tr("Memo browser"));
  HScroll1->setAccessibleDescription(tr("Moves through the memos one at a time"));

  announcer = new Announcer(client);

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

  mnuFile = menu("mnuFile", tr("&File"));
  prtmnu = item(mnuFile, "prtmnu", tr("&Print Memo(Text Only)"));
  exactmnu = item(mnuFile, "exactmnu", tr("Print &Memo(Graphic)"));
  exitmnu = item(mnuFile, "exitmnu", tr("E&xit"));

  editmnu = menu("editmnu", tr("&Edit  "));
  mnucut = item(editmnu, "mnucut", tr("Cu&t from Memo"));
  mnucopy = item(editmnu, "mnucopy", tr("&Copy Memo"));
  mnupaste = item(editmnu, "mnupaste", tr("&Paste to Memo"));

  usermnu = menu("usermnu", tr("&Users"));
  addusermnu = item(usermnu, "addusermnu", tr("&Add New User"));
  delusermnu = item(usermnu, "delusermnu", tr("&Delete User"));
  pwordmnu = item(usermnu, "pwordmnu", tr("Set &Password for Present User"));

  mnuMemo = menu("mnuMemo", tr("&Memos"));
  mnuadd = item(mnuMemo, "mnuadd", tr("&Make New Memo/Finished/Save"));
  mnudelete = item(mnuMemo, "mnudelete", tr("&Delete Memo"));
  mnufind = item(mnuMemo, "mnufind", tr("F&ind"));
  mnuinput = item(mnuMemo, "mnuinput", tr("&View Memos/Stop View"));

  mnuHelp = menu("mnuHelp", tr("&Help"));
  mnuAbout = item(mnuHelp, "mnuAbout", tr("&About"));
  hyp = mnuHelp->addSeparator();
  hyp->setObjectName(QStringLiteral("hyp"));
  bhlpmnu = item(mnuHelp, "bhlpmnu", tr("&Basic Help"));
}
