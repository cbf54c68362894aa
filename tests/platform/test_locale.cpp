#include <QRadioButton>

#include "forms/alarms/alarmdialog.h"
#include "platform/sampleforms.h"
#include "rules/platform/datetimeforms.h"
#include "storage/cp1252.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"

using namespace sampleforms;

class TestLocale : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(UnitedStates); }

  void stampAndAlarmReadBack_data() {
    QTest::addColumn<QLocale>("system");
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China);
  }
  void stampAndAlarmReadBack() {
    QFETCH(QLocale, system);
    QLocale::setDefault(system);
    // As the program's start does, before the window.
    QVERIFY(forms::settleLocale());
    FormFixture f;
    NotePad &form = f.start();
    form.Command1->click();
    typeText(form.Text1, QStringLiteral("Dinner"));
    QString clock;
    f.platform.expectModal([&clock](QDialog &dialog) {
      auto &alarm = static_cast<Alarm &>(dialog);
      clock = alarm.Label2->text();
      QTest::mouseClick(alarm.Image2, Qt::LeftButton);
    });
    QTest::mouseClick(form.Image7, Qt::LeftButton);
    QCOMPARE(clock, QStringLiteral(" Now: ") + Stamp);
    QCOMPARE(form.Label4->text(), Stamp);
    form.Command1->click();
    VERIFY_SCRIPT(f.platform);

    const QList<MemoRecord> memos = readMemos();
    QCOMPARE(memos.size(), 1);
    QCOMPARE(memos[0].trimmed(MemoRecord::MemoStamp), Stamp);
    QCOMPARE(memos[0].trimmed(MemoRecord::AlarmTime), Now);
    QCOMPARE(memos[0].trimmed(MemoRecord::AlarmDate), Today);

    // Shown as stored, and the dialog reads the alarm back as the one of today.
    form.Command2->click();
    QCOMPARE(form.Label4->text().trimmed(), Stamp);
    QCOMPARE(form.Label6->text(), QStringLiteral("Alarm: ") + Today + QStringLiteral("  ") + Now);
    QStringList reopened;
    f.platform
        .expectModal([&reopened](QDialog &dialog) {
          auto &alarm = static_cast<Alarm &>(dialog);
          reopened << alarm.Text1->text() << alarm.Text2->text()
                   << (alarm.Option1->isChecked() ? QStringLiteral("today") : QStringLiteral("not today"));
          QTest::mouseClick(alarm.Image3, Qt::LeftButton);
        })
        .expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
    QTest::mouseClick(form.Image7, Qt::LeftButton);
    VERIFY_SCRIPT(f.platform);
    QCOMPARE(reopened, (QStringList{Now, Today, QStringLiteral("today")}));

    // The scan compares the stored texts with the clock's and finds the alarm due.
    f.platform.expectBeep();
    f.platform.expectOk(texts::alarmMemoFor(QStringLiteral("All")), texts::IncomingAlarmMemo);
    f.platform.expectOk(texts::AlarmMemoIsDisplayed, texts::AlarmMemoDisplayed);
    form.Timer1_Timer();
    VERIFY_SCRIPT(f.platform);
    QCOMPARE(form.Text1->text(), QStringLiteral("Dinner"));
  }
};

NORVANE_TEST_MAIN(TestLocale)
#include "test_locale.moc"
