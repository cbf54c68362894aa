#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTranslator>

#include "forms/alarms/alarmdialog.h"
#include "support/answeringplatform.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/waits.h"

// Under the pseudo-language, which wraps every text of the catalogue in
// "[!! ... !!]", both forms in each of their modes, every menu and every box
// and prompt they bring up show and tell nothing else: a word left outside
// the wrapping is a text that escaped translation. Names, memo texts, stamps,
// alarm dates and times are data, not texts, and are taken out first.

namespace {

// The users, memos and clock of the walk: the data it may show.
const QDateTime Start(QDate(2026, 12, 28), QTime(12, 48, 48));
const QList<MemoFields> Memos{
    {QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("12/27/26 9:15:00 AM"),
     QStringLiteral("Lunch at noon"), QString(), QString()},
    {QStringLiteral("All"), QStringLiteral("Cleo"), QStringLiteral("12/28/26 8:00:00 AM"),
     QStringLiteral("Bins out tonight"), QStringLiteral("07:30 PM"), QStringLiteral("12/28/26")}};

QStringList dataOfTheWalk() {
  QStringList data{QStringLiteral("Norvane"), QStringLiteral("Bob"), QStringLiteral("Zed"), QStringLiteral("Memos.dat"),
                   QStringLiteral("Book.dat")};
  for (const MemoFields &m : Memos) data << m.to << m.from << m.stamp << m.text << m.alarmTime << m.alarmDate;
  data << QStringLiteral("12/28/26 12:48:48 PM") << QStringLiteral("12:48 PM") << QStringLiteral("12/28/26");
  data.removeAll(QString());
  // The longest first, so that a name within a longer datum does not split it.
  std::sort(data.begin(), data.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
  return data;
}

// What of a text is left outside the wrapping once the data are taken out:
// empty when nothing is, or nothing but punctuation, digits and blanks.
QString escaped(QString text, const QStringList &data) {
  static const QRegularExpression innermost(QStringLiteral(R"(\[!!(?:(?!\[!!|!!\]).)*!!\])"),
                                            QRegularExpression::DotMatchesEverythingOption);
  // A picture's description ends in its keys, named by Qt: "(Ctrl+S)", "(F1)", "(Esc)".
  static const QRegularExpression keys(QStringLiteral(R"(\((?:Ctrl|Alt|Shift|Meta|F\d+|Esc|Enter|Return|Del)[^)]*\))"));
  static const QRegularExpression letter(QStringLiteral("\\p{L}"));
  for (qsizetype before = -1; before != text.size();) {
    before = text.size();
    text.remove(innermost);
  }
  for (const QString &datum : data) text.remove(datum);
  text.remove(keys);
  return text.contains(letter) ? text.trimmed() : QString();
}

// Every text a window shows or tells a screen reader: its title, and each
// visible control's caption, accessible name and description. The contents
// of the user box and the From/About box are data and are left out; the memo
// box's only where it shows a text rather than a memo.
QStringList shownTexts(QWidget &window, bool memoBoxShowsAText) {
  QStringList texts{QStringLiteral("title: ") + window.windowTitle()};
  QList<QWidget *> widgets = window.findChildren<QWidget *>();
  widgets.prepend(&window);
  for (QWidget *w : widgets) {
    if (w != &window && !w->isVisibleTo(&window)) continue;
    const QString name = w->objectName() + QStringLiteral(": ");
    if (auto *label = qobject_cast<QLabel *>(w)) texts << name + label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) texts << name + button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(w)) texts << name + frame->title();
    if (auto *memo = qobject_cast<MemoBox *>(w); memo && memoBoxShowsAText) texts << name + memo->text();
    texts << name + w->accessibleName() << name + w->accessibleDescription();
  }
  if (auto *main = qobject_cast<QMainWindow *>(&window)) {
    for (QAction *top : main->menuBar()->actions()) {
      texts << QStringLiteral("menu: ") + top->text();
      if (top->menu())
        for (QAction *item : top->menu()->actions()) texts << QStringLiteral("menu item: ") + item->text();
    }
  }
  return texts;
}

// Each box's and prompt's title and text, as the platform double wrote them down.
QStringList boxTexts(const AnsweringPlatform &platform) {
  QStringList texts;
  for (const QString &line : platform.transcript) texts << QStringLiteral("box: ") + line.section(u'|', 1);
  return texts;
}

}  // namespace

class TestUntranslated : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void everyTextIsTranslated();

 private:
  QTranslator m_pseudo;
};

void TestUntranslated::initTestCase() {
  QVERIFY2(m_pseudo.load(QStringLiteral(NORVANE_PSEUDO_QM)), NORVANE_PSEUDO_QM);
  QVERIFY(QCoreApplication::installTranslator(&m_pseudo));
  // The walk's boxes must be able to fail it: an English text is caught.
  QCOMPARE(escaped(QStringLiteral("Memo saved"), dataOfTheWalk()), QStringLiteral("Memo saved"));
  QCOMPARE(escaped(QString(caption::MakeNewMemo), dataOfTheWalk()), QString());
}

void TestUntranslated::cleanupTestCase() { QCoreApplication::removeTranslator(&m_pseudo); }

void TestUntranslated::everyTextIsTranslated() {
  TempFolder folder;
  writeUsers({{QStringLiteral("Bob")}});
  writeMemos(Memos);
  AnsweringPlatform platform(Start);
  platform.answerPrompt(NotePad::tr("Enter Text for which to search."), QStringLiteral("noon"));
  platform.answerPrompt(NotePad::tr("What name do you wish to Add?"), QStringLiteral("Zed"));
  platform.answerPrompt(NotePad::tr("How many copies do you want to print?"), QStringLiteral("1"));
  QStringList texts;
  // The alarm form, opened from a memo being written and from a memo viewed:
  // its controls, and its help box.
  int alarmForms = 0;
  platform.onDialog = [&](QDialog &dialog) {
    auto *alarm = qobject_cast<Alarm *>(&dialog);
    if (!alarm) return dialog.reject();
    ++alarmForms;
    texts << shownTexts(*alarm, false);
    alarm->Image4->click();
    // A time and a date it cannot read, each told in a box.
    alarm->Text1->setText(QStringLiteral("99:99"));
    alarm->Option1->click();
    alarm->Image2->click();
    alarm->Text1->setText(QStringLiteral("12:48 PM"));
    alarm->Option3->click();
    alarm->Text2->setText(QStringLiteral("99/99/99"));
    alarm->Image2->click();
    texts << shownTexts(*alarm, false);
    alarm->Image3->click();
  };
  NotePad form(platform);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  const auto look = [&](bool memoBoxShowsAText) {
    texts << shownTexts(form, memoBoxShowsAText) << QStringLiteral("told: ") + form.announcer->told();
  };
  // Every menu item and every picture, in idle mode and while viewing a user's memos.
  const auto everyCommand = [&] {
    for (QAction *top : form.menuBar()->actions())
      for (QAction *item : top->menu()->actions()) {
        if (item == form.mnuadd || item == form.mnuinput || item->isSeparator()) continue;
        item->trigger();
        look(false);
      }
    for (PictureButton *picture :
         {form.Image2, form.Image1, form.Image5, form.Image6, form.Image7, form.Image4, form.Image3}) {
      picture->click();
      look(false);
    }
  };

  look(true);
  everyCommand();
  QCOMPARE(form.Command1->text(), QString(caption::MakeNewMemo));

  form.Command1->click();
  look(false);
  form.Image7->click();
  typeText(form.Text1, QStringLiteral("Lunch at noon"));
  form.Command1->click();
  look(true);
  // An empty memo is refused with a box.
  form.Command1->click();
  form.Command1->click();
  look(true);

  form.Command2->click();
  look(false);
  typeUser(form, QStringLiteral("Bob"));
  look(false);
  form.HScroll1->setValue(2);
  look(false);
  everyCommand();
  typeUser(form, QStringLiteral("Zed"));
  look(true);
  form.Command2->click();
  look(true);
  texts << boxTexts(platform);

  QVERIFY2(alarmForms >= 2, "the alarm form was not walked");
  QVERIFY2(platform.transcript.size() > 20, qPrintable(platform.transcript.join(u'\n')));
  const QStringList data = dataOfTheWalk();
  QStringList escapes;
  for (const QString &text : texts)
    if (const QString left = escaped(text.section(u':', 1), data); !left.isEmpty())
      escapes << text.section(u':', 0, 0) + QStringLiteral(": ") + text.section(u':', 1).trimmed();
  escapes.removeDuplicates();
  QVERIFY2(escapes.isEmpty(), qPrintable(escapes.join(u'\n')));
  QVERIFY2(platform.problems.isEmpty(), qPrintable(platform.problems.join(u'\n')));
}

NORVANE_TEST_MAIN(TestUntranslated)
#include "test_untranslated.moc"
