#include <QFile>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

// What happens in turn after start-up: a memo saved, a memo rejected, or View Memos and back.
enum class Step { Saved, Rejected, ViewAndBack };
// What asks for the memo in progress to be finished.
enum class Finish { Button, ViewMemos, Find, Exit, CloseBox, DueAlarm };

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

}  // namespace

class TestNewMemo : public QObject {
  Q_OBJECT

 private slots:
  void beginningAMemo();
  void savingAMemo();
  void stampIsTakenWhenBegun();
  void emptyMemoIsRejected();
  void counterSequences_data();
  void counterSequences();
  void whatIsStored_data();
  void whatIsStored();
  void beginningWhileViewingLeavesTheView();
  void alarmIsSavedAndListedAtOnce();
  void failedWriteKeepsWhatWasTyped_data();
  void failedWriteKeepsWhatWasTyped();
  void menuItemForwards();
  void memoFileGoneIsNamed();
};

void TestNewMemo::beginningAMemo() {
  FormFixture f;
  NotePad &form = f.start();
  form.altime = QStringLiteral("05:34 PM");
  form.Command1->click();
  QCOMPARE(form.Command1->text(), texts::FinishedSave);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.addrec, 1);
  QCOMPARE(form.NewMemos, 1);
  QVERIFY(form.altime.isEmpty());
  QCOMPARE(form.Text1->text(), QString());
  QCOMPARE(form.Text2->text(), QString());
  QCOMPARE(form.Label4->text(), QStringLiteral("12/21/26 3:45:12 PM"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Adding New Memo Number 1!"));
  QCOMPARE(form.Label6->text(), texts::ClickAlarmHint);
  VERIFY_SCRIPT(f.platform);
}

void TestNewMemo::savingAMemo() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.buildAlarmList();
  form.Command1->click();
  typeUser(form, QStringLiteral("Bob"));
  QTest::keyClicks(form.Text2, QStringLiteral("  Lunch "));
  QTest::keyClicks(form.Text1, QStringLiteral("Meet at noon"));
  form.Command1->click();
  QCOMPARE(form.MemoCount, 6);
  QCOMPARE(form.alarmList().size(), 7);
  const MemoRecord saved = readMemos().last();
  QCOMPARE(saved.raw(MemoRecord::MemoTo), QStringLiteral("Bob").leftJustified(25));
  QCOMPARE(saved.raw(MemoRecord::MemoFrom), QStringLiteral("Lunch").leftJustified(25));
  QCOMPARE(saved.raw(MemoRecord::MemoStamp), QStringLiteral("12/21/26 3:45:12 PM").leftJustified(30));
  QCOMPARE(saved.raw(MemoRecord::MemoText), QStringLiteral("Meet at noon").leftJustified(940));
  QCOMPARE(saved.raw(MemoRecord::AlarmTime), QString(30, u' '));
  QCOMPARE(saved.raw(MemoRecord::AlarmDate), QString(30, u' '));
  // Back in idle mode; the stamp and the addressee stay on screen.
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.addrec, 0);
  QCOMPARE(form.Text1->text(), texts::StartupHint);
  QCOMPARE(form.Text2->text(), QString());
  QCOMPARE(form.Label1->text(), QStringLiteral("1 New Memos!"));
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
  QCOMPARE(form.Label4->text(), QStringLiteral("12/21/26 3:45:12 PM"));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
}

void TestNewMemo::stampIsTakenWhenBegun() {
  FormFixture f;
  f.platform.clock = QDateTime(QDate(2026, 12, 22), QTime(10, 59, 30));
  NotePad &form = f.start();
  form.Command1->click();
  // Six minutes pass between beginning and saving. A stamp taken at the save would read 11:05:30
  // AM, so the expected 10:59:30 AM can only come from the first click.
  f.platform.advance(6 * 60);
  QTest::keyClicks(form.Text1, QStringLiteral("late"));
  form.Command1->click();
  QCOMPARE(readMemos().at(0).trimmed(MemoRecord::MemoStamp), QStringLiteral("12/22/26 10:59:30 AM"));
}

void TestNewMemo::emptyMemoIsRejected() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  f.platform.expectOk(texts::InsufficientMemo);
  form.Command1->click();
  form.Command1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.NewMemos, 0);
  QCOMPARE(form.Label1->text(), QStringLiteral("0 New Memos!"));
  QCOMPARE(form.Label4->text(), texts::EmptyMemoTimeAndDate);
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
  QCOMPARE(form.Text1->text(), texts::StartupHint);
  QCOMPARE(form.addrec, 0);
  QCOMPARE(form.MemoCount, 5);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
}

// whileAdding needs one entry for each Saved or Rejected step and none for ViewAndBack, since the
// test collects a label just for the steps that begin a memo.
void TestNewMemo::counterSequences_data() {
  QTest::addColumn<QList<Step>>("steps");
  QTest::addColumn<QStringList>("whileAdding");  // Label1 while each memo is written
  QTest::addColumn<QString>("after");
  QTest::addColumn<int>("stored");
  using S = Step;
  // clang-format off
  QTest::newRow("one saved") << QList<S>{S::Saved} << QStringList{"Adding New Memo Number 1!"} << "1 New Memos!" << 1;
  QTest::newRow("two saved") << QList<S>{S::Saved, S::Saved} << QStringList{"Adding New Memo Number 1!", "Adding New Memo Number 2!"} << "2 New Memos!" << 2;
  // The count runs 1, 2 and back to 1: the rejected memo was announced as Number 2 but does not
  // stay counted.
  QTest::newRow("saved then rejected") << QList<S>{S::Saved, S::Rejected} << QStringList{"Adding New Memo Number 1!", "Adding New Memo Number 2!"} << "1 New Memos!" << 1;
  // The rejection returns the count to 0, so the next memo is announced as Number 1 again.
  QTest::newRow("rejected then saved") << QList<S>{S::Rejected, S::Saved} << QStringList{"Adding New Memo Number 1!", "Adding New Memo Number 1!"} << "1 New Memos!" << 1;
  // Going to the view and back starts the count anew. The third memo is Number 1 and the final
  // label says 1, although three memos are stored.
  QTest::newRow("viewing starts again") << QList<S>{S::Saved, S::Saved, S::ViewAndBack, S::Saved} << QStringList{"Adding New Memo Number 1!", "Adding New Memo Number 2!", "Adding New Memo Number 1!"} << "1 New Memos!" << 3;
  // clang-format on
}

void TestNewMemo::counterSequences() {
  QFETCH(QList<Step>, steps);
  QFETCH(QStringList, whileAdding);
  QFETCH(QString, after);
  QFETCH(int, stored);
  FormFixture f;
  NotePad &form = f.start();
  QStringList labels;
  for (Step step : steps) {
    if (step == Step::ViewAndBack) {
      form.Command2->click();
      form.Command2->click();
      continue;
    }
    form.Command1->click();
    labels << form.Label1->text();
    if (step == Step::Saved)
      QTest::keyClicks(form.Text1, QStringLiteral("text"));
    else
      f.platform.expectOk(texts::InsufficientMemo);
    form.Command1->click();
  }
  QCOMPARE(labels, whileAdding);
  QCOMPARE(form.Label1->text(), after);
  QCOMPARE(readMemos().size(), stored);
  VERIFY_SCRIPT(f.platform);
}

// The first three columns are what is typed and the next three what the record must hold once its
// padding is trimmed.
void TestNewMemo::whatIsStored_data() {
  QTest::addColumn<QString>("to");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("storedTo");
  QTest::addColumn<QString>("storedFrom");
  QTest::addColumn<QString>("storedBody");
  QTest::addColumn<int>("refused");  // keystrokes the boxes refuse, each with a beep
  // clang-format off
  QTest::newRow("from only, no body") << "All" << "About lunch" << "" << "All" << "About lunch" << "" << 0;
  // Three spaces are enough to avoid the rejection that an untouched memo meets, yet the stored
  // text is empty.
  QTest::newRow("blank body passes and is stored empty") << "All" << "" << "   " << "All" << "" << "" << 0;
  QTest::newRow("body trimmed") << "All" << "" << "  hello  " << "All" << "" << "hello" << 0;
  QTest::newRow("line breaks stored as CR LF") << "All" << "" << "one\ntwo" << "All" << "" << "one\r\ntwo" << 0;
  QTest::newRow("addressee typed, trimmed") << "  Nobody " << "" << "x" << "Nobody" << "" << "x" << 0;
  // Thirty characters are typed and the field holds 25. Everything up to "y" fits, and "z0123" is
  // refused, which makes five beeps.
  QTest::newRow("addressee cut to 25") << "Abcdefghijklmnopqrstuvwxyz0123" << "" << "x" << "Abcdefghijklmnopqrstuvwxy" << "" << "x" << 5;
  // clang-format on
}

void TestNewMemo::whatIsStored() {
  QFETCH(QString, to);
  QFETCH(QString, from);
  QFETCH(QString, body);
  QFETCH(QString, storedTo);
  QFETCH(QString, storedFrom);
  QFETCH(QString, storedBody);
  QFETCH(int, refused);
  FormFixture f;
  NotePad &form = f.start();
  form.Command1->click();
  // One beep for each refused key, queued first because the beeps come during the typing and not
  // at the save.
  for (int i = 0; i < refused; ++i) f.platform.expectBeep();
  typeUser(form, to);
  QTest::keyClicks(form.Text2, from);
  // The body goes in key by key so that a line break can be sent as the Return key, as a user
  // would enter it.
  for (QChar c : body) {
    if (c == u'\n')
      QTest::keyClick(form.Text1, Qt::Key_Return);
    else
      QTest::keyClicks(form.Text1, QString(c));
  }
  form.Command1->click();
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 1);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoTo), storedTo);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoFrom), storedFrom);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoText), storedBody);
  VERIFY_SCRIPT(f.platform);
}

void TestNewMemo::beginningWhileViewingLeavesTheView() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  QCOMPARE(form.ViewCount, 4);
  form.Command1->click();
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QVERIFY(form.ViewList.isEmpty());
  QCOMPARE(form.NewMemos, 1);
  QCOMPARE(form.Text1->text(), QString());
  QTest::keyClicks(form.Text1, QStringLiteral("for everybody"));
  form.Command1->click();
  QCOMPARE(readMemos().last().trimmed(MemoRecord::MemoTo), QStringLiteral("All"));
}

void TestNewMemo::alarmIsSavedAndListedAtOnce() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.buildAlarmList();
  form.Command1->click();
  QTest::keyClicks(form.Text1, QStringLiteral("wake up"));
  // What the alarm dialog leaves in the public variables.
  form.altime = QStringLiteral("07:15 AM");
  form.aldate = QStringLiteral("12/25/26");
  form.Command1->click();
  QCOMPARE(form.alarmList().size(), 7);
  QCOMPARE(form.alarmList()[6], QStringLiteral("12/25/2607:15 AM"));
  const MemoRecord saved = readMemos().last();
  QCOMPARE(saved.trimmed(MemoRecord::AlarmTime), QStringLiteral("07:15 AM"));
  QCOMPARE(saved.trimmed(MemoRecord::AlarmDate), QStringLiteral("12/25/26"));
}

void TestNewMemo::failedWriteKeepsWhatWasTyped_data() {
  QTest::addColumn<Finish>("finish");
  QTest::newRow("Finished/Save") << Finish::Button;
  QTest::newRow("View Memos") << Finish::ViewMemos;
  QTest::newRow("Find") << Finish::Find;
  QTest::newRow("Exit, saving") << Finish::Exit;
  QTest::newRow("window's close box, saving") << Finish::CloseBox;
  QTest::newRow("an alarm comes due") << Finish::DueAlarm;
}

void TestNewMemo::failedWriteKeepsWhatWasTyped() {
  QFETCH(Finish, finish);
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  form.buildAlarmList();
  const QStringList alarms = form.alarmList();
  form.Command1->click();
  typeUser(form, QStringLiteral("Bob"));
  QTest::keyClicks(form.Text2, QStringLiteral("Lunch"));
  QTest::keyClicks(form.Text1, QStringLiteral("Meet at noon"));
  QTest::keyClick(form.Text1, Qt::Key_Return);
  QTest::keyClicks(form.Text1, QStringLiteral("in the hall"));
  form.altime = QStringLiteral("07:15 AM");
  form.aldate = QStringLiteral("12/25/26");
  form.Label6->setText(QStringLiteral("Alarm: 12/25/26  07:15 AM"));
  {
    // The disk is full: the file cannot grow past its five memos.
    WritesRefused full(quint64(before.size()));
    if (finish == Finish::Exit)
      f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, B::OKCancel, I::None, A::OK);
    if (finish == Finish::Exit || finish == Finish::CloseBox)
      f.platform.expectMessage(texts::NewMemoBeingAdded, texts::AddingMemoQuestion, B::YesNoCancel, I::None, A::Yes);
    f.platform.expectOk(texts::AddFailed + QStringLiteral("Memos.dat: cannot be written (File too large)"));
    switch (finish) {
      case Finish::Button: form.Command1->click(); break;
      case Finish::ViewMemos: form.Command2->click(); break;
      case Finish::Find: form.Image6->click(); break;
      case Finish::Exit: form.Image3->click(); break;
      case Finish::CloseBox: QVERIFY(!form.close()); break;
      case Finish::DueAlarm:
        // Memo 4 rings every day at 05:34 PM.
        f.platform.clock.setTime(QTime(17, 34, 5));
        form.Timer1_Timer();
        break;
    }
    VERIFY_SCRIPT(f.platform);
  }
  // Still in new-memo mode, everything as typed; nothing counted, nothing written.
  QCOMPARE(form.Command1->text(), texts::FinishedSave);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.addrec, 1);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.Text2->text(), QStringLiteral("Lunch"));
  QCOMPARE(form.Text1->text(), QStringLiteral("Meet at noon\r\nin the hall"));
  QCOMPARE(form.altime, QStringLiteral("07:15 AM"));
  QCOMPARE(form.aldate, QStringLiteral("12/25/26"));
  QCOMPARE(form.Label4->text(), QStringLiteral("12/21/26 3:45:12 PM"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Adding New Memo Number 1!"));
  QCOMPARE(form.Label6->text(), QStringLiteral("Alarm: 12/25/26  07:15 AM"));
  QCOMPARE(form.MemoCount, 5);
  QCOMPARE(form.NewMemos, 1);
  QCOMPARE(form.alarmList(), alarms);
  QVERIFY(form.MemoFile.isOpen());
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);

  // With room again, Finished/Save stores the memo as it was typed.
  form.Command1->click();
  VERIFY_SCRIPT(f.platform);
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 6);
  QCOMPARE(memos.last().trimmed(MemoRecord::MemoTo), QStringLiteral("Bob"));
  QCOMPARE(memos.last().trimmed(MemoRecord::MemoFrom), QStringLiteral("Lunch"));
  QCOMPARE(memos.last().trimmed(MemoRecord::MemoText), QStringLiteral("Meet at noon\r\nin the hall"));
  QCOMPARE(memos.last().trimmed(MemoRecord::MemoStamp), QStringLiteral("12/21/26 3:45:12 PM"));
  QCOMPARE(form.alarmList().last(), QStringLiteral("12/25/2607:15 AM"));
  QCOMPARE(form.Label1->text(), QStringLiteral("1 New Memos!"));
}

void TestNewMemo::menuItemForwards() {
  FormFixture f;
  NotePad &form = f.start();
  form.mnuadd->trigger();
  QCOMPARE(form.Command1->text(), texts::FinishedSave);
  QTest::keyClicks(form.Text1, QStringLiteral("by menu"));
  form.mnuadd->trigger();
  QCOMPARE(readMemos().size(), 1);
  QCOMPARE(form.Label1->text(), QStringLiteral("1 New Memos!"));
}

// Memos.dat removed under the window (by another program, or a backup put
// back by hand): the memo is not written into the file no name leads to,
// and the box says which file went.
void TestNewMemo::memoFileGoneIsNamed() {
  FormFixture f;
  writeMemos(
      {{QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"), QStringLiteral("kept")}});
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  QVERIFY(QFile::rename(QStringLiteral("Memos.dat"), QStringLiteral("Memos.bak")));
  form.Command1->click();
  QTest::keyClicks(form.Text1, QStringLiteral("where does it go"));
  f.platform.expectOk(
      QStringLiteral("The most recent 'Add' record failed\r\nMemos.dat is no longer in its folder "
                     "(another program removed or replaced it); nothing was written."));
  form.Command1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Command1->text(), QStringLiteral("Finished/Save"));
  QCOMPARE(fileBytes(QStringLiteral("Memos.bak")), before);
  QVERIFY(!QFile::exists(QStringLiteral("Memos.dat")));
}

NORVANE_TEST_MAIN(TestNewMemo)
#include "test_newmemo.moc"
