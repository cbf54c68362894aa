#include "crash/operations.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "crash/recordingplatform.h"
#include "mainwindow/memobox.h"
#include "mainwindow/notepad.h"
#include "mainwindow/picturebutton.h"
#include "mainwindow/userbox.h"
#include "support/fixtures.h"
#include "support/form.h"
#include "users/passwordhash.h"

namespace crash {
namespace {

const QString Memos = QStringLiteral("Memos.dat");
const QString Book = QStringLiteral("Book.dat");
const QString Rose = QStringLiteral("rose");

// A body that fills most of its field, so a record cut anywhere differs on both sides of the cut.
QString longBody(const QString &start, const QString &filler) { return (start + u' ' + filler.repeated(60)).left(900); }

// Seven memos: the view of All shows record 4, which spans the sector
// boundary at 3584 bytes and the page boundary at 4096, and an appended record
// 8 spans the page boundary at 8192, so a write cut there cuts them in two.
QList<MemoFields> sevenMemos() {
  QList<MemoFields> memos;
  const QStringList to{"Bob", "All", "Ann", "All", "Bob", "Ann", "Bob"};
  for (int i = 0; i < to.size(); ++i)
    memos << MemoFields{
        to[i], QStringLiteral("From %1").arg(i + 1), QStringLiteral("12/%1/26 9:00:00 AM").arg(i + 1),
        longBody(QStringLiteral("Memo number %1 for %2.").arg(i + 1).arg(to[i]), QStringLiteral("Old words. ")),
        i == 3 ? QStringLiteral("05:34 PM") : QString()};
  return memos;
}

// Users numbered 1 to count, with named at record at. An appended record 103
// spans the page boundary at 4096 bytes; the sector boundary at 512 bytes
// falls inside the password field of record 13.
QList<UserFields> users(int count, int at = 0, const UserFields &named = {}) {
  QList<UserFields> list;
  for (int i = 1; i <= count; ++i)
    list << (i == at ? named : UserFields{QStringLiteral("user%1").arg(i, 3, 10, QLatin1Char('0'))});
  return list;
}

// The field of Bob's password "rose", made once: hashing takes a tenth of a second.
const QString &roseField() {
  static const QString field = password::fieldFor(Rose).value();
  return field;
}

const QString DeleteQuestion = QStringLiteral("Are you sure you wish to delete this memo?");
const QString CyQuestion = QStringLiteral("Are you sure you want to delete user 'Cy'?");

}  // namespace

const QList<Operation> &operations() {
  static const QList<Operation> all{
      // Start-up's box names each file it is about.
      {.name = QStringLiteral("first start"),
       .files = {Book, Memos},
       .startsForm = false,
       .failureBoxes = {QString()},
       .madeBoxes = {QStringLiteral("was created, but the disk did not confirm it")}},
      {.name = QStringLiteral("append a memo"),
       .files = {Memos},
       .failureBoxes = {QStringLiteral("The most recent 'Add' record failed")}},
      {.name = QStringLiteral("update a memo"),
       .files = {Memos},
       .flowBoxes = {QStringLiteral("Memo updated!")},
       .failureBoxes = {QStringLiteral("The most recent change record failed")}},
      {.name = QStringLiteral("delete a memo"),
       .files = {Memos},
       .flowBoxes = {DeleteQuestion},
       .failureBoxes = {QStringLiteral("The memo could not be deleted"),
                        QStringLiteral("The memo file cannot be opened again")},
       .madeBoxes = {QStringLiteral("The memo was deleted, but the disk did not confirm it")}},
      {.name = QStringLiteral("add a user"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The user was not added")}},
      {.name = QStringLiteral("set a password"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The password was not changed")},
       .passwordRecord = 13,
       .newPassword = QStringLiteral("tulip")},
      {.name = QStringLiteral("change a password"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The password was not changed")},
       .passwordRecord = 13,
       .newPassword = QStringLiteral("lily")},
      {.name = QStringLiteral("delete a user"),
       .files = {Book},
       .flowBoxes = {CyQuestion},
       .failureBoxes = {QStringLiteral("The user was not deleted"),
                        QStringLiteral("The user file cannot be opened again")},
       .madeBoxes = {QStringLiteral("The user was deleted, but the disk did not confirm it")}},
  };
  return all;
}

const Operation *operationNamed(const QString &name) {
  for (const Operation &op : operations())
    if (op.name == name) return &op;
  return nullptr;
}

void writeFixture(const Operation &op) {
  if (op.name == u"first start") return;
  if (op.files.contains(Memos)) {
    writeMemos(sevenMemos());
    writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), roseField()}, {QStringLiteral("Cy")}});
    return;
  }
  writeMemos(sevenMemos());
  if (op.name == u"add a user")
    writeUsers(users(102));
  else if (op.name == u"set a password")
    writeUsers(users(103, 13, {QStringLiteral("Ann")}));
  else if (op.name == u"change a password")
    writeUsers(users(103, 13, {QStringLiteral("Bob"), roseField()}));
  else
    writeUsers(users(103, 50, {QStringLiteral("Cy")}));
}

void prepare(const Operation &op, NotePad &form, RecordingPlatform &platform) {
  if (op.name == u"update a memo" || op.name == u"delete a memo") {
    form.Command2->click();
    platform.answers[DeleteQuestion] = Platform::Answer::Yes;
  } else if (op.name == u"add a user") {
    platform.inputs[QStringLiteral("What name do you wish to Add?")] = QStringLiteral("Dora");
  } else if (op.name == u"set a password" || op.name == u"change a password") {
    const bool change = op.name == u"change a password";
    typeUser(form, change ? QStringLiteral("Bob") : QStringLiteral("Ann"));
    if (change) platform.inputs[QStringLiteral("Enter Existing Password")] = Rose;
    platform.inputs[QStringLiteral("Enter New Password")] = op.newPassword;
    platform.inputs[QStringLiteral("ReEnter Password to Verify")] = op.newPassword;
  } else if (op.name == u"delete a user") {
    typeUser(form, QStringLiteral("Cy"));
    platform.answers[CyQuestion] = Platform::Answer::OK;
  }
}

void perform(const Operation &op, NotePad &form) {
  if (op.name == u"append a memo") {
    form.Command1->click();
    typeUser(form, QStringLiteral("Ann"));
    QTest::keyClicks(form.Text2, QStringLiteral("About lunch"));
    QTest::keyClicks(form.Text1, QStringLiteral("See you at noon by the river."));
    form.Command1->click();
  } else if (op.name == u"update a memo") {
    form.Text1->setText(longBody(QStringLiteral("Rewritten."), QStringLiteral("New words: Friday instead. ")));
    form.Image2->click();
  } else if (op.name == u"delete a memo") {
    form.Image1->click();
  } else if (op.name == u"add a user") {
    form.addusermnu->trigger();
  } else if (op.name == u"set a password" || op.name == u"change a password") {
    form.pwordmnu->trigger();
  } else if (op.name == u"delete a user") {
    form.delusermnu->trigger();
  }
}

}  // namespace crash
