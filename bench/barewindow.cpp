#include "barewindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "mainwindow/captions.h"
#include "platform/programicon.h"
#include "widgets/backdrop.h"
#include "widgets/formlayout.h"
#include "widgets/picturebutton.h"

using formlayout::colour;
using formlayout::label;
using formlayout::sansSerif;
using formlayout::twips;

namespace {

void picture(QWidget *parent, int left, const char *file, bool border) {
  formlayout::picture(parent, file, twips(left, 240, 375, 375), file, border, QString(), QString(), {});
}

template <typename Box>
Box *box(QWidget *parent, QRect at, QColor base) {
  auto *b = new Box(parent);
  b->setGeometry(at);
  b->setFont(sansSerif(9.75));
  colour(b, QPalette::Base, base);
  return b;
}

QPushButton *button(QWidget *parent, const QString &text, QRect at) {
  auto *b = new QPushButton(text, parent);
  b->setGeometry(at);
  b->setFont(sansSerif(12));
  return b;
}

void menu(QMenuBar *bar, const QString &title, std::initializer_list<QString> items) {
  QMenu *m = bar->addMenu(title);
  for (const QString &item : items) {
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
  setFont(sansSerif(8));

  auto *client = new Backdrop(this);
  client->setFixedSize(4575 / 15, 5745 / 15);
  setCentralWidget(client);
  const QColor cream(255, 255, 192), grey(192, 192, 192);

  label(client, "Label2", twips(0, 0, 4575, 255),
        QStringLiteral("      Update  Delete     Print      Find      Alarm     Help     Exit"), QColor(223, 203, 144),
        false, Qt::AlignLeft);
  picture(client, 360, "update", true);
  picture(client, 960, "delete", true);
  picture(client, 1560, "print", true);
  picture(client, 2160, "find", true);
  picture(client, 2760, "alarm", false);
  picture(client, 3360, "help", true);
  picture(client, 3840, "exit", true);
  button(client, caption::MakeNewMemo, twips(360, 720, 2055, 495));
  button(client, caption::ViewMemos, twips(2520, 720, 1695, 495));

  label(client, "Label3", twips(360, 1320, 1455, 375), QStringLiteral("User/Memo to:"), cream, true, Qt::AlignLeft)
      ->setFont(sansSerif(9.75));
  auto *users = box<QComboBox>(client, twips(1800, 1320, 2415, 360), cream);
  users->setEditable(true);
  users->addItem(caption::All);
  users->setEditText(caption::All);
  label(client, "Label5", twips(360, 1680, 1455, 375), QStringLiteral("From/About:"), cream, true, Qt::AlignLeft)
      ->setFont(sansSerif(9.75));
  box<QLineEdit>(client, twips(1800, 1680, 2415, 375), cream);
  label(client, "Label4", twips(360, 2040, 3855, 255), caption::MemoTimeAndDate, grey, true, Qt::AlignHCenter);
  auto *body = box<QPlainTextEdit>(client, twips(360, 2280, 3855, 2535), cream);
  body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->setPlainText(QString(caption::StartupHint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  label(client, "Label1", twips(360, 4800, 3855, 255), caption::AddMemoMode, grey, true, Qt::AlignHCenter);
  label(client, "Label6", twips(360, 5040, 3855, 255), caption::AlarmNotSet, grey, true, Qt::AlignHCenter);
  auto *bar = new QScrollBar(Qt::Horizontal, client);
  bar->setGeometry(twips(360, 5400, 3855, 255));
  bar->setRange(0, 0);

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

  adjustSize();
  setGeometry(1800 / 15, qMax(0, 1215 / 15 - menuBar()->sizeHint().height()), width(), height());
}
