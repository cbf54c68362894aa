#include "crash/operations.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "forms/mainwindow/notepad.h"
#include "rules/users/passwordhash.h"
#include "support/answeringplatform.h"
#include "support/fixtures.h"
#include "support/form.h"
#include "support/texts.h"
#include "widgets/memobox.h"
#include "widgets/picturebutton.h"
#include "widgets/userbox.h"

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

// The memo operations' files: seven memos and three users, Bob with a password.
void memoFixture() {
  writeMemos(sevenMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), roseField()}, {QStringLiteral("Cy")}});
}

// The user operations' files: seven memos and the users given.
std::function<void()> userFixture(const QList<UserFields> &list) {
  return [list] {
    writeMemos(sevenMemos());
    writeUsers(list);
  };
}

// Setting or changing a password: the user selected, then the answers to the prompts.
void answerPasswordPrompts(NotePad &form, AnsweringPlatform &platform, const QString &user, const QString &existing,
                           const QString &chosen) {
  typeUser(form, user);
  if (!existing.isEmpty()) platform.answerPrompt(texts::EnterExistingPassword, existing);
  platform.answerPrompt(texts::EnterNewPassword, chosen);
  platform.answerPrompt(texts::ReEnterPassword, chosen);
}

// The memo operations begin in the view of All, and a deletion is confirmed.
void viewAll(NotePad &form, AnsweringPlatform &platform) {
  form.Command2->click();
  platform.answerBox(texts::SureToDeleteMemo, Platform::Answer::Yes);
}

const QString CyQuestion = texts::sureToDeleteUser(QStringLiteral("Cy"));

}  // namespace

const QList<Operation> &operations() {
  static const QList<Operation> all{
      // Start-up's box names each file it is about.
      {.name = QStringLiteral("first start"),
       .files = {Book, Memos},
       .startsForm = false,
       .failureBoxes = {QString()},
       .madeBoxes = {QStringLiteral("was created, but the disk did not confirm it")},
       .writeFixture = [] {}},
      {.name = QStringLiteral("append a memo"),
       .files = {Memos},
       .failureBoxes = {texts::AddFailed},
       .writeFixture = memoFixture,
       .perform =
           [](NotePad &form) {
             form.Command1->click();
             typeUser(form, QStringLiteral("Ann"));
             QTest::keyClicks(form.Text2, QStringLiteral("About lunch"));
             QTest::keyClicks(form.Text1, QStringLiteral("See you at noon by the river."));
             form.Command1->click();
           }},
      {.name = QStringLiteral("update a memo"),
       .files = {Memos},
       .flowBoxes = {texts::MemoUpdated},
       .failureBoxes = {texts::ChangeFailed},
       .writeFixture = memoFixture,
       .prepare = viewAll,
       .perform =
           [](NotePad &form) {
             form.Text1->setText(longBody(QStringLiteral("Rewritten."), QStringLiteral("New words: Friday instead. ")));
             form.Image2->click();
           }},
      // Only the memo's first 400 characters change, all in the half of the
      // record a write cut in two reaches first: the part written may be the
      // new record whole although the update is said to have failed. They
      // span the sector boundary 344 bytes into the record, where a put-back
      // torn leaves it neither old nor new.
      {.name = QStringLiteral("update first words"),
       .files = {Memos},
       .flowBoxes = {QStringLiteral("Memo updated!")},
       .failureBoxes = {QStringLiteral("The most recent change record failed")},
       .writeFixture = memoFixture,
       .prepare = viewAll,
       .perform =
           [](NotePad &form) {
             const QString shown = form.Text1->text();
             form.Text1->setText(QStringLiteral("New words. ").repeated(40).left(400) + shown.mid(400));
             form.Image2->click();
           }},
      {.name = QStringLiteral("delete a memo"),
       .files = {Memos},
       .flowBoxes = {texts::SureToDeleteMemo},
       .failureBoxes = {QStringLiteral("The memo could not be deleted"),
                        QStringLiteral("The memo file cannot be opened again")},
       .madeBoxes = {QStringLiteral("The memo was deleted, but the disk did not confirm it")},
       .writeFixture = memoFixture,
       .prepare = viewAll,
       .perform = [](NotePad &form) { form.Image1->click(); }},
      {.name = QStringLiteral("add a user"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The user was not added")},
       .writeFixture = userFixture(users(102)),
       .prepare =
           [](NotePad &, AnsweringPlatform &platform) {
             platform.answerPrompt(texts::WhatNameToAdd, QStringLiteral("Dora"));
           },
       .perform = [](NotePad &form) { form.addusermnu->trigger(); }},
      {.name = QStringLiteral("set a password"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The password was not changed")},
       .passwordRecord = 13,
       .newPassword = QStringLiteral("tulip"),
       .writeFixture = userFixture(users(103, 13, {QStringLiteral("Ann")})),
       .prepare =
           [](NotePad &form, AnsweringPlatform &platform) {
             answerPasswordPrompts(form, platform, QStringLiteral("Ann"), QString(), QStringLiteral("tulip"));
           },
       .perform = [](NotePad &form) { form.pwordmnu->trigger(); }},
      {.name = QStringLiteral("change a password"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The password was not changed")},
       .passwordRecord = 13,
       .newPassword = QStringLiteral("lily"),
       // Bob's password stands in the clear, as older files keep it. The
       // record crosses a sector boundary 32 bytes in, two bytes into the
       // password field: torn there, it always differs from the old record
       // and the new. Between two hashed forms it would equal the old one
       // whenever the new salt began as the old (1 in 64), and the put-back
       // the tear calls for would go untried.
       .writeFixture = userFixture(users(103, 13, {QStringLiteral("Bob"), Rose})),
       .prepare =
           [](NotePad &form, AnsweringPlatform &platform) {
             answerPasswordPrompts(form, platform, QStringLiteral("Bob"), Rose, QStringLiteral("lily"));
           },
       .perform = [](NotePad &form) { form.pwordmnu->trigger(); }},
      {.name = QStringLiteral("delete a user"),
       .files = {Book},
       .flowBoxes = {CyQuestion},
       .failureBoxes = {QStringLiteral("The user was not deleted"),
                        QStringLiteral("The user file cannot be opened again")},
       .madeBoxes = {QStringLiteral("The user was deleted, but the disk did not confirm it")},
       .writeFixture = userFixture(users(103, 50, {QStringLiteral("Cy")})),
       .prepare =
           [](NotePad &form, AnsweringPlatform &platform) {
             typeUser(form, QStringLiteral("Cy"));
             platform.answerBox(CyQuestion, Platform::Answer::OK);
           },
       .perform = [](NotePad &form) { form.delusermnu->trigger(); }},
  };
  return all;
}

const Operation *operationNamed(const QString &name) {
  for (const Operation &op : operations())
    if (op.name == name) return &op;
  return nullptr;
}

}  // namespace crash
