#include <QClipboard>
#include <QRadioButton>

#include "forms/alarms/alarmdialog.h"
#include "rules/users/passwordhash.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

enum class Entry { Typed, Pasted };

const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
// Dropping the Cyrillic word and the emoji leaves the blanks around them: one after the comma, one
// between the two and one before the euro sign, so the kept text has three in a row.
const QString Mixed = QStringLiteral("Grüße, Привет ") + Emoji + QStringLiteral(" €5");
const QString MixedKept = QStringLiteral("Grüße,   €5");

// Where typing and pasting go for each box: the user box's own line edit.
QWidget *editOf(NotePad &form, const QString &box) {
  if (box == QLatin1String("Combo1")) return form.Combo1->lineEdit();
  return form.findChild<QWidget *>(box);
}

QString textOf(const NotePad &form, const QString &box) {
  if (box == QLatin1String("Text1")) return form.Text1->text();
  if (box == QLatin1String("Text2")) return form.Text2->text();
  return form.Combo1->currentText();
}

// As the user puts text in: key by key, or from the clipboard with Ctrl+V.
void enter(QWidget *edit, Entry how, const QString &text) {
  edit->setFocus();
  if (how == Entry::Typed) {
    typeText(edit, text);
    return;
  }
  // Set directly before the paste, so that nothing left on the clipboard by an earlier row is
  // pasted.
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void expectBeeps(ScriptedPlatform &platform, int beeps) {
  // With 0 beeps nothing is queued, so the row expects silence.
  for (int i = 0; i < beeps; ++i) platform.expectBeep();
}

QString question(const QString &name) { return texts::inputPasswordFor(name); }

}  // namespace

// Lets Entry be used as a column of test data. It specializes a template of Qt's, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class TestInput : public QObject {
  Q_OBJECT

 private slots:
  void boxesKeepWhatCanBeStored_data();
  void boxesKeepWhatCanBeStored();
  void whatIsShownIsStored();
  void refusedKeystrokeIsNoChangeOfTheUser();
  void textsSetByTheProgramAreCutQuietly();
  void dialogBoxesKeepWhatCanBeStored();
};

void TestInput::boxesKeepWhatCanBeStored_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("before");  // already in the box, the cursor at its end
  QTest::addColumn<Entry>("how");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("kept");
  QTest::addColumn<int>("beeps");  // one a refused keystroke, one a paste that lost anything
  const QString a20(20, u'a'), k25(25, u'k'), k30(30, u'k');
  // clang-format off
  QTest::newRow("emoji typed into the memo body") << "Text1" << "" << Entry::Typed << "a" + Emoji + "b" << "ab" << 1;
  QTest::newRow("Cyrillic typed into the memo body") << "Text1" << "" << Entry::Typed << "Мир" << "" << 3;
  QTest::newRow("emoji pasted into the memo body") << "Text1" << "" << Entry::Pasted << Emoji << "" << 1;
  QTest::newRow("mixed text pasted into the memo body") << "Text1" << "" << Entry::Pasted << Mixed << MixedKept << 1;
  QTest::newRow("Western text typed into the memo body") << "Text1" << "" << Entry::Typed << "Œuvre, ½ €" << "Œuvre, ½ €" << 0;
  QTest::newRow("emoji typed into the From/About box") << "Text2" << "" << Entry::Typed << "a" + Emoji + "b" << "ab" << 1;
  QTest::newRow("Cyrillic typed into the From/About box") << "Text2" << "" << Entry::Typed << "Мир" << "" << 3;
  QTest::newRow("emoji pasted into the From/About box") << "Text2" << "" << Entry::Pasted << Emoji << "" << 1;
  QTest::newRow("mixed text pasted into the From/About box") << "Text2" << "" << Entry::Pasted << Mixed << MixedKept << 1;
  QTest::newRow("Western text pasted into the From/About box") << "Text2" << "" << Entry::Pasted << "Zoë €" << "Zoë €" << 0;
  // What cannot be stored is taken out before the room is counted: ЖЖvwxyz12 becomes vwxyz12, and
  // the 25 - 20 = 5 free places take vwxyz. Counting first would have left only vwx.
  QTest::newRow("a paste keeps what fits in the From/About box") << "Text2" << a20 << Entry::Pasted << "ЖЖvwxyz12" << a20 + "vwxyz" << 1;
  QTest::newRow("emoji typed into the user box") << "Combo1" << "" << Entry::Typed << "a" + Emoji + "b" << "ab" << 1;
  QTest::newRow("Cyrillic typed into the user box") << "Combo1" << "" << Entry::Typed << "Мир" << "" << 3;
  QTest::newRow("emoji pasted into the user box") << "Combo1" << "" << Entry::Pasted << Emoji << "" << 1;
  QTest::newRow("mixed text pasted into the user box") << "Combo1" << "" << Entry::Pasted << Mixed << MixedKept << 1;
  QTest::newRow("Western text typed into the user box") << "Combo1" << "" << Entry::Typed << "Zoë" << "Zoë" << 0;
  // 30 keys with room for 25 give five refusals. The same text pasted, in the next row, is one
  // action and beeps once.
  QTest::newRow("the user box takes 25 typed") << "Combo1" << "" << Entry::Typed << k30 << k25 << 5;
  QTest::newRow("the user box takes 25 pasted") << "Combo1" << "" << Entry::Pasted << k30 << k25 << 1;
  QTest::newRow("a full user box") << "Combo1" << k25 << Entry::Typed << "x" << k25 << 1;
  QTest::newRow("the user box's room is for what it stores") << "Combo1" << a20 << Entry::Pasted << "ЖЖbcdefg" << a20 + "bcdef" << 1;
  // clang-format on
}

void TestInput::boxesKeepWhatCanBeStored() {
  QFETCH(QString, box);
  QFETCH(QString, before);
  QFETCH(Entry, how);
  QFETCH(QString, text);
  QFETCH(QString, kept);
  QFETCH(int, beeps);
  FormFixture f;
  NotePad &form = f.start();
  form.Command1->click();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  if (box == QLatin1String("Text1")) {
    form.Text1->setText(before);
    form.Text1->moveCursor(QTextCursor::End);
  } else if (box == QLatin1String("Text2")) {
    form.Text2->setText(before);
  } else {
    form.Combo1->setEditText(before);
  }
  expectBeeps(f.platform, beeps);
  enter(editOf(form, box), how, text);
  QCOMPARE(textOf(form, box), kept);
  VERIFY_SCRIPT(f.platform);
}

void TestInput::whatIsShownIsStored() {
  FormFixture f;
  NotePad &form = f.start();
  form.Command1->click();
  // One for the emoji in the user box, one for the paste that loses its Cyrillic word and one for
  // the emoji in the body.
  expectBeeps(f.platform, 3);
  form.Combo1->setEditText(QString());
  enter(form.Combo1->lineEdit(), Entry::Typed, QStringLiteral("Zoë") + Emoji);
  enter(form.Text2, Entry::Pasted, QStringLiteral("От Ann"));
  enter(form.Text1, Entry::Typed, QStringLiteral("Grüße ") + Emoji + QStringLiteral(" €"));
  const QStringList shown{form.Combo1->currentText(), form.Text2->text(), form.Text1->text()};
  QCOMPARE(shown, (QStringList{QStringLiteral("Zoë"), QStringLiteral(" Ann"), QStringLiteral("Grüße  €")}));
  // The first click on this button began the new memo; this one saves it.
  form.Command1->click();
  VERIFY_SCRIPT(f.platform);
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 1);
  const QStringList stored{memos[0].trimmed(MemoRecord::MemoTo), memos[0].trimmed(MemoRecord::MemoFrom),
                           memos[0].trimmed(MemoRecord::MemoText)};
  // The From field was shown with the blank that followed the lost word. The trimmed reading drops
  // it, so the stored name is compared without.
  QCOMPARE(stored, (QStringList{QStringLiteral("Zoë"), QStringLiteral("Ann"), QStringLiteral("Grüße  €")}));
}

void TestInput::refusedKeystrokeIsNoChangeOfTheUser() {
  FormFixture f;
  writeUsers({{QStringLiteral("Bob"), password::fieldFor(QStringLiteral("pw")).value()}});
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  f.platform.expectInput(question(QStringLiteral("Bob")), texts::Norvane, QStringLiteral("pw"), true);
  typeUser(form, QStringLiteral("Bob"));
  form.HScroll1->setValue(2);
  VERIFY_SCRIPT(f.platform);
  const QString caption = form.Label1->text();
  // Neither the password question nor the newest memo again: the text did not change.
  f.platform.expectBeep();
  typeText(form.Combo1->lineEdit(), Emoji);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.ViewPos, 2);
  QCOMPARE(form.Label1->text(), caption);
  VERIFY_SCRIPT(f.platform);
  // The edits that change it are the user's as before.
  QTest::keyClick(form.Combo1->lineEdit(), Qt::Key_Backspace);
  QCOMPARE(form.ViewCount, 2);
  f.platform.expectInput(question(QStringLiteral("Bob")), texts::Norvane, QStringLiteral("pw"), true);
  QTest::keyClicks(form.Combo1->lineEdit(), QStringLiteral("b"));
  QCOMPARE(form.ViewCount, 4);
  VERIFY_SCRIPT(f.platform);
}

void TestInput::textsSetByTheProgramAreCutQuietly() {
  FormFixture f;
  // A user file of an earlier version, with a name longer than an addressee.
  const QString longName(30, u'n');
  writeUsers({{longName}});
  NotePad &form = f.start();
  // The list entry keeps all 30 characters and is found by them; only the text in the edit is cut
  // to 25 when the entry is chosen.
  const int at = form.Combo1->findText(longName);
  QVERIFY(at >= 0);
  form.Combo1->setCurrentIndex(at);
  QCOMPARE(form.Combo1->currentText(), QString(25, u'n'));
  form.Text2->setText(QString(30, u'f'));
  QCOMPARE(form.Text2->text(), QString(25, u'f'));
  VERIFY_SCRIPT(f.platform);
}

void TestInput::dialogBoxesKeepWhatCanBeStored() {
  FormFixture f;
  NotePad &form = f.start();
  form.Command1->click();
  f.platform
      .expectModal([](QDialog &dialog) {
        // The cast relies on the alarm dialog being the one this test opens. The handler runs
        // while the dialog is open and has to close it, here with the OK picture, or the click
        // that opened it would not return.
        auto &alarm = static_cast<Alarm &>(dialog);
        alarm.Option3->click();
        alarm.Text1->selectAll();
        enter(alarm.Text1, Entry::Typed, QStringLiteral("9:3") + Emoji + QStringLiteral("0"));
        // Selecting first makes the new text replace whatever the dialog had filled in.
        alarm.Text2->selectAll();
        enter(alarm.Text2, Entry::Pasted, QStringLiteral("12/2Ж4/26"));
        QTest::mouseClick(alarm.Image2, Qt::LeftButton);
      })
      .expectBeep()
      .expectBeep();
  QTest::mouseClick(form.Image7, Qt::LeftButton);
  VERIFY_SCRIPT(f.platform);
  // Without the refused characters the entries read 9:30 and 12/24/26, and the time is stored in
  // its full form, with leading zero and AM.
  QCOMPARE(form.altime, QStringLiteral("09:30 AM"));
  QCOMPARE(form.aldate, QStringLiteral("12/24/26"));
}

NORVANE_TEST_MAIN(TestInput)
#include "test_input.moc"
