#include <QGroupBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "forms/alarms/alarmdialog.h"
#include "platform/translations.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

// Every caption of both forms, as the forms show it in each of their states,
// is drawn whole in the face the layout asks for: no caption is wider than
// the room its control leaves it, and each word of a caption strip stays
// over its own picture. The layout was drawn for Liberation Sans's metrics;
// in a wider face (DejaVu Sans, where Liberation is not installed) the last
// word of a strip and the colons of the labels are cut.

namespace {

// The face Qt found for a control's font, when it is not the one the font asks for first.
QString wrongFace(const QWidget *control) {
  const QFont font = control->font();
  const QString asked = font.families().value(0, font.family());
  const QString found = QFontInfo(font).family();
  if (found == asked) return {};
  return QStringLiteral("%1 asks for %2 but is drawn in %3 (is %2 installed?)")
      .arg(control->objectName(), asked, found);
}

int textWidth(const QWidget *control, const QString &text) {
  return control->fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// The width a control draws its caption in, as its own style lays it out.
int innerWidth(QWidget *control) {
  if (auto *label = qobject_cast<QLabel *>(control)) {
    // A framed label without an indent of its own keeps half an "x" clear on its aligned side.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
      indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - label->margin();
    const bool indented = indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight));
    return label->contentsRect().width() - 2 * label->margin() - (indented ? indent : 0);
  }
  if (auto *button = qobject_cast<QAbstractButton *>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->autoDefault())
      option.features |= QStyleOptionButton::AutoDefaultButton;
    const auto element = radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(element, &option, button).width();
  }
  return -1;
}

// What is wrong with the caption a control shows: its face, or its width.
QString captionProblem(QWidget *control) {
  if (const QString face = wrongFace(control); !face.isEmpty()) return face;
  if (auto *box = qobject_cast<QGroupBox *>(control)) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    const int width = textWidth(box, box->title());
    if (title.width() >= width && title.left() >= frame.left() && title.right() <= frame.right()) return {};
    return QStringLiteral("%1's title \"%2\" is %3 pixels wide, drawn in %4..%5 of a frame of %6..%7")
        .arg(box->objectName(), box->title())
        .arg(width)
        .arg(title.left())
        .arg(title.right())
        .arg(frame.left())
        .arg(frame.right());
  }
  QString text;
  if (auto *label = qobject_cast<QLabel *>(control)) text = label->text();
  if (auto *button = qobject_cast<QAbstractButton *>(control)) text = button->text();
  const int width = textWidth(control, text), room = innerWidth(control);
  if (room < 0) return QStringLiteral("%1 is no label, button or frame").arg(control->objectName());
  if (width <= room) return {};
  return QStringLiteral("%1's \"%2\" is %3 pixels wide, in %4").arg(control->objectName(), text).arg(width).arg(room);
}

// A caption strip: each picture's word, the picture's accessible name, stands
// in the strip in the pictures' order, whole inside the strip, over its own
// picture and over no other: between the pictures beside it.
QStringList stripProblems(QLabel *strip, QList<QWidget *> pictures) {
  QStringList problems;
  if (const QString face = wrongFace(strip); !face.isEmpty()) return {face};
  std::sort(pictures.begin(), pictures.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
  const QString text = strip->text();
  const QFontMetrics metrics = strip->fontMetrics();
  const QRect inside = strip->contentsRect();
  qsizetype from = 0;
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const QWidget *picture = pictures[i];
    const QString word = picture->accessibleName();
    const qsizetype at = text.indexOf(word, from);
    if (word.isEmpty() || at < 0) {
      problems << QStringLiteral("%1's word \"%2\" is not in %3's \"%4\" after column %5")
                      .arg(picture->objectName(), word, strip->objectName(), text)
                      .arg(from);
      continue;
    }
    from = at + word.size();
    // In the strip's own coordinates; the strip and its pictures share a parent.
    const int left = strip->x() + inside.left() + metrics.horizontalAdvance(text.left(at));
    const int right = strip->x() + inside.left() + metrics.horizontalAdvance(text.left(from));
    const int columnLeft = i == 0 ? strip->x() + inside.left() : pictures[i - 1]->geometry().right() + 1;
    const int columnRight = i + 1 == pictures.size() ? strip->x() + inside.right() + 1 : pictures[i + 1]->x();
    const bool overPicture = left <= picture->geometry().right() && right >= picture->x();
    if (left < columnLeft || right > columnRight || !overPicture)
      problems << QStringLiteral(
                      "\"%1\" stands at %2..%3, its picture %4 at %5..%6, the room between its neighbours %7..%8")
                      .arg(word)
                      .arg(left)
                      .arg(right)
                      .arg(picture->objectName())
                      .arg(picture->x())
                      .arg(picture->geometry().right())
                      .arg(columnLeft)
                      .arg(columnRight);
  }
  return problems;
}

template <typename Control = QWidget>
Control *named(QObject &form, const char *name) {
  auto *control = form.findChild<Control *>(QLatin1String(name));
  if (!control) qFatal("no control %s", name);
  return control;
}

QList<QWidget *> namedAll(QObject &form, std::initializer_list<const char *> names) {
  QList<QWidget *> controls;
  for (const char *name : names) controls << named(form, name);
  return controls;
}

// The states that give the main window's captions their texts.
enum class State { Idle, NewMemo, NewMemoSaved, ViewingNone, ViewingDatedAlarm, ViewingUsersEverydayAlarm };

// A memo to all, begun and alarmed at times with the widest digits the forms have.
MemoFields alarmedMemo(const QString &alarmDate) {
  return {QStringLiteral("All"),   QStringLiteral("Ann"),      QStringLiteral("12/28/26 12:48:48 PM"),
          QStringLiteral("Lunch"), QStringLiteral("12:48 PM"), alarmDate};
}

// What the data files hold for the state: the alarmed memos are the only ones.
QList<MemoFields> memosFor(State state) {
  if (state == State::ViewingDatedAlarm) return {alarmedMemo(QStringLiteral("12/28/26"))};
  if (state == State::ViewingUsersEverydayAlarm) return {alarmedMemo(QString())};
  return {};
}

void enter(FormFixture &f, State state) {
  NotePad &form = *f.form;
  switch (state) {
    case State::Idle: break;
    case State::NewMemo: form.Command1->click(); break;
    case State::NewMemoSaved:
      form.Command1->click();
      typeText(form.Text1, QStringLiteral("Lunch"));
      form.Command1->click();
      break;
    case State::ViewingNone:
    case State::ViewingDatedAlarm: form.Command2->click(); break;
    case State::ViewingUsersEverydayAlarm:
      form.Command2->click();
      typeUser(form, QStringLiteral("Bob"));
      break;
  }
}

// The captions of the main window in a state, and of the alarm form, as the
// user's language shows them: the problems found, none when all fit.
QStringList mainWindowProblems(NotePad &form) {
  QStringList problems;
  for (QWidget *w : namedAll(form, {"Command1", "Command2", "Label3", "Label5", "Label4", "Label1", "Label6"})) {
    if (const QString problem = captionProblem(w); !problem.isEmpty()) problems << problem;
  }
  return problems << stripProblems(
             named<QLabel>(form, "Label2"),
             namedAll(form, {"Image2", "Image1", "Image5", "Image6", "Image7", "Image4", "Image3"}));
}

QStringList alarmDialogProblems(Alarm &dialog) {
  QStringList problems;
  for (QWidget *w : namedAll(dialog, {"Label2", "Label1", "Frame1", "Option1", "Option2", "Option3"})) {
    if (const QString problem = captionProblem(w); !problem.isEmpty()) problems << problem;
  }
  return problems << stripProblems(named<QLabel>(dialog, "Label4"),
                                   namedAll(dialog, {"Image2", "Image1", "Image4", "Image3"}));
}

// Every shipped language, with its own date and time forms as its desktop would give them.
const QList<QLocale> ShippedLanguages{QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::French, QLocale::France)};

// While one lives, the language's catalogue and its regional forms hold.
class InLanguage {
 public:
  explicit InLanguage(const QLocale &locale) : m_translations(locale) {
    QLocale::setDefault(locale);
    m_translations.install();
  }
  ~InLanguage() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  InLanguage(const InLanguage &) = delete;
  InLanguage &operator=(const InLanguage &) = delete;
  QString language() const { return m_translations.language(); }

 private:
  Translations m_translations;
};

}  // namespace

Q_DECLARE_METATYPE(State)

class TestCaptions : public QObject {
  Q_OBJECT

 private slots:
  void mainWindow_data();
  void mainWindow();
  void alarmDialog();
  void mainWindowInEveryLanguage_data();
  void mainWindowInEveryLanguage();
  void alarmDialogInEveryLanguage_data();
  void alarmDialogInEveryLanguage();
};

void TestCaptions::mainWindow_data() {
  QTest::addColumn<State>("state");
  // What the state must show, so that the row checks the caption it is for.
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("shown");
  QTest::newRow("idle") << State::Idle << "Label1" << texts::AddMemoMode;
  QTest::newRow("writing a memo") << State::NewMemo << "Label6" << texts::ClickAlarmHint;
  QTest::newRow("a memo saved") << State::NewMemoSaved << "Label1"
                                << "1 New Memos!";
  QTest::newRow("viewing no memos") << State::ViewingNone << "Label4" << texts::MessageTimeAndDate;
  QTest::newRow("viewing a dated alarm") << State::ViewingDatedAlarm << "Label6"
                                         << "Alarm: 12/28/26  12:48 PM";
  QTest::newRow("viewing a user's memo to all, alarmed every day") << State::ViewingUsersEverydayAlarm << "Label1"
                                                                   << "Memo No.  1 0f  1 For Bob (To All)";
}

void TestCaptions::mainWindow() {
  QFETCH(State, state);
  QFETCH(QString, control);
  QFETCH(QString, shown);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}});
  writeMemos(memosFor(state));
  f.platform.clock = QDateTime(QDate(2026, 12, 28), QTime(12, 48, 48));
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  enter(f, state);
  QWidget *checked = named(form, qPrintable(control));
  QCOMPARE(checked->property("text").toString(), shown);

  QStringList problems;
  for (QWidget *w : namedAll(form, {"Command1", "Command2", "Label3", "Label5", "Label4", "Label1", "Label6"})) {
    if (const QString problem = captionProblem(w); !problem.isEmpty()) problems << problem;
  }
  problems << stripProblems(named<QLabel>(form, "Label2"),
                            namedAll(form, {"Image2", "Image1", "Image5", "Image6", "Image7", "Image4", "Image3"}));
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
  VERIFY_SCRIPT(f.platform);
}

void TestCaptions::alarmDialog() {
  FormFixture f;
  f.platform.clock = QDateTime(QDate(2026, 12, 28), QTime(12, 48, 48));
  f.start();
  QString altime, aldate;
  Alarm dialog(f.platform, altime, aldate);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog, WaitMs));
  QCOMPARE(named<QLabel>(dialog, "Label2")->text(), QStringLiteral(" Now: 12/28/26 12:48:48 PM"));

  QStringList problems;
  for (QWidget *w : namedAll(dialog, {"Label2", "Label1", "Frame1", "Option1", "Option2", "Option3"})) {
    if (const QString problem = captionProblem(w); !problem.isEmpty()) problems << problem;
  }
  problems << stripProblems(named<QLabel>(dialog, "Label4"),
                            namedAll(dialog, {"Image2", "Image1", "Image4", "Image3"}));
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
  dialog.close();
  VERIFY_SCRIPT(f.platform);
}

void TestCaptions::mainWindowInEveryLanguage_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<State>("state");
  // A caption the state shows, in English: the row fails if it is shown untranslated.
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("english");
  const struct {
    const char *name;
    State state;
    const char *control, *english;
  } states[] = {
      {"idle", State::Idle, "Command1", "Make New Memo"},
      {"writing a memo", State::NewMemo, "Command1", "Finished/Save"},
      {"a memo saved", State::NewMemoSaved, "Label1", "1 New Memos!"},
      {"viewing no memos", State::ViewingNone, "Command2", "Stop View"},
      {"viewing a dated alarm", State::ViewingDatedAlarm, "Label3", "User/Memo to:"},
      {"viewing a user's memo to all, alarmed every day", State::ViewingUsersEverydayAlarm, "Label1",
       "Memo No.  1 0f  1 For Bob (To All)"},
  };
  for (const QLocale &locale : ShippedLanguages)
    for (const auto &s : states)
      QTest::addRow("%s, %s", qPrintable(locale.name()), s.name)
          << locale << s.state << QString::fromLatin1(s.control) << QString::fromLatin1(s.english);
}

void TestCaptions::mainWindowInEveryLanguage() {
  QFETCH(QLocale, locale);
  QFETCH(State, state);
  QFETCH(QString, control);
  QFETCH(QString, english);
  const InLanguage language(locale);
  QVERIFY(!language.language().isEmpty());
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}});
  writeMemos(memosFor(state));
  f.platform.clock = QDateTime(QDate(2026, 12, 28), QTime(12, 48, 48));
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  enter(f, state);
  const QString shown = named(form, qPrintable(control))->property("text").toString();
  QVERIFY2(!shown.isEmpty() && shown != english, qPrintable(shown));
  const QStringList problems = mainWindowProblems(form);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
  VERIFY_SCRIPT(f.platform);
}

void TestCaptions::alarmDialogInEveryLanguage_data() {
  QTest::addColumn<QLocale>("locale");
  for (const QLocale &locale : ShippedLanguages) QTest::newRow(qPrintable(locale.name())) << locale;
}

void TestCaptions::alarmDialogInEveryLanguage() {
  QFETCH(QLocale, locale);
  const InLanguage language(locale);
  FormFixture f;
  f.platform.clock = QDateTime(QDate(2026, 12, 28), QTime(12, 48, 48));
  f.start();
  QString altime, aldate;
  Alarm dialog(f.platform, altime, aldate);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog, WaitMs));
  QVERIFY2(named<QLabel>(dialog, "Label4")->text() != QStringLiteral("       OK   No Alarm   Help       Exit"),
           "the alarm form's strip is in English");
  const QStringList problems = alarmDialogProblems(dialog);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
  dialog.close();
  VERIFY_SCRIPT(f.platform);
}

NORVANE_TEST_MAIN(TestCaptions)
#include "test_captions.moc"
