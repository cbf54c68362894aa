// Two copies on one folder, one under German and one under United States
// English: an alarm either sets rings in the other, and the files hold one
// form of dates and times. The program takes its forms from the default
// locale when it formats or reads, so each copy acts with its locale made the
// default around its actions.
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "forms/alarms/alarmdialog.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// The locale of one copy, the default while it lives.
struct Acting {
  explicit Acting(const QLocale &copy) { QLocale::setDefault(copy); }
  ~Acting() { QLocale::setDefault(English); }
  Acting(const Acting &) = delete;
  Acting &operator=(const Acting &) = delete;
};

// A copy of the window with a double of its own and the locale of its login.
struct Copy {
  QLocale locale;
  ScriptedPlatform platform;
  std::unique_ptr<NotePad> form;
  explicit Copy(const QLocale &loc) : locale(loc) {}
  NotePad &start() {
    const Acting acting(locale);
    form = std::make_unique<NotePad>(platform);
    form->buildAlarmList();
    return *form;
  }
};

// Begins a memo, sets its alarm through the dialog for minutes from now
// today, in the copy's own forms as a user types them, and saves it.
// What the dialog showed is left in shown: its clock line and date box.
void saveWithAlarm(Copy &copy, const QString &text, int minutes, QStringList &shown) {
  const Acting acting(copy.locale);
  NotePad &form = *copy.form;
  form.Command1->click();
  typeText(form.Text1, text);
  const QDateTime at = copy.platform.clock.addSecs(60 * minutes);
  copy.platform.expectModal([&](QDialog &d) {
    auto &alarm = static_cast<Alarm &>(d);
    shown << alarm.Label2->text() << alarm.Text2->text();
    alarm.Text1->setText(copy.locale.toString(at.time(), QStringLiteral("HH:mm")));
    QTest::mouseClick(alarm.Image2, Qt::LeftButton);
  });
  QTest::mouseClick(form.Image7, Qt::LeftButton);
  form.Command1->click();
  VERIFY_SCRIPT(copy.platform);
}

// Ticks once at minutes from the clock's start; the memo comes up if ringing.
void tick(Copy &copy, const QDateTime &start, int minutes, bool ringing) {
  const Acting acting(copy.locale);
  copy.platform.clock = start.addSecs(60 * minutes + 3);
  if (ringing)
    copy.platform.expectBeep()
        .expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo)
        .expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
  copy.form->Timer1_Timer();
  VERIFY_SCRIPT(copy.platform);
}

}  // namespace

class TestTwoLocales : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(English); }
  void alarmSetInOneRingsInTheOther_data();
  void alarmSetInOneRingsInTheOther();
  void bothStoreOneForm();
  void germanFileWrittenBeforeRingsInBoth_data();
  void germanFileWrittenBeforeRingsInBoth();
  void dialogShowsTheStoredAlarmInTheCopysForms_data();
  void dialogShowsTheStoredAlarmInTheCopysForms();
};

void TestTwoLocales::alarmSetInOneRingsInTheOther_data() {
  QTest::addColumn<bool>("germanSets");
  QTest::addColumn<QString>("setterClock");
  QTest::addColumn<QString>("setterDate");
  QTest::addColumn<QString>("ringerStamp");
  QTest::addColumn<QString>("ringerLine");
  // clang-format off
  QTest::newRow("set in German, rings in English") << true
      << " Now: 21.12.26 15:45:12" << "21.12.26" << "12/21/26 3:45:12 PM" << "Alarm: 12/21/26  03:47 PM";
  QTest::newRow("set in English, rings in German") << false
      << " Now: 12/21/26 3:45:12 PM" << "12/21/26" << "21.12.26 15:45:12" << "Alarm: 21.12.26  03:47 PM";
  // clang-format on
}

void TestTwoLocales::alarmSetInOneRingsInTheOther() {
  QFETCH(bool, germanSets);
  QFETCH(QString, setterClock);
  QFETCH(QString, setterDate);
  QFETCH(QString, ringerStamp);
  QFETCH(QString, ringerLine);
  const TempFolder folder;
  Copy german(German), english(English);
  Copy &setter = germanSets ? german : english, &ringer = germanSets ? english : german;
  const QDateTime start = setter.platform.clock;
  ringer.platform.clock = start;
  german.start();
  english.start();

  QStringList shown;
  saveWithAlarm(setter, QStringLiteral("call Bob"), 2, shown);
  // The dialog spoke the setter's forms.
  QCOMPARE(shown, (QStringList{setterClock, setterDate}));
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 1);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoStamp), QStringLiteral("12/21/26 3:45:12 PM"));
  QCOMPARE(memos[0].trimmed(MemoRecord::AlarmDate), QStringLiteral("12/21/26"));
  QCOMPARE(memos[0].trimmed(MemoRecord::AlarmTime), QStringLiteral("03:47 PM"));

  {
    const Acting acting(ringer.locale);
    QTRY_COMPARE_WITH_TIMEOUT(ringer.form->MemoCount, 1, WaitMs);
  }
  tick(ringer, start, 1, false);
  tick(ringer, start, 2, true);
  QCOMPARE(ringer.form->Text1->text(), QStringLiteral("call Bob"));
  // Shown to the other login in its own forms.
  QCOMPARE(ringer.form->Label4->text().trimmed(), ringerStamp);
  QCOMPARE(ringer.form->Label6->text(), ringerLine);
  // And in the setter's copy too, at the same minute.
  tick(setter, start, 2, true);
}

void TestTwoLocales::bothStoreOneForm() {
  const TempFolder folder;
  Copy german(German), english(English);
  english.platform.clock = german.platform.clock;
  german.start();
  english.start();
  QStringList shown;
  saveWithAlarm(german, QStringLiteral("from the German copy"), 30, shown);
  saveWithAlarm(english, QStringLiteral("from the English copy"), 30, shown);
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 2);
  for (const Field field : {MemoRecord::MemoStamp, MemoRecord::AlarmDate, MemoRecord::AlarmTime})
    QCOMPARE(memos[0].raw(field), memos[1].raw(field));
  QCOMPARE(memos[0].trimmed(MemoRecord::AlarmTime), QStringLiteral("04:15 PM"));
}

void TestTwoLocales::germanFileWrittenBeforeRingsInBoth_data() {
  QTest::addColumn<QLocale>("copy");
  QTest::addColumn<QString>("stamp");
  QTest::addColumn<QString>("line");
  QTest::newRow("German copy") << German << "21.12.26 15:45:12"
                               << "Alarm: 21.12.26  03:47 PM";
  QTest::newRow("English copy") << English << "12/21/26 3:45:12 PM"
                                << "Alarm: 12/21/26  03:47 PM";
}

void TestTwoLocales::germanFileWrittenBeforeRingsInBoth() {
  QFETCH(QLocale, copy);
  QFETCH(QString, stamp);
  QFETCH(QString, line);
  const TempFolder folder;
  // As a German copy wrote them before the files held one form: a dated alarm and an everyday one.
  writeMemos({{QStringLiteral("All"),
               {},
               QStringLiteral("21.12.26 15:45:12"),
               QStringLiteral("dated"),
               QStringLiteral("03:47 PM"),
               QStringLiteral("21.12.26")},
              {QStringLiteral("All"),
               {},
               QStringLiteral("20.12.26 08:00:00"),
               QStringLiteral("everyday"),
               QStringLiteral("03:49 PM"),
               {}}});
  Copy c(copy);
  const QDateTime start = c.platform.clock;
  c.start();
  tick(c, start, 1, false);
  tick(c, start, 2, true);
  QCOMPARE(c.form->Text1->text(), QStringLiteral("dated"));
  QCOMPARE(c.form->Label4->text().trimmed(), stamp);
  QCOMPARE(c.form->Label6->text(), line);
  tick(c, start, 4, true);
  QCOMPARE(c.form->Text1->text(), QStringLiteral("everyday"));
  // The dated alarm is of today, and not of tomorrow.
  tick(c, start, 2 + 24 * 60, false);
  tick(c, start, 4 + 24 * 60, true);
}

void TestTwoLocales::dialogShowsTheStoredAlarmInTheCopysForms_data() {
  QTest::addColumn<QLocale>("copy");
  QTest::addColumn<QString>("storedDate");
  QTest::addColumn<QString>("shownDate");
  QTest::addColumn<bool>("today");
  // clang-format off
  QTest::newRow("German copy, files' form")         << German  << "12/21/26" << "21.12.26" << true;
  QTest::newRow("German copy, German form")         << German  << "21.12.26" << "21.12.26" << true;
  QTest::newRow("German copy, tomorrow")            << German  << "12/22/26" << "22.12.26" << false;
  QTest::newRow("English copy, files' form")        << English << "12/21/26" << "12/21/26" << true;
  QTest::newRow("English copy, German form")        << English << "21.12.26" << "12/21/26" << true;
  QTest::newRow("English copy, German, tomorrow")   << English << "22.12.26" << "12/22/26" << false;
  // clang-format on
}

void TestTwoLocales::dialogShowsTheStoredAlarmInTheCopysForms() {
  QFETCH(QLocale, copy);
  QFETCH(QString, storedDate);
  QFETCH(QString, shownDate);
  QFETCH(bool, today);
  const TempFolder folder;
  writeMemos({{QStringLiteral("All"),
               {},
               QStringLiteral("12/21/26 3:45:12 PM"),
               QStringLiteral("memo"),
               QStringLiteral("03:47 PM"),
               storedDate}});
  Copy c(copy);
  c.start();
  const Acting acting(copy);
  c.form->Command2->click();
  QStringList shown;
  c.platform
      .expectModal([&shown](QDialog &d) {
        auto &alarm = static_cast<Alarm &>(d);
        shown << alarm.Text1->text() << alarm.Text2->text()
              << (alarm.Option1->isChecked() ? QStringLiteral("today") : QStringLiteral("not today"));
        QTest::mouseClick(alarm.Image3, Qt::LeftButton);
      })
      .expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  QTest::mouseClick(c.form->Image7, Qt::LeftButton);
  VERIFY_SCRIPT(c.platform);
  QCOMPARE(shown, (QStringList{QStringLiteral("03:47 PM"), shownDate,
                               today ? QStringLiteral("today") : QStringLiteral("not today")}));
  // Left as it was, the alarm is written back as the file held it.
  QCOMPARE(readMemos().at(0).trimmed(MemoRecord::AlarmDate), storedDate);
  QCOMPARE(readMemos().at(0).trimmed(MemoRecord::MemoStamp), QStringLiteral("12/21/26 3:45:12 PM"));
}

NORVANE_TEST_MAIN(TestTwoLocales)
#include "test_twolocales.moc"
