#include <QAccessible>
#include <QDialog>
#include <QVBoxLayout>

#include "rules/platform/datetimeforms.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

enum class Command {
  ViewMemos,
  StopView,
  ViewMemosFromTheMenu,
  StepBack,
  PickAnn,
  MakeNewMemo,
  SaveNewMemo,
  SaveEmptyMemo,
  DeleteMemo,
  KeepMemo,
  AddUser,
  DeleteUser,
  SetPassword,
  RemovePassword,
  CopyMemo,
  CancelFind,
  CopyAfterASaveOutsideACommand,
};

const QString FourForAll = QStringLiteral("from Bob, 12/4/26 9:00:00 AM: four for all. Alarm:   05:34 PM");

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Mode)

class TestSpoken : public QObject {
  Q_OBJECT

 private slots:
  void toldAfterCommands_data();
  void toldAfterCommands();
  void typingIsToldWhenDone();
  void statusLineTakesTheAccessibleFocus();
  void textWaitsForTheFocusToComeBack();
  void textGoesWithAFocusThatMoves();
  void browserBarSaysThePosition_data();
  void browserBarSaysThePosition();
};

void TestSpoken::toldAfterCommands_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<Command>("command");
  QTest::addColumn<QString>("told");  // empty: nothing new told
  // clang-format off
  QTest::newRow("View Memos: the mode and the memo") << Mode::Idle << Command::ViewMemos
      << "Viewing memos: Memo 2 of 2, for All, " + FourForAll;
  QTest::newRow("the menu's View Memos, the same") << Mode::Idle << Command::ViewMemosFromTheMenu
      << "Viewing memos: Memo 2 of 2, for All, " + FourForAll;
  QTest::newRow("Stop View: the mode and its line") << Mode::Viewing << Command::StopView
      << "Memo input mode: Add Memo Mode";
  QTest::newRow("a step through the memos: the memo alone") << Mode::Viewing << Command::StepBack
      << "Memo 1 of 2, for All, from Ann, 12/2/26 9:00:00 AM: two for all. Alarm Not Set";
  QTest::newRow("a user picked: a memo to All under her name") << Mode::Viewing << Command::PickAnn
      << "Memo 3 of 3, for Ann, to All, " + FourForAll;
  QTest::newRow("Make New Memo: its lines") << Mode::Idle << Command::MakeNewMemo
      << "New memo: Adding New Memo Number 1! To All, %1. Click 'Alarm' to set an alarm for this Memo";
  QTest::newRow("Finished/Save: saved, and the count") << Mode::NewMemo << Command::SaveNewMemo
      << "Memo saved. Memo input mode: 1 New Memos!";
  QTest::newRow("Finished/Save of nothing: its box, then the count") << Mode::NewMemo << Command::SaveEmptyMemo
      << "Memo input mode: 0 New Memos!";
  QTest::newRow("Delete: deleted, and the memo shown now") << Mode::Viewing << Command::DeleteMemo
      << "Memo deleted. Memo 1 of 1, for All, from Ann, 12/2/26 9:00:00 AM: two for all. Alarm Not Set";
  QTest::newRow("Delete answered No") << Mode::Viewing << Command::KeepMemo << "";
  QTest::newRow("a user added") << Mode::Idle << Command::AddUser << "User Cy added";
  QTest::newRow("a user deleted") << Mode::Idle << Command::DeleteUser << "User Ann deleted";
  QTest::newRow("a password set") << Mode::Idle << Command::SetPassword << "Password set for Bob";
  QTest::newRow("a password removed") << Mode::Idle << Command::RemovePassword << "Password removed for Bob";
  QTest::newRow("a copy changes nothing") << Mode::Viewing << Command::CopyMemo << "";
  QTest::newRow("a Find cancelled changes nothing") << Mode::Viewing << Command::CancelFind << "";
  // As an alarm coming up saves the memo in hand: the change is told with the next command, the result not.
  QTest::newRow("a save outside a command is no result of the next") << Mode::NewMemo
      << Command::CopyAfterASaveOutsideACommand << "Memo input mode: 1 New Memos!";
  // clang-format on
}

void TestSpoken::toldAfterCommands() {
  QFETCH(Mode, mode);
  QFETCH(Command, command);
  QFETCH(QString, told);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), command == Command::RemovePassword ? "pw" : ""}});
  NotePad &form = f.start();
  enterMode(form, mode);
  if (mode == Mode::NewMemo && command != Command::SaveEmptyMemo) form.Text1->setText(QStringLiteral("Milk"));
  if (command == Command::DeleteUser) typeUser(form, QStringLiteral("Ann"));
  if (command == Command::SetPassword || command == Command::RemovePassword) typeUser(form, QStringLiteral("Bob"));
  const QString before = form.announcer->told();

  switch (command) {
    case Command::ViewMemos:
    case Command::StopView: form.Command2->click(); break;
    case Command::ViewMemosFromTheMenu: form.mnuinput->trigger(); break;
    case Command::StepBack: form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Command::PickAnn: {
      const int at = form.Combo1->findText(QStringLiteral("Ann"));
      form.Combo1->setCurrentIndex(at);
      emit form.Combo1->activated(at);
      break;
    }
    case Command::MakeNewMemo:
    case Command::SaveNewMemo: form.Command1->click(); break;
    case Command::SaveEmptyMemo:
      f.platform.expectOk(texts::InsufficientMemo);
      form.Command1->click();
      break;
    case Command::DeleteMemo:
    case Command::KeepMemo:
      f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None,
                               command == Command::DeleteMemo ? A::Yes : A::No);
      form.Image1->click();
      break;
    case Command::AddUser:
      f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, QStringLiteral("Cy"));
      form.addusermnu->trigger();
      break;
    case Command::DeleteUser:
      f.platform.expectMessage(texts::sureToDeleteUser(QStringLiteral("Ann")), texts::DeleteUserQuestion, B::OKCancel,
                               I::None, A::OK);
      form.delusermnu->trigger();
      break;
    case Command::SetPassword:
    case Command::RemovePassword: {
      const QString chosen = command == Command::SetPassword ? QStringLiteral("pw") : QString();
      if (command == Command::RemovePassword)
        f.platform.expectInput(texts::EnterExistingPassword, texts::Norvane, QStringLiteral("pw"), true);
      f.platform.expectInput(texts::EnterNewPassword, texts::Norvane, chosen, true);
      f.platform.expectInput(texts::ReEnterPassword, texts::Norvane, chosen, true);
      form.pwordmnu->trigger();
      break;
    }
    case Command::CopyMemo: form.mnucopy->trigger(); break;
    case Command::CopyAfterASaveOutsideACommand:
      form.Command1_Click();
      form.mnucopy->trigger();
      break;
    case Command::CancelFind:
      f.platform.expectInput(texts::EnterTextToSearch, texts::EnterTextForSearch, QString());
      form.Image6->click();
      break;
  }

  VERIFY_SCRIPT(f.platform);
  if (told.isEmpty())
    QCOMPARE(form.announcer->told(), before);
  else
    QCOMPARE(form.announcer->told(), told.contains(u"%1") ? told.arg(forms::generalDate(f.platform.now())) : told);
}

void TestSpoken::typingIsToldWhenDone() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}});
  NotePad &form = f.start();
  form.Command2->click();
  const QString viewing = form.announcer->told();
  // Each keystroke chooses afresh, as it is typed; the typing is heard as it goes, and what it
  // chose is told once the user is done with the box.
  typeUser(form, QStringLiteral("Ann"));
  QCOMPARE(form.ViewCount, 3);
  QCOMPARE(form.announcer->told(), viewing);
  QTest::keyClick(form.Combo1, Qt::Key_Return);
  QCOMPARE(form.ViewCount, 3);
  QCOMPARE(form.announcer->told(), "Memo 3 of 3, for Ann, to All, " + FourForAll);
}

// Qt sends accessibility events only to a screen reader that listens, which a
// test has none of (test_screenreader hears them through Orca); what is told
// is seen in the objects a reader would ask.
void TestSpoken::statusLineTakesTheAccessibleFocus() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  form.Command2->setFocus(Qt::TabFocusReason);

  form.Command2->click();
  QVERIFY(!form.announcer->statusObject());  // told once the command is over
  runPostedEvents();
  // The status line, a child of the announcer's object, says it has the
  // focus with the text, while the keyboard focus stays on the button, which
  // keeps its own description.
  QAccessibleInterface *status = form.announcer->statusObject();
  QVERIFY(status);
  QCOMPARE(status->text(QAccessible::Name), "Viewing memos: Memo 2 of 2, for All, " + FourForAll);
  QCOMPARE(status->role(), QAccessible::StatusBar);
  QVERIFY(status->state().focused);
  QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(form.announcer);
  QCOMPARE(status->parent(), pane);
  QCOMPARE(pane->childCount(), 1);
  QCOMPARE(pane->child(0), status);
  QCOMPARE(pane->indexOfChild(status), 0);
  QCOMPARE(QApplication::focusWidget(), form.Command2);
  QCOMPARE(form.Command2->accessibleDescription(), QString());

  // The next news is a new object, so that no reader takes it for the one it has read.
  form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
  runPostedEvents();
  QAccessibleInterface *next = form.announcer->statusObject();
  QVERIFY(next != status);
  QCOMPARE(next->text(QAccessible::Name),
           QStringLiteral("Memo 1 of 2, for All, from Ann, 12/2/26 9:00:00 AM: two for all. Alarm Not Set"));
  QCOMPARE(pane->child(0), next);
  // Once the keyboard focus moves on, the status line no longer says it has it.
  QTest::keyClick(form.Command2, Qt::Key_Tab);
  QVERIFY(!next->state().focused);
}

void TestSpoken::textWaitsForTheFocusToComeBack() {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *button = new QPushButton(texts::StopView, &window);
  auto *other = new QPushButton(QStringLiteral("Other"), &window);
  layout->addWidget(button);
  layout->addWidget(other);
  auto *announcer = new Announcer(&window);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window, WaitMs));
  button->setAccessibleDescription(QStringLiteral("its own"));
  button->setFocus(Qt::TabFocusReason);

  // A box is still open when the text is told: it waits in the description of the control the
  // window gives the focus back to, and no status line is shown.
  auto *box = new QDialog(&window);
  box->setModal(true);
  box->show();
  box->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(box, WaitMs));
  announcer->tell(QStringLiteral("Memo deleted"));
  runPostedEvents();
  QCOMPARE(button->accessibleDescription(), QStringLiteral("Memo deleted"));
  QVERIFY(!announcer->statusObject());

  // The focus comes back to the button, which Qt tells the reader of, with the text.
  delete box;
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window, WaitMs));
  runPostedEvents();
  QCOMPARE(QApplication::focusWidget(), button);
  QCOMPARE(button->accessibleDescription(), QStringLiteral("Memo deleted"));
  QVERIFY(!announcer->statusObject());
  // Leaving the button takes the text away: it is not read again when the focus comes back.
  other->setFocus(Qt::TabFocusReason);
  QCOMPARE(button->accessibleDescription(), QStringLiteral("its own"));
  button->setFocus(Qt::TabFocusReason);
  QCOMPARE(button->accessibleDescription(), QStringLiteral("its own"));
}

void TestSpoken::textGoesWithAFocusThatMoves() {
  // The user box's choice taken by Tab is told once the focus has reached the
  // next control: by the status line, since Qt told the reader of that control already.
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}});
  NotePad &form = f.start();
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  form.Command2->click();
  runPostedEvents();
  form.Combo1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form.Combo1, Qt::Key_Down);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Ann"));
  QCOMPARE(form.ViewCount, 2);  // stepped to, not chosen
  runPostedEvents();
  QCOMPARE(form.announcer->statusObject()->text(QAccessible::Name), QStringLiteral("Ann"));
  QTest::keyClick(form.Combo1, Qt::Key_Tab);
  runPostedEvents();
  QCOMPARE(QApplication::focusWidget(), form.Text2);
  QCOMPARE(form.ViewCount, 3);
  const QString told = "Memo 3 of 3, for Ann, to All, " + FourForAll;
  QCOMPARE(form.announcer->told(), told);
  QCOMPARE(form.announcer->statusObject()->text(QAccessible::Name), told);
  QVERIFY(form.announcer->statusObject()->state().focused);
}

void TestSpoken::browserBarSaysThePosition_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("value");
  QTest::newRow("idle") << Mode::Idle << 0 << "Memo browser, No memo shown"
                        << "No memo shown";
  QTest::newRow("viewing, the newest") << Mode::Viewing << 2 << "Memo browser, Memo 2 of 2"
                                       << "Memo 2 of 2";
  QTest::newRow("viewing, stepped back") << Mode::Viewing << 1 << "Memo browser, Memo 1 of 2"
                                         << "Memo 1 of 2";
}

void TestSpoken::browserBarSaysThePosition() {
  QFETCH(Mode, mode);
  QFETCH(int, position);
  QFETCH(QString, name);
  QFETCH(QString, value);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  enterMode(form, mode);
  if (position > 0) form.HScroll1->setValue(position);
  QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form.HScroll1);
  QCOMPARE(bar->role(), QAccessible::ScrollBar);
  QCOMPARE(bar->text(QAccessible::Name), name);
  QCOMPARE(bar->text(QAccessible::Value), value);
  // No number to read out bare or to make a percentage of.
  QVERIFY(!bar->valueInterface());
}

NORVANE_TEST_MAIN(TestSpoken)
#include "test_spoken.moc"
