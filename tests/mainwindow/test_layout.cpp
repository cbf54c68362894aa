#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "platform/cp1252validator.h"
#include "platform/programicon.h"
#include "support/form.h"
#include "support/picturestrip.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"
#include "widgets/memobox.h"
#include "widgets/picturebutton.h"
#include "widgets/userbox.h"

namespace {

// Converts at 15 twips to the pixel, the ratio at 96 dpi. The division drops any remainder, so
// expected values should be multiples of 15: twips(360, 1320, 1455, 375) gives x 24, y 88, width
// 97, height 25.
QRect twips(int l, int t, int w, int h) { return {l / 15, t / 15, w / 15, h / 15}; }

// Reads the palette entry for the role the widget itself uses as background, which may be
// inherited from its parent. It says what colour would fill the widget, not what is on screen, so
// it works before the form is shown.
QColor background(QWidget *w) { return w->palette().color(w->backgroundRole()); }

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot ending in _data is not a test of its own: it fills the table for the slot with the
// same stem, which then runs once per row.
class TestLayout : public QObject {
  Q_OBJECT

 private slots:
  void window();
  void windowKeepsItsSize();
  void labels_data();
  void labels();
  void pictureButtons_data();
  void pictureButtons();
  void boxesAndButtons();
  void scrollBarAndTimer();
  void tabOrder();
  void menus();
  void memoBodyRefusesTheLimitTyped();
  void memoBodyCutsAPasteAtTheLimit();
  void boxesRefuseCharactersTheFileCannotHold();
  void userBoxListsSorted();
  void userBoxTakesTypingAsItIs();
};

void TestLayout::window() {
  FormFixture f;
  NotePad &form = f.start();
  QCOMPARE(form.objectName(), QStringLiteral("NotePad"));
  QCOMPARE(form.windowTitle(), texts::Norvane);
  QCOMPARE(form.windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
  QWidget *client = form.centralWidget();
  QCOMPARE(client->size(), QSize(305, 383));
  QCOMPARE(background(client), QColor(255, 255, 255));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  // The background picture is drawn from the top-left corner: its gold frame
  // shows at the left edge below the caption strip, white beyond its height.
  const QImage shot = client->grab().toImage();
  const QColor frame = shot.pixelColor(2, 100);
  QVERIFY2(frame.red() > frame.blue() + 40, qPrintable(frame.name()));
  QCOMPARE(shot.pixelColor(3, 378), QColor(Qt::white));
  // Client area's top-left corner at 1800, 1215 twips.
  QCOMPARE(client->mapToGlobal(QPoint(0, 0)).x(), 120);
  VERIFY_SCRIPT(f.platform);
}

void TestLayout::windowKeepsItsSize() {
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  const QSize size = form.size();
  QCOMPARE(form.minimumSize(), size);
  QCOMPARE(form.maximumSize(), size);
  QCOMPARE(form.centralWidget()->size(), QSize(305, 383));
  const Qt::WindowFlags flags = form.windowFlags();
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowTitleHint);
  form.resize(size + QSize(200, 100));
  QCOMPARE(form.size(), size);
  form.resize(size - QSize(100, 100));
  QCOMPARE(form.size(), size);
}

void TestLayout::labels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<bool>("border");
  QTest::addColumn<bool>("centred");
  QTest::addColumn<qreal>("points");
  const QColor cream(255, 255, 192), grey(192, 192, 192);
  // Texts at creation; start-up overwrites Label1 and Label4 (checked with start-up).
  // clang-format off
  QTest::newRow("Label2") << "Label2" << twips(0, 0, 4575, 255) << "      Update  Delete     Print      Find      Alarm     Help     Exit" << QColor(223, 203, 144) << false << false << 8.0;
  QTest::newRow("Label3") << "Label3" << twips(360, 1320, 1455, 375) << "User/Memo to:" << cream << true << false << 9.75;
  QTest::newRow("Label5") << "Label5" << twips(360, 1680, 1455, 375) << "From/About:" << cream << true << false << 9.75;
  QTest::newRow("Label4") << "Label4" << twips(360, 2040, 3855, 255) << texts::MemoTimeAndDate << grey << true << true << 8.0;
  QTest::newRow("Label1") << "Label1" << twips(360, 4800, 3855, 255) << texts::AddMemoMode << grey << true << true << 8.0;
  QTest::newRow("Label6") << "Label6" << twips(360, 5040, 3855, 255) << texts::AlarmNotSet << grey << true << true << 8.0;
  // clang-format on
}

void TestLayout::labels() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(QColor, colour);
  QFETCH(bool, border);
  QFETCH(bool, centred);
  QFETCH(qreal, points);
  FormFixture f;
  NotePad &form = f.start();
  // findChild matches both object name and type and yields null if either differs, so the check on
  // the next line must come before the label is used.
  auto *label = form.findChild<QLabel *>(name);
  QVERIFY(label);
  QCOMPARE(label->geometry(), geometry);
  QCOMPARE(label->text(), text);
  // Without automatic filling, a plain label would let its parent show through, and the palette
  // colour compared next would never be painted.
  QVERIFY(label->autoFillBackground());
  QCOMPARE(background(label), colour);
  QCOMPARE(label->frameShape() == QFrame::Box, border);
  QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred);
  QCOMPARE(label->font().pointSizeF(), points);
}

// Rows run from left to right on the form, so the image numbers are out of sequence. The step is
// 600 twips (40 pixels) except for the last one, which is 480 (32 pixels). Alarm alone has no
// border.
void TestLayout::pictureButtons_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("left");
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<bool>("border");
  // clang-format off
  QTest::newRow("Image2") << "Image2" << 360 << "Update" << "update" << true;
  QTest::newRow("Image1") << "Image1" << 960 << "Delete" << "delete" << true;
  QTest::newRow("Image5") << "Image5" << 1560 << "Print" << "print" << true;
  QTest::newRow("Image6") << "Image6" << 2160 << "Find" << "find" << true;
  QTest::newRow("Image7") << "Image7" << 2760 << "Alarm" << "alarm" << false;
  QTest::newRow("Image4") << "Image4" << 3360 << "Help" << "help" << true;
  QTest::newRow("Image3") << "Image3" << 3840 << "Exit" << "exit" << true;
  // clang-format on
}

void TestLayout::pictureButtons() {
  QFETCH(QString, name);
  QFETCH(int, left);
  QFETCH(QString, word);
  QFETCH(QString, picture);
  QFETCH(bool, border);
  FormFixture f;
  NotePad &form = f.start();
  auto *button = form.findChild<PictureButton *>(name);
  QVERIFY(button);
  // All seven share the top and size; only the left edge comes from the row. Image2 becomes x 24,
  // y 16, width 25, height 25.
  QCOMPARE(button->geometry(), twips(left, 240, 375, 375));
  QCOMPARE(button->hasBorder(), border);
  // Without focus the buttons stay out of the Tab sequence, which tabOrder() relies on when it
  // lists six stops.
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  QCOMPARE(button->accessibleName(), word);
  QCOMPARE(button->picture(), QStringLiteral(":/pictures/%1.svg").arg(picture));
  // The path points into the compiled-in resources, so this fails if the picture was not built
  // into the program, even when the name is right.
  QVERIFY(QFile::exists(button->picture()));
  // The word stands in the caption strip above the picture.
  const QString fault = pictureStripFault(form.Label2, button, word);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestLayout::boxesAndButtons() {
  FormFixture f;
  NotePad &form = f.start();
  const QColor cream(255, 255, 192);
  QCOMPARE(form.Command1->objectName(), QStringLiteral("Command1"));
  QCOMPARE(form.Command1->geometry(), twips(360, 720, 2055, 495));
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command1->font().pointSizeF(), 12.0);
  QCOMPARE(form.Command2->objectName(), QStringLiteral("Command2"));
  QCOMPARE(form.Command2->geometry(), twips(2520, 720, 1695, 495));
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.Command2->font().pointSizeF(), 12.0);

  QCOMPARE(form.findChild<UserBox *>(QStringLiteral("Combo1")), form.Combo1);
  QCOMPARE(form.Combo1->geometry(), twips(1800, 1320, 2415, 360));
  QVERIFY(form.Combo1->isEditable());
  QCOMPARE(form.Combo1->palette().color(QPalette::Base), cream);
  QCOMPARE(form.Combo1->font().pointSizeF(), 9.75);
  QCOMPARE(form.Combo1->accessibleName(), QStringLiteral("User/Memo to:"));

  QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Text2")), form.Text2);
  QCOMPARE(form.Text2->geometry(), twips(1800, 1680, 2415, 375));
  QCOMPARE(form.Text2->palette().color(QPalette::Base), cream);
  QCOMPARE(form.Text2->font().pointSizeF(), 9.75);
  QCOMPARE(Cp1252Validator::of(form.Text2)->limit(), 25);
  QCOMPARE(form.Text2->accessibleName(), QStringLiteral("From/About:"));

  QCOMPARE(form.findChild<MemoBox *>(QStringLiteral("Text1")), form.Text1);
  QCOMPARE(form.Text1->geometry(), twips(360, 2280, 3855, 2535));
  QCOMPARE(form.Text1->palette().color(QPalette::Base), cream);
  QCOMPARE(form.Text1->font().pointSizeF(), 9.75);
  QCOMPARE(form.Text1->maxLength(), 940);
  QCOMPARE(form.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(form.Text1->accessibleName(), QStringLiteral("Memo"));
}

void TestLayout::scrollBarAndTimer() {
  FormFixture f;
  NotePad &form = f.start();
  QCOMPARE(form.findChild<QScrollBar *>(QStringLiteral("HScroll1")), form.HScroll1);
  QCOMPARE(form.HScroll1->orientation(), Qt::Horizontal);
  QCOMPARE(form.HScroll1->geometry(), twips(360, 5400, 3855, 255));
  QCOMPARE(form.HScroll1->pageStep(), 1);
  QVERIFY(!form.HScroll1->accessibleName().isEmpty());
  QCOMPARE(form.findChild<QTimer *>(QStringLiteral("Timer1")), form.Timer1);
  // In milliseconds: 56 seconds, a little under a minute. The timer must already be running after
  // start(), without the form being shown.
  QCOMPARE(form.Timer1->interval(), 56000);
  QVERIFY(form.Timer1->isActive());
}

void TestLayout::tabOrder() {
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  QCOMPARE(QApplication::focusWidget(), form.HScroll1);
  QList<QWidget *> order;
  QWidget *w = form.HScroll1;
  for (int i = 0; i < 6; ++i, w = w->nextInFocusChain()) {
    while (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || w->focusProxy()) w = w->nextInFocusChain();
    order << w;
  }
  QCOMPARE(order, (QList<QWidget *>{form.HScroll1, form.Combo1, form.Text2, form.Text1, form.Command1, form.Command2}));
}

void TestLayout::menus() {
  FormFixture f;
  NotePad &form = f.start();
  // Flattens the menu bar into one list: a line "name=title" per menu, then its items indented by
  // two blanks. Comparing the whole list catches a missing, extra or moved entry as well as a
  // changed text.
  QStringList seen;
  for (QAction *top : form.menuBar()->actions()) {
    QMenu *menu = top->menu();
    seen << menu->objectName() + u'=' + menu->title();
    for (QAction *item : menu->actions()) {
      seen << QStringLiteral("  ") + item->objectName() + u'=' +
                  (item->isSeparator() ? QStringLiteral("---") : item->text());
    }
  }
  // The comparison is exact, so the two blanks after "&Edit" and the position of each mnemonic
  // ampersand count. The separator keeps its object name and shows as "---".
  const QStringList expected = {"mnuFile=&File",
                                "  prtmnu=&Print Memo(Text Only)",
                                "  exactmnu=Print &Memo(Graphic)",
                                "  exitmnu=E&xit",
                                "editmnu=&Edit  ",
                                "  mnucut=Cu&t from Memo",
                                "  mnucopy=&Copy Memo",
                                "  mnupaste=&Paste to Memo",
                                "usermnu=&Users",
                                "  addusermnu=&Add New User",
                                "  delusermnu=&Delete User",
                                "  pwordmnu=Set &Password for Present User",
                                "mnuMemo=&Memos",
                                "  mnuadd=&Make New Memo/Finished/Save",
                                "  mnudelete=&Delete Memo",
                                "  mnufind=F&ind",
                                "  mnuinput=&View Memos/Stop View",
                                "mnuHelp=&Help",
                                "  mnuAbout=&About",
                                "  hyp=---",
                                "  bhlpmnu=&Basic Help"};
  QCOMPARE(seen, expected);
}

// The limit counts a line break as two characters, CR and LF, although the editor handles it as
// one step. That makes the border case differ for letters and for Return.
void TestLayout::memoBodyRefusesTheLimitTyped() {
  FormFixture f;
  NotePad &form = f.start();
  // 938 letters and a line break: 940 in the record's form.
  form.Text1->setText(QString(938, u'a') + QStringLiteral("\r\n"));
  form.Text1->moveCursor(QTextCursor::End);
  QCOMPARE(form.Text1->text().size(), 940);
  // Each refused keystroke beeps, as a full box does.
  f.platform.expectBeep().expectBeep();
  QTest::keyClicks(form.Text1, QStringLiteral("x"));
  QTest::keyClick(form.Text1, Qt::Key_Return);
  QCOMPARE(form.Text1->text().size(), 940);
  VERIFY_SCRIPT(f.platform);
  // Removing the line break frees two: room for a line break again.
  QTest::keyClick(form.Text1, Qt::Key_Backspace);
  QCOMPARE(form.Text1->text().size(), 938);
  QTest::keyClick(form.Text1, Qt::Key_Return);
  QCOMPARE(form.Text1->text().size(), 940);
  VERIFY_SCRIPT(f.platform);
  // With one character free a letter fits and a line break does not.
  QTest::keyClick(form.Text1, Qt::Key_Backspace);
  // Back at 938, "y" makes 939. Return would need 941 and is refused with a beep; then "z" makes
  // 940 and "w" is refused, so only one beep is scripted for "zw".
  QTest::keyClicks(form.Text1, QStringLiteral("y"));
  f.platform.expectBeep();
  QTest::keyClick(form.Text1, Qt::Key_Return);
  VERIFY_SCRIPT(f.platform);
  f.platform.expectBeep();
  QTest::keyClicks(form.Text1, QStringLiteral("zw"));
  QCOMPARE(form.Text1->text(), QString(938, u'a') + QStringLiteral("yz"));
  VERIFY_SCRIPT(f.platform);
  // Typing over a selection frees its room first.
  form.Text1->selectAll();
  QTest::keyClicks(form.Text1, QStringLiteral("new"));
  QCOMPARE(form.Text1->text(), QStringLiteral("new"));
}

void TestLayout::memoBodyCutsAPasteAtTheLimit() {
  FormFixture f;
  NotePad &form = f.start();
  form.Text1->setText(QString(935, u'a'));
  form.Text1->moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("bc\nde"));
  // A paste that is cut beeps once, however much is dropped. Counting up: 935 + 2 letters = 937,
  // the break makes 939, "d" makes 940.
  f.platform.expectBeep();
  form.Text1->paste();
  // b, c, the line break (two) and d fit; e does not.
  QCOMPARE(form.Text1->text(), QString(935, u'a') + QStringLiteral("bc\r\nd"));
  VERIFY_SCRIPT(f.platform);
}

void TestLayout::boxesRefuseCharactersTheFileCannotHold() {
  FormFixture f;
  NotePad &form = f.start();
  form.Text1->setText(QString());
  // Windows-1252 has é, € and ë but neither Ł nor ł. In this test typeText enters the strings with
  // characters outside ASCII, and keyClicks the plain ones.
  typeText(form.Text1, QStringLiteral("café €"));
  QApplication::clipboard()->setText(QStringLiteral("Łx"));
  // Only the character that cannot be stored is dropped from a paste: "Łx" gives one beep and
  // still adds "x" at the cursor.
  f.platform.expectBeep();
  form.Text1->paste();
  QCOMPARE(form.Text1->text(), QStringLiteral("café €x"));
  VERIFY_SCRIPT(f.platform);
  form.Text2->clear();
  typeText(form.Text2, QStringLiteral("Zoë"));
  f.platform.expectBeep();
  typeText(form.Text2, QStringLiteral("Ł"));
  QCOMPARE(form.Text2->text(), QStringLiteral("Zoë"));
  VERIFY_SCRIPT(f.platform);
  form.Combo1->setEditText(QString());
  // Keys go to the combo box's inner line edit, since that is the widget holding the text and
  // refusing characters.
  QTest::keyClicks(form.Combo1->lineEdit(), QStringLiteral("Ann"));
  f.platform.expectBeep();
  typeText(form.Combo1->lineEdit(), QStringLiteral("ł"));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Ann"));
  VERIFY_SCRIPT(f.platform);
  // The From/About box takes 25 characters, as the record keeps; each one more beeps.
  form.Text2->clear();
  // 30 keystrokes against a limit of 25 leave 5 refused, each needing its own scripted beep.
  for (int i = 0; i < 5; ++i) f.platform.expectBeep();
  QTest::keyClicks(form.Text2, QString(30, u'k'));
  QCOMPARE(form.Text2->text(), QString(25, u'k'));
  VERIFY_SCRIPT(f.platform);
}

void TestLayout::userBoxListsSorted() {
  FormFixture f;
  // The users must be written before start(), which fills the list from them.
  writeUsers({{QStringLiteral("zed")}, {QStringLiteral("Bob")}, {QStringLiteral("ann")}, {QStringLiteral("Carl")}});
  NotePad &form = f.start();
  QStringList items;
  for (int i = 0; i < form.Combo1->count(); ++i) items << form.Combo1->itemText(i);
  // Sorting ignores case: by character code "Bob" and "Carl" would come before "ann".
  QCOMPARE(items, (QStringList{"All", "ann", "Bob", "Carl", "zed"}));
  // "Bea" falls between "ann" and "Bob", so it lands at index 2 behind "All" and "ann". Inserting
  // must leave the shown text alone.
  form.Combo1->addSorted(QStringLiteral("Bea"));
  QCOMPARE(form.Combo1->itemText(2), QStringLiteral("Bea"));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
}

// An editable QComboBox by default completes inline and reacts to Return by matching or inserting.
// Neither may happen here: "B" must not grow into "Bob", "bob" must keep its case, and the list
// must stay at "All" and "Bob".
void TestLayout::userBoxTakesTypingAsItIs() {
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  form.Combo1->setEditText(QString());
  QTest::keyClicks(form.Combo1->lineEdit(), QStringLiteral("B"));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("B"));
  form.Combo1->setEditText(QStringLiteral("bob"));
  QTest::keyClick(form.Combo1->lineEdit(), Qt::Key_Return);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("bob"));
  QCOMPARE(form.Combo1->count(), 2);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included here, after the class, or the build fails at link time.
NORVANE_TEST_MAIN(TestLayout)
#include "test_layout.moc"
