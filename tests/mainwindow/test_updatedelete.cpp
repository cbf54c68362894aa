#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

const QString NotDeleted = QStringLiteral("The memo could not be deleted; every memo is kept as it was.\r\n");

// Starts the form on the files in place and shows position of the selection's view list.
NotePad &startViewing(FormFixture &f, const QString &selection, int position) {
  // The files have to be written before this call, and position is then a place in the view list,
  // not a record number. Pass 0 when that list is empty.
  NotePad &form = f.start();
  form.Command2->click();
  // The user box already holds All after the start, so only other names are typed.
  if (selection != QStringLiteral("All")) typeUser(form, selection);
  form.HScroll1->setValue(position);
  return form;
}

// Tells a file that was replaced from one left alone, even when both hold the same bytes. A failed
// stat gives 0, which also differs from the number of an existing file, so callers need another
// check that the file is there.
ino_t inodeOf(const QString &file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

// The texts come in file order, so one comparison covers both which memos are left and their
// sequence.
QStringList bodies(const QList<MemoRecord> &memos) {
  QStringList out;
  for (const MemoRecord &m : memos) out << m.trimmed(MemoRecord::MemoText);
  return out;
}

// Odd memos ring every day at their number's hour, so the alarm list shows which entry went where.
QString alarmOf(int n) { return n % 2 ? QStringLiteral("%1:00 AM").arg(n, 2, 10, QLatin1Char('0')) : QString(); }

// Memo n goes to the n-th word of addressees and reads mn.
QList<MemoFields> lettered(const QString &addressees) {
  // "Bob All" gives m1 to Bob with an alarm at 01:00 AM and m2 to All without one.
  QList<MemoFields> memos;
  // Skipping empty parts makes an empty string mean no memos at all; a plain split would yield one
  // memo with an empty addressee.
  const QStringList to = addressees.split(u' ', Qt::SkipEmptyParts);
  // n starts at 1 so that the digit in the text is also the record number before any deletion.
  for (int n = 1; n <= to.size(); ++n)
    memos << MemoFields{to[n - 1],
                        QStringLiteral("Ann"),
                        QStringLiteral("12/%1/26 9:00:00 AM").arg(n),
                        QStringLiteral("m%1").arg(n),
                        alarmOf(n),
                        QString()};
  return memos;
}

}  // namespace

class TestUpdateDelete : public QObject {
  Q_OBJECT

 private slots:
  void updateRefusedOutsideViewing_data();
  void updateRefusedOutsideViewing();
  void update_data();
  void update();
  void updateOfEmptyMemoIsRefused();
  void updateWithoutDisplayedMemo_data();
  void updateWithoutDisplayedMemo();
  void failedUpdateChangesNothing();

  void deleteRefusedOutsideViewing();
  void deleteInNewMemoModeDiscardsTheMemo();
  void deletePositions_data();
  void deletePositions();
  void deleteQuestions_data();
  void deleteQuestions();
  void deleteWithEmptyMemoFile();
  void deleteWithEmptyViewListRewritesAll();
  void failedCompactionLosesNothing_data();
  void failedCompactionLosesNothing();
  void unreadableMemoUnderTheLockIsSaid();
  void leftoverTemporaryFileIsOverwritten();
  void memoFileLostShowsNoMemos();
};

void TestUpdateDelete::updateRefusedOutsideViewing_data() {
  QTest::addColumn<bool>("newMemo");
  QTest::newRow("idle mode") << false;
  QTest::newRow("new-memo mode") << true;
}

void TestUpdateDelete::updateRefusedOutsideViewing() {
  QFETCH(bool, newMemo);
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  if (newMemo) {
    form.Command1->click();
    QTest::keyClicks(form.Text1, QStringLiteral("not yet saved"));
  }
  const QString mode = form.Command1->text();
  f.platform.expectOk(QStringLiteral("Update cancelled, only possible while Viewing Memos"));
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(form.Command1->text(), mode);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
}

void TestUpdateDelete::update_data() {
  QTest::addColumn<int>("position");  // under Bob, whose view list is records 1, 2, 4, 5
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("time");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("storedFrom");
  QTest::addColumn<QString>("storedBody");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("alarmLine");
  const QString none;
  const QString notSet = texts::AlarmNotSet;
  // clang-format off
  QTest::newRow("unchanged memo") << 1 << "Ann" << "one for Bob" << none << none << "Ann" << "one for Bob" << none << notSet;
  QTest::newRow("memo to All under Bob") << 2 << "Dora" << "two for all, read" << none << none << "Dora" << "two for all, read" << none << notSet;
  QTest::newRow("blanks around are trimmed") << 1 << "  Ann  " << "  spaced  " << none << none << "Ann" << "spaced" << none << notSet;
  QTest::newRow("From longer than its field") << 1 << QString(30, u'f') << "one for Bob" << none << none << QString(25, u'f') << "one for Bob" << none << notSet;
  QTest::newRow("body longer than its field") << 1 << "Ann" << QString(1000, u'b') << none << none << "Ann" << QString(940, u'b') << none << notSet;
  QTest::newRow("line breaks kept") << 1 << "Ann" << "first\r\nsecond" << none << none << "Ann" << "first\r\nsecond" << none << notSet;
  QTest::newRow("body only") << 1 << none << "just a body" << none << none << none << "just a body" << none << notSet;
  QTest::newRow("From only") << 1 << "only From" << none << none << none << "only From" << none << none << notSet;
  QTest::newRow("dated alarm set") << 1 << "Ann" << "one for Bob" << "09:15 AM" << "12/31/26" << "Ann" << "one for Bob" << "12/31/2609:15 AM" << "Alarm: 12/31/26  09:15 AM";
  QTest::newRow("everyday alarm set") << 2 << "Ann" << "two for all" << "05:00 PM" << none << "Ann" << "two for all" << "05:00 PM" << "Alarm:   05:00 PM";
  QTest::newRow("alarm cleared") << 4 << "Cy" << "five for Bob" << none << none << "Cy" << "five for Bob" << none << notSet;
  QTest::newRow("alarm stored as held") << 3 << "Bob" << "four for all" << " 07:00 AM" << none << "Bob" << "four for all" << "07:00 AM" << "Alarm:   07:00 AM";
  // clang-format on
}

void TestUpdateDelete::update() {
  QFETCH(int, position);
  QFETCH(QString, from);
  QFETCH(QString, body);
  QFETCH(QString, time);
  QFETCH(QString, date);
  QFETCH(QString, storedFrom);
  QFETCH(QString, storedBody);
  QFETCH(QString, entry);
  QFETCH(QString, alarmLine);
  const qint32 record = QList<qint32>{1, 2, 4, 5}[position - 1];
  FormFixture f;
  const QList<MemoFields> memos = fiveMemos();
  writeMemos(memos);
  NotePad &form = startViewing(f, QStringLiteral("Bob"), position);
  const QString caption = form.Label1->text();
  form.buildAlarmList();
  QStringList alarms = form.alarmList();
  form.Text2->setText(from);
  form.Text1->setText(body);
  // What the alarm dialog leaves in the public variables.
  form.altime = time;
  form.aldate = date;
  f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);

  // Addressee and stamp stay; the alarm goes in as held; no other record changes.
  MemoFields want = memos[record - 1];
  want.from = storedFrom;
  want.text = storedBody;
  want.alarmTime = time;
  want.alarmDate = date;
  QList<MemoFields> all = memos;
  all[record - 1] = want;
  const QList<MemoRecord> stored = readMemos();
  QCOMPARE(stored.size(), 5);
  for (int n = 1; n <= 5; ++n)
    QCOMPARE(QByteArray(stored[n - 1].data(), 1080), QByteArray(memoRecord(all[n - 1]).data(), 1080));
  alarms[record] = entry;
  QCOMPARE(form.alarmList(), alarms);

  // Shown again from the record.
  QCOMPARE(form.Text1->text(), storedBody);
  QCOMPARE(form.Text2->text(), storedFrom);
  QCOMPARE(form.Label6->text(), alarmLine);
  QCOMPARE(form.Label4->text(), memos[record - 1].stamp.leftJustified(30, u' '));
  QCOMPARE(form.ViewPos, position);
  QCOMPARE(form.Label1->text(), caption);
  QCOMPARE(form.Command2->text(), texts::StopView);
}

void TestUpdateDelete::updateOfEmptyMemoIsRefused() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = startViewing(f, QStringLiteral("Bob"), 1);
  form.buildAlarmList();
  const QStringList alarms = form.alarmList();
  form.Text1->setText(QString());
  form.Text2->setText(QString());
  form.altime = QStringLiteral("09:15 AM");
  f.platform.expectOk(QStringLiteral("Insufficient information in the present record, it will not be saved"));
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(form.alarmList(), alarms);
}

void TestUpdateDelete::updateWithoutDisplayedMemo_data() {
  QTest::addColumn<QString>("addressees");
  QTest::addColumn<bool>("reported");
  // An empty file and an empty view list look alike on the form but answer differently: the first
  // ignores the click, the second reports a failure.
  QTest::newRow("empty memo file does nothing") << "" << false;
  // Two records exist, but neither is addressed to All, so the view has no record to write to.
  QTest::newRow("empty view list fails") << "Bob Ann" << true;
}

void TestUpdateDelete::updateWithoutDisplayedMemo() {
  QFETCH(QString, addressees);
  QFETCH(bool, reported);
  FormFixture f;
  writeMemos(lettered(addressees));
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = startViewing(f, QStringLiteral("All"), 0);
  QCOMPARE(form.Text1->text(), texts::NoMemosToThisUser);
  if (reported) f.platform.expectOk(texts::ChangeFailed);
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(f.platform.transcript.size(), reported ? 1 : 0);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(form.Label1->text(), texts::NoMemosYet);
}

void TestUpdateDelete::failedUpdateChangesNothing() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = startViewing(f, QStringLiteral("Bob"), 2);
  form.buildAlarmList();
  const QStringList alarms = form.alarmList();
  form.Text1->setText(QStringLiteral("edited"));
  form.altime = QStringLiteral("09:15 AM");
  f.platform.expectOk(texts::ChangeFailed + QStringLiteral("\r\nMemos.dat: cannot be written (File too large)"));
  {
    WritesRefused refused;
    form.Image2->click();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(form.alarmList(), alarms);
  // Not shown again: the edits stay in the boxes to be tried once more.
  QCOMPARE(form.Text1->text(), QStringLiteral("edited"));
  f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(readMemos()[1].trimmed(MemoRecord::MemoText), QStringLiteral("edited"));
  QCOMPARE(form.alarmList()[2], QStringLiteral("09:15 AM"));
}

void TestUpdateDelete::deleteRefusedOutsideViewing() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  f.platform.expectOk(QStringLiteral("Can't delete unless Viewing Memos"));
  form.mnudelete->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(form.MemoCount, 5);
  QCOMPARE(form.Label1->text(), texts::AddMemoMode);
}

void TestUpdateDelete::deleteInNewMemoModeDiscardsTheMemo() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  form.Command1->click();
  QTest::keyClicks(form.Text2, QStringLiteral("Ann"));
  QTest::keyClicks(form.Text1, QStringLiteral("typed, then thrown away"));
  f.platform.expectOk(texts::InsufficientMemo);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QCOMPARE(form.MemoCount, 5);
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), 6);
  QCOMPARE(form.addrec, 0);
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.Label1->text(), QStringLiteral("0 New Memos!"));
  QCOMPARE(form.Text1->text(), texts::StartupHint);
}

void TestUpdateDelete::deletePositions_data() {
  QTest::addColumn<QString>("addressees");
  QTest::addColumn<QString>("selection");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("remaining");
  QTest::addColumn<std::optional<QString>>("shown");  // the memo shown afterwards; none: the empty display
  QTest::addColumn<QString>("caption");
  // All sees records 1, 3, 4, 6 and 7.
  const QString seven = QStringLiteral("All Bob All All Ann All All");
  using Shown = std::optional<QString>;
  // clang-format off
  QTest::newRow("third of five") << seven << "All" << 3 << "m1 m2 m3 m5 m6 m7" << Shown("m3") << "Memo No.  2 0f  4 For All";
  QTest::newRow("first of five") << seven << "All" << 1 << "m2 m3 m4 m5 m6 m7" << Shown("m3") << "Memo No.  1 0f  4 For All";
  QTest::newRow("last of five") << seven << "All" << 5 << "m1 m2 m3 m4 m5 m6" << Shown("m6") << "Memo No.  4 0f  4 For All";
  QTest::newRow("own memo under a user") << "Bob All Bob" << "Bob" << 3 << "m1 m2" << Shown("m2") << "Memo No.  2 0f  2 For Bob (To All)";
  QTest::newRow("only memo of the list") << "Bob All Ann" << "All" << 1 << "m1 m3" << Shown() << texts::NoMemosYet;
  QTest::newRow("only memo of the file") << "All" << "All" << 1 << "" << Shown() << texts::NoMemosYet;
  // clang-format on
}

void TestUpdateDelete::deletePositions() {
  QFETCH(QString, addressees);
  QFETCH(QString, selection);
  QFETCH(int, position);
  QFETCH(QString, remaining);
  QFETCH(std::optional<QString>, shown);
  QFETCH(QString, caption);
  FormFixture f;
  writeMemos(lettered(addressees));
  NotePad &form = startViewing(f, selection, position);
  QCOMPARE(form.ViewPos, position);
  form.buildAlarmList();
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);

  const QStringList kept = remaining.split(u' ', Qt::SkipEmptyParts);
  QCOMPARE(bodies(readMemos()), kept);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")).size(), kept.size() * 1080);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(form.MemoCount, kept.size());
  // Entry i belongs to record i again, each alarm having moved down with its memo.
  QStringList alarms{QString()};
  for (const QString &body : kept) alarms << alarmOf(body.mid(1).toInt());
  QCOMPARE(form.alarmList(), alarms);

  QCOMPARE(form.Label1->text(), caption);
  if (shown) {
    QCOMPARE(form.Text1->text(), *shown);
    QCOMPARE(form.HScroll1->value(), form.ViewPos);
    QCOMPARE(form.HScroll1->maximum(), form.ViewCount);
  } else {
    QCOMPARE(form.ViewPos, 0);
    QCOMPARE(form.Text1->text(), texts::NoMemosToThisUser);
    QCOMPARE(form.HScroll1->maximum(), 0);
  }
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.Combo1->currentText(), selection);
}

void TestUpdateDelete::deleteQuestions_data() {
  QTest::addColumn<QString>("selection");
  QTest::addColumn<int>("position");  // Bob sees records 1, 2, 4, 5; All sees 2 and 4
  QTest::addColumn<A>("sure");
  QTest::addColumn<std::optional<A>>("anyway");  // the answer to the second question; none: it is not asked
  QTest::addColumn<bool>("deleted");
  QTest::addColumn<QString>("remaining");
  QTest::addColumn<QString>("named");  // the memo, as the first question tells a screen reader of it
  // Separated by commas because the texts themselves contain blanks.
  const QString five = QStringLiteral("one for Bob,two for all,three for Ann,four for all,five for Bob");
  // An empty optional stands for a question that must not appear, which differs from one answered
  // with Cancel.
  const std::optional<A> notAsked, ok(A::OK);
  const QString two = QStringLiteral("from Ann, 12/2/26 9:00:00 AM: two for all. Alarm Not Set");
  // clang-format off
  QTest::newRow("No at the first question") << "Bob" << 2 << A::No << notAsked << false << five
      << "Memo 2 of 4, for Bob, to All, " + two;
  QTest::newRow("memo to All under Bob, OK") << "Bob" << 2 << A::Yes << ok << true << "one for Bob,three for Ann,four for all,five for Bob"
      << "Memo 2 of 4, for Bob, to All, " + two;
  // Yes to the first question is not enough for a memo left to All; Cancel at the second still
  // keeps it.
  QTest::newRow("memo to All under Bob, Cancel") << "Bob" << 2 << A::Yes << std::optional(A::Cancel) << false << five
      << "Memo 2 of 4, for Bob, to All, " + two;
  // The typed name finds Bob's memos despite its blanks. Position 3 is record 4, a memo to All.
  QTest::newRow("name with blanks around") << "  Bob " << 3 << A::Yes << ok << true << "one for Bob,two for all,three for Ann,five for Bob"
      << "Memo 3 of 4, for Bob, to All, from Bob, 12/4/26 9:00:00 AM: four for all. Alarm:   05:34 PM";
  // This is the same record as in the rows above, but under All it counts as the user's own and
  // needs no second question.
  QTest::newRow("same memo under All") << "All" << 1 << A::Yes << notAsked << true << "one for Bob,three for Ann,four for all,five for Bob"
      << "Memo 1 of 2, for All, " + two;
  QTest::newRow("own memo under Bob") << "Bob" << 4 << A::Yes << notAsked << true << "one for Bob,two for all,three for Ann,four for all"
      << "Memo 4 of 4, for Bob, from Cy, 12/5/26 9:00:00 AM: five for Bob. Alarm: 12/24/26  08:00 AM";
  // clang-format on
}

void TestUpdateDelete::deleteQuestions() {
  QFETCH(QString, selection);
  QFETCH(int, position);
  QFETCH(A, sure);
  QFETCH(std::optional<A>, anyway);
  QFETCH(bool, deleted);
  QFETCH(QString, remaining);
  QFETCH(QString, named);
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = startViewing(f, selection, position);
  const QString caption = form.Label1->text();
  // Enter answers No, the safe answer; a screen reader is told which memo is meant.
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, sure)
      .withDefault(A::No)
      .withDescription(named);
  // The second question names the user box's text without its blanks.
  if (anyway)
    f.platform.expectMessage(QStringLiteral("This memo was left to 'All' users, not '") + selection.trimmed() +
                                 QStringLiteral("', delete it anyway?"),
                             texts::NotYourMemoDeleteAnyway, B::OKCancel, I::None, *anyway);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(bodies(readMemos()), remaining.split(u','));
  if (!deleted) {
    QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
    QCOMPARE(form.ViewPos, position);
    QCOMPARE(form.Label1->text(), caption);
  }
  QCOMPARE(form.MemoCount, deleted ? 4 : 5);
}

void TestUpdateDelete::deleteWithEmptyMemoFile() {
  FormFixture f;
  NotePad &form = startViewing(f, QStringLiteral("All"), 0);
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
      .expectOk(QStringLiteral("No Memos yet, so no Delete!"), texts::NoMemos);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")).size(), 0);
  QCOMPARE(form.MemoCount, 0);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
}

void TestUpdateDelete::deleteWithEmptyViewListRewritesAll() {
  FormFixture f;
  writeMemos(lettered(QStringLiteral("Bob Ann Bob")));
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  const ino_t oldFile = inodeOf(QStringLiteral("Memos.dat"));
  NotePad &form = startViewing(f, QStringLiteral("All"), 0);
  form.buildAlarmList();
  const QStringList alarms = form.alarmList();
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  // A new file with every record, in place of the old one.
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QVERIFY(inodeOf(QStringLiteral("Memos.dat")) != oldFile);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(form.MemoCount, 3);
  QCOMPARE(form.alarmList(), alarms);
  QCOMPARE(form.ViewPos, 0);
  QCOMPARE(form.Label1->text(), texts::NoMemosYet);
}

void TestUpdateDelete::failedCompactionLosesNothing_data() {
  QTest::addColumn<bool>("folder");
  QTest::addColumn<QString>("reason");
  // The two rows fail at different stages: here memo.tem is opened but cannot be filled, in the
  // next row it cannot even be opened.
  QTest::newRow("disk full under memo.tem") << false << "memo.tem: cannot be written (File too large)";
  QTest::newRow("memo.tem cannot be created") << true << "memo.tem: cannot be opened or created (Is a directory)";
}

void TestUpdateDelete::failedCompactionLosesNothing() {
  QFETCH(bool, folder);
  QFETCH(QString, reason);
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  if (folder) {
    QVERIFY(QDir().mkdir(QStringLiteral("memo.tem")));
    // Said at start, and the deletion still tried when asked for.
    f.platform.expectMessage(QStringLiteral("memo.tem is not a file and cannot be used; remove it. Until then nothing "
                                            "can be deleted from Memos.dat."),
                             QStringLiteral("Norvane"), B::OK, I::Warning, A::OK);
  }
  NotePad &form = startViewing(f, QStringLiteral("Bob"), 3);
  form.buildAlarmList();
  const QStringList alarms = form.alarmList();
  const QList<qint32> list = form.ViewList;
  const QString caption = form.Label1->text();
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
      .expectMessage(QStringLiteral("This memo was left to 'All' users, not 'Bob', delete it anyway?"),
                     texts::NotYourMemoDeleteAnyway, B::OKCancel, I::None, A::OK)
      .expectMessage(NotDeleted + reason, texts::Norvane, B::OK, I::Critical, A::OK);
  {
    std::optional<WritesRefused> full;
    if (!folder) full.emplace();
    form.Image1->click();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  // The half-written file went; a folder of that name is no file to remove.
  if (!folder) QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(form.MemoCount, 5);
  QCOMPARE(form.alarmList(), alarms);
  QCOMPARE(form.ViewList, list);
  QCOMPARE(form.ViewPos, 3);
  QCOMPARE(form.Label1->text(), caption);
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));

  // The memo file is open again as it was: once the obstacle is gone the same delete goes through.
  if (folder) QVERIFY(QDir().rmdir(QStringLiteral("memo.tem")));
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
      .expectMessage(QStringLiteral("This memo was left to 'All' users, not 'Bob', delete it anyway?"),
                     texts::NotYourMemoDeleteAnyway, B::OKCancel, I::None, A::OK);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(bodies(readMemos()), (QStringList{QStringLiteral("one for Bob"), QStringLiteral("two for all"),
                                             QStringLiteral("three for Ann"), QStringLiteral("five for Bob")}));
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
}

void TestUpdateDelete::unreadableMemoUnderTheLockIsSaid() {
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = startViewing(f, QStringLiteral("Bob"), 3);
  QCOMPARE(form.ViewList.at(2), 4);
  // Memo 4 was read before the last question; the disk fails from it on while
  // the question is open, so that the deletion's check under the lock cannot
  // read it: a failure of the disk, not another copy's change.
  std::optional<ReadsFail> failing;
  f.platform
      .expectMessage(QStringLiteral("Are you sure you wish to delete this memo?"), QStringLiteral("Delete?"), B::YesNo,
                     I::None, A::Yes)
      .expectMessage(QStringLiteral("This memo was left to 'All' users, not 'Bob', delete it anyway?"),
                     QStringLiteral("Not Your Memo, Delete Anyway?"), B::OKCancel, I::None, A::OK)
      .whileShown([&] { failing.emplace(QStringLiteral("Memos.dat"), 3 * 1080); })
      .expectMessage(NotDeleted + QStringLiteral("Memos.dat: cannot be read (Input/output error)"),
                     QStringLiteral("Norvane"), B::OK, I::Critical, A::OK);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(failing);
  failing.reset();
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(form.MemoCount, 5);
  QCOMPARE(form.ViewPos, 3);
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
  QVERIFY(form.MemoFile.isOpen());
}

void TestUpdateDelete::leftoverTemporaryFileIsOverwritten() {
  FormFixture f;
  writeMemos(lettered(QStringLiteral("All All")));
  // What an earlier stop in the middle of a deletion may leave: more records than the result.
  writeMemos(lettered(QStringLiteral("Ann Ann Ann Ann Ann Ann")), QStringLiteral("memo.tem"));
  NotePad &form = startViewing(f, QStringLiteral("All"), 2);
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(bodies(readMemos()), QStringList{QStringLiteral("m1")});
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")).size(), 1080);
  QVERIFY(!QFile::exists(QStringLiteral("memo.tem")));
  QCOMPARE(form.Text1->text(), QStringLiteral("m1"));
}

void TestUpdateDelete::memoFileLostShowsNoMemos() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = startViewing(f, QStringLiteral("All"), 1);
  const QString folderInPlace = QStringLiteral("Memos.dat: cannot be opened or created (Is a directory)");
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
      .whileShown([] { putFolderInPlaceOf(QStringLiteral("Memos.dat")); })
      .expectMessage(NotDeleted + folderInPlace, texts::Norvane, B::OK, I::Critical, A::OK)
      .expectMessage(texts::MemoFileNotReopened + folderInPlace, texts::Norvane, B::OK, I::Critical, A::OK);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(!form.MemoFile.isOpen());
  QCOMPARE(form.MemoCount, 0);
  QCOMPARE(form.alarmList(), QStringList{QString()});
  QVERIFY(form.ViewList.isEmpty());
  QCOMPARE(form.ViewPos, 0);
  QCOMPARE(form.HScroll1->maximum(), 0);
  QCOMPARE(form.Text1->text(), texts::NoMemosToThisUser);
  QCOMPARE(form.Label1->text(), texts::NoMemosYet);
  QCOMPARE(form.Command2->text(), texts::StopView);
}

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it.
NORVANE_TEST_MAIN(TestUpdateDelete)
#include "test_updatedelete.moc"
