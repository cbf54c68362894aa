#include <QFile>
#include <functional>
#include <optional>

#include "forms/alarms/alarmdialog.h"
#include "rules/users/passwordhash.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

// The double's clock stands at 12/21/26 3:45:12 PM unless a test moves it.
const QString Now = QStringLiteral("03:45 PM");
// Month and day carry no leading zero and the year has two digits, as in the stamps the scan
// compares. Another notation would not match.
const QString Today = QStringLiteral("12/21/26");

// Without a time and date the memo has no alarm; with a time alone it rings every day, and with
// both only on that date. The other fields are fixed because no test here depends on them.
MemoFields memo(const QString &to, const QString &text, const QString &time = QString(),
                const QString &date = QString()) {
  return {to, QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"), text, time, date};
}

// The boxes of one alarm memo coming up and being shown.
void expectShown(ScriptedPlatform &platform, const QString &to) {
  platform.expectBeep();
  platform.expectOk(texts::alarmMemoFor(to), texts::IncomingAlarmMemo);
  platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
}

// What no scan may change: both files and the alarm list, as start-up left them.
struct Untouched {
  QByteArray memos = fileBytes(QStringLiteral("Memos.dat"));
  QByteArray book = fileBytes(QStringLiteral("Book.dat"));
  QStringList alarms;
  // The list as the first paint's build makes it.
  explicit Untouched(NotePad &form) {
    form.buildAlarmList();
    alarms = form.alarmList();
  }
  void verify(NotePad &form) const {
    QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos);
    QCOMPARE(fileBytes(QStringLiteral("Book.dat")), book);
    QCOMPARE(form.alarmList(), alarms);
  }
};

void verifyShown(const NotePad &form, const QString &user, const QString &text, const QString &position) {
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.Combo1->currentText(), user);
  QCOMPARE(form.Text1->text(), text);
  QCOMPARE(form.Label1->text(), position);
  QCOMPARE(form.HScroll1->value(), form.ViewPos);
  QCOMPARE(form.ComboGuard, 0);
}

}  // namespace

// Each test builds its own FormFixture and so starts from its own files, clock and script. A slot
// ending in _data supplies the rows for the slot of the same name without that ending.
class TestAlarmMonitor : public QObject {
  Q_OBJECT

 private slots:
  void timerTickRunsTheScan();
  void dueOrNot_data();
  void dueOrNot();
  void everydayComesUpEachTimeItsMinuteIsScanned();
  void twoDueInOneMinuteInRecordOrder();
  void longOpenMessageWidensToLaterRecordsOnly();
  void memoInProgressIsFinishedFirst_data();
  void memoInProgressIsFinishedFirst();
  void protectedUser_data();
  void protectedUser();
  void refusedAlarmGoesOnWithTheNext();
  void memoToDeletedUser();
  void unreadableRecordEndsTheScan();

  // In the next five tests a tick arrives while a box, a dialog or another scan is still open. It
  // must not ring there; it is kept for later, or dropped if the window closes first.
  void tickHeldDuringFindPrompt();
  void tickHeldDuringDeleteQuestion();
  void tickHeldWhileAlarmDialogIsOpen();
  void tickDuringAScanRunsAfterIt();
  void tickHeldDuringExitIsDropped();
  void minimisedWindowIsRestoredBeforeTheBeep();
  void windowBehindAnotherIsActivated();
};

void TestAlarmMonitor::timerTickRunsTheScan() {
  FormFixture f;
  writeMemos({memo("All", "rings", Now)});
  NotePad &form = f.start();
  QCOMPARE(form.Timer1->interval(), 56000);
  // The timer's own tick, hurried; stopped as the alarm rings, so it rings once.
  f.platform.expectBeep().whileShown([&] { form.Timer1->stop(); });
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
  f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
  form.Timer1->start(1);
  QTRY_VERIFY2_WITH_TIMEOUT(f.platform.finished(), qPrintable(f.platform.problems()), WaitMs);
  // Nothing more comes: the timer is stopped, and what the scan left to the event loop has run.
  QVERIFY(!form.Timer1->isActive());
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), QStringLiteral("rings"));
}

void TestAlarmMonitor::dueOrNot_data() {
  QTest::addColumn<QDate>("today");  // at 3:45:12 PM
  QTest::addColumn<QString>("time");
  QTest::addColumn<QString>("date");
  QTest::addColumn<bool>("due");
  const QDate monday(2026, 12, 21);
  // The rows compare texts, not times. An entry is the date followed by the time, here
  // 12/21/2603:45 PM, and it has to equal the stamp of the current minute because no box holds the
  // scan up.
  QTest::newRow("dated today at this minute") << monday << Now << Today << true;
  // Fourteen characters, the shortest dated entry, is still compared with the date.
  QTest::newRow("dated today, one-digit month and day") << QDate(2027, 1, 2) << Now << "1/2/27" << true;
  QTest::newRow("every day at this minute") << monday << Now << "" << true;
  QTest::newRow("another date") << monday << Now << "12/22/26" << false;
  QTest::newRow("yesterday") << monday << Now << "12/20/26" << false;
  QTest::newRow("today, a minute later") << monday << "03:46 PM" << Today << false;
  QTest::newRow("today, a minute earlier") << monday << "03:44 PM" << Today << false;
  QTest::newRow("every day, a minute later") << monday << "03:46 PM"
                                             << "" << false;
  QTest::newRow("every day, the same minute in the morning") << monday << "03:45 AM"
                                                             << "" << false;
  // 12/21/2026 gives an entry that differs from the stamp at its eighth character, where 0 sorts
  // before 6, so it counts as already past.
  QTest::newRow("today in another notation") << monday << Now << "12/21/2026" << false;
  // 3:45 PM without its zero sorts after 03:45 PM, since 3 is greater than 0, so it counts as
  // still to come.
  QTest::newRow("time in another notation") << monday << "3:45 PM"
                                            << "" << false;
  QTest::newRow("no alarm") << monday << ""
                            << "" << false;
}

void TestAlarmMonitor::dueOrNot() {
  QFETCH(QDate, today);
  QFETCH(QString, time);
  QFETCH(QString, date);
  QFETCH(bool, due);
  FormFixture f;
  // Only the date is replaced; the time stays 3:45:12 PM, which every row relies on.
  f.platform.clock.setDate(today);
  // The alarm is neither the first nor the newest memo, so showing it takes a real move to record
  // 2. Bob's memo is outside the view of All, hence 2 of 3 and not 2 of 4.
  writeMemos({memo("All", "plain"), memo("All", "rings", time, date), memo("All", "newest"), memo("Bob", "Bob's")});
  writeUsers({{"Bob", ""}});
  NotePad &form = f.start();
  const Untouched untouched(form);
  // When nothing is due the script stays empty, so a beep or box that came up anyway would be
  // reported by VERIFY_SCRIPT.
  if (due) expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
  if (due)
    verifyShown(form, QStringLiteral("All"), QStringLiteral("rings"), QStringLiteral("Memo No.  2 0f  3 For All"));
  else
    verifyIdleMode(form);
}

void TestAlarmMonitor::everydayComesUpEachTimeItsMinuteIsScanned() {
  FormFixture f;
  writeMemos({memo("All", "daily", Now), memo("All", "dated", Now, Today)});
  NotePad &form = f.start();
  const Untouched untouched(form);
  // Starting at second 1 leaves room for a second tick in the same minute: 56 seconds on it is
  // 3:45:57, and another 56 seconds on 3:46:53.
  f.platform.clock.setTime(QTime(15, 45, 1));
  expectShown(f.platform, QStringLiteral("All"));
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  // Ticks are 56 seconds apart, so two can fall into one minute: both come up again.
  f.platform.advance(56);
  expectShown(f.platform, QStringLiteral("All"));
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  // The next minute has neither; the next day has only the everyday alarm.
  f.platform.advance(56);
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  // On 12/22/26 the stamp no longer equals the dated entry, while the bare time still matches.
  // Ringing has removed neither of them from the list, as the last check confirms.
  f.platform.clock = QDateTime(QDate(2026, 12, 22), QTime(15, 45, 30));
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), QStringLiteral("daily"));
  untouched.verify(form);
}

void TestAlarmMonitor::twoDueInOneMinuteInRecordOrder() {
  FormFixture f;
  // The due memos go to different users, so the scan must leave the view of All and enter Bob's
  // between two alarms. Bob's view also holds the memo to All, which makes the second alarm number
  // 3 of 3.
  writeMemos({memo("All", "first", Now), memo("Bob", "plain"), memo("Bob", "second", Now, Today)});
  writeUsers({{"Bob", ""}});
  NotePad &form = f.start();
  const Untouched untouched(form);
  QString shownFirst;
  expectShown(f.platform, QStringLiteral("All"));
  // The text is taken while the first memo's box is open, because by the end of the scan the
  // second memo has replaced it.
  f.platform.whileShown([&] { shownFirst = form.Text1->text(); });
  expectShown(f.platform, QStringLiteral("Bob"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(shownFirst, QStringLiteral("first"));
  verifyShown(form, QStringLiteral("Bob"), QStringLiteral("second"), QStringLiteral("Memo No.  3 0f  3 For Bob"));
  untouched.verify(form);
}

void TestAlarmMonitor::longOpenMessageWidensToLaterRecordsOnly() {
  FormFixture f;
  // The scan starts at 3:45 and the clock stands at 3:48:12 when the message closes. Record 3, set
  // for 3:47, then lies inside the span; record 4, set for 3:49, does not. Record 1 is also set
  // for 3:47 but was examined before the message opened, and the scan does not go back.
  writeMemos({memo("All", "earlier record", "03:47 PM"), memo("All", "first", Now),
              memo("All", "later record", "03:47 PM", Today), memo("All", "after the message", "03:49 PM")});
  NotePad &form = f.start();
  const Untouched untouched(form);
  expectShown(f.platform, QStringLiteral("All"));
  // The first alarm's message stays open three minutes.
  f.platform.whileShown([&] { f.platform.advance(180); });
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  verifyShown(form, QStringLiteral("All"), QStringLiteral("later record"), QStringLiteral("Memo No.  3 0f  4 For All"));
  untouched.verify(form);
}

void TestAlarmMonitor::memoInProgressIsFinishedFirst_data() {
  QTest::addColumn<QString>("body");
  QTest::newRow("memo with text is saved") << "typed before the alarm";
  QTest::newRow("empty memo is rejected") << "";
}

void TestAlarmMonitor::memoInProgressIsFinishedFirst() {
  QFETCH(QString, body);
  FormFixture f;
  writeMemos({memo("All", "rings", Now)});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  form.Command1->click();
  QTest::keyClicks(form.Text1, body);
  // Its own alarm is due too, but a memo saved during the scan is not examined in it.
  form.altime = Now;
  if (body.isEmpty()) f.platform.expectOk(texts::InsufficientMemo);
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  const QList<MemoRecord> stored = readMemos();
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")).left(1080), before);
  if (body.isEmpty()) {
    QCOMPARE(stored.size(), 1);
    QCOMPARE(form.alarmList(), (QStringList{QString(), Now}));
    verifyShown(form, QStringLiteral("All"), QStringLiteral("rings"), QStringLiteral("Memo No.  1 0f  1 For All"));
  } else {
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[1].trimmed(MemoRecord::MemoText), body);
    QCOMPARE(stored[1].trimmed(MemoRecord::AlarmTime), Now);
    QCOMPARE(form.alarmList(), (QStringList{QString(), Now, Now}));
    verifyShown(form, QStringLiteral("All"), QStringLiteral("rings"), QStringLiteral("Memo No.  1 0f  2 For All"));
  }
  // The next tick, still in the minute, sees the saved memo as well.
  expectShown(f.platform, QStringLiteral("All"));
  if (!body.isEmpty()) expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
}

void TestAlarmMonitor::protectedUser_data() {
  QTest::addColumn<QString>("first");
  // The optional keeps two cases apart: no value means that the question is not asked again, while
  // an empty text means that it is asked and cancelled.
  QTest::addColumn<std::optional<QString>>("second");  // none: no second question
  QTest::addColumn<bool>("shown");
  const std::optional<QString> none;
  QTest::newRow("right password") << "Secret1" << none << true;
  // Blanks at either end are ignored, but case counts, as the next row shows with secret1.
  QTest::newRow("blanks around the right password") << " Secret1 " << none << true;
  QTest::newRow("wrong, then right") << "secret1" << std::optional<QString>("Secret1") << true;
  QTest::newRow("Cancel, then right") << "" << std::optional<QString>("Secret1") << true;
  // The second try is the right password without its last character, so a match on the beginning
  // alone would be caught here.
  QTest::newRow("wrong twice") << "wrong" << std::optional<QString>("Secret") << false;
  QTest::newRow("wrong, then Cancel") << "wrong" << std::optional<QString>("") << false;
  QTest::newRow("Cancel twice") << "" << std::optional<QString>("") << false;
}

void TestAlarmMonitor::protectedUser() {
  QFETCH(QString, first);
  QFETCH(std::optional<QString>, second);
  QFETCH(bool, shown);
  FormFixture f;
  writeMemos({memo("All", "for all"), memo("Bob", "for Bob", Now), memo("Ann", "for Ann")});
  writeUsers({{"Ann", ""}, {"Bob", password::fieldFor(QStringLiteral("Secret1")).value()}});
  NotePad &form = f.start();
  const Untouched untouched(form);
  const QString question = texts::inputPasswordFor(QStringLiteral("Bob"));
  f.platform.expectBeep();
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("Bob")), texts::IncomingAlarmMemo);
  f.platform.expectInput(question, texts::Norvane, first, true);
  if (second) {
    f.platform.expectOk(texts::InvalidPassword);
    f.platform.expectOk(texts::IncorrectAlarmPassword, texts::IncorrectPassword);
    f.platform.expectInput(question, texts::Norvane, *second, true);
  }
  if (shown) {
    f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
  } else {
    f.platform.expectOk(texts::InvalidPassword);
    f.platform.expectOk(texts::alarmMemoNotShownFor(QStringLiteral("Bob")), texts::AlarmMemoNotShown);
  }
  QCOMPARE(form.focusWidget(), form.HScroll1);
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
  if (shown)
    verifyShown(form, QStringLiteral("Bob"), QStringLiteral("for Bob"), QStringLiteral("Memo No.  2 0f  2 For Bob"));
  else
    verifyIdleMode(form);
  // A memo shown ends with the focus on its body, which a screen reader reads then; one not
  // shown leaves the focus where it was.
  QCOMPARE(form.focusWidget(), shown ? static_cast<QWidget *>(form.Text1) : form.HScroll1);
  QCOMPARE(form.ComboGuard, 0);
}

void TestAlarmMonitor::refusedAlarmGoesOnWithTheNext() {
  FormFixture f;
  writeMemos({memo("Bob", "for Bob", Now), memo("All", "for all", Now, Today)});
  writeUsers({{"Bob", password::fieldFor(QStringLiteral("Secret1")).value()}});
  NotePad &form = f.start();
  const Untouched untouched(form);
  const QString question = texts::inputPasswordFor(QStringLiteral("Bob"));
  f.platform.expectBeep();
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("Bob")), texts::IncomingAlarmMemo);
  f.platform.expectInput(question, texts::Norvane, QString(), true);
  f.platform.expectOk(texts::InvalidPassword);
  f.platform.expectOk(texts::IncorrectAlarmPassword, texts::IncorrectPassword);
  f.platform.expectInput(question, texts::Norvane, QString(), true);
  f.platform.expectOk(texts::InvalidPassword);
  f.platform.expectOk(texts::alarmMemoNotShownFor(QStringLiteral("Bob")), texts::AlarmMemoNotShown);
  // The scan goes on: the next due memo comes up, in a view entered afresh.
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
  verifyShown(form, QStringLiteral("All"), QStringLiteral("for all"), QStringLiteral("Memo No.  1 0f  1 For All"));
}

void TestAlarmMonitor::memoToDeletedUser() {
  FormFixture f;
  writeMemos({memo("Zed", "for Zed", Now), memo("All", "for all"), memo("Bob", "for Bob")});
  writeUsers({{"Bob", password::fieldFor(QStringLiteral("Secret1")).value()}});
  NotePad &form = f.start();
  const Untouched untouched(form);
  // No password to ask: Zed is in no record of Book.dat.
  expectShown(f.platform, QStringLiteral("Zed"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
  // ViewList holds record numbers of the file: Zed's own memo and the one to All. Record 3 belongs
  // to Bob and stays out.
  QCOMPARE(form.ViewList, (QList<qint32>{1, 2}));
  verifyShown(form, QStringLiteral("Zed"), QStringLiteral("for Zed"), QStringLiteral("Memo No.  1 0f  2 For Zed"));
}

void TestAlarmMonitor::unreadableRecordEndsTheScan() {
  FormFixture f;
  writeMemos({memo("All", "one"), memo("All", "two"), memo("All", "three", Now), memo("All", "four", Now)});
  NotePad &form = f.start();
  // The build the first paint sets off lists both alarms.
  form.buildAlarmList();
  QCOMPARE(form.alarmList(), (QStringList{QString(), QString(), QString(), Now, Now}));
  // The file loses its last two records behind the window's back.
  QVERIFY(QFile::resize(QStringLiteral("Memos.dat"), 2 * 1080));
  const Untouched untouched(form);
  const QString message = QStringLiteral("There is an invalid alarm in memo number 3 fix as soon as possible!");
  // The view the alarm is to be shown in finds the cut first, and says so. Memo 4 is not
  // examined: it would give a second message.
  f.platform.expectMessage(cutBefore(QStringLiteral("Memos.dat"), 3), texts::Norvane, B::OK, I::Critical, A::OK);
  f.platform.expectOk(message, QStringLiteral("Invalid Alarm"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  // The next tick starts again from the first memo and reports again.
  f.platform.expectOk(message, QStringLiteral("Invalid Alarm"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
}

void TestAlarmMonitor::tickHeldDuringFindPrompt() {
  FormFixture f;
  writeMemos({memo("All", "needle", Now), memo("All", "hay")});
  NotePad &form = f.start();
  form.Command2->click();
  const Untouched untouched(form);
  // Two ticks while the prompt stays open for two minutes: the alarm's minute passes meanwhile.
  f.platform.expectInput(texts::EnterTextToSearch, texts::EnterTextForSearch, QString()).whileShown([&] {
    form.Timer1_Timer();
    f.platform.advance(56);
    form.Timer1_Timer();
    f.platform.advance(64);
  });
  form.Image6->click();
  // Nothing rang inside the prompt.
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Text1->text(), QStringLiteral("hay"));
  // Once the window is idle, one scan from the first held tick's minute, and only one.
  expectShown(f.platform, QStringLiteral("All"));
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  verifyShown(form, QStringLiteral("All"), QStringLiteral("needle"), QStringLiteral("Memo No.  1 0f  2 For All"));
  // A tick of its own now, at 3:47 PM, finds nothing due.
  form.Timer1_Timer();
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
}

void TestAlarmMonitor::tickHeldDuringDeleteQuestion() {
  FormFixture f;
  writeMemos({memo("All", "gone"), memo("All", "rings", Now), memo("All", "stays")});
  NotePad &form = f.start();
  form.Command2->click();
  form.HScroll1->setValue(1);
  QCOMPARE(form.Text1->text(), QStringLiteral("gone"));
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes).whileShown([&] {
    form.Timer1_Timer();
  });
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  // The memo asked about is the one deleted; the alarm memo is now record 1.
  const QList<MemoRecord> stored = readMemos();
  QCOMPARE(stored.size(), 2);
  QCOMPARE(stored[0].trimmed(MemoRecord::MemoText), QStringLiteral("rings"));
  QCOMPARE(stored[1].trimmed(MemoRecord::MemoText), QStringLiteral("stays"));
  const Untouched untouched(form);
  expectShown(f.platform, QStringLiteral("All"));
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  verifyShown(form, QStringLiteral("All"), QStringLiteral("rings"), QStringLiteral("Memo No.  1 0f  2 For All"));
  untouched.verify(form);
}

void TestAlarmMonitor::tickHeldWhileAlarmDialogIsOpen() {
  FormFixture f;
  writeMemos({memo("All", "rings", Now), memo("All", "shown")});
  NotePad &form = f.start();
  form.Command2->click();
  f.platform.expectModal([&](QDialog &dialog) {
    form.Timer1_Timer();
    static_cast<Alarm &>(dialog).Image3->click();
  });
  // The Update that follows the dialog comes first, then the held alarm.
  f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  form.Image7->click();
  VERIFY_SCRIPT(f.platform);
  const Untouched untouched(form);
  expectShown(f.platform, QStringLiteral("All"));
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  verifyShown(form, QStringLiteral("All"), QStringLiteral("rings"), QStringLiteral("Memo No.  1 0f  2 For All"));
  untouched.verify(form);
}

void TestAlarmMonitor::tickDuringAScanRunsAfterIt() {
  FormFixture f;
  // Record 1 is set for 3:46 and is examined at 3:45, too early; by the time the message has
  // closed at 3:46:08 the first scan is already past it. Only a new scan from the top can ring it.
  writeMemos({memo("All", "second", "03:46 PM"), memo("All", "first", Now)});
  NotePad &form = f.start();
  const Untouched untouched(form);
  expectShown(f.platform, QStringLiteral("All"));
  // The next tick comes while the first alarm's message is open, in the next minute.
  f.platform.whileShown([&] {
    f.platform.advance(56);
    form.Timer1_Timer();
  });
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  // The first scan has returned and the second has not begun, since it waits for the event loop.
  // Without this check a scan nested in the first would go unnoticed.
  QCOMPARE(form.Text1->text(), QStringLiteral("first"));
  // It scans after the first scan has ended, and so reaches the earlier record, once.
  expectShown(f.platform, QStringLiteral("All"));
  // The second scan starts from its tick's minute, 3:46, so the 3:45 alarm does not ring again.
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  verifyShown(form, QStringLiteral("All"), QStringLiteral("second"), QStringLiteral("Memo No.  1 0f  2 For All"));
  untouched.verify(form);
}

void TestAlarmMonitor::tickHeldDuringExitIsDropped() {
  FormFixture f;
  writeMemos({memo("All", "rings", Now)});
  NotePad &form = f.start();
  const Untouched untouched(form);
  f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, B::OKCancel, I::None, A::OK).whileShown([&] {
    form.Timer1_Timer();
  });
  form.Image3->click();
  // The window has closed with its files: nothing comes up after it, once the held tick has had its turn.
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  untouched.verify(form);
}

void TestAlarmMonitor::minimisedWindowIsRestoredBeforeTheBeep() {
  FormFixture f;
  writeMemos({memo("All", "rings", Now)});
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  form.showMinimized();
  QTRY_VERIFY_WITH_TIMEOUT(form.isMinimized(), WaitMs);
  std::optional<bool> minimisedAtBeep;
  f.platform.expectBeep().whileShown([&] { minimisedAtBeep = form.isMinimized(); });
  f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
  f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(minimisedAtBeep, std::optional<bool>(false));
  QVERIFY(form.isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!(form.windowHandle()->windowStates() & Qt::WindowMinimized), WaitMs);
}

void TestAlarmMonitor::windowBehindAnotherIsActivated() {
  FormFixture f;
  writeMemos({memo("All", "rings", Now)});
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  QWidget other;
  other.show();
  other.activateWindow();
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &other, WaitMs);
  expectShown(f.platform, QStringLiteral("All"));
  form.Timer1_Timer();
  VERIFY_SCRIPT(f.platform);
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &form, WaitMs);
}

NORVANE_TEST_MAIN(TestAlarmMonitor)
#include "test_alarmmonitor.moc"
