#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "forms/alarms/alarmdialog.h"
#include "platform/qtplatform.h"
#include "platform/translations.h"
#include "support/answeringplatform.h"
#include "support/form.h"
#include "support/testmain.h"

namespace {

const QLocale German(QLocale::German, QLocale::Germany);
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

// What the memo and user files hold after the same steps, and what was shown on the way.
struct Outcome {
  QByteArray memos, book;
  QStringList transcript;
  qint32 foundAt = 0;
};

// Adds a user, leaves two memos (one to All with an everyday alarm), updates
// one, finds one and deletes one, answering every box and prompt as a user
// reading it would. The prompts are looked up in the catalogue installed, so
// that the same answers reach them in any language.
Outcome runSteps() {
  TempFolder folder;
  AnsweringPlatform platform;
  platform.answerPrompt(NotePad::tr("What name do you wish to Add?"), QStringLiteral("Bob"));
  platform.answerPrompt(NotePad::tr("Enter Text for which to search."), QStringLiteral("lunch"));
  // Yes and OK to every question: to deleting, even a memo to All, and to
  // finding further, which ends on the box that says there is no more.
  platform.answerWith([](const AnsweringPlatform::Box &box) {
    return box.buttons == Platform::Buttons::YesNo ? Platform::Answer::Yes : Platform::Answer::OK;
  });
  platform.onDialog = [](QDialog &dialog) {
    auto *alarm = qobject_cast<Alarm *>(&dialog);
    QVERIFY(alarm);
    alarm->Option2->click();
    alarm->Image2->click();
  };
  Outcome outcome;
  {
    NotePad form(platform);
    form.addusermnu->trigger();

    form.Command1->click();
    typeUser(form, QStringLiteral("Bob"));
    QTest::keyClicks(form.Text2, QStringLiteral("Ann"));
    typeText(form.Text1, QStringLiteral("lunch at noon"));
    form.Command1->click();

    form.Command1->click();
    typeUser(form, caption::All);
    QTest::keyClicks(form.Text2, QStringLiteral("Cleo"));
    typeText(form.Text1, QStringLiteral("bins out tonight"));
    form.Image7->click();
    form.Command1->click();

    form.Command2->click();
    typeUser(form, QStringLiteral("Bob"));
    form.HScroll1->setValue(1);
    typeText(form.Text1, QStringLiteral("coffee, "));
    form.Image2->click();

    form.HScroll1->setValue(2);
    form.Image6->click();
    outcome.foundAt = form.ViewPos;
    form.HScroll1->setValue(2);
    form.Image1->click();
  }
  outcome.memos = fileBytes(QStringLiteral("Memos.dat"));
  outcome.book = fileBytes(QStringLiteral("Book.dat"));
  outcome.transcript = platform.transcript;
  return outcome;
}

// Calls act with the next modal box, once it is up.
void whenModal(std::function<void(QWidget *)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget *box = QApplication::activeModalWidget())
      act(box);
    else
      whenModal(act);
  });
}

}  // namespace

class TestTranslations : public QObject {
  Q_OBJECT

 private slots:
  void languageFound_data();
  void languageFound();
  void qtTextsInTheSameLanguage();
  void boxButtonsInTheBoxLanguage_data();
  void boxButtonsInTheBoxLanguage();
  void filesTheSameInEveryLanguage();
};

void TestTranslations::languageFound_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("makeNewMemo");  // the first button's caption under that catalogue
  QTest::newRow("German") << German << "de"
                          << "Neue Notiz";
  QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << "de"
                                   << "Neue Notiz";
  QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "fr"
                          << "Nouveau mémo";
  QTest::newRow("Canadian French") << QLocale(QLocale::French, QLocale::Canada) << "fr"
                                   << "Nouveau mémo";
  QTest::newRow("English") << UnitedStates << ""
                           << "Make New Memo";
  QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << ""
                                   << "Make New Memo";
  QTest::newRow("no catalogue: Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << ""
                                          << "Make New Memo";
  QTest::newRow("C") << QLocale::c() << ""
                     << "Make New Memo";
}

void TestTranslations::languageFound() {
  QFETCH(QLocale, locale);
  QFETCH(QString, language);
  QFETCH(QString, makeNewMemo);
  Translations translations(locale);
  QCOMPARE(translations.language(), language);
  translations.install();
  QCOMPARE(QString(caption::MakeNewMemo), makeNewMemo);
  // "All" is a name in the files' world, the same in every language.
  QCOMPARE(caption::All, QStringLiteral("All"));
}

void TestTranslations::qtTextsInTheSameLanguage() {
  {
    Translations translations(German);
    translations.install();
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  }
  // Gone with the catalogue.
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

void TestTranslations::boxButtonsInTheBoxLanguage_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("title");        // the box's own text, from the program's catalogue
  QTest::addColumn<QStringList>("buttons");  // Yes, No, Cancel, as Qt's catalogue words them
  QTest::newRow("German") << German << "Notiz speichern?" << QStringList{"Ja", "Nein", "Abbrechen"};
  QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "Enregistrer le mémo ?"
                          << QStringList{"Oui", "Non", "Annuler"};
  QTest::newRow("English") << UnitedStates << "Adding Memo?" << QStringList{"Yes", "No", "Cancel"};
}

// A real box of the program: its buttons speak the language of its text.
void TestTranslations::boxButtonsInTheBoxLanguage() {
  QFETCH(QLocale, locale);
  QFETCH(QString, title);
  QFETCH(QStringList, buttons);
  Translations translations(locale);
  translations.install();
  QtPlatform platform;
  QStringList shown;
  whenModal([&](QWidget *box) {
    auto *message = static_cast<QMessageBox *>(box);
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      shown << (message->button(b) ? message->button(b)->text().remove(u'&') : QString());
    message->button(QMessageBox::Cancel)->click();
  });
  const Platform::Answer answer =
      platform.message(NotePad::tr("New Memo is being added, do you wish to save it?"), NotePad::tr("Adding Memo?"),
                       Platform::Buttons::YesNoCancel, Platform::Icon::Question);
  QCOMPARE(answer, Platform::Answer::Cancel);
  QCOMPARE(NotePad::tr("Adding Memo?"), title);
  QCOMPARE(shown, buttons);
}

// The same steps under the German catalogue and under none, with the same
// regional forms (German): the bytes of both files agree, so nothing a
// translation changes reaches a record.
void TestTranslations::filesTheSameInEveryLanguage() {
  QLocale::setDefault(German);
  Outcome english = runSteps();
  Outcome german;
  {
    Translations translations(German);
    QCOMPARE(translations.language(), QStringLiteral("de"));
    translations.install();
    german = runSteps();
  }
  QLocale::setDefault(UnitedStates);
  // Both runs did what was asked: the update, the find and the deletion were told in their own language.
  QVERIFY2(english.transcript.join(u'\n').contains(QStringLiteral("Memo updated!")),
           qPrintable(english.transcript.join(u'\n')));
  QVERIFY2(german.transcript.join(u'\n').contains(QStringLiteral("Notiz geändert!")),
           qPrintable(german.transcript.join(u'\n')));
  QCOMPARE(german.foundAt, english.foundAt);
  QVERIFY(english.foundAt > 0);
  QVERIFY(!english.memos.isEmpty());
  QVERIFY(english.book.contains("Bob"));
  // The memo to All, with its alarm, was deleted; the updated one is left.
  QVERIFY2(english.transcript.join(u'\n').contains(QStringLiteral("delete it anyway?")),
           qPrintable(english.transcript.join(u'\n')));
  QCOMPARE(english.memos.size(), MemoRecord::Length);
  QVERIFY(english.memos.contains("coffee, lunch at noon"));
  QCOMPARE(german.book, english.book);
  QCOMPARE(german.memos, english.memos);
}

NORVANE_TEST_MAIN(TestTranslations)
#include "test_translations.moc"
