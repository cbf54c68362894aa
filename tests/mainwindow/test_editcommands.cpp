#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <optional>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

// Selects the characters from to to of the memo body as shown (a line break counts one).
void selectInBody(NotePad &form, int from, int to) {
  // textCursor() returns a copy, so nothing moves in the editor until setTextCursor() hands it
  // back. The first setPosition() sets the anchor, the second drags only the caret: 12 to 0
  // selects backwards, 4 to 4 leaves a bare caret.
  QTextCursor cursor = form.Text1->textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  form.Text1->setTextCursor(cursor);
}

// Both lines end in CR LF, so a body can be appended directly.
QString heading(const QString &to, const QString &from) {
  return QStringLiteral("Memo to: ") + to + QStringLiteral("\r\nMemo From/About: ") + from + QStringLiteral("\r\n");
}

// A clipboard holding this text, or with none only a picture.
void putOnClipboard(const std::optional<QString> &text) {
  auto *data = new QMimeData;
  // An empty string is not the same as none: S("") still goes through setText(), S() leaves the
  // data without text.
  if (text)
    data->setText(*text);
  else
    data->setImageData(QImage(8, 8, QImage::Format_RGB32));
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// A new memo to Bob about Lunch with this body, the caret at its start.
NotePad &startNewMemo(FormFixture &f, const QString &body, const QString &from = QStringLiteral("Lunch")) {
  // The form comes from the fixture, so a caller must keep f alive while using the reference.
  NotePad &form = f.start();
  form.Command1->click();
  typeUser(form, QStringLiteral("Bob"));
  form.Text2->setText(from);
  form.Text1->setText(body);
  return form;
}

}  // namespace

// Qt Test runs a slot once for each row of its partner ending in _data, here with a new fixture
// each time. They are paired by name alone, so rename both together.
class TestEditCommands : public QObject {
  Q_OBJECT

 private slots:
  void cutLeavesTheClipboardAndPastePutsItBack_data();
  void cutLeavesTheClipboardAndPastePutsItBack();
  void cutWithoutSelectionChangesNothing();

  void copy_data();
  void copy();
  void copyHeadingNamesTheDisplayedUser_data();
  void copyHeadingNamesTheDisplayedUser();
  void copyEmptiesTheClipboardThenGivesPlainText();

  void paste_data();
  void paste();

  void viewedMemoChangesOnlyOnUpdate_data();
  void viewedMemoChangesOnlyOnUpdate();
};

// Three modes times three focus places: the commands must act on the memo body wherever the
// keyboard focus is.
void TestEditCommands::cutLeavesTheClipboardAndPastePutsItBack_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("focus");  // the control that has the keyboard focus
  QTest::newRow("idle, memo body") << Mode::Idle << "Text1";
  QTest::newRow("idle, From/About") << Mode::Idle << "Text2";
  QTest::newRow("idle, user box") << Mode::Idle << "Combo1";
  QTest::newRow("new memo, memo body") << Mode::NewMemo << "Text1";
  QTest::newRow("new memo, From/About") << Mode::NewMemo << "Text2";
  QTest::newRow("new memo, user box") << Mode::NewMemo << "Combo1";
  QTest::newRow("viewing, memo body") << Mode::Viewing << "Text1";
  QTest::newRow("viewing, From/About") << Mode::Viewing << "Text2";
  QTest::newRow("viewing, user box") << Mode::Viewing << "Combo1";
}

void TestEditCommands::cutLeavesTheClipboardAndPastePutsItBack() {
  QFETCH(Mode, mode);
  QFETCH(QString, focus);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  enterMode(form, mode);
  form.Text2->setText(QStringLiteral("Lunch"));
  QWidget *focused = form.findChild<QWidget *>(focus);
  QVERIFY(focused);
  focused->setFocus();
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), focused, WaitMs);
  // The other boxes have selections of their own, which the commands must leave alone.
  form.Text2->selectAll();
  form.Combo1->lineEdit()->selectAll();
  const QString user = form.Combo1->currentText();
  const QString command1 = form.Command1->text(), command2 = form.Command2->text();
  form.Text1->setText(QStringLiteral("Meet at noon today"));
  selectInBody(form, 5, 13);
  putOnClipboard(QStringLiteral("old "));

  form.mnucut->trigger();
  QCOMPARE(form.Text1->text(), QStringLiteral("Meet today"));
  QCOMPARE(clipboardText(), QStringLiteral("old "));
  form.mnupaste->trigger();
  QCOMPARE(form.Text1->text(), QStringLiteral("Meet old today"));
  QCOMPARE(clipboardText(), QStringLiteral("old "));

  QCOMPARE(form.Text2->text(), QStringLiteral("Lunch"));
  QCOMPARE(form.Combo1->currentText(), user);
  QCOMPARE(QApplication::focusWidget(), focused);
  QCOMPARE(form.Command1->text(), command1);
  QCOMPARE(form.Command2->text(), command2);
}

// The caret stands between "Meet" and a blank, so a stray deletion on either side would show in
// the text.
void TestEditCommands::cutWithoutSelectionChangesNothing() {
  FormFixture f;
  NotePad &form = startNewMemo(f, QStringLiteral("Meet at noon"));
  selectInBody(form, 4, 4);
  putOnClipboard(QStringLiteral("old"));
  form.mnucut->trigger();
  QCOMPARE(form.Text1->text(), QStringLiteral("Meet at noon"));
  QCOMPARE(form.Text1->textCursor().position(), 4);
  QCOMPARE(clipboardText(), QStringLiteral("old"));
}

// A selection is copied as it stands, unless it equals the whole body once blanks at both ends are
// ignored. Then, as with no selection, the heading and the complete body are copied. Line breaks
// are not such blanks.
void TestEditCommands::copy_data() {
  QTest::addColumn<QString>("body");  // in the record's form
  QTest::addColumn<QString>("from");
  QTest::addColumn<int>("selectFrom");  // positions as shown; equal for no selection
  QTest::addColumn<int>("selectTo");
  QTest::addColumn<QString>("copied");
  const QString lunch = heading(QStringLiteral("Bob"), QStringLiteral("Lunch"));
  QTest::newRow("nothing selected") << "Meet at noon"
                                    << "Lunch" << 3 << 3 << "Memo to: Bob\r\nMemo From/About: Lunch\r\nMeet at noon";
  QTest::newRow("whole body selected") << "Meet at noon"
                                       << "Lunch" << 0 << 12 << lunch + "Meet at noon";
  QTest::newRow("whole body selected backwards") << "Meet at noon"
                                                 << "Lunch" << 12 << 0 << lunch + "Meet at noon";
  QTest::newRow("body and blanks around it selected") << "  Meet at noon  "
                                                      << "Lunch" << 1 << 15 << lunch + "  Meet at noon  ";
  // Positions 2 to 14 hold just "Meet at noon", yet the copy has the heading and all four outer
  // blanks.
  QTest::newRow("body without its blanks selected") << "  Meet at noon  "
                                                    << "Lunch" << 2 << 14 << lunch + "  Meet at noon  ";
  // With blanks ignored, selection and body are both empty and so equal: the whole memo is copied,
  // not one blank.
  QTest::newRow("one blank of a body of blanks") << "   "
                                                 << "Lunch" << 0 << 1 << lunch + "   ";
  QTest::newRow("one word selected") << "Meet at noon"
                                     << "Lunch" << 5 << 7 << "at";
  QTest::newRow("blanks of a selection kept") << "Meet at noon"
                                              << "Lunch" << 4 << 8 << " at ";
  QTest::newRow("all but one letter selected") << "Meet at noon"
                                               << "Lunch" << 0 << 11 << "Meet at noo";
  QTest::newRow("a trailing line break is no blank") << "Meet at noon\r\n"
                                                     << "Lunch" << 0 << 12 << "Meet at noon";
  QTest::newRow("empty body") << ""
                              << "Lunch" << 0 << 0 << "Memo to: Bob\r\nMemo From/About: Lunch\r\n";
  QTest::newRow("From/About not trimmed") << "Meet"
                                          << "  Lunch " << 0 << 0 << heading("Bob", "  Lunch ") + "Meet";
  QTest::newRow("empty From/About") << "Meet"
                                    << "" << 0 << 0 << "Memo to: Bob\r\nMemo From/About: \r\nMeet";
  QTest::newRow("body with line breaks") << "Meet\r\nat\r\n\r\nnoon"
                                         << "Lunch" << 0 << 0 << lunch + "Meet\r\nat\r\n\r\nnoon";
  // The break stands at position 4, so 2 to 7 takes "et", the break and "at". The break reaches
  // the clipboard as CR LF.
  QTest::newRow("selection across a line break") << "Meet\r\nat noon"
                                                 << "Lunch" << 2 << 7 << "et\r\nat";
}

void TestEditCommands::copy() {
  QFETCH(QString, body);
  QFETCH(QString, from);
  QFETCH(int, selectFrom);
  QFETCH(int, selectTo);
  QFETCH(QString, copied);
  FormFixture f;
  NotePad &form = startNewMemo(f, body, from);
  selectInBody(form, selectFrom, selectTo);
  form.mnucopy->trigger();
  QCOMPARE(clipboardText(), copied);
  QCOMPARE(form.Text1->text(), body);
  QCOMPARE(form.Text2->text(), from);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
}

// The first and last rows copy the same text, but the heading names All in one and Bob in the
// other: the name follows the user on display. The position counts within that user's memos, hence
// 2 and 3.
void TestEditCommands::copyHeadingNamesTheDisplayedUser_data() {
  QTest::addColumn<QString>("user");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("copied");
  QTest::newRow("all users") << "All" << 2 << "Memo to: All\r\nMemo From/About: Bob\r\nfour for all";
  QTest::newRow("Bob's own memo") << "Bob" << 4 << "Memo to: Bob\r\nMemo From/About: Cy\r\nfive for Bob";
  QTest::newRow("a memo to all shown to Bob") << "Bob" << 3 << "Memo to: Bob\r\nMemo From/About: Bob\r\nfour for all";
}

void TestEditCommands::copyHeadingNamesTheDisplayedUser() {
  QFETCH(QString, user);
  QFETCH(int, position);
  QFETCH(QString, copied);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  // The user is chosen before the position is set, because the position counts in that user's
  // list.
  if (user != QStringLiteral("All")) typeUser(form, user);
  form.HScroll1->setValue(position);
  form.mnucopy->trigger();
  QCOMPARE(clipboardText(), copied);
}

// The old content has HTML and a picture besides its text, so a format left behind by the copy
// would show in the recorded lists.
void TestEditCommands::copyEmptiesTheClipboardThenGivesPlainText() {
  FormFixture f;
  NotePad &form = startNewMemo(f, QStringLiteral("Meet at noon"));
  auto *old = new QMimeData;
  old->setText(QStringLiteral("old"));
  old->setHtml(QStringLiteral("<b>old</b>"));
  old->setImageData(QImage(8, 8, QImage::Format_RGB32));
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(old);
  QList<QStringList> seen;  // the clipboard's formats at each change
  // The listener ties the connection to this test. Declared after the list, it is destroyed first,
  // so the lambda is disconnected before what it captures is gone.
  QObject listener;
  connect(clipboard, &QClipboard::dataChanged, &listener, [&] {
    const QMimeData *data = clipboard->mimeData();
    seen << (data ? data->formats() : QStringList());
  });
  form.mnucopy->trigger();
  // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
  QCOMPARE(seen, (QList<QStringList>{{}, {QStringLiteral("text/plain")}}));
  QCOMPARE(clipboardText(), heading(QStringLiteral("Bob"), QStringLiteral("Lunch")) + QStringLiteral("Meet at noon"));
}

// Pasted text replaces the selection, and line breaks of any kind become CR LF. Characters the
// record cannot hold are skipped, but the first one beyond the limit ends the paste.
void TestEditCommands::paste_data() {
  QTest::addColumn<QString>("body");    // in the record's form
  QTest::addColumn<int>("selectFrom");  // positions as shown; equal for no selection
  QTest::addColumn<int>("selectTo");
  QTest::addColumn<std::optional<QString>>("clipboard");  // none: a picture only
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<bool>("refused");  // characters left out, with a beep
  // These bodies leave five, one and no places below the limit of 940 characters.
  const QString a935(935, u'a'), a939(939, u'a'), a940(940, u'a');
  const QString lines = QStringLiteral("ab\r\n").repeated(234);  // 936 in the record, 702 as shown
  using S = std::optional<QString>;
  // clang-format off
  QTest::newRow("over a selection") << "Meet at noon" << 5 << 7 << S("by") << "Meet by noon" << false;
  QTest::newRow("at the caret") << "Meet at noon" << 4 << 4 << S(" me") << "Meet me at noon" << false;
  QTest::newRow("empty text over a selection") << "Meet at noon" << 4 << 7 << S("") << "Meet noon" << false;
  QTest::newRow("picture only over a selection") << "Meet at noon" << 4 << 7 << S() << "Meet noon" << false;
  QTest::newRow("picture only at the caret") << "Meet at noon" << 4 << 4 << S() << "Meet at noon" << false;
  QTest::newRow("CR LF text") << "Meet at noon" << 12 << 12 << S(" or\r\nat one") << "Meet at noon or\r\nat one" << false;
  QTest::newRow("lone line feeds") << "" << 0 << 0 << S("a\nb\n") << "a\r\nb\r\n" << false;
  QTest::newRow("lone carriage return") << "" << 0 << 0 << S("a\rb") << "a\r\nb" << false;
  // Only the two letters are dropped; what follows them still goes in.
  QTest::newRow("characters the record cannot hold") << "" << 0 << 0 << S("Łódź €") << "ód €" << true;
  // 935 and "bc" make 937, the break 939, "d" 940, so "e" is refused.
  QTest::newRow("cut at the limit, CR LF counts two") << a935 << 935 << 935 << S("bc\r\nde") << a935 + "bc\r\nd" << true;
  // One place is left and the break needs two. The "b" would fit, but is not pasted either.
  QTest::newRow("a line break one past the limit") << a939 << 939 << 939 << S("\r\nb") << a939 << true;
  QTest::newRow("a lone CR one past the limit") << a939 << 939 << 939 << S("\rb") << a939 << true;
  // 234 lines of four characters make 936, which leaves room for "cdef". Counted as shown, 702,
  // "g" would fit too.
  QTest::newRow("line breaks in the body count two") << lines << 702 << 702 << S("cdefg") << lines + "cdef" << true;
  QTest::newRow("full body") << a940 << 940 << 940 << S("x") << a940 << true;
  // Replacing three characters leaves 937, so "xyz" fits and "w" does not.
  QTest::newRow("a selection frees its room") << a940 << 0 << 3 << S("xyzw") << "xyz" + QString(937, u'a') << true;
  // clang-format on
}

void TestEditCommands::paste() {
  QFETCH(QString, body);
  QFETCH(int, selectFrom);
  QFETCH(int, selectTo);
  QFETCH(std::optional<QString>, clipboard);
  QFETCH(QString, pasted);
  QFETCH(bool, refused);
  FormFixture f;
  NotePad &form = startNewMemo(f, body);
  selectInBody(form, selectFrom, selectTo);
  putOnClipboard(clipboard);
  // The beep must be announced before the paste that causes it.
  if (refused) f.platform.expectBeep();
  form.mnupaste->trigger();
  QCOMPARE(form.Text1->text(), pasted);
  // text() gives CR LF, but the editor itself must hold bare breaks, or the positions would count
  // a CR as a character.
  QVERIFY(!form.Text1->toPlainText().contains(u'\r'));
  // With only a picture there is no text to read back, hence the empty string.
  QCOMPARE(clipboardText(), clipboard.value_or(QString()));
  VERIFY_SCRIPT(f.platform);
}

// From "four for all", the cut takes "four " with its blank; the paste replaces only "four", so
// the blank stays.
void TestEditCommands::viewedMemoChangesOnlyOnUpdate_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("selectFrom");
  QTest::addColumn<int>("selectTo");
  QTest::addColumn<QString>("body");  // shown and, after Update, stored
  QTest::newRow("cut") << "mnucut" << 0 << 5 << "for all";
  QTest::newRow("paste") << "mnupaste" << 0 << 4 << "six for all";
}

void TestEditCommands::viewedMemoChangesOnlyOnUpdate() {
  QFETCH(QString, command);
  QFETCH(int, selectFrom);
  QFETCH(int, selectTo);
  QFETCH(QString, body);
  FormFixture f;
  writeMemos(fiveMemos());
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  NotePad &form = f.start();
  form.Command2->click();
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
  putOnClipboard(QStringLiteral("six"));
  selectInBody(form, selectFrom, selectTo);
  QAction *action = form.findChild<QAction *>(command);
  QVERIFY(action);
  action->trigger();
  QCOMPARE(form.Text1->text(), body);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);

  f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  // The fourth memo with its new body, every other byte as it was.
  QList<MemoFields> expected = fiveMemos();
  expected[3].text = body;
  writeMemos(expected, QStringLiteral("expected.dat"));
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), fileBytes(QStringLiteral("expected.dat")));
  QCOMPARE(form.Text1->text(), body);
}

NORVANE_TEST_MAIN(TestEditCommands)
#include "test_editcommands.moc"
