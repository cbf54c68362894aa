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

// The view of All shown afresh, as a user does who doubts what the window shows; from the
// new-memo mode, the view and back.
void viewAgain(NotePad &form) {
  form.Command2->click();
  form.Command2->click();
}

const QString UpdatedBody = longBody(QStringLiteral("Rewritten."), QStringLiteral("New words: Friday instead. "));

// Memo 4, shown last in the view of All, in its first words.
bool showsMemoFour(const NotePad &form) {
  return form.Text1->text().startsWith(QStringLiteral("Memo number 4 for All."));
}

// The first 400 characters of the memo shown replaced.
void rewriteFirstWords(NotePad &form) {
  const QString shown = form.Text1->text();
  form.Text1->setText(QStringLiteral("New words. ").repeated(40).left(400) + shown.mid(400));
  form.Image2->click();
}

// The memo being written, still in the window after a failed save, saved.
void saveWhatIsWritten(NotePad &form, bool) {
  if (form.Command1->text() == texts::FinishedSave) form.Command1->click();
}

// A menu command that failed, given again once the memos were looked at afresh.
std::function<void(NotePad &, bool)> againIfFailed(QAction *NotePad::*item) {
  return [item](NotePad &form, bool failed) {
    viewAgain(form);
    if (failed) (form.*item)->trigger();
  };
}

// The same for the password command: the user, whom the view of All put out of the user box, typed again.
std::function<void(NotePad &, bool)> passwordAgain(const QString &user) {
  return [user](NotePad &form, bool failed) {
    viewAgain(form);
    typeUser(form, user);
    if (failed) form.pwordmnu->trigger();
  };
}

// The same for deleting Cy, who is typed again only to be deleted.
void deleteCyAgain(NotePad &form, bool failed) {
  viewAgain(form);
  if (!failed) return;
  typeUser(form, QStringLiteral("Cy"));
  form.delusermnu->trigger();
}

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
           },
       .again = saveWhatIsWritten},
      {.name = QStringLiteral("update a memo"),
       .files = {Memos},
       .flowBoxes = {texts::MemoUpdated},
       .failureBoxes = {texts::ChangeFailed},
       .writeFixture = memoFixture,
       .prepare = viewAll,
       .perform =
           [](NotePad &form) {
             form.Text1->setText(UpdatedBody);
             form.Image2->click();
           },
       .again =
           [](NotePad &form, bool failed) {
             viewAgain(form);
             if (!failed) return;
             form.Text1->setText(UpdatedBody);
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
       .perform = rewriteFirstWords,
       .again =
           [](NotePad &form, bool failed) {
             viewAgain(form);
             if (failed) rewriteFirstWords(form);
           }},
      {.name = QStringLiteral("delete a memo"),
       .files = {Memos},
       .flowBoxes = {texts::SureToDeleteMemo},
       .failureBoxes = {QStringLiteral("The memo could not be deleted"),
                        QStringLiteral("The memo file cannot be opened again")},
       .madeBoxes = {QStringLiteral("The memo was deleted, but the disk did not confirm it")},
       .writeFixture = memoFixture,
       .prepare = viewAll,
       .perform = [](NotePad &form) { form.Image1->click(); },
       .again =
           [](NotePad &form, bool failed) {
             viewAgain(form);
             if (failed && showsMemoFour(form)) form.Image1->click();
           }},
      {.name = QStringLiteral("add a user"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The user was not added"), texts::UsersUnreadable},
       .writeFixture = userFixture(users(102)),
       .prepare =
           [](NotePad &, AnsweringPlatform &platform) {
             platform.answerPrompt(texts::WhatNameToAdd, QStringLiteral("Dora"));
           },
       .perform = [](NotePad &form) { form.addusermnu->trigger(); },
       .again = againIfFailed(&NotePad::addusermnu)},
      {.name = QStringLiteral("set a password"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The password was not changed"), texts::UsersUnreadable},
       .passwordRecord = 13,
       .newPassword = QStringLiteral("tulip"),
       .writeFixture = userFixture(users(103, 13, {QStringLiteral("Ann")})),
       .prepare =
           [](NotePad &form, AnsweringPlatform &platform) {
             answerPasswordPrompts(form, platform, QStringLiteral("Ann"), QString(), QStringLiteral("tulip"));
           },
       .perform = [](NotePad &form) { form.pwordmnu->trigger(); },
       .again = passwordAgain(QStringLiteral("Ann"))},
      {.name = QStringLiteral("change a password"),
       .files = {Book},
       .failureBoxes = {QStringLiteral("The password was not changed"), texts::UsersUnreadable},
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
       .perform = [](NotePad &form) { form.pwordmnu->trigger(); },
       .again = passwordAgain(QStringLiteral("Bob"))},
      {.name = QStringLiteral("delete a user"),
       .files = {Book},
       .flowBoxes = {CyQuestion},
       .failureBoxes = {QStringLiteral("The user was not deleted"),
                        QStringLiteral("The user file cannot be opened again"), texts::UsersUnreadable},
       .madeBoxes = {QStringLiteral("The user was deleted, but the disk did not confirm it")},
       .writeFixture = userFixture(users(103, 50, {QStringLiteral("Cy")})),
       .prepare =
           [](NotePad &form, AnsweringPlatform &platform) {
             typeUser(form, QStringLiteral("Cy"));
             platform.answerBox(CyQuestion, Platform::Answer::OK);
           },
       .perform = [](NotePad &form) { form.delusermnu->trigger(); },
       .again = deleteCyAgain},
  };
  return all;
}

const QList<Operation> &readings() {
  static const QList<Operation> all{
      // Start-up reads both files: the users, the count of memos, the view.
      {.name = QStringLiteral("start"),
       .files = {Book, Memos},
       .startsForm = false,
       .writeFixture = memoFixture,
       .again = [](NotePad &form, bool) { form.Command2->click(); }},
      {.name = QStringLiteral("view all"),
       .files = {Memos},
       .writeFixture = memoFixture,
       .perform = [](NotePad &form) { form.Command2->click(); },
       .again = [](NotePad &form, bool) { viewAgain(form); }},
      {.name = QStringLiteral("step back"),
       .files = {Memos},
       .writeFixture = memoFixture,
       .prepare = viewAll,
       .perform = [](NotePad &form) { form.HScroll1->setValue(form.HScroll1->value() - 1); },
       .again =
           [](NotePad &form, bool) {
             viewAgain(form);
             form.HScroll1->setValue(form.HScroll1->value() - 1);
           }},
      // Bob's memos, behind his password: Book.dat is read at each key, then Memos.dat.
      {.name = QStringLiteral("choose a user"),
       .files = {Book, Memos},
       .writeFixture = memoFixture,
       .prepare =
           [](NotePad &form, AnsweringPlatform &platform) {
             viewAll(form, platform);
             platform.answerPrompt(texts::inputPasswordFor(QStringLiteral("Bob")), Rose);
           },
       .perform = [](NotePad &form) { typeUser(form, QStringLiteral("Bob")); },
       .again =
           [](NotePad &form, bool) {
             typeUser(form, QString());
             typeUser(form, QStringLiteral("Bob"));
           }},
  };
  return all;
}

const Operation *operationNamed(const QString &name) {
  for (const QList<Operation> *list : {&operations(), &readings()})
    for (const Operation &op : *list)
      if (op.name == name) return &op;
  return nullptr;
}

}  // namespace crash
