#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "forms/alarms/alarmdialog.h"
#include "support/form.h"
#include "support/picturestrip.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

const QString InvalidDate = QStringLiteral("Invalid date setting, try again!");
const QString InvalidTime = QStringLiteral("Invalid time setting, try again!");
const QString NotSetYet = QStringLiteral("Alarm not set yet!");

// 15 twips make one pixel, so the dialog's 2475 x 3165 twips become 165 x 211 pixels. The division
// is between integers and drops any remainder.
QRect twips(int l, int t, int w, int h) { return {l / 15, t / 15, w / 15, h / 15}; }

// The double's clock stands at 12/21/26 3:45:12 PM unless a test moves it.
const QString Today = QStringLiteral("12/21/26");
// Must stay the day after Today: tests expect it for a time that has already passed on the clock.
const QString Tomorrow = QStringLiteral("12/22/26");

// Opens the dialog with the Alarm picture; act plays the user's part on it
// and must close it.
void openAlarm(FormFixture &f, std::function<void(Alarm &)> act) {
  // The lambda takes its own copy of act. The cast is unchecked, so the next modal dialog has to
  // be the Alarm dialog. This must come before the click, which is what opens the dialog. A
  // QCOMPARE or QVERIFY that fails inside act returns from act alone, not from the test.
  f.platform.expectModal([act](QDialog &d) { act(static_cast<Alarm &>(d)); });
  QTest::mouseClick(f.form->Image7, Qt::LeftButton);
}

// Replaces a box's text as a user does: into the box, everything selected, typed over.
void retype(QLineEdit *box, const QString &text) {
  // Giving one box the focus takes it from the control that had it. If that was the time box,
  // leaving it can recompute the date, so the order in which a test calls retype matters.
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  // Typing an empty string sends no key and would leave the old text standing; Backspace deletes
  // the selection instead.
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    QTest::keyClicks(box, text);
}

// For controls that react anywhere on their surface, with the click in the middle. The pointer's
// declared type picks the overload, so a radio button held as a plain QWidget pointer would be
// clicked here, in its middle.
void click(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton); }

// On its round button: an option reacts only on its button and caption, not on the rest of its width.
void click(QRadioButton *option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }

// Options are numbered from 1 as in their names, hence n - 1; the 0 that some data rows use for no
// click must not be passed in.
QRadioButton *option(Alarm &dialog, int n) {
  return QList<QRadioButton *>{dialog.Option1, dialog.Option2, dialog.Option3}.at(n - 1);
}

// Returns the number that option() takes, or 0 when none is checked.
int selectedOption(const Alarm &dialog) {
  if (dialog.Option1->isChecked()) return 1;
  if (dialog.Option2->isChecked()) return 2;
  return dialog.Option3->isChecked() ? 3 : 0;
}

// A new memo, ready to be given an alarm.
NotePad &startNewMemo(FormFixture &f) {
  // Command1 takes the form out of its idle state, in which the Alarm picture answers with a
  // message and opens no dialog (see idleModeRefuses).
  NotePad &form = f.start();
  form.Command1->click();
  return form;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with the ending _data is no test itself: it
// fills the table for the slot of the same name, which then runs once per row and reads the row
// with QFETCH. The column names and types there must match those in the QFETCH lines.
class TestAlarmDialog : public QObject {
  Q_OBJECT

 private slots:
  void window();
  void controls_data();
  void controls();
  void pictureButtons_data();
  void pictureButtons();
  void focusAndGroup();
  void tabGoesDownTheDialog_data();
  void tabGoesDownTheDialog();

  void load_data();
  void load();
  void madeAnewForEachOpening();
  void idleModeRefuses();

  void nextOccurrence_data();
  void nextOccurrence();
  void leavingTheTimeBoxOnlyCountsForToday_data();
  void leavingTheTimeBoxOnlyCountsForToday();
  void unreadableTimeOnLeaving_data();
  void unreadableTimeOnLeaving();
  void focusTakenByAnotherWindowDoesNotCount();
  void options_data();
  void options();

  void ok_data();
  void ok();
  void okRefuses_data();
  void okRefuses();
  void noAlarm();
  void closingKeepsTheAlarm_data();
  void closingKeepsTheAlarm();
  void help();

  void viewingModeUpdatesHoweverClosed_data();
  void viewingModeUpdatesHoweverClosed();
};

void TestAlarmDialog::window() {
  ScriptedPlatform platform;
  QString altime, aldate;
  Alarm dialog(platform, altime, aldate);
  QCOMPARE(dialog.objectName(), QStringLiteral("Alarm"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Alarm"));
  QVERIFY(!dialog.windowIcon().isNull());
  // Client area 2475 x 3165 twips at 3195, 1590 from the screen's top left; it cannot be resized.
  QCOMPARE(dialog.geometry(), twips(3195, 1590, 2475, 3165));
  QCOMPARE(dialog.minimumSize(), QSize(165, 211));
  QCOMPARE(dialog.maximumSize(), QSize(165, 211));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog, WaitMs));
  QCOMPARE(dialog.geometry(), twips(3195, 1590, 2475, 3165));
}

// The text column stands for whatever the kind of control shows: a label's or box's text, the
// frame's title or an option's caption. The parent column matters because geometry is relative to
// the parent: the options and the date box are placed within Frame1, the rest within the dialog.
void TestAlarmDialog::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qreal>("points");
  QTest::addColumn<bool>("border");
  // clang-format off
  QTest::newRow("Label4") << "Label4" << "Alarm" << twips(0, 360, 2415, 255)
                          << "       OK   No Alarm   Help       Exit" << 8.0 << false;
  QTest::newRow("Label2") << "Label2" << "Alarm" << twips(0, 600, 2415, 375)
                          << " Now: 12/21/26 3:45:12 PM" << 9.75 << true;
  QTest::newRow("Label1") << "Label1" << "Alarm" << twips(0, 960, 2415, 255) << "Alarm Time" << 12.0 << false;
  QTest::newRow("Text1") << "Text1" << "Alarm" << twips(0, 1200, 2415, 420) << "03:45 PM" << 12.0 << true;
  QTest::newRow("Frame1") << "Frame1" << "Alarm" << twips(0, 1680, 2415, 1455) << "Alarm Date" << 12.0 << true;
  QTest::newRow("Option1") << "Option1" << "Frame1" << twips(120, 240, 2175, 195)
                           << "Today/Next occurrence" << 8.0 << false;
  QTest::newRow("Option2") << "Option2" << "Frame1" << twips(120, 480, 2175, 195) << "Everyday" << 8.0 << false;
  QTest::newRow("Option3") << "Option3" << "Frame1" << twips(120, 720, 2175, 195)
                           << "Other (Specify Below)" << 8.0 << false;
  QTest::newRow("Text2") << "Text2" << "Frame1" << twips(120, 960, 2175, 420) << "12/21/26" << 12.0 << true;
  // clang-format on
}

void TestAlarmDialog::controls() {
  QFETCH(QString, name);
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(qreal, points);
  QFETCH(bool, border);
  ScriptedPlatform platform;
  QString altime, aldate;
  Alarm dialog(platform, altime, aldate);
  auto *control = dialog.findChild<QWidget *>(name);
  // A failed QVERIFY returns from the test, so a missing control ends the row here and is not
  // dereferenced below.
  QVERIFY(control);
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(control->geometry(), geometry);
  QCOMPARE(control->font().pointSizeF(), points);
  QCOMPARE(control->font().weight(), QFont::Normal);
  QCOMPARE(control->font().italic(), false);
  // The casts sort the control by its class, since each class keeps its text elsewhere. The border
  // column is read for labels alone, and what is no label, line edit or group box is taken to be
  // an option.
  if (auto *l = qobject_cast<QLabel *>(control)) {
    QCOMPARE(l->text(), text);
    QCOMPARE(l->frameShape() == QFrame::Box, border);
    QCOMPARE(l->textFormat(), Qt::PlainText);
    QCOMPARE(l->focusPolicy(), Qt::NoFocus);
  } else if (auto *e = qobject_cast<QLineEdit *>(control)) {
    QCOMPARE(e->text(), text);
    QVERIFY(!e->isReadOnly());
    QVERIFY(!e->accessibleName().isEmpty());
  } else if (auto *g = qobject_cast<QGroupBox *>(control)) {
    QCOMPARE(g->title(), text);
  } else {
    QCOMPARE(qobject_cast<QRadioButton *>(control)->text(), text);
  }
  // No colours of its own: the system's.
  QVERIFY(!control->testAttribute(Qt::WA_SetPalette));
  QVERIFY(!control->autoFillBackground());
}

// The pictures stand 600 twips apart, 40 pixels, from 240 twips on. Their names do not follow that
// order: Image2 comes first and Image1 second.
void TestAlarmDialog::pictureButtons_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("left");
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<bool>("border");
  // The main window's pictures: alarm clock, key cap, question mark, stop sign.
  QTest::newRow("Image2") << "Image2" << 240 << "OK"
                          << "alarm" << false;
  QTest::newRow("Image1") << "Image1" << 840 << "No Alarm"
                          << "delete" << true;
  QTest::newRow("Image4") << "Image4" << 1440 << "Help"
                          << "help" << true;
  QTest::newRow("Image3") << "Image3" << 2040 << "Exit"
                          << "exit" << true;
}

void TestAlarmDialog::pictureButtons() {
  QFETCH(QString, name);
  QFETCH(int, left);
  QFETCH(QString, word);
  QFETCH(QString, picture);
  QFETCH(bool, border);
  ScriptedPlatform platform;
  QString altime, aldate;
  Alarm dialog(platform, altime, aldate);
  auto *button = dialog.findChild<PictureButton *>(name);
  QVERIFY(button);
  QCOMPARE(button->geometry(), twips(left, 0, 375, 375));
  QCOMPARE(button->hasBorder(), border);
  // Without focus a click on a picture does not leave the time box, so it sets off no
  // recomputation of the date. The tests of OK and Help build on this.
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  QCOMPARE(button->accessibleName(), word);
  QCOMPARE(button->picture(), QStringLiteral(":/pictures/%1.svg").arg(picture));
  // A path beginning with a colon is looked up in the resources built into the program, so a
  // picture left out of them fails here.
  QVERIFY(QFile::exists(button->picture()));
  // The word under the picture, whole within the line that carries it.
  const QString fault = pictureStripFault(dialog.Label4, button, word);
  // An empty string means that the word fits; otherwise the string says what is wrong and becomes
  // the failure message.
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestAlarmDialog::focusAndGroup() {
  ScriptedPlatform platform;
  QString altime, aldate;
  Alarm dialog(platform, altime, aldate);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog, WaitMs));
  QCOMPARE(QApplication::focusWidget(), dialog.Text1);
  // The focus goes the way the controls stand, top to bottom: the time box,
  // the three options, the date box under them; labels, pictures and the
  // frame take no focus.
  QList<QWidget *> chain;
  QWidget *w = dialog.Text1;
  do {
    if (w->focusPolicy() & Qt::TabFocus) chain << w;
    w = w->nextInFocusChain();
  } while (w != dialog.Text1);
  QCOMPARE(chain, (QList<QWidget *>{dialog.Text1, dialog.Option1, dialog.Option2, dialog.Option3, dialog.Text2}));
  // One group: selecting one clears the others.
  click(dialog.Option3);
  QCOMPARE(selectedOption(dialog), 3);
  QVERIFY(!dialog.Option1->isChecked());
  click(dialog.Option2);
  QCOMPARE(selectedOption(dialog), 2);
  QVERIFY(!dialog.Option3->isChecked());
  dialog.reject();
  VERIFY_SCRIPT(platform);
}

void TestAlarmDialog::tabGoesDownTheDialog_data() {
  QTest::addColumn<int>("selected");
  QTest::newRow("Today/Next occurrence") << 1;
  QTest::newRow("Everyday") << 2;
  QTest::newRow("Other") << 3;
}

void TestAlarmDialog::tabGoesDownTheDialog() {
  QFETCH(int, selected);
  ScriptedPlatform platform;
  QString altime, aldate;
  Alarm dialog(platform, altime, aldate);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog, WaitMs));
  QRadioButton *option = QList<QRadioButton *>{dialog.Option1, dialog.Option2, dialog.Option3}[selected - 1];
  click(option);
  dialog.Text1->setFocus(Qt::TabFocusReason);
  // The options are one stop, at the one selected, as in any group of them;
  // the date box under them comes after, whichever it is.
  const QList<QWidget *> stops{dialog.Text1, option, dialog.Text2};
  for (qsizetype i = 1; i <= stops.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), stops[i % stops.size()]);
  }
  for (qsizetype i = stops.size() - 1; i >= 0; --i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), stops[i]);
  }
  dialog.reject();
  VERIFY_SCRIPT(platform);
}

// The selected option follows from the stored strings: no alarm, or a date equal to today's text,
// gives 1; a time without a date gives 2; any other date text gives 3. A readable time is shown in
// the medium form, an unreadable time and the dates just as stored.
void TestAlarmDialog::load_data() {
  QTest::addColumn<QString>("altime");
  QTest::addColumn<QString>("aldate");
  QTest::addColumn<QString>("timeBox");
  QTest::addColumn<QString>("dateBox");
  QTest::addColumn<int>("selected");
  QTest::newRow("no alarm") << ""
                            << ""
                            << "03:45 PM" << Today << 1;
  QTest::newRow("everyday") << "05:34 PM"
                            << ""
                            << "05:34 PM"
                            << "" << 2;
  QTest::newRow("dated today") << "09:00 AM" << Today << "09:00 AM" << Today << 1;
  QTest::newRow("another date") << "09:00 AM"
                                << "12/25/26"
                                << "09:00 AM"
                                << "12/25/26" << 3;
  QTest::newRow("yesterday") << "09:00 AM"
                             << "12/20/26"
                             << "09:00 AM"
                             << "12/20/26" << 3;
  // The date is the same day, but its text differs from 12/21/26, so the dialog opens on Other.
  // The comparison is one of texts, not of days.
  QTest::newRow("today in another notation") << "09:00 AM"
                                             << "12/21/2026"
                                             << "09:00 AM"
                                             << "12/21/2026" << 3;
  QTest::newRow("stored time in another notation") << "17:45"
                                                   << ""
                                                   << "05:45 PM"
                                                   << "" << 2;
  QTest::newRow("unreadable stored time") << "at lunch"
                                          << ""
                                          << "at lunch"
                                          << "" << 2;
  QTest::newRow("unreadable stored date") << "09:00 AM"
                                          << "soon"
                                          << "09:00 AM"
                                          << "soon" << 3;
}

// The fields are set on the form before the dialog opens, as the dialog reads them when it is
// made. The clock moves from 3:45:12 to 3:45:42, within the same minute, so the time box for no
// alarm still says 03:45 PM.
void TestAlarmDialog::load() {
  QFETCH(QString, altime);
  QFETCH(QString, aldate);
  QFETCH(QString, timeBox);
  QFETCH(QString, dateBox);
  QFETCH(int, selected);
  FormFixture f;
  NotePad &form = startNewMemo(f);
  form.altime = altime;
  form.aldate = aldate;
  f.platform.advance(30);  // the clock line is the time of opening, not of the memo
  openAlarm(f, [&](Alarm &dialog) {
    QCOMPARE(dialog.Label2->text(), QStringLiteral(" Now: 12/21/26 3:45:42 PM"));
    QCOMPARE(dialog.Text1->text(), timeBox);
    QCOMPARE(dialog.Text2->text(), dateBox);
    QCOMPARE(selectedOption(dialog), selected);
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
  // Loading reads the alarm and writes nothing back.
  QCOMPARE(form.altime, altime);
  QCOMPARE(form.aldate, aldate);
}

void TestAlarmDialog::madeAnewForEachOpening() {
  FormFixture f;
  NotePad &form = startNewMemo(f);
  openAlarm(f, [&](Alarm &dialog) {
    retype(dialog.Text1, QStringLiteral("7:00"));
    click(dialog.Option3);
    retype(dialog.Text2, QStringLiteral("1/9/27"));
    click(dialog.Image3);
  });
  f.platform.advance(60);
  openAlarm(f, [&](Alarm &dialog) {
    QCOMPARE(dialog.Label2->text(), QStringLiteral(" Now: 12/21/26 3:46:12 PM"));
    QCOMPARE(dialog.Text1->text(), QStringLiteral("03:46 PM"));
    QCOMPARE(dialog.Text2->text(), Today);
    QCOMPARE(selectedOption(dialog), 1);
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.altime, QString());
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
  QCOMPARE(form.findChildren<Alarm *>().size(), 0);
}

// The form is started but neither a new memo nor viewing is begun. No dialog is announced to the
// platform, just the refusal, and the form and the memo file must come out unchanged.
void TestAlarmDialog::idleModeRefuses() {
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Memos.dat"));
  f.platform.expectOk(QStringLiteral("Not Entering a Memo or Viewing Memos, thus can not attach an alarm!"),
                      QStringLiteral("Alarm not settable!"));
  click(form.Image7);
  VERIFY_SCRIPT(f.platform);
  verifyIdleMode(form);
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), before);
}

// The rule under Today/Next occurrence goes by whole minutes: a time before the current minute
// means tomorrow, the current minute or a later one means today. At 3:45:12 PM, 3:44 PM gives
// 12/22/26 and 3:45 PM gives 12/21/26.
void TestAlarmDialog::nextOccurrence_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("dateBox");
  const QDateTime afternoon(QDate(2026, 12, 21), QTime(15, 45, 12));
  const QDateTime lastSecond(QDate(2026, 12, 21), QTime(15, 45, 59));
  const QDateTime yearsEnd(QDate(2026, 12, 31), QTime(23, 30));
  QTest::newRow("minute before") << afternoon << "3:44 PM" << Tomorrow;
  QTest::newRow("current minute") << afternoon << "3:45 PM" << Today;
  QTest::newRow("current minute, its last second") << lastSecond << "03:45 PM" << Today;
  // 3:45:01 is already eleven seconds past, yet the date stays today because seconds do not count.
  QTest::newRow("current minute with earlier seconds") << afternoon << "3:45:01 PM" << Today;
  QTest::newRow("minute after") << afternoon << "3:46 PM" << Today;
  QTest::newRow("morning in 24 hours") << afternoon << "9:30" << Tomorrow;
  QTest::newRow("evening in 24 hours") << afternoon << "17:45" << Today;
  // 12:00 AM is the start of the day, not its end, so it has passed at any later minute.
  QTest::newRow("midnight") << afternoon << "12:00 AM" << Tomorrow;
  QTest::newRow("last minute of the day") << afternoon << "11:59 PM" << Today;
  // Adding the day has to carry into month and year, and the result is written without leading
  // zeros: 1/1/27.
  QTest::newRow("into the new year") << yearsEnd << "11:00 PM"
                                     << "1/1/27";
  QTest::newRow("later on the year's last day") << yearsEnd << "11:45 PM"
                                                << "12/31/26";
}

void TestAlarmDialog::nextOccurrence() {
  QFETCH(QDateTime, now);
  QFETCH(QString, typed);
  QFETCH(QString, dateBox);
  FormFixture f;
  // Set before the form starts, so that the form and the dialog see the same moment.
  f.platform.clock = now;
  startNewMemo(f);
  openAlarm(f, [&](Alarm &dialog) {
    retype(dialog.Text1, typed);
    // Leaving the box is what sets off the computation; typing alone does not change the date, as
    // the row "earlier time, box not left, keeps today" in ok_data shows.
    QTest::keyClick(dialog.Text1, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != dialog.Text1);
    QCOMPARE(dialog.Text2->text(), dateBox);
    // The time box keeps what was typed; OK puts it in the medium form.
    QCOMPARE(dialog.Text1->text(), typed);
    click(dialog.Image2);
  });
  VERIFY_SCRIPT(f.platform);
  // OK stores the date that the box showed.
  QCOMPARE(f.form->aldate, dateBox);
}

void TestAlarmDialog::leavingTheTimeBoxOnlyCountsForToday_data() {
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("dateBox");
  QTest::newRow("Everyday") << 2 << "";
  QTest::newRow("Other") << 3 << "1/9/27";
}

// Everyday empties the date box by itself, so that row types no date. No message is announced for
// the unreadable time: outside Today/Next occurrence the time is not looked at until OK.
void TestAlarmDialog::leavingTheTimeBoxOnlyCountsForToday() {
  QFETCH(int, selected);
  QFETCH(QString, dateBox);
  FormFixture f;
  startNewMemo(f);
  openAlarm(f, [&](Alarm &dialog) {
    click(option(dialog, selected));
    if (!dateBox.isEmpty()) retype(dialog.Text2, dateBox);
    // An earlier time would give tomorrow under Today/Next occurrence; an unreadable one a message.
    for (const QString &typed : {QStringLiteral("9:00 AM"), QStringLiteral("at lunch")}) {
      // Brings the focus back into the time box, so that the Tab after it leaves the box anew on
      // the second round as well.
      retype(dialog.Text1, typed);
      QTest::keyClick(dialog.Text1, Qt::Key_Tab);
      QCOMPARE(dialog.Text2->text(), dateBox);
    }
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
}

void TestAlarmDialog::unreadableTimeOnLeaving_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("words") << "at lunch";
  QTest::newRow("empty") << "";
  QTest::newRow("no such hour") << "25:10";
}

// An unreadable time on leaving brings a message, keeps the date box as it was and leaves the
// dialog open.
void TestAlarmDialog::unreadableTimeOnLeaving() {
  QFETCH(QString, typed);
  FormFixture f;
  startNewMemo(f);
  openAlarm(f, [&](Alarm &dialog) {
    // Tomorrow in the box first, so a recomputation would show.
    retype(dialog.Text1, QStringLiteral("9:00 AM"));
    QTest::keyClick(dialog.Text1, Qt::Key_Tab);
    QCOMPARE(dialog.Text2->text(), Tomorrow);
    retype(dialog.Text1, typed);
    // Announced after the first Tab, whose readable time brings no message, and before the second,
    // which does.
    f.platform.expectOk(InvalidTime, QStringLiteral("Invalid time!"));
    QTest::keyClick(dialog.Text1, Qt::Key_Tab);
    VERIFY_SCRIPT(f.platform);
    QCOMPARE(dialog.Text2->text(), Tomorrow);
    QVERIFY(dialog.isVisible());
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
}

void TestAlarmDialog::focusTakenByAnotherWindowDoesNotCount() {
  FormFixture f;
  startNewMemo(f);
  openAlarm(f, [&](Alarm &dialog) {
    retype(dialog.Text1, QStringLiteral("at lunch"));
    QCOMPARE(QApplication::focusWidget(), dialog.Text1);
    // A box opening over the dialog takes the focus to its own window.
    QDialog box(&dialog);
    QPushButton answer(QStringLiteral("OK"), &box);
    box.setModal(true);
    box.show();
    box.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &box, WaitMs);
    QVERIFY(!dialog.Text1->hasFocus());
    box.reject();
    QCOMPARE(dialog.Text2->text(), Today);
    // Nor does the dialog closing: no time message for the unreadable time.
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
}

// Clicking an option rewrites the date box at once: Other puts today, Everyday empties it and
// Today computes the next occurrence from the time box. At 3:45 PM, 9:00 AM gives tomorrow and
// 4:00 PM gives today.
void TestAlarmDialog::options_data() {
  QTest::addColumn<QString>("typed");  // into the time box first
  QTest::addColumn<int>("before");     // the option selected before the click
  QTest::addColumn<int>("clicked");
  QTest::addColumn<QString>("dateBox");
  QTest::addColumn<bool>("invalidTime");
  QTest::newRow("Other puts today") << "9:00 AM" << 2 << 3 << Today << false;
  QTest::newRow("Everyday empties") << "9:00 AM" << 3 << 2 << "" << false;
  QTest::newRow("Today gives the next occurrence") << "9:00 AM" << 2 << 1 << Tomorrow << false;
  QTest::newRow("Today gives today for a later time") << "4:00 PM" << 3 << 1 << Today << false;
  // The option changes despite the message, and the date box stays empty, as Everyday had it.
  QTest::newRow("Today with an unreadable time") << "at lunch" << 2 << 1 << "" << true;
}

void TestAlarmDialog::options() {
  QFETCH(QString, typed);
  QFETCH(int, before);
  QFETCH(int, clicked);
  QFETCH(QString, dateBox);
  QFETCH(bool, invalidTime);
  FormFixture f;
  NotePad &form = startNewMemo(f);
  // Everyday or another date stored, so the dialog opens with that option and no recomputation on leaving.
  form.altime = QStringLiteral("06:00 AM");
  // A time with a date opens the dialog on Other, a time without one on Everyday; these are the
  // two starting options in the rows.
  form.aldate = before == 3 ? QStringLiteral("1/9/27") : QString();
  openAlarm(f, [&](Alarm &dialog) {
    QCOMPARE(selectedOption(dialog), before);
    retype(dialog.Text1, typed);
    // Has to precede the click, since the message comes up while the click is being handled.
    if (invalidTime) f.platform.expectOk(InvalidTime, QStringLiteral("Invalid time!"));
    click(option(dialog, clicked));
    VERIFY_SCRIPT(f.platform);
    QCOMPARE(selectedOption(dialog), clicked);
    QCOMPARE(dialog.Text2->text(), dateBox);
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
}

// What OK stores from what was typed: the time in the medium form without seconds, the date in the
// short form with a two-digit year and no leading zeros. Everyday stores an empty date, so the
// alarm line has three blanks in a row, one after the colon and the two that stand between date
// and time.
void TestAlarmDialog::ok_data() {
  QTest::addColumn<std::optional<QString>>("typedTime");  // none: left as loaded
  QTest::addColumn<int>("clicked");                       // 0: no option clicked
  QTest::addColumn<std::optional<QString>>("typedDate");
  QTest::addColumn<QString>("altime");
  QTest::addColumn<QString>("aldate");
  QTest::addColumn<QString>("alarmLine");
  // Means that the box is not touched at all, which differs from an empty text typed into it.
  const std::optional<QString> none;
  // clang-format off
  QTest::newRow("as loaded") << none << 0 << none << "03:45 PM" << Today << "Alarm: 12/21/26  03:45 PM";
  QTest::newRow("24 hours") << std::optional<QString>("17:45") << 0 << none
                            << "05:45 PM" << Today << "Alarm: 12/21/26  05:45 PM";
  // OK takes the date box as it stands. The time has passed for today, but the picture takes no
  // focus, so the box is not left and no tomorrow is computed.
  QTest::newRow("earlier time, box not left, keeps today") << std::optional<QString>("9:30") << 0 << none
                                                           << "09:30 AM" << Today << "Alarm: 12/21/26  09:30 AM";
  QTest::newRow("seconds dropped") << std::optional<QString>("5:34:59 pm") << 0 << none
                                   << "05:34 PM" << Today << "Alarm: 12/21/26  05:34 PM";
  // Just the time is taken from a text with both; the date comes from the date box, here still
  // today.
  QTest::newRow("date and time typed") << std::optional<QString>("12/30/26 6:15:00 AM") << 0 << none
                                       << "06:15 AM" << Today << "Alarm: 12/21/26  06:15 AM";
  // With Everyday the date is not read, so even a text that is no date passes.
  QTest::newRow("everyday ignores the date box") << std::optional<QString>("17:45") << 2
                                                 << std::optional<QString>("not a date")
                                                 << "05:45 PM" << "" << "Alarm:   05:45 PM";
  QTest::newRow("other date") << none << 3 << std::optional<QString>("12/25/26")
                              << "03:45 PM" << "12/25/26" << "Alarm: 12/25/26  03:45 PM";
  // The option itself is not stored. A date equal to today's opens the dialog on Today/Next
  // occurrence next time, as the row "dated today" in load_data shows.
  QTest::newRow("today typed under Other") << none << 3 << none
                                           << "03:45 PM" << Today << "Alarm: 12/21/26  03:45 PM";
  QTest::newRow("four-digit year stored short") << none << 3 << std::optional<QString>("12/25/2026")
                                                << "03:45 PM" << "12/25/26" << "Alarm: 12/25/26  03:45 PM";
  QTest::newRow("ISO stored short") << none << 3 << std::optional<QString>("2026-12-25")
                                    << "03:45 PM" << "12/25/26" << "Alarm: 12/25/26  03:45 PM";
  QTest::newRow("month name stored short") << none << 3 << std::optional<QString>("January 9, 2027")
                                           << "03:45 PM" << "1/9/27" << "Alarm: 1/9/27  03:45 PM";
  QTest::newRow("leading zeros stored short") << none << 3 << std::optional<QString>("01/09/27")
                                              << "03:45 PM" << "1/9/27" << "Alarm: 1/9/27  03:45 PM";
  QTest::newRow("blanks around stored short") << none << 3 << std::optional<QString>(" 1/9/27 ")
                                              << "03:45 PM" << "1/9/27" << "Alarm: 1/9/27  03:45 PM";
  // The typed date counts under Today/Next occurrence too, as long as the time box is not left
  // afterwards.
  QTest::newRow("typed date under Today") << none << 0 << std::optional<QString>("12/25/2026")
                                          << "03:45 PM" << "12/25/26" << "Alarm: 12/25/26  03:45 PM";
  // clang-format on
}

void TestAlarmDialog::ok() {
  QFETCH(std::optional<QString>, typedTime);
  QFETCH(int, clicked);
  QFETCH(std::optional<QString>, typedDate);
  QFETCH(QString, altime);
  QFETCH(QString, aldate);
  QFETCH(QString, alarmLine);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = startNewMemo(f);
  form.buildAlarmList();
  QTest::keyClicks(form.Text1, QStringLiteral("wake up"));
  openAlarm(f, [&](Alarm &dialog) {
    if (typedTime) retype(dialog.Text1, *typedTime);
    if (clicked) click(option(dialog, clicked));
    if (typedDate) retype(dialog.Text2, *typedDate);
    // Back into the time box, so OK is pressed from there without the date recomputed.
    if (typedTime) dialog.Text1->setFocus(Qt::MouseFocusReason);
    click(dialog.Image2);
  });
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.altime, altime);
  QCOMPARE(form.aldate, aldate);
  QCOMPARE(form.Label6->text(), alarmLine);
  // Saved with the memo, and in the alarm list at once.
  form.Command1->click();
  const MemoRecord saved = readMemos().last();
  QCOMPARE(saved.trimmed(MemoRecord::AlarmTime), altime);
  QCOMPARE(saved.trimmed(MemoRecord::AlarmDate), aldate);
  QCOMPARE(form.alarmList().last(), aldate + altime);
}

// The order of the checks: the date comes first, and a wrong one hides a wrong time. Everyday
// skips the date, so there the unreadable time is what is reported, although the date box says
// "soon". A typed option of 0 leaves the dialog on Today/Next occurrence.
void TestAlarmDialog::okRefuses_data() {
  QTest::addColumn<int>("clicked");
  QTest::addColumn<QString>("typedTime");
  QTest::addColumn<QString>("typedDate");
  QTest::addColumn<QString>("message");
  QTest::newRow("both wrong: only the date") << 3 << ""
                                             << "soon" << InvalidDate;
  QTest::newRow("no such day") << 3 << "9:00 AM"
                               << "2/30/27" << InvalidDate;
  QTest::newRow("date box emptied under Today") << 0 << "9:00 AM"
                                                << "" << InvalidDate;
  QTest::newRow("empty time") << 3 << ""
                              << "12/25/26" << InvalidTime;
  QTest::newRow("unreadable time under Today") << 0 << "at lunch"
                                               << "12/25/26" << InvalidTime;
  QTest::newRow("unreadable time, everyday, no date") << 2 << "at lunch"
                                                      << "soon" << InvalidTime;
}

void TestAlarmDialog::okRefuses() {
  QFETCH(int, clicked);
  QFETCH(QString, typedTime);
  QFETCH(QString, typedDate);
  QFETCH(QString, message);
  FormFixture f;
  NotePad &form = startNewMemo(f);
  openAlarm(f, [&](Alarm &dialog) {
    if (clicked) click(option(dialog, clicked));
    retype(dialog.Text2, typedDate);
    // Typed last and not left, so no recomputation and no message before OK.
    retype(dialog.Text1, typedTime);
    f.platform.expectOk(message, NotSetYet);
    click(dialog.Image2);
    VERIFY_SCRIPT(f.platform);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Text1->text(), typedTime);
    QCOMPARE(dialog.Text2->text(), typedDate);
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.altime, QString());
  QCOMPARE(form.aldate, QString());
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
}

void TestAlarmDialog::noAlarm() {
  FormFixture f;
  NotePad &form = startNewMemo(f);
  form.altime = QStringLiteral("05:00 PM");
  form.aldate = QStringLiteral("12/25/26");
  openAlarm(f, [&](Alarm &dialog) {
    // Nothing is checked: not even an unreadable time.
    retype(dialog.Text1, QStringLiteral("at lunch"));
    click(dialog.Image1);
  });
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.altime, QString());
  QCOMPARE(form.aldate, QString());
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
}

void TestAlarmDialog::closingKeepsTheAlarm_data() {
  QTest::addColumn<int>("how");
  QTest::newRow("Exit") << 0;
  QTest::newRow("close box") << 1;
  QTest::newRow("Escape") << 2;
}

// The dialog is changed to 7:00 AM and Everyday before it closes, so a setting that slipped
// through would differ from the stored 12/25/26 05:00 PM.
void TestAlarmDialog::closingKeepsTheAlarm() {
  QFETCH(int, how);
  FormFixture f;
  NotePad &form = startNewMemo(f);
  form.altime = QStringLiteral("05:00 PM");
  form.aldate = QStringLiteral("12/25/26");
  openAlarm(f, [&](Alarm &dialog) {
    retype(dialog.Text1, QStringLiteral("7:00 AM"));
    click(dialog.Option2);
    if (how == 0) click(dialog.Image3);
    if (how == 1) dialog.close();
    if (how == 2) QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.altime, QStringLiteral("05:00 PM"));
  QCOMPARE(form.aldate, QStringLiteral("12/25/26"));
  // The two fields were set without touching the label, so this also shows that the form writes
  // its alarm line anew after the dialog closes unchanged.
  QCOMPARE(form.Label6->text(), QStringLiteral("Alarm: 12/25/26  05:00 PM"));
}

void TestAlarmDialog::help() {
  FormFixture f;
  startNewMemo(f);
  // Compared as a whole, so the CR LF breaks and the double blanks in some sentences are part of
  // what is expected.
  const QString text = QStringLiteral(
      "Use this form to set an alarm for a memo.\r\n\r\n"
      "OK: Accepts the displayed alarm time and date settings.\r\n"
      "No Alarm: Remove or set no alarm for the current memo.\r\n"
      "Exit: Leaves the Set Alarm form,  no changes will be made.\r\n"
      "Now: Displays the current date & time for the computer.\r\n"
      "Alarm Time: Shows the time for the alarm.\r\n"
      "Alarm Date: Date options for the alarm.\r\n"
      "Today/Next Occurrence: The alarm memo will appear the next time the 'Alarm Time' happens.\r\n"
      "Everyday: The alarm memo will display every day at the 'Alarm Time'.\r\n"
      "Other: Enter the desired date in the box on the bottom, the present date will be displayed as the default."
      "  Use the same format.");
  openAlarm(f, [&](Alarm &dialog) {
    // A time already past, so that leaving the box would turn the date to tomorrow; Today still
    // standing after the help box is then real proof.
    retype(dialog.Text1, QStringLiteral("9:00 AM"));
    f.platform.expectMessage(text, QStringLiteral("Set Alarm Help"), B::OK, I::Information, A::OK);
    click(dialog.Image4);
    VERIFY_SCRIPT(f.platform);
    // The picture took no focus, so the time box was not left and the date not recomputed.
    QCOMPARE(QApplication::focusWidget(), dialog.Text1);
    QCOMPARE(dialog.Text2->text(), Today);
    QVERIFY(dialog.isVisible());
    click(dialog.Image3);
  });
  VERIFY_SCRIPT(f.platform);
}

void TestAlarmDialog::viewingModeUpdatesHoweverClosed_data() {
  QTest::addColumn<int>("how");  // 0 OK, 1 No Alarm, 2 Exit, 3 close box
  QTest::addColumn<QString>("alarmTime");
  QTest::addColumn<QString>("alarmDate");
  QTest::addColumn<QString>("alarmLine");
  QTest::newRow("OK") << 0 << "07:00 AM"
                      << "12/30/26"
                      << "Alarm: 12/30/26  07:00 AM";
  QTest::newRow("No Alarm") << 1 << ""
                            << "" << texts::AlarmNotSet;
  QTest::newRow("Exit") << 2 << "05:34 PM"
                        << ""
                        << "Alarm:   05:34 PM";
  QTest::newRow("close box") << 3 << "05:34 PM"
                             << ""
                             << "Alarm:   05:34 PM";
}

void TestAlarmDialog::viewingModeUpdatesHoweverClosed() {
  QFETCH(int, how);
  QFETCH(QString, alarmTime);
  QFETCH(QString, alarmDate);
  QFETCH(QString, alarmLine);
  FormFixture f;
  QList<MemoFields> memos = fiveMemos();
  writeMemos(memos);
  NotePad &form = f.start();
  form.Command2->click();
  // All's newest memo, record 4, rings every day at 05:34 PM.
  QCOMPARE(form.ViewList.at(form.ViewPos - 1), 4);
  form.buildAlarmList();
  QStringList alarms = form.alarmList();
  // An edit not yet stored goes in with the alarm.
  form.Text1->setText(QStringLiteral("four for all, edited"));
  openAlarm(f, [&](Alarm &dialog) {
    QCOMPARE(selectedOption(dialog), 2);
    retype(dialog.Text1, QStringLiteral("7:00"));
    click(dialog.Option3);
    retype(dialog.Text2, QStringLiteral("12/30/2026"));
    // The Update command's box belongs after the dialog has closed.
    f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
    if (how == 0) click(dialog.Image2);
    if (how == 1) click(dialog.Image1);
    if (how == 2) click(dialog.Image3);
    if (how == 3) dialog.close();
  });
  VERIFY_SCRIPT(f.platform);

  memos[3].text = QStringLiteral("four for all, edited");
  memos[3].alarmTime = alarmTime;
  memos[3].alarmDate = alarmDate;
  const QList<MemoRecord> stored = readMemos();
  QCOMPARE(stored.size(), 5);
  for (int n = 1; n <= 5; ++n)
    QCOMPARE(QByteArray(stored[n - 1].data(), 1080), QByteArray(memoRecord(memos[n - 1]).data(), 1080));
  alarms[4] = alarmDate + alarmTime;
  QCOMPARE(form.alarmList(), alarms);
  QCOMPARE(form.Label6->text(), alarmLine);
  QCOMPARE(form.Command2->text(), texts::StopView);
}

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// after the declaration, as the last line does.
NORVANE_TEST_MAIN(TestAlarmDialog)
#include "test_alarmdialog.moc"
