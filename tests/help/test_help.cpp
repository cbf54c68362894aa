/*
 * Checks that the help picture, the help menu item and the About item each open one fixed message
 * box and change nothing else, whether the window is idle, taking a new memo or viewing. A row
 * gives the mode, the control's name and the title and text expected; boxes() brings the window to
 * that mode, scripts the box and then works the control. snapshot() turns the window and Memos.dat
 * into a list of strings, taken before the click, while the box is open and after it closes, and
 * the three must be equal. The box has to be scripted before the control is activated, because it
 * opens during that call.
 */
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "support/form.h"
#include "support/testmain.h"

namespace {

using B = Platform::Buttons;
using I = Platform::Icon;

const QString HelpTitle = QStringLiteral("Norvane Help");
// Lines are parted by CR LF with none after the last. The text is expected as a whole, so a new
// wording in the window needs the same wording here.
const QString HelpText = QStringLiteral(
    "Norvane: A powerful memo/note system. Displayed user is shown in the 'User/Memo to:' box.\r\n"
    "Update: Updates changes to the present memo during viewing.\r\n"
    "Delete: Remove the current memo.\r\n"
    "Print: Prints the current memo in text form.\r\n"
    "Find: Search for specified text within the memos.\r\n"
    "Alarm: Attach an alarm to the shown Memo.\r\n"
    "Exit: Quit Norvane.\r\n"
    "Make New Memo: Set Norvane to receive a new memo.\r\n"
    "Finished Save: Saved the New Memo from above.\r\n"
    "View Memos: Enter Memo Viewing mode.\r\n"
    "Stop View: Leave Memo Viewing mode.\r\n"
    "User/Memo to: The drop down list is supplied by the presently saved users.\r\n"
    "From/About: Optional additional information for the memo.\r\n"
    "The scroll bar at the bottom moves through the displayed user's memos while viewing.\r\n"
    "Menu Options:\r\n"
    "File: Text and full graphic {Print Memo(Graphic)} printing of memo.\r\n"
    "Edit: Standard edit commands.\r\n"
    "Users: Add, Delete users. Also, set a password for the displayed 'User'.\r\n"
    "Memos: Menu versions of memo operations.\r\n"
    "More help available in main help or 'Norvane.txt'.");
const QString AboutTitle = QStringLiteral("About the Norvane Program");
const QString AboutText = QStringLiteral("Norvane v2\r\nThis program is an easy to use memo pad & messaging system.");

// Everything a handler could change: each control's text and settings, the
// form's state and the memo file.
QStringList snapshot(NotePad &form) {
  QStringList seen;
  // findChildren also goes down into nested widgets, such as a line edit inside a combo box. Every
  // widget adds at least its enabled entry, so one that appears or disappears between two
  // snapshots changes the list too.
  for (const QWidget *w : form.findChildren<QWidget *>()) {
    const QString name = w->objectName() + u'=';
    if (auto *label = qobject_cast<const QLabel *>(w)) seen << name + label->text();
    if (auto *button = qobject_cast<const QPushButton *>(w)) seen << name + button->text();
    // Selection and cursor are part of the entry, so a handler that leaves the text alone but
    // selects it or moves the cursor is still noticed.
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
      seen << name + edit->text() + u'|' + edit->selectedText() + u'|' + QString::number(edit->cursorPosition());
    // Anchor and position together give the selection and its direction; they are equal when
    // nothing is selected.
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
      seen << name + memo->toPlainText() + u'|' + QString::number(memo->textCursor().anchor()) + u'|' +
                  QString::number(memo->textCursor().position());
    if (auto *box = qobject_cast<const QComboBox *>(w)) {
      QStringList items;
      for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
      seen << name + box->currentText() + u'|' + items.join(u',');
    }
    if (auto *bar = qobject_cast<const QScrollBar *>(w))
      seen << name + QStringLiteral("%1..%2 at %3").arg(bar->minimum()).arg(bar->maximum()).arg(bar->value());
    seen << name + (w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
  }
  QStringList list;
  for (qint32 n : form.ViewList) list << QString::number(n);
  // The last three strings go in by one arg() call, which replaces its markers in a single pass,
  // so a percent sign in an alarm text is not taken for another marker. While All's two memos are
  // viewed from the first, the numbers end in 5 2 1 [2,4].
  seen << QStringLiteral("state=%1 %2 %3 %4 %5 [%6] %7|%8|%9")
              .arg(form.addrec)
              .arg(form.NewMemos)
              .arg(form.MemoCount)
              .arg(form.ViewCount)
              .arg(form.ViewPos)
              .arg(list.join(u','))
              .arg(form.altime, form.aldate, form.alarmList().join(u','));
  // Hex keeps every byte of the file visible in a failed comparison, zero bytes included.
  seen << QStringLiteral("Memos.dat=") + QString::fromLatin1(fileBytes(QStringLiteral("Memos.dat")).toHex());
  return seen;
}

// Clicks a picture button or triggers a menu item, found by its name.
void activate(NotePad &form, const QString &control) {
  // A name belongs to a widget or to a menu action, so both kinds are tried. QFAIL returns from
  // this helper alone: the caller runs on with the failure recorded.
  if (auto *picture = form.findChild<PictureButton *>(control))
    picture->click();
  else if (auto *item = form.findChild<QAction *>(control))
    item->trigger();
  else
    QFAIL(qPrintable(QStringLiteral("no control named ") + control));
}

}  // namespace

class TestHelp : public QObject {
  Q_OBJECT

 private slots:
  void boxes_data();
  void boxes();
};

// Three controls in three modes make nine rows. Image4 and bhlpmnu must lead to the same box.
void TestHelp::boxes_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::newRow("help picture, idle") << Mode::Idle << "Image4" << HelpTitle << HelpText;
  QTest::newRow("help picture, new memo") << Mode::NewMemo << "Image4" << HelpTitle << HelpText;
  QTest::newRow("help picture, viewing") << Mode::Viewing << "Image4" << HelpTitle << HelpText;
  QTest::newRow("help menu, idle") << Mode::Idle << "bhlpmnu" << HelpTitle << HelpText;
  QTest::newRow("help menu, new memo") << Mode::NewMemo << "bhlpmnu" << HelpTitle << HelpText;
  QTest::newRow("help menu, viewing") << Mode::Viewing << "bhlpmnu" << HelpTitle << HelpText;
  QTest::newRow("About, idle") << Mode::Idle << "mnuAbout" << AboutTitle << AboutText;
  QTest::newRow("About, new memo") << Mode::NewMemo << "mnuAbout" << AboutTitle << AboutText;
  QTest::newRow("About, viewing") << Mode::Viewing << "mnuAbout" << AboutTitle << AboutText;
}

void TestHelp::boxes() {
  QFETCH(Mode, mode);
  QFETCH(QString, control);
  QFETCH(QString, title);
  QFETCH(QString, text);
  FormFixture f;
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  enterMode(form, mode);
  // Unsaved text stands in the window here, so a handler that cleared, saved or reset the new memo
  // would change the snapshot.
  if (mode == Mode::NewMemo) {
    typeUser(form, QStringLiteral("Bob"));
    QTest::keyClicks(form.Text2, QStringLiteral("Lunch"));
    QTest::keyClicks(form.Text1, QStringLiteral("Meet at noon"));
  }
  // The view opens on its last memo, 2 of 2. Moving to 1 makes a handler that rebuilds the view
  // visible, as it would jump back to 2.
  if (mode == Mode::Viewing) form.HScroll1->setValue(1);
  const QStringList before = snapshot(form);
  f.platform.expectMessage(text, title, B::OK, I::Information, Platform::Answer::OK).whileShown([&] {
    QCOMPARE(snapshot(form), before);
  });
  activate(form, control);
  // Needed because a control that opens nothing leaves the snapshots equal as well, and the
  // comparison inside the box would never have run.
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(snapshot(form), before);
}

NORVANE_TEST_MAIN(TestHelp)
#include "test_help.moc"
