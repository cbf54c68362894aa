#include "barewindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <utility>

#include "platform/programicon.h"
#include "rules/mainwindow/captions.h"
#include "widgets/backdrop.h"
#include "widgets/formlayout.h"
#include "widgets/windowlayout.h"

namespace look = windowlayout;

namespace {

// A control of Qt's own at its place in the table; what comes after the place
// goes to its constructor, before the parent.
template <typename Control, typename... Args>
Control *make(QWidget *parent, const look::Control &at, Args &&...args) {
  // The parent goes last, as Qt's constructors expect, and owns the control from here on, so
  // callers may drop the pointer.
  auto *c = new Control(std::forward<Args>(args)..., parent);
  look::place(c, at);
  return c;
}

void menu(QMenuBar *bar, const QString &title, std::initializer_list<QString> items) {
  QMenu *m = bar->addMenu(title);
  for (const QString &item : items) {
    // An empty string stands for a separator: Help's three entries give About, a line, then Basic
    // Help.
    if (item.isEmpty())
      m->addSeparator();
    else
      m->addAction(item);
  }
}

}  // namespace

BareWindow::BareWindow(QWidget *parent) : QMainWindow(parent) {
  setWindowTitle(caption::AppTitle);
  setWindowIcon(programIcon());
  // Set on the window, the font passes down to children that set none of their own.
  setFont(formlayout::sansSerif(look::WindowPoints));

  auto *client = new Backdrop(this);
  client->setFixedSize(look::Client.pixels().size());
  setCentralWidget(client);

  look::label(client, look::Label2);
  for (const look::Control &picture :
       {look::Image2, look::Image1, look::Image5, look::Image6, look::Image7, look::Image4, look::Image3})
    look::picture(client, picture, QString(), QString(), {});
  make<QPushButton>(client, look::Command1, caption::MakeNewMemo);
  make<QPushButton>(client, look::Command2, caption::ViewMemos);

  look::label(client, look::Label3);
  auto *users = make<QComboBox>(client, look::Combo1);
  users->setEditable(true);
  users->addItem(caption::All);
  users->setEditText(caption::All);
  look::label(client, look::Label5);
  make<QLineEdit>(client, look::Text2);
  look::label(client, look::Label4, caption::MemoTimeAndDate);
  auto *body = make<QPlainTextEdit>(client, look::Text1);
  // The bar takes its width even when the text fits, so lines wrap at the same place either way.
  body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // replace() edits in place, hence the QString copy of the caption.
  body->setPlainText(QString(caption::StartupHint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  look::label(client, look::Label1, caption::AddMemoMode);
  look::label(client, look::Label6, caption::AlarmNotSet);
  // With minimum and maximum both 0 the bar has a single position and cannot move.
  make<QScrollBar>(client, look::HScroll1, Qt::Horizontal)->setRange(0, 0);

  QMenuBar *menus = menuBar();
  menu(menus, QStringLiteral("&File"),
       {QStringLiteral("&Print Memo(Text Only)"), QStringLiteral("Print &Memo(Graphic)"), QStringLiteral("E&xit")});
  menu(menus, QStringLiteral("&Edit  "),
       {QStringLiteral("Cu&t from Memo"), QStringLiteral("&Copy Memo"), QStringLiteral("&Paste to Memo")});
  menu(menus, QStringLiteral("&Users"),
       {QStringLiteral("&Add New User"), QStringLiteral("&Delete User"),
        QStringLiteral("Set &Password for Present User")});
  menu(menus, QStringLiteral("&Memos"),
       {QStringLiteral("&Make New Memo/Finished/Save"), QStringLiteral("&Delete Memo"), QStringLiteral("F&ind"),
        QStringLiteral("&View Memos/Stop View")});
  menu(menus, QStringLiteral("&Help"), {QStringLiteral("&About"), QString(), QStringLiteral("&Basic Help")});

  // Needs the client's fixed size and the filled menu bar, since both count towards the window's
  // size.
  adjustSize();
  look::placeOnScreen(*this);
}
