#include <QAbstractItemView>
#include <QFile>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

// Gives a braced list the exact type of ViewList, which QCOMPARE and the data columns need.
QList<qint32> list(std::initializer_list<qint32> n) { return QList<qint32>(n); }

// Memos 1 to 12: to Bob, Ann and All in turn.
QList<MemoFields> twelveMemos() {
  // The index is the remainder by 3: memo 1 gives 1, Bob; memo 2 gives 2, Ann; memo 3 gives 0,
  // All. Bob therefore sees 1, 4, 7 and 10 of his own and 3, 6, 9 and 12 to All.
  const QString to[] = {QStringLiteral("All"), QStringLiteral("Bob"), QStringLiteral("Ann")};
  QList<MemoFields> memos;
  for (int i = 1; i <= 12; ++i) memos << MemoFields{to[i % 3], {}, {}, QStringLiteral("memo %1").arg(i)};
  return memos;
}

// Another program gives Memos.dat this length, through a handle of its own;
// what it adds is memos to Bob.
void resizeElsewhere(qint64 bytes) {
  QFile other(QStringLiteral("Memos.dat"));
  QVERIFY(other.open(QIODevice::ReadWrite));
  // Twenty records are the most one call can add with content. The largest growth asked for here
  // is eight, from 4 to 12 or from 12 to 20.
  const QByteArray added = QByteArray(memoRecord({QStringLiteral("Bob")}).data(), MemoRecord::Length).repeated(20);
  if (bytes > other.size()) QVERIFY(other.seek(other.size()) && other.write(added.left(bytes - other.size())) > 0);
  // Makes a cut; after growth the length is already right. A length inside a record is allowed: 12
  // records and 700 bytes leave a part of a thirteenth at the end.
  QVERIFY(other.resize(bytes));
}

// The box that says a scan stopped before the records counted: record n could not be read.
ScriptedPlatform &expectCutAt(ScriptedPlatform &platform, int n) {
  return platform.expectMessage(cutBefore(QStringLiteral("Memos.dat"), n), texts::Norvane, Platform::Buttons::OK,
                                Platform::Icon::Critical, Platform::Answer::OK);
}

}  // namespace

// Each test makes its own fixture and window, so the view, the selection and any cut already told
// start afresh.
class TestBrowsing : public QObject {
  Q_OBJECT

 private slots:
  void emptyFileShowsEmptyView();
  void selections_data();
  void selections();
  void memoOnScreen_data();
  void memoOnScreen();
  void enteringAlwaysStartsOnAll();
  void stopViewRestoresIdle();
  void viewMemosFinishesNewMemoFirst();
  void scrollBarByArrowTrackAndDrag();
  void scrollToSameValueShowsNothingNew();
  void pickingFromTheListSwitchesTheView();
  void unreadableMemoIsNeverShownAsAnother();
  void fileChangedBehindTheProgramsBack_data();
  void fileChangedBehindTheProgramsBack();
  void cutFileIsToldOnceForEachCut();
  void menuItemForwards();
};

void TestBrowsing::emptyFileShowsEmptyView() {
  FormFixture f;
  NotePad &form = f.start();
  form.Command2->click();
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.Label1->text(), texts::NoMemosYet);
  QCOMPARE(form.Text1->text(), texts::NoMemosToThisUser);
  QCOMPARE(form.Text2->text(), QString());
  QCOMPARE(form.Label4->text(), texts::MessageTimeAndDate);
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
  QCOMPARE(form.HScroll1->minimum(), 0);
  QCOMPARE(form.HScroll1->maximum(), 0);
  QCOMPARE(form.HScroll1->value(), 0);
  QCOMPARE(form.ViewCount, 0);
  QCOMPARE(form.ViewPos, 0);
  VERIFY_SCRIPT(f.platform);
}

// In the five memos 1 and 5 are to Bob, 3 is to Ann, 2 and 4 are to All. A name sees its own memos
// and those to All, and case counts. The caption adds (To All) when the memo on screen is to All
// but the name typed is not exactly All: Ann's view ends on record 4, so it has the addition,
// while Bob's ends on his own record 5.
void TestBrowsing::selections_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QList<qint32>>("seen");
  QTest::addColumn<QString>("caption");
  QTest::newRow("All sees memos to all") << "All" << list({2, 4}) << "Memo No.  2 0f  2 For All";
  QTest::newRow("Bob sees his and all") << "Bob" << list({1, 2, 4, 5}) << "Memo No.  4 0f  4 For Bob";
  QTest::newRow("Ann") << "Ann" << list({2, 3, 4}) << "Memo No.  3 0f  3 For Ann (To All)";
  QTest::newRow("bob is another name") << "bob" << list({2, 4}) << "Memo No.  2 0f  2 For bob (To All)";
  // Blanks are trimmed for the lookup but kept in the caption: of the two blanks before Bob, one
  // belongs to the caption and one was typed.
  QTest::newRow("blanks around are trimmed") << " Bob  " << list({1, 2, 4, 5}) << "Memo No.  4 0f  4 For  Bob  ";
  QTest::newRow("all in lower case") << "all" << list({2, 4}) << "Memo No.  2 0f  2 For all (To All)";
  QTest::newRow("nobody's name") << "Zed" << list({2, 4}) << "Memo No.  2 0f  2 For Zed (To All)";
}

void TestBrowsing::selections() {
  QFETCH(QString, typed);
  QFETCH(QList<qint32>, seen);
  QFETCH(QString, caption);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  // Entering lists All's memos, so what is compared further down comes from the name typed after
  // it.
  QCOMPARE(form.ViewList, list({2, 4}));
  typeUser(form, typed);
  QCOMPARE(form.Combo1->currentText(), typed);
  QCOMPARE(form.ViewList, seen);
  QCOMPARE(form.ViewCount, seen.size());
  // A new selection opens on its last memo, so position, count and the bar's value agree.
  QCOMPARE(form.ViewPos, seen.size());
  QCOMPARE(form.Label1->text(), caption);
  QCOMPARE(form.HScroll1->minimum(), 1);
  QCOMPARE(form.HScroll1->maximum(), seen.size());
  QCOMPARE(form.HScroll1->value(), seen.size());
  VERIFY_SCRIPT(f.platform);
}

void TestBrowsing::memoOnScreen_data() {
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("stamp");
  QTest::addColumn<QString>("alarm");
  QTest::addColumn<QString>("caption");
  // Under Bob: records 1, 2, 4, 5.
  // clang-format off
  QTest::newRow("own memo, no alarm") << 1 << "one for Bob" << "Ann" << "12/1/26 9:00:00 AM" << texts::AlarmNotSet << "Memo No.  1 0f  4 For Bob";
  QTest::newRow("memo to all") << 2 << "two for all" << "Ann" << "12/2/26 9:00:00 AM" << texts::AlarmNotSet << "Memo No.  2 0f  4 For Bob (To All)";
  QTest::newRow("everyday alarm") << 3 << "four for all" << "Bob" << "12/4/26 9:00:00 AM" << "Alarm:   05:34 PM" << "Memo No.  3 0f  4 For Bob (To All)";
  QTest::newRow("dated alarm") << 4 << "five for Bob" << "Cy" << "12/5/26 9:00:00 AM" << "Alarm: 12/24/26  08:00 AM" << "Memo No.  4 0f  4 For Bob";
  // clang-format on
}

void TestBrowsing::memoOnScreen() {
  QFETCH(int, position);
  QFETCH(QString, body);
  QFETCH(QString, from);
  QFETCH(QString, stamp);
  QFETCH(QString, alarm);
  QFETCH(QString, caption);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  // Bob's view already stands at 4, so in the last row this changes nothing and the memo checked
  // is the one the selection itself showed.
  form.HScroll1->setValue(position);
  QCOMPARE(form.ViewPos, position);
  QCOMPARE(form.Text1->text(), body);
  QCOMPARE(form.Text2->text(), from);
  // The stamp is shown as stored, trailing blanks and all.
  QCOMPARE(form.Label4->text(), stamp.leftJustified(30, u' '));
  QCOMPARE(form.Label6->text(), alarm);
  QCOMPARE(form.Label1->text(), caption);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
}

void TestBrowsing::enteringAlwaysStartsOnAll() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  typeUser(form, QStringLiteral("Bob"));
  // Idle mode: the selection changes nothing.
  QVERIFY(form.ViewList.isEmpty());
  QCOMPARE(form.Label1->text(), texts::AddMemoMode);
  form.altime = QStringLiteral("stale");
  form.mnuinput->trigger();
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.ViewList, list({2, 4}));
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
  QCOMPARE(form.altime, QStringLiteral("05:34 PM"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  2 0f  2 For All"));
}

// The same button leaves the view. Bob is selected in between, so that leaving has more to undo
// than the state in which the view was entered.
void TestBrowsing::stopViewRestoresIdle() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  form.Command2->click();
  verifyIdleMode(form);
}

void TestBrowsing::viewMemosFinishesNewMemoFirst() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command1->click();
  typeUser(form, QStringLiteral("Ann"));
  QTest::keyClicks(form.Text1, QStringLiteral("sixth"));
  QCOMPARE(form.NewMemos, 1);
  form.Command2->click();
  QCOMPARE(form.MemoCount, 6);
  QCOMPARE(readMemos()[5].trimmed(MemoRecord::MemoTo), QStringLiteral("Ann"));
  QCOMPARE(form.NewMemos, 0);
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.ViewList, list({2, 4}));
  VERIFY_SCRIPT(f.platform);
}

void TestBrowsing::scrollBarByArrowTrackAndDrag() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  QScrollBar *bar = form.HScroll1;
  QCOMPARE(form.ViewPos, 4);

  // An arrow click moves one memo.
  QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, QStyle::SC_ScrollBarSubLine));
  QCOMPARE(form.ViewPos, 3);
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  3 0f  4 For Bob (To All)"));
  // A click in the track beside the thumb moves one memo too.
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    QPoint(partOf(bar, QStyle::SC_ScrollBarSubLine).x() + 20, bar->height() / 2));
  QCOMPARE(form.ViewPos, 2);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));

  // Dragging the thumb shows nothing until it is released.
  const QPoint thumb = partOf(bar, QStyle::SC_ScrollBarSlider);
  const QPoint end = partOf(bar, QStyle::SC_ScrollBarAddLine) - QPoint(12, 0);
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
  QMouseEvent move(QEvent::MouseMove, QPointF(end), bar->mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  QCOMPARE(bar->sliderPosition(), 4);
  QCOMPARE(form.ViewPos, 2);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
  QCOMPARE(form.ViewPos, 4);
  QCOMPARE(form.Text1->text(), QStringLiteral("five for Bob"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  4 0f  4 For Bob"));
}

void TestBrowsing::scrollToSameValueShowsNothingNew() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  form.Text1->setText(QStringLiteral("edited, not saved"));
  // A slider signals a change only when its value differs, so this call must not reload the memo
  // over the edited text. Moving to 1 below does reload, and the edit is gone.
  form.HScroll1->setValue(form.ViewPos);
  QCOMPARE(form.Text1->text(), QStringLiteral("edited, not saved"));
  form.HScroll1->setValue(1);
  QCOMPARE(form.ViewPos, 1);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
}

void TestBrowsing::pickingFromTheListSwitchesTheView() {
  FormFixture f;
  writeMemos(fiveMemos());
  // A password written in the clear by an earlier version: asked once means handled once.
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), QStringLiteral("pw")}});
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  form.Command2->click();
  f.platform.expectInput(texts::inputPasswordFor(QStringLiteral("Bob")), texts::Norvane, QStringLiteral("pw"), true);
  form.Combo1->showPopup();
  QAbstractItemView *view = form.Combo1->view();
  QVERIFY(QTest::qWaitForWindowExposed(view->window(), WaitMs));
  const QModelIndex bob = view->model()->index(form.Combo1->findText(QStringLiteral("Bob")), 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(bob).center());
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.ViewList, list({1, 2, 4, 5}));
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  4 0f  4 For Bob"));
  VERIFY_SCRIPT(f.platform);
}

void TestBrowsing::unreadableMemoIsNeverShownAsAnother() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));  // records 1, 2, 4, 5
  form.HScroll1->setValue(2);
  QCOMPARE(form.Text1->text(), QStringLiteral("two for all"));
  // The file loses its last two records behind the program's back.
  QVERIFY(QFile::resize(QStringLiteral("Memos.dat"), 3 * MemoRecord::Length));
  f.platform.expectMessage(
      QStringLiteral("Memo number 4 cannot be read.\r\nMemos.dat: cannot be read (Input/output error)"), texts::Norvane,
      Platform::Buttons::OK, Platform::Icon::Critical, Platform::Answer::OK);
  form.HScroll1->setValue(3);
  VERIFY_SCRIPT(f.platform);
  // The empty display, not memo 2 left standing, and no alarm to carry into an Update.
  QCOMPARE(form.ViewPos, 3);
  QCOMPARE(form.Text1->text(), QString());
  QCOMPARE(form.Text2->text(), QString());
  QCOMPARE(form.Label4->text(), texts::EmptyMemoTimeAndDate);
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  3 0f  4 For Bob"));
  QCOMPARE(form.HScroll1->value(), 3);
  QVERIFY(form.altime.isEmpty());
  QVERIFY(form.aldate.isEmpty());
  // A readable memo shows again as before.
  form.HScroll1->setValue(1);
  QCOMPARE(form.Text1->text(), QStringLiteral("one for Bob"));
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  1 0f  4 For Bob"));
}

void TestBrowsing::fileChangedBehindTheProgramsBack_data() {
  QTest::addColumn<qint64>("bytes");  // the file's length afterwards; what is added is memos to Bob
  QTest::addColumn<QList<qint32>>("seen");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("cutAt");  // the first of the counted records the file no longer has; 0: none
  const qint64 L = MemoRecord::Length;
  const QList<qint32> allTwelve = list({1, 3, 4, 6, 7, 9, 10, 12});
  // clang-format off
  QTest::newRow("cut to whole records") << 7 * L << list({1, 3, 4, 6, 7}) << "memo 7" << "Memo No.  5 0f  5 For Bob" << 8;
  QTest::newRow("cut inside a record") << 7 * L + 500 << list({1, 3, 4, 6, 7}) << "memo 7" << "Memo No.  5 0f  5 For Bob" << 8;
  QTest::newRow("cut inside the second record") << L + 500 << list({1}) << "memo 1" << "Memo No.  1 0f  1 For Bob" << 2;
  QTest::newRow("emptied") << qint64(0) << list({}) << texts::NoMemosToThisUser << texts::NoMemosYet << 1;
  // The program knows of the 12 memos it counted: records added behind its back are not listed.
  QTest::newRow("grown by whole records") << 20 * L << allTwelve << "memo 12" << "Memo No.  8 0f  8 For Bob (To All)" << 0;
  QTest::newRow("grown by part of a record") << 12 * L + 700 << allTwelve << "memo 12" << "Memo No.  8 0f  8 For Bob (To All)" << 0;
  // clang-format on
}

void TestBrowsing::fileChangedBehindTheProgramsBack() {
  QFETCH(qint64, bytes);
  QFETCH(QList<qint32>, seen);
  QFETCH(QString, body);
  QFETCH(QString, caption);
  QFETCH(int, cutAt);
  FormFixture f;
  writeMemos(twelveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  // Confirms the full list first, so that a shorter one later can come only from the changed file.
  QCOMPARE(form.ViewList, list({1, 3, 4, 6, 7, 9, 10, 12}));

  // Another program changes the file between two rebuilds.
  resizeElsewhere(bytes);
  // A cut is told over the memos listed before it: picked from the list, Bob's view is rebuilt once.
  QString shownAtTheBox;
  // The caption is copied while the box is open, which shows that the view was already rebuilt
  // when the user is told. Rows with cutAt 0 script no box.
  if (cutAt > 0) expectCutAt(f.platform, cutAt).whileShown([&] { shownAtTheBox = form.Label1->text(); });
  // The box holds Bob already, so setting the text changes nothing and the call of Combo1_Click is
  // what rebuilds the view.
  form.Combo1->setEditText(QStringLiteral("Bob"));
  form.Combo1_Click();
  if (cutAt > 0) QCOMPARE(shownAtTheBox, caption);
  // Typed, the name rebuilds it at every key, and the same cut is not told again.
  typeUser(form, QStringLiteral("Bob"));
  QCOMPARE(form.ViewList, seen);
  QCOMPARE(form.ViewCount, seen.size());
  QCOMPARE(form.Text1->text(), body);
  QCOMPARE(form.Label1->text(), caption);
  VERIFY_SCRIPT(f.platform);
}

// The window remembers where the last scan stopped and speaks again when the place differs or a
// complete scan came between. The steps lead through a cut at 8, one at 5, a whole file, and a cut
// at 5 once more.
void TestBrowsing::cutFileIsToldOnceForEachCut() {
  const qint64 L = MemoRecord::Length;
  FormFixture f;
  writeMemos(twelveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  // Each name typed rebuilds the list at each key, and each rebuild stops at the cut.
  resizeElsewhere(7 * L);
  expectCutAt(f.platform, 8);
  typeUser(form, QStringLiteral("Bob"));
  typeUser(form, QStringLiteral("Ann"));
  // Leaving and entering the view again also rebuilds the list and must stay silent. It ends on
  // All, whose memos among the seven left are 3 and 6.
  form.Command2->click();
  form.Command2->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.ViewList, list({3, 6}));
  // Cut further, the file fails elsewhere: that is told.
  resizeElsewhere(4 * L);
  expectCutAt(f.platform, 5);
  typeUser(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  // Of the four records left, 1 and 4 are Bob's and 3 is to All.
  QCOMPARE(form.ViewList, list({1, 3, 4}));
  // Whole again: a rebuild reads every record counted and says nothing; the same cut once more is told afresh.
  resizeElsewhere(12 * L);
  typeUser(form, QStringLiteral("Ann"));
  VERIFY_SCRIPT(f.platform);
  // The eight records put back are all to Bob, so Ann has 2 and the memo to All at 3, and not the
  // old 5, 8 and 11.
  QCOMPARE(form.ViewList, list({2, 3}));
  resizeElsewhere(4 * L);
  // The place is the same as in the cut before, yet a box is expected, because the complete
  // rebuild in between cleared what had been told.
  expectCutAt(f.platform, 5);
  typeUser(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.ViewList, list({1, 3, 4}));
}

void TestBrowsing::menuItemForwards() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.mnuinput->trigger();
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.ViewList, list({2, 4}));
  form.mnuinput->trigger();
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QVERIFY(form.ViewList.isEmpty());
}

NORVANE_TEST_MAIN(TestBrowsing)
#include "test_browsing.moc"
