// Two copies of the window on one folder, as two logins run them: each acts
// only on what it shows, and takes in what the other changed.
#include <QDir>
#include <QFile>
#include <memory>

#include "rules/platform/datetimeforms.h"
#include "rules/users/passwordhash.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

// Another copy in the same folder, with a double of its own.
struct OtherCopy {
  // Declared before the window so that it is destroyed after it: the window is built on this
  // platform. Having its own script keeps the boxes of the two copies apart.
  ScriptedPlatform platform;
  std::unique_ptr<NotePad> form;
  // Separate from construction, so that a test decides when the second window reads the files. A
  // second call would destroy the first window and leave earlier references dangling.
  NotePad &start() {
    form = std::make_unique<NotePad>(platform);
    return *form;
  }
};

void view(NotePad &form, const QString &user, int position) {
  if (form.Command2->text() != texts::StopView) form.Command2->click();
  typeUser(form, user);
  form.HScroll1->setValue(position);
}

// Memos 1 to Bob, 2 to All, 3 to Ann, 4 to All, 5 to Bob: Ann's view is {2, 3, 4}.
QByteArray fiveMemosWithout(int n) {
  // Gives the bytes Memos.dat must have once memo n, counted from 1, is deleted. The remaining
  // memos go through the same writer into a scratch file, so a comparison shows both that the gap
  // was closed and that no other record changed.
  QList<MemoFields> memos = fiveMemos();
  memos.removeAt(n - 1);
  writeMemos(memos, QStringLiteral("expected.dat"));
  const QByteArray bytes = fileBytes(QStringLiteral("expected.dat"));
  // Removed at once, so that the folder the two windows share holds no extra file.
  QFile::remove(QStringLiteral("expected.dat"));
  return bytes;
}

// Takes the number a memo had at the start, not its present record. After memo 2 is deleted,
// textOf(3) is the text found at record 2.
QString textOf(int n) { return fiveMemos()[n - 1].text; }

}  // namespace

// Both windows live in one process: mine comes from the FormFixture, theirs from OtherCopy. A
// change made by theirs reaches mine in two ways, and the tests cover both: mine finds it when it
// is about to write, or takes it in by catching up. The second needs events to be processed, which
// is why such checks use QTRY_COMPARE, while the first kind acts without waiting.
class TestOtherCopies : public QObject {
  Q_OBJECT

 private slots:
  void updateOfAMemoThatMovedWritesNothing();
  void updateOfAMemoChangedElsewhereWritesNothing();
  void deleteOfAMemoThatMovedDeletesNothing();
  void appendsOfBothCopiesAreKept();
  void passwordOfAUserThatMovedIsNotSet();
  void userDeletedElsewhereIsSaid();
  void changesElsewhereAreTakenInKeepingTheMemoShown();
  void catchingUpWaitsWhileAMemoIsWritten();
  void catchingUpWaitsWhileTheMemoShownIsEdited();
  void alarmSetElsewhereRingsHere();
  void locksThatCannotBeTakenAreSaid();
};

void TestOtherCopies::updateOfAMemoThatMovedWritesNothing() {
  FormFixture f;
  writeMemos(fiveMemos());
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  view(mine, QStringLiteral("Ann"), 2);  // record 3
  QCOMPARE(mine.Text1->text(), textOf(3));
  view(theirs, QStringLiteral("All"), 1);  // record 2
  b.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  theirs.Image1->click();
  VERIFY_SCRIPT(b.platform);
  const QByteArray afterTheirs = fileBytes(QStringLiteral("Memos.dat"));
  QCOMPARE(afterTheirs, fiveMemosWithout(2));

  // Record 3 now holds what was memo 4: the update must not land on it.
  mine.Text1->setText(QStringLiteral("Ann's memo, edited"));
  f.platform.expectMessage(texts::MemoChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
  mine.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), afterTheirs);
  // Shown again as it is now: Ann's memo, at record 2.
  QCOMPARE(mine.ViewList, (QList<qint32>{2, 3}));
  QCOMPARE(mine.ViewPos, 1);
  QCOMPARE(mine.Text1->text(), textOf(3));
  QCOMPARE(mine.MemoCount, 4);
}

void TestOtherCopies::updateOfAMemoChangedElsewhereWritesNothing() {
  FormFixture f;
  writeMemos(fiveMemos());
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  view(mine, QStringLiteral("Ann"), 2);
  view(theirs, QStringLiteral("Ann"), 2);
  theirs.Text1->setText(QStringLiteral("theirs"));
  b.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  theirs.Image2->click();
  VERIFY_SCRIPT(b.platform);
  const QByteArray afterTheirs = fileBytes(QStringLiteral("Memos.dat"));

  mine.Text1->setText(QStringLiteral("mine"));
  f.platform.expectMessage(texts::MemoChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
  mine.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), afterTheirs);
  QCOMPARE(mine.ViewPos, 2);
  QCOMPARE(mine.Text1->text(), QStringLiteral("theirs"));
}

void TestOtherCopies::deleteOfAMemoThatMovedDeletesNothing() {
  FormFixture f;
  writeMemos(fiveMemos());
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  view(mine, QStringLiteral("Ann"), 2);  // record 3
  view(theirs, QStringLiteral("All"), 1);
  b.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  theirs.Image1->click();
  VERIFY_SCRIPT(b.platform);
  const QByteArray afterTheirs = fileBytes(QStringLiteral("Memos.dat"));

  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
      .expectMessage(texts::MemoChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
  mine.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), afterTheirs);
  QCOMPARE(mine.Text1->text(), textOf(3));
  QCOMPARE(mine.ViewList, (QList<qint32>{2, 3}));
}

void TestOtherCopies::appendsOfBothCopiesAreKept() {
  FormFixture f;
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  mine.Command1->click();
  theirs.Command1->click();
  typeText(mine.Text1, QStringLiteral("mine"));
  typeText(theirs.Text1, QStringLiteral("theirs"));
  mine.Command1->click();
  theirs.Command1->click();
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 2);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoText), QStringLiteral("mine"));
  QCOMPARE(memos[1].trimmed(MemoRecord::MemoText), QStringLiteral("theirs"));
  // Each counts both, and its alarm list mirrors both records.
  QCOMPARE(theirs.MemoCount, 2);
  theirs.buildAlarmList();
  QCOMPARE(theirs.alarmList().size(), 3);
  QTRY_COMPARE_WITH_TIMEOUT(mine.MemoCount, 2, WaitMs);
  mine.buildAlarmList();
  QCOMPARE(mine.alarmList().size(), 3);
}

void TestOtherCopies::passwordOfAUserThatMovedIsNotSet() {
  FormFixture f;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  typeUser(mine, QStringLiteral("Bob"));
  typeUser(theirs, QStringLiteral("Ann"));
  // Ann is deleted by the other copy while this one asks for Bob's new password.
  f.platform.expectInput(texts::EnterNewPassword, texts::Norvane, QStringLiteral("rose"), true)
      .whileShown([&] {
        b.platform.expectMessage(texts::sureToDeleteUser(QStringLiteral("Ann")), texts::DeleteUserQuestion, B::OKCancel,
                                 I::None, A::OK);
        theirs.delusermnu->trigger();
      })
      .expectInput(texts::ReEnterPassword, texts::Norvane, QStringLiteral("rose"), true)
      .expectMessage(texts::UserChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
  mine.pwordmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  VERIFY_SCRIPT(b.platform);
  const QList<UserRecord> users = readUsers();
  QCOMPARE(users.size(), 1);
  QCOMPARE(users[0].trimmed(UserRecord::UserName), QStringLiteral("Bob"));
  QVERIFY(!password::isSet(users[0].raw(UserRecord::UserPassword)));
  QCOMPARE(userList(mine), (QStringList{"All", "Bob"}));
}

void TestOtherCopies::userDeletedElsewhereIsSaid() {
  FormFixture f;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  typeUser(mine, QStringLiteral("Ann"));
  typeUser(theirs, QStringLiteral("Ann"));
  const QString question = texts::sureToDeleteUser(QStringLiteral("Ann"));
  f.platform.expectMessage(question, texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK)
      .whileShown([&] {
        b.platform.expectMessage(question, texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK);
        theirs.delusermnu->trigger();
      })
      .expectMessage(texts::UserChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
  mine.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  VERIFY_SCRIPT(b.platform);
  const QList<UserRecord> users = readUsers();
  QCOMPARE(users.size(), 1);
  QCOMPARE(users[0].trimmed(UserRecord::UserName), QStringLiteral("Bob"));
  QCOMPARE(userList(mine), (QStringList{"All", "Bob"}));
  QVERIFY(!QFile::exists(QStringLiteral("Book.del")));
}

void TestOtherCopies::changesElsewhereAreTakenInKeepingTheMemoShown() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}});
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  view(mine, QStringLiteral("All"), 2);  // record 4
  QCOMPARE(mine.Text1->text(), textOf(4));

  // Memo 1 (Bob's) goes: memo 4 moves to record 3 and stays shown.
  view(theirs, QStringLiteral("Bob"), 1);
  b.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  theirs.Image1->click();
  VERIFY_SCRIPT(b.platform);
  QTRY_COMPARE_WITH_TIMEOUT(mine.MemoCount, 4, WaitMs);
  QCOMPARE(mine.ViewList, (QList<qint32>{1, 3}));
  QCOMPARE(mine.ViewPos, 2);
  QCOMPARE(mine.Text1->text(), textOf(4));
  QCOMPARE(mine.Label1->text(), QStringLiteral("Memo No.  2 0f  2 For All"));

  // A memo to All is added: the view grows, the memo shown stays.
  theirs.Command1->click();
  typeText(theirs.Text1, QStringLiteral("news for all"));
  theirs.Command1->click();
  QTRY_COMPARE_WITH_TIMEOUT(mine.ViewCount, 3, WaitMs);
  QCOMPARE(mine.ViewPos, 2);
  QCOMPARE(mine.Text1->text(), textOf(4));
  mine.buildAlarmList();
  QCOMPARE(mine.alarmList().size(), 6);

  // A user is added: the list shows it, the text of the box stays.
  b.platform.expectInput(texts::WhatNameToAdd, texts::UserName, QStringLiteral("Cy"));
  theirs.addusermnu->trigger();
  VERIFY_SCRIPT(b.platform);
  QTRY_COMPARE_WITH_TIMEOUT(userList(mine), (QStringList{"All", "Ann", "Cy"}), WaitMs);
  QCOMPARE(mine.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(mine.UserCount, 2);
}

void TestOtherCopies::catchingUpWaitsWhileAMemoIsWritten() {
  FormFixture f;
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  mine.Command1->click();
  typeText(mine.Text1, QStringLiteral("half written"));
  theirs.Command1->click();
  typeText(theirs.Text1, QStringLiteral("theirs"));
  theirs.Command1->click();
  // Whenever it comes, the catch-up leaves the memo being written alone.
  mine.catchUp();
  QCOMPARE(mine.MemoCount, 0);
  QCOMPARE(mine.Text1->text(), QStringLiteral("half written"));
  QCOMPARE(mine.Command1->text(), texts::FinishedSave);
  // Once it is saved, the other copy's memo is counted too.
  mine.Command1->click();
  QCOMPARE(readMemos().size(), 2);
  QTRY_COMPARE_WITH_TIMEOUT(mine.MemoCount, 2, WaitMs);
  mine.buildAlarmList();
  QCOMPARE(mine.alarmList().size(), 3);
}

void TestOtherCopies::catchingUpWaitsWhileTheMemoShownIsEdited() {
  FormFixture f;
  writeMemos(fiveMemos());
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  view(mine, QStringLiteral("All"), 1);  // record 2
  mine.Text1->moveCursor(QTextCursor::End);
  typeText(mine.Text1, QStringLiteral(" and more"));
  theirs.Command1->click();
  typeText(theirs.Text1, QStringLiteral("theirs"));
  theirs.Command1->click();
  mine.catchUp();
  QCOMPARE(mine.Text1->text(), textOf(2) + QStringLiteral(" and more"));
  QCOMPARE(mine.ViewCount, 2);
  // Moving on leaves the edits: the view is brought up to date then.
  mine.HScroll1->setValue(2);
  QTRY_COMPARE_WITH_TIMEOUT(mine.ViewCount, 3, WaitMs);
  QCOMPARE(mine.MemoCount, 6);
}

void TestOtherCopies::alarmSetElsewhereRingsHere() {
  FormFixture f;
  OtherCopy b;
  NotePad &mine = f.start();
  NotePad &theirs = b.start();
  // The other copy saves a memo whose alarm rings every day a minute from now.
  const QDateTime now = f.platform.clock;
  b.platform.clock = now;
  theirs.Command1->click();
  typeText(theirs.Text1, QStringLiteral("call Bob"));
  theirs.altime = forms::mediumTime(now.addSecs(60).time());
  theirs.Command1->click();
  QCOMPARE(readMemos().size(), 1);
  QTRY_COMPARE_WITH_TIMEOUT(mine.MemoCount, 1, WaitMs);

  f.platform.advance(60);
  f.platform.expectBeep()
      .expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo)
      .expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
  mine.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(mine.Text1->text(), QStringLiteral("call Bob"));
}

// On a file system that takes no locks the copy says so once and works as the only one.
void TestOtherCopies::locksThatCannotBeTakenAreSaid() {
  FormFixture f;
  writeMemos(fiveMemos());
  const LocksRefused refused;
  const QString notice = QStringLiteral(
      "%1 cannot be locked (No locks available): this copy of Norvane works on it as if it were the only one.");
  f.platform.expectMessage(
      notice.arg(QStringLiteral("Book.dat")) + QStringLiteral("\r\n") + notice.arg(QStringLiteral("Memos.dat")),
      texts::Norvane, B::OK, I::Warning, A::OK);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  form.Command1->click();
  typeText(form.Text1, QStringLiteral("still saved"));
  form.Command1->click();
  QCOMPARE(readMemos().size(), 6);
  view(form, QStringLiteral("Ann"), 1);
  form.Text1->setText(QStringLiteral("still updated"));
  f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(readMemos()[1].trimmed(MemoRecord::MemoText), QStringLiteral("still updated"));
}

NORVANE_TEST_MAIN(TestOtherCopies)
#include "test_othercopies.moc"
