#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"
#include "widgets/memobox.h"

namespace {

using A = Platform::Answer;

// The state start-up leaves, whatever the files held.
void verifyIdleAfterStartup(const NotePad &form) {
  QCOMPARE(form.windowTitle(), texts::Norvane);
  verifyIdleMode(form);
  QCOMPARE(form.NewMemos, 0);
  QCOMPARE(form.ComboGuard, 0);
  QVERIFY(form.altime.isEmpty());
  QVERIFY(form.aldate.isEmpty());
  QVERIFY(form.Timer1->isActive());
}

// Needs an idle window, since Command1 both begins a memo and saves it. The memo is left unsaved:
// a second click on Command1 stores it.
void beginMemo(NotePad &form, const QString &body) {
  form.Command1->click();
  QTest::keyClicks(form.Text1, body);
}

// The alarm list as Memos.dat stands: entry n from record n.
QStringList alarmsOfTheFile() {
  // Entry 0 is an empty filler, so that a record's number is also its index. An empty file
  // therefore still gives a list of one entry, not none.
  QStringList entries{QString()};
  for (const MemoRecord &rec : readMemos()) entries << alarmEntry(rec.data());
  return entries;
}

// Memos whose alarms a scan at the double's start (12/21/26 3:45 PM) brings up: the first and the fourth.
QList<MemoFields> alarmMemos(const QString &firstAlarm = QStringLiteral("03:45 PM")) {
  // The second memo has no alarm and the third is set for 12/24/26, three days ahead, so a scan
  // passes over both. The first has a time without a date and is due all the same.
  const QString stamp = QStringLiteral("12/1/26 9:00:00 AM");
  return {{QStringLiteral("All"), QStringLiteral("Ann"), stamp, QStringLiteral("one"), firstAlarm},
          {QStringLiteral("Bob"), QStringLiteral("Ann"), stamp, QStringLiteral("two")},
          {QStringLiteral("All"), QStringLiteral("Ann"), stamp, QStringLiteral("three"), QStringLiteral("08:00 AM"),
           QStringLiteral("12/24/26")},
          {QStringLiteral("All"), QStringLiteral("Ann"), stamp, QStringLiteral("four"), QStringLiteral("03:45 PM"),
           QStringLiteral("12/21/26")}};
}

// What the window handles first after start-up.
enum class First { Tick, NewMemo, Update, Delete };

// Notes the window's first paint.
class FirstPaint : public QObject {
 public:
  // Stays true once set; the test reads it both while a box is open and after the window is shown.
  bool painted = false;

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) painted = true;
    // False passes the event on, so the window still paints as it would without the filter.
    return false;
  }
};

}  // namespace

Q_DECLARE_METATYPE(First)

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void firstRunCreatesBothFilesEmpty();
  void startupWithFixtures();
  void oddFilesLoadAndStayUntouched();
  void fileThatCannotBeOpenedIsSaidOnce();
  void alarmListCompleteForTheFirstEvent_data();
  void alarmListCompleteForTheFirstEvent();
  void windowIsUpBeforeTheMemoFileIsRead_data();
  void windowIsUpBeforeTheMemoFileIsRead();
  void exitQuestions_data();
  void exitQuestions();
  void exitSavesWithYes();
  void exitYesOnEmptyMemoRejectsItThenQuits();
  void frameClose_data();
  void frameClose();
};

void TestStartup::firstRunCreatesBothFilesEmpty() {
  FormFixture f;
  NotePad &form = f.start();
  QVERIFY(QFile::exists(QStringLiteral("Memos.dat")));
  QVERIFY(QFile::exists(QStringLiteral("Book.dat")));
  QCOMPARE(QFile(QStringLiteral("Memos.dat")).size(), 0);
  QCOMPARE(QFile(QStringLiteral("Book.dat")).size(), 0);
  QCOMPARE(userList(form), QStringList{QStringLiteral("All")});
  QCOMPARE(form.MemoCount, 0);
  QCOMPARE(form.UserCount, 0);
  form.buildAlarmList();
  QCOMPARE(form.alarmList(), QStringList{QString()});
  QVERIFY(form.MemoFile.isOpen());
  QVERIFY(form.BookFile.isOpen());
  verifyIdleAfterStartup(form);
  VERIFY_SCRIPT(f.platform);
}

void TestStartup::startupWithFixtures() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Bob")}, {QStringLiteral("   ")}, {QStringLiteral(" Ann ")}, {QStringLiteral("Bob")}});
  NotePad &form = f.start();
  QCOMPARE(form.MemoCount, 5);
  QCOMPARE(form.UserCount, 4);
  // Every record is listed trimmed, a blank name and a second Bob included.
  QCOMPARE(userList(form), (QStringList{QString(), "All", "Ann", "Bob", "Bob"}));
  form.buildAlarmList();
  QCOMPARE(form.alarmList(), (QStringList{QString(), QString(), QString(), QString(), "05:34 PM", "12/24/2608:00 AM"}));
  verifyIdleAfterStartup(form);
  VERIFY_SCRIPT(f.platform);
}

void TestStartup::oddFilesLoadAndStayUntouched() {
  FormFixture f;
  writeMemos({{QStringLiteral("All"), QStringLiteral("x"), QStringLiteral("stamp"), QStringLiteral("body")}});
  QByteArray memos = fileBytes(QStringLiteral("Memos.dat"));
  // A second record of NULs and control bytes, then a stray partial record.
  // (Were its first sector NULs only, it would be an append torn on its way
  // to the disk, and no record.)
  memos += QByteArray(1080, '\0');
  memos[1080 + 300] = '\x1b';
  memos[1080 + 1020] = '\x07';
  memos += QByteArray(77, '\x01');
  QByteArray users = QByteArray("Bob\0\0\x1b", 6) + QByteArray(34, ' ') + QByteArray(13, 'z');
  {
    QFile m(QStringLiteral("Memos.dat")), b(QStringLiteral("Book.dat"));
    QVERIFY(m.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    m.write(memos);
    b.write(users);
  }
  f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, Platform::Buttons::OKCancel, Platform::Icon::None,
                           Platform::Answer::OK);
  NotePad &form = f.start();
  QCOMPARE(form.MemoCount, 2);
  QCOMPARE(form.UserCount, 1);
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), 3);
  // NULs are not blanks: the entry keeps them, date first, then time.
  QCOMPARE(form.alarmList()[2], QString(30, QChar(0)) + QChar(7) + QString(29, QChar(0)));
  form.Command2->click();
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  1 0f  1 For All"));
  form.Command2->click();
  form.Image3->click();
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), users);
  VERIFY_SCRIPT(f.platform);
}

void TestStartup::fileThatCannotBeOpenedIsSaidOnce() {
  FormFixture f;
  // A folder where the file should be: it can be neither opened nor created.
  QVERIFY(QDir().mkdir(QStringLiteral("Memos.dat")));
  writeUsers({{QStringLiteral("Bob")}});
  f.platform.expectMessage(QStringLiteral("Memos.dat: cannot be opened or created (Is a directory)\r\n\r\n") +
                               texts::NothingStoredUntilMended,
                           texts::Norvane, Platform::Buttons::OK, Platform::Icon::Critical, Platform::Answer::OK);
  NotePad &form = f.start();
  verifyIdleAfterStartup(form);
  QCOMPARE(userList(form), (QStringList{"All", "Bob"}));
  VERIFY_SCRIPT(f.platform);
  // A memo typed anyway is not reported as stored.
  f.platform.expectOk(texts::AddFailed + QStringLiteral("Memos.dat is not open"));
  beginMemo(form, QStringLiteral("lost"));
  form.Command1->click();
  QCOMPARE(form.MemoCount, 0);
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), 1);
  VERIFY_SCRIPT(f.platform);
}

void TestStartup::alarmListCompleteForTheFirstEvent_data() {
  QTest::addColumn<First>("first");
  QTest::addColumn<int>("memos");  // records afterwards
  // clang-format off
  QTest::newRow("a tick at once brings up every due alarm") << First::Tick << 4;
  QTest::newRow("a memo saved appends its entry") << First::NewMemo << 5;
  QTest::newRow("an update rewrites its entry") << First::Update << 4;
  QTest::newRow("a delete removes its entry") << First::Delete << 3;
  // clang-format on
}

void TestStartup::alarmListCompleteForTheFirstEvent() {
  QFETCH(First, first);
  QFETCH(int, memos);
  FormFixture f;
  writeMemos(alarmMemos());
  NotePad &form = f.start();
  // Nothing has run the event loop: whatever comes first finds the list complete.
  switch (first) {
    case First::Tick:
      for (int shown = 0; shown < 2; ++shown) {
        f.platform.expectBeep();
        f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
        f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
      }
      form.Timer1_Timer();
      QCOMPARE(form.Text1->text(), QStringLiteral("four"));
      break;
    case First::NewMemo:
      beginMemo(form, QStringLiteral("five"));
      form.altime = QStringLiteral("07:00 AM");
      form.Command1->click();
      break;
    case First::Update:
      form.Command2->click();
      form.altime = QStringLiteral("07:00 AM");
      form.aldate.clear();
      f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
      form.Image2->click();
      break;
    case First::Delete:
      form.Command2->click();
      f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, Platform::Buttons::YesNo,
                               Platform::Icon::None, A::Yes);
      form.Image1->click();
      break;
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(readMemos().size(), memos);
  QCOMPARE(form.MemoCount, memos);
  form.buildAlarmList();
  QCOMPARE(form.alarmList(), alarmsOfTheFile());
  if (first == First::NewMemo || first == First::Update)
    QCOMPARE(form.alarmList().at(first == First::NewMemo ? 5 : 4), QStringLiteral("07:00 AM"));
}

void TestStartup::windowIsUpBeforeTheMemoFileIsRead_data() {
  QTest::addColumn<qint64>("bytes");       // Memos.dat after start-up has counted its four records
  QTest::addColumn<QStringList>("shown");  // the alarm memos that come up at the first tick
  const qint64 L = MemoRecord::Length;
  // clang-format off
  QTest::newRow("whole") << 4 * L << QStringList{"one", "four"};
  // Three records are left, so "four" is gone. Of those that remain only "one" is due, as "three"
  // is set for a later day.
  QTest::newRow("cut behind the window's back") << 3 * L << QStringList{"one"};
  // clang-format on
}

void TestStartup::windowIsUpBeforeTheMemoFileIsRead() {
  QFETCH(qint64, bytes);
  QFETCH(QStringList, shown);
  FormFixture f;
  writeMemos(alarmMemos());
  NotePad &form = f.start();
  QVERIFY(QFile::resize(QStringLiteral("Memos.dat"), bytes));
  FirstPaint first;
  form.installEventFilter(&first);
  // The alarms are read from the file once the window is on the screen: a file
  // that cannot be read whole is told over the painted window.
  std::optional<bool> paintedAtTheBox;
  QString textAtTheBox;
  const bool cut = bytes < 4 * MemoRecord::Length;
  if (cut)
    f.platform
        .expectMessage(cutBefore(QStringLiteral("Memos.dat"), 4), texts::Norvane, Platform::Buttons::OK,
                       Platform::Icon::Critical, A::OK)
        .whileShown([&] {
          paintedAtTheBox = first.painted;
          textAtTheBox = form.Text1->text();
        });
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  runPostedEvents();
  form.removeEventFilter(&first);
  VERIFY_SCRIPT(f.platform);
  QVERIFY(first.painted);
  if (cut) {
    QCOMPARE(paintedAtTheBox, std::optional<bool>(true));
    QCOMPARE(textAtTheBox, texts::StartupHint);
  }
  // The alarms due at start-up come up at the first tick, as far as the file still holds them,
  // and the cut is not told again.
  QStringList shownAtTheAlarms;
  for (int k = 0; k < shown.size(); ++k) {
    f.platform.expectBeep();
    f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
    f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed).whileShown([&] {
      shownAtTheAlarms << form.Text1->text();
    });
  }
  form.Timer1_Timer();
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(shownAtTheAlarms, shown);
}

void TestStartup::exitQuestions_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<bool>("byMenu");
  QTest::addColumn<A>("quit");
  QTest::addColumn<std::optional<A>>("save");  // the answer to the save question; none: it is not asked
  QTest::addColumn<bool>("closes");
  // Given a name and the column's exact type, because QTest checks the type of each value streamed
  // into a row; a bare std::nullopt would not fit.
  const std::optional<A> notAsked;
  // clang-format off
  QTest::newRow("idle, cancel") << Mode::Idle << false << A::Cancel << notAsked << false;
  QTest::newRow("idle, ok") << Mode::Idle << false << A::OK << notAsked << true;
  QTest::newRow("idle, ok by menu") << Mode::Idle << true << A::OK << notAsked << true;
  QTest::newRow("viewing, ok") << Mode::Viewing << true << A::OK << notAsked << true;
  QTest::newRow("adding, cancel first") << Mode::NewMemo << false << A::Cancel << notAsked << false;
  QTest::newRow("adding, ok, no") << Mode::NewMemo << false << A::OK << std::optional(A::No) << true;
  // The second question can still call off the quit that the first one agreed to.
  QTest::newRow("adding, ok, cancel") << Mode::NewMemo << false << A::OK << std::optional(A::Cancel) << false;
  QTest::newRow("adding, ok, cancel by menu") << Mode::NewMemo << true << A::OK << std::optional(A::Cancel) << false;
  // clang-format on
}

void TestStartup::exitQuestions() {
  QFETCH(Mode, mode);
  QFETCH(bool, byMenu);
  QFETCH(A, quit);
  QFETCH(std::optional<A>, save);
  QFETCH(bool, closes);
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  if (mode == Mode::Viewing) form.Command2->click();
  if (mode == Mode::NewMemo) beginMemo(form, QStringLiteral("typed"));
  f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, Platform::Buttons::OKCancel, Platform::Icon::None,
                           quit);
  if (save)
    f.platform.expectMessage(texts::NewMemoBeingAdded, texts::AddingMemoQuestion, Platform::Buttons::YesNoCancel,
                             Platform::Icon::None, *save);
  if (byMenu)
    form.exitmnu->trigger();
  else
    form.Image3->click();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.isVisible(), !closes);
  QCOMPARE(form.MemoFile.isOpen(), !closes);
  QCOMPARE(form.BookFile.isOpen(), !closes);
  QCOMPARE(QFile(QStringLiteral("Memos.dat")).size(), 0);
  if (mode == Mode::NewMemo && !closes) {
    QCOMPARE(form.Command1->text(), texts::FinishedSave);
    QCOMPARE(form.Text1->text(), QStringLiteral("typed"));
  }
}

void TestStartup::exitSavesWithYes() {
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  beginMemo(form, QStringLiteral("keep me"));
  f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, Platform::Buttons::OKCancel, Platform::Icon::None,
                           Platform::Answer::OK);
  f.platform.expectMessage(texts::NewMemoBeingAdded, texts::AddingMemoQuestion, Platform::Buttons::YesNoCancel,
                           Platform::Icon::None, Platform::Answer::Yes);
  form.Image3->click();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(!form.isVisible());
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 1);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoText), QStringLiteral("keep me"));
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoTo), QStringLiteral("All"));
}

void TestStartup::exitYesOnEmptyMemoRejectsItThenQuits() {
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  form.Command1->click();
  f.platform.expectMessage(texts::WishToQuit, texts::QuittingNorvane, Platform::Buttons::OKCancel, Platform::Icon::None,
                           Platform::Answer::OK);
  f.platform.expectMessage(texts::NewMemoBeingAdded, texts::AddingMemoQuestion, Platform::Buttons::YesNoCancel,
                           Platform::Icon::None, Platform::Answer::Yes);
  f.platform.expectOk(texts::InsufficientMemo);
  form.Image3->click();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(!form.isVisible());
  QCOMPARE(QFile(QStringLiteral("Memos.dat")).size(), 0);
}

// Closing by the frame never asks whether to quit, so an idle window closes without any box; only
// a memo being written brings a question.
void TestStartup::frameClose_data() {
  QTest::addColumn<bool>("adding");
  QTest::addColumn<std::optional<A>>("save");  // the answer to the save question; none: it is not asked
  QTest::addColumn<bool>("closes");
  QTest::addColumn<int>("stored");
  // clang-format off
  QTest::newRow("idle closes at once") << false << std::optional<A>() << true << 0;
  QTest::newRow("adding, yes saves") << true << std::optional(A::Yes) << true << 1;
  QTest::newRow("adding, no discards") << true << std::optional(A::No) << true << 0;
  QTest::newRow("adding, cancel stays") << true << std::optional(A::Cancel) << false << 0;
  // clang-format on
}

void TestStartup::frameClose() {
  QFETCH(bool, adding);
  QFETCH(std::optional<A>, save);
  QFETCH(bool, closes);
  QFETCH(int, stored);
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  if (adding) beginMemo(form, QStringLiteral("framed"));
  if (save)
    f.platform.expectMessage(texts::NewMemoBeingAdded, texts::AddingMemoQuestion, Platform::Buttons::YesNoCancel,
                             Platform::Icon::None, *save);
  QCOMPARE(form.close(), closes);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.isVisible(), !closes);
  QCOMPARE(form.MemoFile.isOpen(), !closes);
  QCOMPARE(readMemos().size(), stored);
  if (!closes) QCOMPARE(form.Text1->text(), QStringLiteral("framed"));
}

NORVANE_TEST_MAIN(TestStartup)
#include "test_startup.moc"
