// The scripted double fails the test that caused a problem by itself. Each
// case that provokes one marks the failure as expected, so Qt Test reports it
// as XFAIL; should the double stop failing, the case turns into XPASS and fails.
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "support/scriptedplatform.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

// A dialog with two boxes that notes when the first loses the focus, and closes on request.
class TwoBoxes : public QDialog {
 public:
  QLineEdit *first = new QLineEdit(this);
  QLineEdit *second = new QLineEdit(this);
  // Set by the event filter and never reset, so it can be read after the dialog has closed.
  bool firstLeft = false;

  TwoBoxes() {
    setWindowTitle(QStringLiteral("Two boxes"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    // The dialog watches its own field, and does so before the focus is first given, so no focus
    // event is missed.
    first->installEventFilter(this);
    first->setFocus();
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == first && event->type() == QEvent::FocusOut) firstLeft = true;
    // Only looks on: the base class decides, so the field still receives the event. Returning true
    // here would swallow it.
    return QDialog::eventFilter(watched, event);
  }
};

}  // namespace

// Lets the extras travel through a test data column as a type of their own.
Q_DECLARE_METATYPE(Platform::BoxExtras)

class TestScriptedPlatform : public QObject {
  Q_OBJECT

 private slots:
  void unexpectedBoxFails();
  void differentBoxFails();
  void answerTheBoxDoesNotOfferFails();
  void extrasAreCheckedWhenNamed_data();
  void extrasAreCheckedWhenNamed();
  void boxThatNeverCameFailsAtTheEnd();
  void unexpectedBeepFails();
  void dialogLeftOpenFails();
  void checkpointsInTheMiddle();
  void whileShownRunsWithTheBoxOpen();
  void beepsStandAmongTheBoxes();
  void dialogIsShownBeforeItsScript();
};

void TestScriptedPlatform::unexpectedBoxFails() {
  ScriptedPlatform platform;
  QEXPECT_FAIL("", "a box nobody expected", Continue);
  QCOMPARE(platform.message(QStringLiteral("stray"), texts::Norvane, B::YesNo, I::None), A::No);
  QVERIFY(!platform.finished());
}

void TestScriptedPlatform::differentBoxFails() {
  ScriptedPlatform platform;
  platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  QEXPECT_FAIL("", "the title differs", Continue);
  platform.message(texts::MemoUpdated, texts::Norvane, B::OK, I::None);
  QVERIFY(!platform.finished());
}

void TestScriptedPlatform::answerTheBoxDoesNotOfferFails() {
  ScriptedPlatform platform;
  QEXPECT_FAIL("", "Yes on an OK/Cancel box", Continue);
  platform.expectMessage(QStringLiteral("Sure?"), texts::Norvane, B::OKCancel, I::None, A::Yes);
  // The box still answers, with the way out that changes least.
  QCOMPARE(platform.message(QStringLiteral("Sure?"), texts::Norvane, B::OKCancel, I::None), A::Cancel);
}

// An empty optional means the test does not name that extra. Every failing row names just one, so
// the double reports a single problem; a second would find no mark and fail the case.
void TestScriptedPlatform::extrasAreCheckedWhenNamed_data() {
  QTest::addColumn<std::optional<A>>("expectedDefault");
  QTest::addColumn<std::optional<QString>>("expectedDescription");
  QTest::addColumn<Platform::BoxExtras>("shown");
  QTest::addColumn<bool>("fails");
  const std::optional<A> anyDefault;
  const std::optional<QString> anyDescription;
  // The first names neither a default nor a description; the other has both.
  const Platform::BoxExtras plain, safe{A::No, QStringLiteral("Memo 2 of 4")};
  // clang-format off
  QTest::newRow("not named: a plain box passes") << anyDefault << anyDescription << plain << false;
  QTest::newRow("not named: any extras pass") << anyDefault << anyDescription << safe << false;
  QTest::newRow("both as named") << std::optional(A::No) << std::optional(QStringLiteral("Memo 2 of 4")) << safe << false;
  // The plain box leaves its default open, and that does not count as the No that was named.
  QTest::newRow("the toolkit's default for a named one") << std::optional(A::No) << anyDescription << plain << true;
  QTest::newRow("another default") << std::optional(A::Yes) << anyDescription << safe << true;
  QTest::newRow("no description for a named one") << anyDefault << std::optional(QStringLiteral("Memo 2 of 4")) << plain << true;
  QTest::newRow("another description") << anyDefault << std::optional(QStringLiteral("Memo 1 of 4")) << safe << true;
  // clang-format on
}

void TestScriptedPlatform::extrasAreCheckedWhenNamed() {
  QFETCH(std::optional<A>, expectedDefault);
  QFETCH(std::optional<QString>, expectedDescription);
  QFETCH(Platform::BoxExtras, shown);
  QFETCH(bool, fails);
  ScriptedPlatform platform;
  platform.expectMessage(QStringLiteral("Sure?"), texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  if (expectedDefault) platform.withDefault(*expectedDefault);
  if (expectedDescription) platform.withDescription(*expectedDescription);
  if (fails) QEXPECT_FAIL("", "the box offers other extras", Continue);
  QCOMPARE(platform.message(QStringLiteral("Sure?"), texts::DeleteQuestion, B::YesNo, I::None, shown), A::Yes);
  QCOMPARE(platform.finished(), !fails);
}

void TestScriptedPlatform::boxThatNeverCameFailsAtTheEnd() {
  QEXPECT_FAIL("", "the double is destroyed with a step left", Continue);
  {
    // The inner block ends the double's life while the mark is set and the test is still running;
    // its destructor then reports the step left over.
    ScriptedPlatform platform;
    platform.expectOk(QStringLiteral("never shown"));
  }
}

void TestScriptedPlatform::unexpectedBeepFails() {
  ScriptedPlatform platform;
  QEXPECT_FAIL("", "a beep nobody expected", Continue);
  platform.beep();
  // An unexpected beep is written down like any other, as the transcript line comes before the
  // check.
  QCOMPARE(platform.transcript, QStringList{QStringLiteral("beep")});
}

void TestScriptedPlatform::dialogLeftOpenFails() {
  ScriptedPlatform platform;
  TwoBoxes dialog;
  // Does nothing, so the dialog is still open when the player's part is over; the double reports
  // it through the same path as any other problem.
  platform.expectModal([](QDialog &) {});
  QEXPECT_FAIL("", "the dialog did not close itself", Continue);
  platform.runModal(dialog);
  // Closed by the double, so nothing is left on screen.
  QVERIFY(!dialog.isVisible());
}

void TestScriptedPlatform::checkpointsInTheMiddle() {
  ScriptedPlatform platform;
  platform.expectOk(QStringLiteral("first")).expectOk(QStringLiteral("second"));
  platform.message(QStringLiteral("first"), texts::Norvane, B::OK, I::None);
  QVERIFY(!platform.finished());
  QVERIFY(platform.problems().contains(QStringLiteral("expected box never came: [Norvane] second")));
  platform.message(QStringLiteral("second"), texts::Norvane, B::OK, I::None);
  QVERIFY2(platform.finished(), qPrintable(platform.problems()));
}

void TestScriptedPlatform::whileShownRunsWithTheBoxOpen() {
  ScriptedPlatform platform;
  const QDateTime opened = platform.clock;
  QDateTime seenInside;
  // A box opened from inside another is the next step of the script.
  platform.expectOk(QStringLiteral("outer"))
      .whileShown([&] {
        platform.advance(180);
        seenInside = platform.now();
        platform.message(QStringLiteral("inner"), texts::Norvane, B::OK, I::None);
      })
      .expectOk(QStringLiteral("inner"));
  platform.message(QStringLiteral("outer"), texts::Norvane, B::OK, I::None);
  QCOMPARE(seenInside, opened.addSecs(180));
  QCOMPARE(platform.now(), opened.addSecs(180));
  QCOMPARE(platform.transcript,
           (QStringList{QStringLiteral("message|Norvane|outer"), QStringLiteral("message|Norvane|inner")}));
  QVERIFY2(platform.finished(), qPrintable(platform.problems()));
}

void TestScriptedPlatform::beepsStandAmongTheBoxes() {
  ScriptedPlatform platform;
  platform.expectBeep().expectOk(QStringLiteral("after the beep"));
  platform.beep();
  platform.message(QStringLiteral("after the beep"), texts::Norvane, B::OK, I::None);
  QCOMPARE(platform.transcript,
           (QStringList{QStringLiteral("beep"), QStringLiteral("message|Norvane|after the beep")}));
  QVERIFY2(platform.finished(), qPrintable(platform.problems()));

  ScriptedPlatform reversed;
  reversed.expectBeep().expectOk(QStringLiteral("after the beep"));
  QEXPECT_FAIL("", "the box came before the beep", Continue);
  reversed.message(QStringLiteral("after the beep"), texts::Norvane, B::OK, I::None);
  // An unexpected step takes nothing from the script: the beep is still awaited first.
  reversed.beep();
  reversed.message(QStringLiteral("after the beep"), texts::Norvane, B::OK, I::None);
  QVERIFY(reversed.problems().startsWith(QStringLiteral("unexpected box: [Norvane] \"after the beep\"")));
}

void TestScriptedPlatform::dialogIsShownBeforeItsScript() {
  ScriptedPlatform platform;
  TwoBoxes dialog;
  bool visible = false, focused = false, tabbed = false;
  // Visibility and focus are read before the key press, which moves the focus on. The flags are
  // checked after runModal(), so a failed check cannot skip accept().
  platform.expectModal([&](QDialog &d) {
    visible = d.isVisible();
    focused = dialog.first->hasFocus();
    QTest::keyClick(dialog.first, Qt::Key_Tab);
    tabbed = dialog.second->hasFocus();
    d.accept();
  });
  platform.runModal(dialog);
  QVERIFY(visible);
  QVERIFY(focused);
  QVERIFY(tabbed);
  // The filter saw the first field get a FocusOut event, which code that acts on leaving a field
  // depends on.
  QVERIFY(dialog.firstLeft);
  QCOMPARE(platform.transcript, QStringList{QStringLiteral("modal|Two boxes")});
  QVERIFY2(platform.finished(), qPrintable(platform.problems()));
}

NORVANE_TEST_MAIN(TestScriptedPlatform)
#include "test_scriptedplatform.moc"
