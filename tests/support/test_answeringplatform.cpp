// The answering double answers every box, prompt and dialog by itself, as
// it was told or with the way out, writes down what it showed as the
// scripted double does, and never fails a test: what goes wrong with a
// dialog is only noted.
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include "support/answeringplatform.h"
#include "support/scriptedplatform.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

// How a case tells the double to answer.
enum class Told { Nothing, All, ThisBox, Function };

// A dialog with two boxes that notes whether it was ever shown, and closes on request.
class TwoBoxes : public QDialog {
 public:
  // Both fields are children of the dialog, which deletes them; the layout only arranges them.
  QLineEdit *first = new QLineEdit(this);
  QLineEdit *second = new QLineEdit(this);
  // Stays true after the dialog has closed, when isVisible() could no longer tell whether it had
  // ever been on screen.
  bool wasShown = false;

  TwoBoxes() {
    setWindowTitle(QStringLiteral("Two boxes"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    // Asked for before the dialog is shown; it takes effect once the window is active and gives
    // the Tab key a known starting point.
    first->setFocus();
  }

 protected:
  void showEvent(QShowEvent *event) override {
    wasShown = true;
    QDialog::showEvent(event);
  }
};

}  // namespace

// Lets the enum travel through a test data column. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Told)

class TestAnsweringPlatform : public QObject {
  Q_OBJECT

 private slots:
  void boxesAreAnsweredAsTold_data();
  void boxesAreAnsweredAsTold();
  void theFunctionSeesTheBox();
  void promptsAreAnsweredByTheirText();
  void transcriptIsTheScriptedDoublesOwn();
  void dialogIsShownAndActiveWhilePlayed();
  void dialogLeftOpenIsNotedAndClosed();
  void dialogWithoutAPlayerClosesUnseen();
  void clockBeepsAndPrinter();
};

// "given" is what the case hands to the double and "answer" what must come back. The rows for
// Told::Nothing carry a Yes that is never handed over.
void TestAnsweringPlatform::boxesAreAnsweredAsTold_data() {
  QTest::addColumn<Told>("told");
  QTest::addColumn<A>("given");
  QTest::addColumn<B>("buttons");
  QTest::addColumn<A>("answer");
  // clang-format off
  QTest::newRow("way out of OK") << Told::Nothing << A::Yes << B::OK << A::OK;
  // The way out is Cancel where there is one, otherwise No, and OK on a box with nothing else.
  QTest::newRow("way out of OK/Cancel") << Told::Nothing << A::Yes << B::OKCancel << A::Cancel;
  QTest::newRow("way out of Yes/No") << Told::Nothing << A::Yes << B::YesNo << A::No;
  QTest::newRow("way out of Yes/No/Cancel") << Told::Nothing << A::Yes << B::YesNoCancel << A::Cancel;
  QTest::newRow("Yes to all, on Yes/No") << Told::All << A::Yes << B::YesNo << A::Yes;
  QTest::newRow("OK to all, on OK/Cancel") << Told::All << A::OK << B::OKCancel << A::OK;
  // An answer the box has no button for falls back to the way out, whichever way it was given:
  // here OK on Yes/No becomes No.
  QTest::newRow("OK to all, on Yes/No: no such button") << Told::All << A::OK << B::YesNo << A::No;
  QTest::newRow("Yes to all, on OK: no such button") << Told::All << A::Yes << B::OK << A::OK;
  QTest::newRow("this box, Yes") << Told::ThisBox << A::Yes << B::YesNoCancel << A::Yes;
  QTest::newRow("this box, No") << Told::ThisBox << A::No << B::YesNoCancel << A::No;
  QTest::newRow("this box, Cancel: no such button") << Told::ThisBox << A::Cancel << B::YesNo << A::No;
  QTest::newRow("function, OK") << Told::Function << A::OK << B::OKCancel << A::OK;
  QTest::newRow("function, No: no such button") << Told::Function << A::No << B::OKCancel << A::Cancel;
  // clang-format on
}

void TestAnsweringPlatform::boxesAreAnsweredAsTold() {
  QFETCH(Told, told);
  QFETCH(A, given);
  QFETCH(B, buttons);
  QFETCH(A, answer);
  AnsweringPlatform platform;
  const QString text = QStringLiteral("Sure?");
  if (told == Told::All) platform.answerAll(given);
  if (told == Told::ThisBox) {
    platform.answerBox(text, given);
    // A given answer for the box goes before the policy.
    platform.answerAll(given == A::Yes ? A::No : A::Yes);
  }
  if (told == Told::Function) platform.answerWith([given](const AnsweringPlatform::Box &) { return given; });
  QCOMPARE(platform.message(text, texts::Norvane, buttons, I::Question), answer);
  // Another box still gets what the policy says, which the box's own answer does not change.
  if (told == Told::ThisBox)
    QCOMPARE(platform.message(QStringLiteral("Other?"), texts::Norvane, B::YesNo, I::None),
             given == A::Yes ? A::No : A::Yes);
  QCOMPARE(platform.boxes.first().text, text);
  QCOMPARE(platform.problems, QStringList());
}

void TestAnsweringPlatform::theFunctionSeesTheBox() {
  AnsweringPlatform platform;
  std::optional<AnsweringPlatform::Box> seen;
  platform.answerWith([&](const AnsweringPlatform::Box &box) {
    seen = box;
    return A::Yes;
  });
  QCOMPARE(platform.message(QStringLiteral("Delete it?"), texts::DeleteQuestion, B::YesNo, I::Warning), A::Yes);
  QVERIFY(seen);
  QCOMPARE(seen->text, QStringLiteral("Delete it?"));
  QCOMPARE(seen->title, texts::DeleteQuestion);
  QCOMPARE(seen->buttons, B::YesNo);
  QCOMPARE(seen->icon, I::Warning);
  QCOMPARE(platform.boxes.size(), 1);
  QCOMPARE(platform.boxes.first().icon, I::Warning);
}

void TestAnsweringPlatform::promptsAreAnsweredByTheirText() {
  AnsweringPlatform platform;
  platform.answerPrompt(texts::EnterNewPassword, QStringLiteral("tulips"));
  QCOMPARE(platform.input(texts::EnterNewPassword, QStringLiteral("Password"), QString(), true, 0),
           QStringLiteral("tulips"));
  // A limited field holds no more than its limit.
  QCOMPARE(platform.input(texts::EnterNewPassword, QStringLiteral("Password"), QString(), true, 4),
           QStringLiteral("tuli"));
  QCOMPARE(platform.input(QStringLiteral("What name?"), QStringLiteral("Add"), QStringLiteral("Ann"), false, 0),
           QString());
  QCOMPARE(platform.transcript, (QStringList{QStringLiteral("input|Password|") + texts::EnterNewPassword,
                                             QStringLiteral("input|Password|") + texts::EnterNewPassword,
                                             QStringLiteral("input|Add|What name?")}));
}

void TestAnsweringPlatform::transcriptIsTheScriptedDoublesOwn() {
  ScriptedPlatform scripted;
  scripted.expectOk(texts::MemoUpdated, texts::UpdateSuccessful)
      .expectInput(texts::EnterTextToSearch, QStringLiteral("Find"), QString())
      .expectModal([](QDialog &dialog) { dialog.accept(); })
      .expectSaveFile(QStringLiteral("Print to File"), QStringLiteral("/tmp/memo.pdf"), QString())
      .expectBeep();
  AnsweringPlatform answering;
  answering.onDialog = [](QDialog &dialog) { dialog.accept(); };
  for (Platform *platform : {static_cast<Platform *>(&scripted), static_cast<Platform *>(&answering)}) {
    platform->message(texts::MemoUpdated, texts::UpdateSuccessful, B::OK, I::None);
    platform->input(texts::EnterTextToSearch, QStringLiteral("Find"), QString(), false, 0);
    TwoBoxes dialog;
    platform->runModal(dialog);
    platform->saveFileName(QStringLiteral("Print to File"), QStringLiteral("/tmp/memo.pdf"), QStringLiteral("*.pdf"));
    platform->beep();
  }
  QVERIFY2(scripted.finished(), qPrintable(scripted.problems()));
  QCOMPARE(answering.transcript.size(), 5);
  QCOMPARE(answering.transcript, scripted.transcript);
  QCOMPARE(answering.problems, QStringList());
}

void TestAnsweringPlatform::dialogIsShownAndActiveWhilePlayed() {
  AnsweringPlatform platform;
  TwoBoxes dialog;
  bool visible = false, active = false, tabbed = false;
  // The player only gathers flags, and they are checked after runModal(). A failing QVERIFY
  // returns from the function it stands in, which here would leave the lambda before accept() and
  // the dialog open.
  platform.onDialog = [&](QDialog &d) {
    visible = d.isVisible();
    active = QApplication::activeWindow() == &d;
    QTest::keyClick(dialog.first, Qt::Key_Tab);
    // A field has the focus only in the active window, so this also depends on the dialog having
    // been activated.
    tabbed = dialog.second->hasFocus();
    d.accept();
  };
  platform.runModal(dialog);
  QVERIFY(dialog.wasShown);
  QVERIFY(visible);
  QVERIFY(active);
  QVERIFY(tabbed);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(platform.transcript, QStringList{QStringLiteral("modal|Two boxes")});
  QCOMPARE(platform.problems, QStringList());
}

void TestAnsweringPlatform::dialogLeftOpenIsNotedAndClosed() {
  AnsweringPlatform platform;
  TwoBoxes dialog;
  // Returns without closing the dialog, which is the fault the double has to notice.
  platform.onDialog = [](QDialog &) {};
  // Noted, and the test goes on unfailed: a failure here would fail this case.
  platform.runModal(dialog);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(platform.problems.size(), 1);
  QVERIFY2(platform.problems.first().contains(QStringLiteral("still open")), qPrintable(platform.problems.first()));
}

// With no onDialog set the dialog is turned down without coming on screen. Unlike a dialog its
// player left open, this is an ordinary answer, so problems stays empty, though the transcript
// still has its line.
void TestAnsweringPlatform::dialogWithoutAPlayerClosesUnseen() {
  AnsweringPlatform platform;
  TwoBoxes dialog;
  platform.runModal(dialog);
  QVERIFY(!dialog.wasShown);
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(platform.transcript, QStringList{QStringLiteral("modal|Two boxes")});
  QCOMPARE(platform.problems, QStringList());
}

void TestAnsweringPlatform::clockBeepsAndPrinter() {
  AnsweringPlatform platform;
  // Only its clock is read; its script is empty, so its destructor has nothing to report.
  ScriptedPlatform scripted;
  // Both doubles' clocks start alike, unless a start is given.
  QCOMPARE(platform.now(), scripted.now());
  const QDateTime morning(QDate(2026, 12, 1), QTime(9, 0));
  AnsweringPlatform early(morning);
  QCOMPARE(early.now(), morning);
  // Seconds: 9:00:00 becomes 9:01:30. The clock stands still otherwise, which is why exact
  // comparisons work here, and now() and msecsSinceEpoch() must agree on it.
  early.advance(90);
  QCOMPARE(early.now(), morning.addSecs(90));
  QCOMPARE(early.msecsSinceEpoch(), morning.addSecs(90).toMSecsSinceEpoch());

  platform.beep();
  platform.beep();
  QCOMPARE(platform.beeps, 2);
  QCOMPARE(platform.transcript, (QStringList{QStringLiteral("beep"), QStringLiteral("beep")}));

  // Compares addresses: until told otherwise, the double prints to its own recorder, which accepts
  // a document.
  QCOMPARE(&platform.printer(), static_cast<Printer *>(&platform.recorder));
  QVERIFY(platform.printer().startDocument().ok());
  NoPrinter none;
  // From here on printer() leads to the other printer, so the same call reports that there is
  // none.
  platform.usePrinter(none);
  QCOMPARE(platform.printer().startDocument().outcome, PrintStatus::Outcome::NoPrinter);
}

NORVANE_TEST_MAIN(TestAnsweringPlatform)
#include "test_answeringplatform.moc"
