#include <QCryptographicHash>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <functional>

#include "forms/alarms/alarmdialog.h"
#include "support/answeringplatform.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

enum class Route { Click, Key };

// What one command left behind: what it showed, then the window and the memo
// file, and what went wrong on the way (a window or dialog never active, a
// dialog left open).
struct Outcome {
  QStringList shown;
  QStringList window;
  // Kept apart from what was shown because two runs that fail alike would otherwise compare as
  // equal. The tests require this list to be empty for both.
  QStringList problems;
};

// Gathers what a command may have changed into a list of strings, so a failed comparison can point
// at the entry that differs. The memo file goes in as a hash of its bytes: a changed record shows
// even when nothing in the window does.
QStringList windowState(const NotePad &form, const AnsweringPlatform &platform) {
  // Null when no widget has the focus, as after the window has closed; the list then says nothing
  // in its place.
  const QWidget *focus = QApplication::focusWidget();
  return {form.Command1->text(),
          form.Command2->text(),
          form.Combo1->currentText(),
          form.Text2->text(),
          form.Text1->text(),
          form.Label1->text(),
          form.Label4->text(),
          form.Label6->text(),
          form.altime + u'|' + form.aldate,
          QStringLiteral("viewing %1 of %2").arg(form.ViewPos).arg(form.ViewCount),
          QStringLiteral("%1 print jobs").arg(platform.recorder.jobs.size()),
          QStringLiteral("window %1").arg(form.isVisible() ? "open" : "closed"),
          QStringLiteral("focus on %1").arg(focus ? focus->objectName() : QStringLiteral("nothing")),
          QString::fromLatin1(
              QCryptographicHash::hash(fileBytes(QStringLiteral("Memos.dat")), QCryptographicHash::Md5).toHex())};
}

// The five memos of the fixtures; the mode entered by its button, the focus
// given as Tab gives it, then one command given by its picture or its key.
// The answering double answers every box and prompt with its way out (OK,
// No, Cancel, an empty entry) and writes down what was shown, so that two
// ways of giving one command compare step for step in any mode.
Outcome giveCommand(Mode mode, const QString &focus,
                    const std::function<void(NotePad &, AnsweringPlatform &)> &command) {
  TempFolder folder;
  writeMemos(fiveMemos());
  AnsweringPlatform platform;
  NotePad form(platform);
  enterMode(form, mode);
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form, WaitMs)) return {{}, {}, {QStringLiteral("the window never became active")}};
  form.findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
  command(form, platform);
  return {platform.transcript, windowState(form, platform), platform.problems};
}

// The target is looked up at the moment of the press, so the same call reaches the main window or
// an open dialog, whichever holds the focus. Some widget must have it.
void press(const QKeySequence &key) { QTest::keySequence(QApplication::focusWidget(), key); }

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// Where the user sees them: right to left, the bar's parts change sides.
enum class Mouse { LeftArrow, RightArrow, TrackLeftOfThumb, TrackRightOfThumb, ThumbToLeftEnd, ThumbToRightEnd };

// Works by sides of the screen, while the style knows only parts that lower or raise the value.
// Comparing the x of the two arrows tells which one is on the left: SubLine in a left-to-right
// bar, AddLine in a mirrored one. The two halves of the track are sorted out in the same way.
void useMouse(QScrollBar *bar, Mouse action) {
  auto onTheLeft = [bar](QStyle::SubControl one, QStyle::SubControl other) {
    return partOf(bar, one).x() < partOf(bar, other).x() ? one : other;
  };
  const QStyle::SubControl leftArrow = onTheLeft(QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine);
  const QStyle::SubControl rightArrow =
      leftArrow == QStyle::SC_ScrollBarSubLine ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
  const QStyle::SubControl leftTrack = onTheLeft(QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage);
  const QStyle::SubControl rightTrack =
      leftTrack == QStyle::SC_ScrollBarSubPage ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage;
  auto clickOn = [bar](QStyle::SubControl sub) { QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, sub)); };
  // Past the end of the track the thumb stays at that end.
  auto dragThumbTo = [bar](QStyle::SubControl arrow) {
    // The drag starts on the thumb and ends on the arrow, which lies beyond the track, so the bar
    // is sure to reach its lowest or highest value.
    const QPoint from = partOf(bar, QStyle::SC_ScrollBarSlider);
    const QPoint to = partOf(bar, arrow);
    // Press, move and release are separate events because a slider follows the pointer only while
    // the button is held.
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, to);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
  };
  switch (action) {
    case Mouse::LeftArrow: clickOn(leftArrow); break;
    case Mouse::RightArrow: clickOn(rightArrow); break;
    case Mouse::TrackLeftOfThumb: clickOn(leftTrack); break;
    case Mouse::TrackRightOfThumb: clickOn(rightTrack); break;
    case Mouse::ThumbToLeftEnd: dragThumbTo(leftArrow); break;
    case Mouse::ThumbToRightEnd: dragThumbTo(rightArrow); break;
  }
}

// The memo on show, as the window shows it.
QStringList memoShown(const NotePad &form) {
  // The position stands beside the captions and the body, so a bar that moved without loading its
  // memo would differ.
  return {QString::number(form.ViewPos), form.Label1->text(), form.Label4->text(), form.Text1->text()};
}

// All six are to All, so the view holds every one and position n shows the body memo n. The tests
// can thus work out the expected text from the position alone.
QList<MemoFields> sixMemosToAll() {
  QList<MemoFields> memos;
  for (int n = 1; n <= 6; ++n)
    memos << MemoFields{QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/%1/26 9:00:00 AM").arg(n),
                        QStringLiteral("memo %1").arg(n)};
  return memos;
}

// Pictures only the one control, so a change elsewhere in the window does not count. It is turned
// into a QImage because images can be compared by their pixels.
QImage look(QWidget *control) { return control->grab().toImage(); }

// Once the user moves the focus with Tab, the style marks it on every kind of control.
void pressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

}  // namespace

Q_DECLARE_METATYPE(Mouse)

class TestKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void picturesHaveKeys_data();
  void picturesHaveKeys();
  void keysNamedForEveryone_data();
  void keysNamedForEveryone();
  void menusKeepTheirCaptionsAndNoKeys();
  void alarmKeysDoWhatItsPicturesDo_data();
  void alarmKeysDoWhatItsPicturesDo();
  void mainWindowKeysWaitWhileTheDialogIsOpen();

  void scrollBarKeysMoveAsTheMouseDoes_data();
  void scrollBarKeysMoveAsTheMouseDoes();
  void scrollBarShowsTheFocusItHoldsAtStart();
  void everyControlShowsItsFocus_data();
  void everyControlShowsItsFocus();
  void everyDialogControlShowsItsFocus();
};

// The first 21 rows give each of the seven pictures in each of the three modes with the focus on
// the scroll bar. The next 21 repeat the seven from each of the three text controls, which handle
// keys of their own, and two more start from a button.
void TestKeyboard::picturesHaveKeys_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QKeySequence>("key");
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("focus");  // the control holding the keyboard focus
  // clang-format off
  QTest::newRow("Update, idle") << "Image2" << ctrl(Qt::Key_S) << Mode::Idle << "HScroll1";
  QTest::newRow("Update, new memo") << "Image2" << ctrl(Qt::Key_S) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Update, viewing") << "Image2" << ctrl(Qt::Key_S) << Mode::Viewing << "HScroll1";
  QTest::newRow("Delete, idle") << "Image1" << ctrl(Qt::Key_D) << Mode::Idle << "HScroll1";
  QTest::newRow("Delete, new memo") << "Image1" << ctrl(Qt::Key_D) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Delete, viewing") << "Image1" << ctrl(Qt::Key_D) << Mode::Viewing << "HScroll1";
  QTest::newRow("Print, idle") << "Image5" << ctrl(Qt::Key_P) << Mode::Idle << "HScroll1";
  QTest::newRow("Print, new memo") << "Image5" << ctrl(Qt::Key_P) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Print, viewing") << "Image5" << ctrl(Qt::Key_P) << Mode::Viewing << "HScroll1";
  QTest::newRow("Find, idle") << "Image6" << ctrl(Qt::Key_F) << Mode::Idle << "HScroll1";
  QTest::newRow("Find, new memo") << "Image6" << ctrl(Qt::Key_F) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Find, viewing") << "Image6" << ctrl(Qt::Key_F) << Mode::Viewing << "HScroll1";
  QTest::newRow("Alarm, idle") << "Image7" << ctrl(Qt::Key_L) << Mode::Idle << "HScroll1";
  QTest::newRow("Alarm, new memo") << "Image7" << ctrl(Qt::Key_L) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Alarm, viewing") << "Image7" << ctrl(Qt::Key_L) << Mode::Viewing << "HScroll1";
  QTest::newRow("Help, idle") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::Idle << "HScroll1";
  QTest::newRow("Help, new memo") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Help, viewing") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::Viewing << "HScroll1";
  QTest::newRow("Exit, idle") << "Image3" << ctrl(Qt::Key_Q) << Mode::Idle << "HScroll1";
  QTest::newRow("Exit, new memo") << "Image3" << ctrl(Qt::Key_Q) << Mode::NewMemo << "HScroll1";
  QTest::newRow("Exit, viewing") << "Image3" << ctrl(Qt::Key_Q) << Mode::Viewing << "HScroll1";
  // The text boxes keep none of these keys for themselves.
  QTest::newRow("Update from the memo body") << "Image2" << ctrl(Qt::Key_S) << Mode::Viewing << "Text1";
  QTest::newRow("Delete from the memo body") << "Image1" << ctrl(Qt::Key_D) << Mode::Viewing << "Text1";
  QTest::newRow("Print from the memo body") << "Image5" << ctrl(Qt::Key_P) << Mode::Viewing << "Text1";
  QTest::newRow("Find from the memo body") << "Image6" << ctrl(Qt::Key_F) << Mode::Viewing << "Text1";
  QTest::newRow("Alarm from the memo body") << "Image7" << ctrl(Qt::Key_L) << Mode::NewMemo << "Text1";
  QTest::newRow("Help from the memo body") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::NewMemo << "Text1";
  QTest::newRow("Exit from the memo body") << "Image3" << ctrl(Qt::Key_Q) << Mode::NewMemo << "Text1";
  QTest::newRow("Update from the From/About box") << "Image2" << ctrl(Qt::Key_S) << Mode::Viewing << "Text2";
  QTest::newRow("Delete from the From/About box") << "Image1" << ctrl(Qt::Key_D) << Mode::Viewing << "Text2";
  QTest::newRow("Print from the From/About box") << "Image5" << ctrl(Qt::Key_P) << Mode::Viewing << "Text2";
  QTest::newRow("Find from the From/About box") << "Image6" << ctrl(Qt::Key_F) << Mode::Viewing << "Text2";
  QTest::newRow("Alarm from the From/About box") << "Image7" << ctrl(Qt::Key_L) << Mode::NewMemo << "Text2";
  QTest::newRow("Help from the From/About box") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::NewMemo << "Text2";
  QTest::newRow("Exit from the From/About box") << "Image3" << ctrl(Qt::Key_Q) << Mode::NewMemo << "Text2";
  QTest::newRow("Update from the user box") << "Image2" << ctrl(Qt::Key_S) << Mode::Viewing << "Combo1";
  QTest::newRow("Delete from the user box") << "Image1" << ctrl(Qt::Key_D) << Mode::Viewing << "Combo1";
  QTest::newRow("Print from the user box") << "Image5" << ctrl(Qt::Key_P) << Mode::Viewing << "Combo1";
  QTest::newRow("Find from the user box") << "Image6" << ctrl(Qt::Key_F) << Mode::Viewing << "Combo1";
  QTest::newRow("Alarm from the user box") << "Image7" << ctrl(Qt::Key_L) << Mode::NewMemo << "Combo1";
  QTest::newRow("Help from the user box") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::NewMemo << "Combo1";
  QTest::newRow("Exit from the user box") << "Image3" << ctrl(Qt::Key_Q) << Mode::NewMemo << "Combo1";
  // Buttons take keys as well, so one command is tried from each of the two.
  QTest::newRow("Update from a button") << "Image2" << ctrl(Qt::Key_S) << Mode::Viewing << "Command2";
  QTest::newRow("Alarm from a button") << "Image7" << ctrl(Qt::Key_L) << Mode::NewMemo << "Command1";
  // clang-format on
}

// No result is written down here: what the click does is what the key has to do. The two runs
// follow each other, as the first window is gone by the time giveCommand returns, and each begins
// with its own copy of the five memos.
void TestKeyboard::picturesHaveKeys() {
  QFETCH(QString, picture);
  QFETCH(QKeySequence, key);
  QFETCH(Mode, mode);
  QFETCH(QString, focus);
  const Outcome clicked = giveCommand(mode, focus, [&](NotePad &form, AnsweringPlatform &) {
    // The names in the table are object names, by which the picture is looked up in the window.
    QTest::mouseClick(form.findChild<PictureButton *>(picture), Qt::LeftButton);
  });
  const Outcome keyed = giveCommand(mode, focus, [&](NotePad &, AnsweringPlatform &) { press(key); });
  // Every one of these commands shows something in every mode, so an empty transcript means it never ran.
  QVERIFY(!clicked.shown.isEmpty());
  QCOMPARE(clicked.problems, QStringList());
  QCOMPARE(keyed.problems, QStringList());
  QCOMPARE(keyed.shown, clicked.shown);
  // Includes the hash of the memo file, so a key that shows the same boxes but stores something
  // else fails as well.
  QCOMPARE(keyed.window, clicked.window);
}

// Image1 to Image4 exist in both windows with different meanings, so the first column decides
// where a picture is looked up. Image1, for example, is Delete in the main window and No Alarm in
// the dialog.
void TestKeyboard::keysNamedForEveryone_data() {
  QTest::addColumn<bool>("dialog");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("tip");
  QTest::addColumn<QString>("description");
  // clang-format off
  QTest::newRow("Update") << false << "Image2" << "Update (Ctrl+S)" << "Store the changes of the memo shown (Ctrl+S)";
  QTest::newRow("Delete") << false << "Image1" << "Delete (Ctrl+D)" << "Delete the memo shown (Ctrl+D)";
  QTest::newRow("Print") << false << "Image5" << "Print (Ctrl+P)" << "Print the memo (Ctrl+P)";
  QTest::newRow("Find") << false << "Image6" << "Find (Ctrl+F)" << "Find memos containing a text (Ctrl+F)";
  QTest::newRow("Alarm") << false << "Image7" << "Alarm (Ctrl+L)" << "Set an alarm for the memo (Ctrl+L)";
  QTest::newRow("Help") << false << "Image4" << "Help (F1)" << "Show help (F1)";
  QTest::newRow("Exit") << false << "Image3" << "Exit (Ctrl+Q)" << "Quit Norvane (Ctrl+Q)";
  QTest::newRow("dialog's OK") << true << "Image2" << "OK (Enter)" << "Set the alarm shown and close (Enter)";
  QTest::newRow("dialog's No Alarm") << true << "Image1" << "No Alarm (Ctrl+D)" << "Remove the alarm and close (Ctrl+D)";
  QTest::newRow("dialog's Help") << true << "Image4" << "Help (F1)" << "Show help (F1)";
  QTest::newRow("dialog's Exit") << true << "Image3" << "Exit (Esc)" << "Close without changing the alarm (Esc)";
  // clang-format on
}

void TestKeyboard::keysNamedForEveryone() {
  QFETCH(bool, dialog);
  QFETCH(QString, picture);
  QFETCH(QString, tip);
  QFETCH(QString, description);
  FormFixture f;
  NotePad &form = f.start();
  QString altime, aldate;
  // Built but never shown, as the tips and descriptions can be read without opening it. The two
  // strings stand before it so that they outlive it.
  Alarm alarm(f.platform, altime, aldate);
  // The cast gives both arms of the conditional a common type; a pointer to Alarm and one to
  // NotePad have none by themselves.
  const QWidget *window = dialog ? static_cast<QWidget *>(&alarm) : &form;
  const auto *button = window->findChild<PictureButton *>(picture);
  QCOMPARE(button->toolTip(), tip);
  // The tip serves those who point at the picture, the description those who have it read aloud,
  // so each of them has to name the key.
  QCOMPARE(button->accessibleDescription(), description);
}

// The keys belong to the pictures alone. Were a menu item of the same window to claim one of them
// as a shortcut too, Qt would treat the key as ambiguous and run neither.
void TestKeyboard::menusKeepTheirCaptionsAndNoKeys() {
  FormFixture f;
  NotePad &form = f.start();
  for (QAction *top : form.menuBar()->actions()) {
    QVERIFY(top->shortcut().isEmpty());
    for (const QAction *item : top->menu()->actions())
      QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->objectName()));
  }
}

// The focus column names a control inside the dialog here, not one of the main window as in
// picturesHaveKeys_data. Text1 and Text2 exist in both.
void TestKeyboard::alarmKeysDoWhatItsPicturesDo_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QKeySequence>("key");
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("focus");
  // clang-format off
  QTest::newRow("OK by Enter, new memo") << "Image2" << QKeySequence(Qt::Key_Enter) << Mode::NewMemo << "Text1";
  QTest::newRow("OK by Return, new memo") << "Image2" << QKeySequence(Qt::Key_Return) << Mode::NewMemo << "Text1";
  QTest::newRow("OK by Enter, viewing") << "Image2" << QKeySequence(Qt::Key_Enter) << Mode::Viewing << "Text1";
  QTest::newRow("OK from the date box") << "Image2" << QKeySequence(Qt::Key_Return) << Mode::NewMemo << "Text2";
  QTest::newRow("OK from an option") << "Image2" << QKeySequence(Qt::Key_Return) << Mode::NewMemo << "Option3";
  QTest::newRow("No Alarm, new memo") << "Image1" << ctrl(Qt::Key_D) << Mode::NewMemo << "Text1";
  QTest::newRow("No Alarm, viewing") << "Image1" << ctrl(Qt::Key_D) << Mode::Viewing << "Text1";
  QTest::newRow("No Alarm from the date box") << "Image1" << ctrl(Qt::Key_D) << Mode::NewMemo << "Text2";
  QTest::newRow("Help, new memo") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::NewMemo << "Text1";
  QTest::newRow("Help, viewing") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::Viewing << "Text1";
  QTest::newRow("Help from an option") << "Image4" << QKeySequence(Qt::Key_F1) << Mode::NewMemo << "Option2";
  QTest::newRow("Exit, new memo") << "Image3" << QKeySequence(Qt::Key_Escape) << Mode::NewMemo << "Text1";
  QTest::newRow("Exit, viewing") << "Image3" << QKeySequence(Qt::Key_Escape) << Mode::Viewing << "Text1";
  QTest::newRow("Exit from the date box") << "Image3" << QKeySequence(Qt::Key_Escape) << Mode::Viewing << "Text2";
  // clang-format on
}

void TestKeyboard::alarmKeysDoWhatItsPicturesDo() {
  QFETCH(QString, picture);
  QFETCH(QKeySequence, key);
  QFETCH(Mode, mode);
  QFETCH(QString, focus);
  // The alarm of the memo in hand is changed in the dialog first, so that
  // OK, No Alarm and Exit each leave a different one.
  auto inDialog = [&](Route route) {
    // The returned function and the dialog handler within it copy what they use. The handler is
    // kept by the platform and runs only when the click further down opens the dialog.
    return [=](NotePad &form, AnsweringPlatform &platform) {
      platform.onDialog = [=](QDialog &dialog) {
        auto &alarm = static_cast<Alarm &>(dialog);
        alarm.Text1->setText(QStringLiteral("9:30"));
        // Set in the dialog itself, since press sends the key to whatever has the focus at that
        // moment.
        alarm.findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
        if (route == Route::Click)
          QTest::mouseClick(alarm.findChild<PictureButton *>(picture), Qt::LeftButton);
        else
          press(key);
        // Help leaves the dialog open; Exit closes it alike after both.
        if (alarm.isVisible()) QTest::mouseClick(alarm.Image3, Qt::LeftButton);
      };
      // Must be set before the dialog opens. The memo then starts with 08:00 AM while the dialog
      // is changed to 9:30, and the alarm entry of the window state shows which of the two was
      // kept or whether both are gone.
      form.altime = QStringLiteral("08:00 AM");
      QTest::mouseClick(form.Image7, Qt::LeftButton);
    };
  };
  // The main window's focus is the same for every row; the row's own focus is used inside the
  // dialog.
  const Outcome clicked = giveCommand(mode, QStringLiteral("HScroll1"), inDialog(Route::Click));
  const Outcome keyed = giveCommand(mode, QStringLiteral("HScroll1"), inDialog(Route::Key));
  // Comparing the two runs is not enough, as they would also agree if neither had opened the
  // dialog.
  QCOMPARE(clicked.shown.value(0), QStringLiteral("modal|Set Alarm"));
  QCOMPARE(clicked.problems, QStringList());
  QCOMPARE(keyed.problems, QStringList());
  QCOMPARE(keyed.shown, clicked.shown);
  QCOMPARE(keyed.window, clicked.window);
}

void TestKeyboard::mainWindowKeysWaitWhileTheDialogIsOpen() {
  // Ctrl+D is No Alarm in the dialog and Delete in the window behind it; F1 is each one's help.
  const Outcome outcome =
      giveCommand(Mode::Viewing, QStringLiteral("HScroll1"), [](NotePad &form, AnsweringPlatform &platform) {
        platform.onDialog = [](QDialog &dialog) {
          press(QKeySequence(Qt::Key_F1));
          press(ctrl(Qt::Key_S));
          press(ctrl(Qt::Key_Q));
          if (dialog.isVisible()) press(ctrl(Qt::Key_D));
        };
        QTest::mouseClick(form.Image7, Qt::LeftButton);
      });
  QCOMPARE(outcome.problems, QStringList());
  QCOMPARE(outcome.shown.size(), 3);
  QCOMPARE(outcome.shown.value(0), QStringLiteral("modal|Set Alarm"));
  QVERIFY(outcome.shown.value(1).startsWith(QStringLiteral("message|Set Alarm Help|")));
  QCOMPARE(outcome.shown.value(2), QStringLiteral("message|") + texts::UpdateSuccessful + u'|' + texts::MemoUpdated);
}

// The last column states the position to reach, so that the test does not rest only on the mouse
// and the key agreeing.
void TestKeyboard::scrollBarKeysMoveAsTheMouseDoes_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("rightToLeft");
  QTest::addColumn<int>("from");
  QTest::addColumn<Mouse>("mouse");
  QTest::addColumn<int>("to");
  // clang-format off
  QTest::newRow("Left") << int(Qt::Key_Left) << false << 3 << Mouse::LeftArrow << 2;
  QTest::newRow("Up") << int(Qt::Key_Up) << false << 3 << Mouse::LeftArrow << 2;
  QTest::newRow("Right") << int(Qt::Key_Right) << false << 3 << Mouse::RightArrow << 4;
  QTest::newRow("Down") << int(Qt::Key_Down) << false << 3 << Mouse::RightArrow << 4;
  // A page is one memo here, so Page Up and Page Down go from 3 to 2 and 4 like the arrows.
  QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << 3 << Mouse::TrackLeftOfThumb << 2;
  QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 3 << Mouse::TrackRightOfThumb << 4;
  QTest::newRow("Home") << int(Qt::Key_Home) << false << 3 << Mouse::ThumbToLeftEnd << 1;
  QTest::newRow("End") << int(Qt::Key_End) << false << 3 << Mouse::ThumbToRightEnd << 6;
  // At either end the bar stays where it is instead of wrapping round: 1 remains 1, and 6 remains
  // 6 in the next row.
  QTest::newRow("Left at the oldest") << int(Qt::Key_Left) << false << 1 << Mouse::LeftArrow << 1;
  QTest::newRow("Right at the newest") << int(Qt::Key_Right) << false << 6 << Mouse::RightArrow << 6;
  QTest::newRow("Home at the oldest") << int(Qt::Key_Home) << false << 1 << Mouse::ThumbToLeftEnd << 1;
  QTest::newRow("End from the oldest") << int(Qt::Key_End) << false << 1 << Mouse::ThumbToRightEnd << 6;
  // Right to left the newest memos are on the left, and Left goes towards them as its arrow does.
  QTest::newRow("Left, right to left") << int(Qt::Key_Left) << true << 3 << Mouse::LeftArrow << 4;
  QTest::newRow("Right, right to left") << int(Qt::Key_Right) << true << 3 << Mouse::RightArrow << 2;
  // Left and Right follow the screen, so they change their meaning in a mirrored bar. Up, Page Up,
  // Home and End follow the value: Up still goes from 3 to 2, which is now what the arrow on the
  // right does.
  QTest::newRow("Up, right to left") << int(Qt::Key_Up) << true << 3 << Mouse::RightArrow << 2;
  QTest::newRow("Page Up, right to left") << int(Qt::Key_PageUp) << true << 3 << Mouse::TrackRightOfThumb << 2;
  QTest::newRow("Home, right to left") << int(Qt::Key_Home) << true << 3 << Mouse::ThumbToRightEnd << 1;
  QTest::newRow("End, right to left") << int(Qt::Key_End) << true << 3 << Mouse::ThumbToLeftEnd << 6;
  // clang-format on
}

void TestKeyboard::scrollBarKeysMoveAsTheMouseDoes() {
  QFETCH(int, key);
  QFETCH(bool, rightToLeft);
  QFETCH(int, from);
  QFETCH(Mouse, mouse);
  QFETCH(int, to);
  FormFixture f;
  writeMemos(sixMemosToAll());
  NotePad &form = f.start();
  if (rightToLeft) form.HScroll1->setLayoutDirection(Qt::RightToLeft);
  form.Command2->click();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  form.HScroll1->setValue(from);
  QCOMPARE(form.ViewPos, from);
  useMouse(form.HScroll1, mouse);
  const QStringList byMouse = memoShown(form);
  form.HScroll1->setValue(from);
  QCOMPARE(form.ViewPos, from);
  form.HScroll1->setFocus();
  QTest::keyClick(form.HScroll1, Qt::Key(key));
  QCOMPARE(memoShown(form), byMouse);
  QCOMPARE(form.ViewPos, to);
  QCOMPARE(form.Text1->text(), QStringLiteral("memo %1").arg(to));
  VERIFY_SCRIPT(f.platform);
}

// The focus the scroll bar holds at start shows, and goes with the focus: a
// frame in the highlight colour.
void TestKeyboard::scrollBarShowsTheFocusItHoldsAtStart() {
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  QCOMPARE(QApplication::focusWidget(), form.HScroll1);
  const QImage focused = look(form.HScroll1);
  form.Command1->setFocus();
  const QImage unfocused = look(form.HScroll1);
  QVERIFY(focused != unfocused);
  form.HScroll1->setFocus();
  QCOMPARE(look(form.HScroll1), focused);

  QCOMPARE(focused.size(), form.HScroll1->size());
  const QRgb highlight = form.HScroll1->palette().color(QPalette::Highlight).rgb();
  const int w = focused.width(), h = focused.height();
  // Every pixel of the edge is the highlight, corners and all; the ring inside
  // it is the highlight laid over the bar, so neither the one nor the other;
  // the rest of the bar is as it is without the focus.
  QStringList wrong;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int ring = qMin(qMin(x, w - 1 - x), qMin(y, h - 1 - y));
      const QRgb seen = focused.pixel(x, y), bare = unfocused.pixel(x, y);
      const bool right = ring == 0 ? seen == highlight : ring == 1 ? seen != highlight && seen != bare : seen == bare;
      if (!right && wrong.size() < 5) wrong << QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(seen, 8, 16);
    }
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestKeyboard::everyControlShowsItsFocus_data() {
  QTest::addColumn<QString>("control");
  // Must name another control than the one tested, which is why the scroll bar's row uses a button
  // and the others use the scroll bar.
  QTest::addColumn<QString>("elsewhere");  // where the focus is before
  // clang-format off
  QTest::newRow("scroll bar") << "HScroll1" << "Command2";
  QTest::newRow("user box") << "Combo1" << "HScroll1";
  QTest::newRow("From/About box") << "Text2" << "HScroll1";
  QTest::newRow("memo body") << "Text1" << "HScroll1";
  QTest::newRow("Make New Memo") << "Command1" << "HScroll1";
  QTest::newRow("View Memos") << "Command2" << "HScroll1";
  // clang-format on
}

void TestKeyboard::everyControlShowsItsFocus() {
  QFETCH(QString, control);
  QFETCH(QString, elsewhere);
  FormFixture f;
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  auto *widget = form.findChild<QWidget *>(control);
  pressTab();
  form.findChild<QWidget *>(elsewhere)->setFocus(Qt::TabFocusReason);
  const QImage unfocused = look(widget);
  widget->setFocus(Qt::TabFocusReason);
  QVERIFY(widget->hasFocus() || widget->focusProxy()->hasFocus());
  QVERIFY(look(widget) != unfocused);
}

void TestKeyboard::everyDialogControlShowsItsFocus() {
  FormFixture f;
  NotePad &form = f.start();
  form.Command1->click();
  // Collected by name and checked after the dialog has closed. A QVERIFY inside the handler would
  // only return from the handler, leaving the dialog open and the other controls untried.
  QStringList unmarked;
  f.platform.expectModal([&](QDialog &dialog) {
    auto &alarm = static_cast<Alarm &>(dialog);
    const QList<QWidget *> controls{alarm.Text1, alarm.Option1, alarm.Option2, alarm.Text2, alarm.Option3};
    pressTab();
    for (QWidget *control : controls) {
      // The time box cannot be its own contrast, so the focus waits in the date box while it is
      // pictured; for the other four it waits in the time box.
      QWidget *other = control == alarm.Text1 ? alarm.Text2 : alarm.Text1;
      other->setFocus(Qt::TabFocusReason);
      const QImage unfocused = look(control);
      control->setFocus(Qt::TabFocusReason);
      if (!control->hasFocus() || look(control) == unfocused) unmarked << control->objectName();
    }
    // Closes the dialog without a change, so that the click which opened it can return.
    QTest::mouseClick(alarm.Image3, Qt::LeftButton);
  });
  QTest::mouseClick(form.Image7, Qt::LeftButton);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(unmarked, QStringList());
}

NORVANE_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
