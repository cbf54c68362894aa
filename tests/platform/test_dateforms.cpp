#include <QRegularExpression>

#include "platform/sampleforms.h"
#include "rules/platform/datetimeforms.h"
#include "rules/platform/storedforms.h"
#include "storage/cp1252.h"
#include "support/coretestmain.h"

using namespace sampleforms;
using namespace Qt::StringLiterals;

// The date and time forms and their readers, without a window.
class TestDateForms : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test function and every data row, so a locale set by one row
  // does not reach the next.
  void init() { QLocale::setDefault(UnitedStates); }
  void cleanup() { QLocale::setDefault(UnitedStates); }

  void formsInUnitedStatesEnglish() {
    const QDateTime when(QDate(1996, 12, 21), QTime(15, 45, 12));
    QCOMPARE(forms::shortDate(when.date()), QStringLiteral("12/21/96"));
    QCOMPARE(forms::longTime(when.time()), QStringLiteral("3:45:12 PM"));
    QCOMPARE(forms::generalDate(when), QStringLiteral("12/21/96 3:45:12 PM"));
    // The seconds are cut off, not rounded: 17:34:59 stays at 34 minutes.
    QCOMPARE(forms::mediumTime(QTime(17, 34, 59)), QStringLiteral("05:34 PM"));
    // Hour 0 is written as 12 AM, and in the next line hour 12 as 12 PM.
    QCOMPARE(forms::mediumTime(QTime(0, 5)), QStringLiteral("12:05 AM"));
    QCOMPARE(forms::mediumTime(QTime(12, 0)), QStringLiteral("12:00 PM"));
  }

  // The C locale's own short forms are not the United States ones, so the fallback has to be made
  // on purpose.
  void cLocaleFallsBackToUnitedStates() {
    QLocale::setDefault(QLocale::c());
    QCOMPARE(forms::shortDate(QDate(2026, 12, 25)), QStringLiteral("12/25/26"));
    QCOMPARE(forms::longTime(QTime(9, 5, 7)), QStringLiteral("9:05:07 AM"));
  }

  void otherLocalesKeepTheirForms() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(forms::shortDate(QDate(2026, 12, 25)), QStringLiteral("25.12.26"));
    QCOMPARE(forms::longTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
  }

  // The time zone leaves a long time format with the white space around it, wherever it stands.
  void timeZoneLeavesTheFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("without");
    // clang-format off
    QTest::newRow("zone last")                    << "h:mm:ss AP t"            << "h:mm:ss AP";
    QTest::newRow("zone first")                   << "t HH:mm:ss"              << "HH:mm:ss";
    QTest::newRow("zone between")                 << "HH:mm:ss t AP"           << "HH:mm:ssAP";
    QTest::newRow("long zone name")               << "HH:mm:ss tttt"           << "HH:mm:ss";
    QTest::newRow("zone with no blank")           << "HH:mm:sst"               << "HH:mm:ss";
    QTest::newRow("two zones")                    << "t H:mm t:ss t"           << "H:mm:ss";
    QTest::newRow("several blanks, tab")          << "HH:mm:ss  \t t  "        << "HH:mm:ss";
    QTest::newRow("narrow no-break space")        << u"h:mm:ss\u202fAP\u202ft"_s << u"h:mm:ss\u202fAP"_s;
    QTest::newRow("no-break space")               << u"HH:mm:ss\u00a0t"_s      << "HH:mm:ss";
    QTest::newRow("blanks kept away from a zone") << " H 'h' mm "              << "H 'h' mm";
    QTest::newRow("no zone")                      << "HH:mm:ss"                << "HH:mm:ss";
    QTest::newRow("zone alone")                   << " t "                     << "";
    QTest::newRow("empty")                        << ""                        << "";
    // clang-format on
  }
  void timeZoneLeavesTheFormat() {
    QFETCH(QString, format);
    QFETCH(QString, without);
    QCOMPARE(forms::withoutTimeZone(format), without);
  }

  // In every locale Qt knows, the same as removing what the regular expression
  // \s*t+\s* matches and trimming.
  void everyLocalesLongTimeLosesItsZone() {
    const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY2(all.size() > 100, "Qt knows too few locales for this to say anything");
    int withZone = 0;
    for (const QLocale &loc : all) {
      const QString format = loc.timeFormat(QLocale::LongFormat);
      withZone += format.contains(u't');
      QCOMPARE(forms::longTimeFormat(loc), QString(format).remove(zone).trimmed());
    }
    QVERIFY2(withZone > 100, "the long time formats carry no time zone to remove");
  }

  void readDates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("short date form") << "12/25/26" << QDate(2026, 12, 25);
    QTest::newRow("blanks around") << " 12/25/26 " << QDate(2026, 12, 25);
    QTest::newRow("four-digit year") << "1/2/2027" << QDate(2027, 1, 2);
    QTest::newRow("dashes") << "12-25-26" << QDate(2026, 12, 25);
    QTest::newRow("dashes, four-digit year") << "12-25-2026" << QDate(2026, 12, 25);
    QTest::newRow("ISO") << "2026-12-25" << QDate(2026, 12, 25);
    QTest::newRow("month name") << "December 25, 2026" << QDate(2026, 12, 25);
    QTest::newRow("short month name") << "Dec 25, 2026" << QDate(2026, 12, 25);
    QTest::newRow("day first with month name") << "25 Dec 2026" << QDate(2026, 12, 25);
    QTest::newRow("long date form") << "Friday, December 25, 2026" << QDate(2026, 12, 25);
    // A two-digit year is placed near the date passed in, here in 2026. 80 becomes 1980 because
    // 2080 is 54 years ahead, while 70 in the next row becomes 2070, 44 years ahead. The turning
    // point lies somewhere between the two.
    QTest::newRow("two digits, far past") << "3/4/80" << QDate(1980, 3, 4);
    QTest::newRow("two digits, near future") << "3/4/70" << QDate(2070, 3, 4);
    // Text that is no date gives an invalid QDate, which is what QDate() is. An impossible day is
    // not moved on into March.
    QTest::newRow("no such day") << "2/30/26" << QDate();
    QTest::newRow("words") << "tomorrow" << QDate();
    QTest::newRow("empty") << "" << QDate();
  }
  void readDates() {
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QCOMPARE(forms::readDate(typed, QDate(2026, 12, 22)), date);
  }

  void readDatesInTheLocalesOwnForm() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(forms::readDate(QStringLiteral("25.12.26"), QDate(2026, 12, 22)), QDate(2026, 12, 25));
    QCOMPARE(forms::readDate(QStringLiteral("25.12.2026"), QDate(2026, 12, 22)), QDate(2026, 12, 25));
    // The ISO form is read whatever the locale, beside the locale's own form with dots.
    QCOMPARE(forms::readDate(QStringLiteral("2026-12-25"), QDate(2026, 12, 22)), QDate(2026, 12, 25));
  }

  void readTimes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::newRow("medium time form") << "05:34 PM" << QTime(17, 34);
    QTest::newRow("one-digit hour") << "5:34 PM" << QTime(17, 34);
    QTest::newRow("lower-case designator") << "5:34 pm" << QTime(17, 34);
    QTest::newRow("designator without blank") << "5:34PM" << QTime(17, 34);
    QTest::newRow("hour and designator") << "5 PM" << QTime(17, 0);
    QTest::newRow("with seconds") << "5:34:10 AM" << QTime(5, 34, 10);
    // 12 AM is hour 0 and, in the next row, 12 PM is hour 12; adding 12 for every PM would give
    // 24.
    QTest::newRow("midnight") << "12:05 AM" << QTime(0, 5);
    QTest::newRow("noon") << "12:00 PM" << QTime(12, 0);
    QTest::newRow("24 hours") << "17:45" << QTime(17, 45);
    QTest::newRow("24 hours with seconds") << "17:45:30" << QTime(17, 45, 30);
    QTest::newRow("early 24 hours") << "9:30" << QTime(9, 30);
    // A full stamp is accepted too, and its date part is passed over.
    QTest::newRow("general date") << "12/21/26 3:45:12 PM" << QTime(15, 45, 12);
    QTest::newRow("ISO date and time") << "2026-12-25T17:34" << QTime(17, 34);
    QTest::newRow("no such hour") << "25:00" << QTime();
    QTest::newRow("no such minute") << "5:60 PM" << QTime();
    // A time is not picked out of other words: the whole text has to be readable.
    QTest::newRow("words then time") << "later 5:34 PM" << QTime();
    QTest::newRow("words") << "later" << QTime();
    QTest::newRow("empty") << "" << QTime();
  }
  void readTimes() {
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    QCOMPARE(forms::readTime(typed, QDate(2026, 12, 22)), time);
  }

  void formsTheFilesCannotHoldGiveWay_data() {
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<bool>("givesWay");
    // clang-format off
    QTest::newRow("Arabic digits and AM/PM") << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
    QTest::newRow("Persian digits") << QLocale(QLocale::Persian, QLocale::Iran) << true;
    QTest::newRow("Chinese AM/PM, Latin digits") << QLocale(QLocale::Chinese, QLocale::China) << true;
    QTest::newRow("Greek AM/PM") << QLocale(QLocale::Greek, QLocale::Greece) << true;
    QTest::newRow("Japanese time marks") << QLocale(QLocale::Japanese, QLocale::Japan) << true;
    QTest::newRow("Korean") << QLocale(QLocale::Korean, QLocale::SouthKorea) << true;
    // Here and in the next row the length of the form is the ground, not only its letters.
    QTest::newRow("Albanian AM/PM, too long for an everyday alarm") << QLocale(QLocale::Albanian, QLocale::Albania) << true;
    QTest::newRow("Lithuanian AM/PM, too long for an everyday alarm") << QLocale(QLocale::Lithuanian, QLocale::Lithuania) << true;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << false;
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << false;
    QTest::newRow("Russian, whose forms are all digits") << QLocale(QLocale::Russian, QLocale::Russia) << false;
    // What decides is the forms a locale produces, not its script: Hindi and Russian stay because
    // their dates and times come out in characters the files hold.
    QTest::newRow("Hindi, written with Latin digits") << QLocale(QLocale::Hindi, QLocale::India) << false;
    QTest::newRow("United States English") << UnitedStates << false;
    // clang-format on
  }
  void formsTheFilesCannotHoldGiveWay() {
    QFETCH(QLocale, system);
    QFETCH(bool, givesWay);
    QLocale::setDefault(system);
    // Taken from the locale object itself, so it does not change when settleLocale replaces the
    // default.
    const QString own = system.toString(Sample.date(), QLocale::ShortFormat);
    QCOMPARE(forms::storable(system), !givesWay);
    // storable only answers, as the line before shows; settleLocale acts, and returns true just
    // when it has replaced the default locale.
    QCOMPARE(forms::settleLocale(), givesWay);
    QCOMPARE(forms::locale(), givesWay ? UnitedStates : system);
    QCOMPARE(forms::shortDate(Sample.date()), givesWay ? Today : own);
    // This must hold for both kinds of row: either the locale was kept because its forms can be
    // encoded, or it was replaced by one whose forms can.
    for (const QString &form : {forms::generalDate(Sample), forms::mediumTime(Sample.time())})
      QVERIFY2(cp1252::canEncode(form), qPrintable(form));
    if (givesWay) {
      QCOMPARE(forms::generalDate(Sample), Stamp);
      QCOMPARE(forms::mediumTime(Sample.time()), Now);
    }
    // Settled once: a second look finds nothing more to do.
    QVERIFY(!forms::settleLocale());
  }

  // What the files hold is what a United States English copy writes, whatever the copy's locale.
  void filesHoldOneForm_data() {
    QTest::addColumn<QLocale>("copy");
    QTest::newRow("United States English") << UnitedStates;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("Czech, its own AM/PM") << QLocale(QLocale::Czech, QLocale::CzechRepublic);
    QTest::newRow("C") << QLocale::c();
  }
  void filesHoldOneForm() {
    QFETCH(QLocale, copy);
    QLocale::setDefault(copy);
    QCOMPARE(stored::date(Sample.date()), Today);
    QCOMPARE(stored::time(Sample.time()), Now);
    QCOMPARE(stored::stamp(Sample), Stamp);
    QCOMPARE(stored::time(QTime(0, 5)), QStringLiteral("12:05 AM"));
    QCOMPARE(stored::date(QDate(2027, 1, 2)), QStringLiteral("1/2/27"));
    // The copy's own forms are what it shows; an English copy's are the files'.
    if (copy == UnitedStates) {
      QCOMPARE(forms::generalDate(Sample), stored::stamp(Sample));
      QCOMPARE(forms::mediumTime(Sample.time()), stored::time(Sample.time()));
    }
  }

  void storedDatesRead_data() {
    QTest::addColumn<QLocale>("copy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    const QLocale german(QLocale::German, QLocale::Germany), british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QDate dec25(2026, 12, 25);
    // clang-format off
    QTest::newRow("files' form")                    << UnitedStates << "12/25/26"      << dec25;
    QTest::newRow("files' form, German copy")       << german       << "12/25/26"      << dec25;
    QTest::newRow("German form, German copy")       << german       << "25.12.26"      << dec25;
    QTest::newRow("German form, English copy")      << UnitedStates << "25.12.26"      << dec25;
    QTest::newRow("dots, four-digit year")          << UnitedStates << "25.12.2026"    << dec25;
    QTest::newRow("dashes, day first")              << UnitedStates << "25-12-2026"    << dec25;
    QTest::newRow("ISO")                            << german       << "2026-12-25"    << dec25;
    QTest::newRow("Hungarian form, Hungarian copy") << hungarian    << "2026. 12. 25." << dec25;
    QTest::newRow("Hungarian form, English copy")   << UnitedStates << "2026. 12. 25." << dec25;
    QTest::newRow("British form, British copy")     << british      << "25/12/2026"    << dec25;
    QTest::newRow("British form, English copy")     << UnitedStates << "25/12/2026"    << QDate();
    QTest::newRow("slashes read month first")       << british      << "05/06/26"      << QDate(2026, 5, 6);
    QTest::newRow("German form, British copy")      << british      << "25.12.26"      << dec25;
    QTest::newRow("two digits, far past")           << german       << "3/4/80"        << QDate(1980, 3, 4);
    QTest::newRow("two digits, near future")        << german       << "04.03.70"      << QDate(2070, 3, 4);
    QTest::newRow("no such day")                    << UnitedStates << "2/30/26"       << QDate();
    QTest::newRow("month name")                     << UnitedStates << "Dec 25, 2026"  << QDate();
    QTest::newRow("empty")                          << UnitedStates << ""              << QDate();
    // clang-format on
  }
  void storedDatesRead() {
    QFETCH(QLocale, copy);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QLocale::setDefault(copy);
    QCOMPARE(stored::readDate(text, QDate(2026, 12, 22)), date);
  }

  // The stamp and the alarm are shown in the copy's forms, whichever form the file holds them in.
  void storedTextsShown_data() {
    QTest::addColumn<QLocale>("copy");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("shownStamp");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("shownDate");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shownTime");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // clang-format off
    QTest::newRow("English copy, files' form")   << UnitedStates << "12/21/26 3:45:12 PM" << "12/21/26 3:45:12 PM" << "12/21/26" << "12/21/26" << "03:45 PM" << "03:45 PM";
    QTest::newRow("English copy, German file")   << UnitedStates << "21.12.26 15:45:12"   << "12/21/26 3:45:12 PM" << "21.12.26" << "12/21/26" << "03:45 PM" << "03:45 PM";
    QTest::newRow("German copy, files' form")    << german       << "12/21/26 3:45:12 PM" << "21.12.26 15:45:12"   << "12/21/26" << "21.12.26" << "03:45 PM" << "03:45 PM";
    QTest::newRow("German copy, German file")    << german       << "21.12.26 15:45:12"   << "21.12.26 15:45:12"   << "21.12.26" << "21.12.26" << "03:45 PM" << "03:45 PM";
    QTest::newRow("Czech copy, files' form")     << czech        << "12/21/26 9:05:07 AM" << "21.12.26 9:05:07"    << "12/21/26" << "21.12.26" << "09:05 AM" << "09:05 dop.";
    QTest::newRow("Czech copy, Czech file")      << czech        << "21.12.26 9:05:07"    << "21.12.26 9:05:07"    << "21.12.26" << "21.12.26" << "09:05 dop." << "09:05 dop.";
    QTest::newRow("unreadable, shown as stored") << german       << "some day"            << "some day"            << "soon"     << "soon"     << "later"    << "later";
    // clang-format on
  }
  void storedTextsShown() {
    QFETCH(QLocale, copy);
    QFETCH(QString, stamp);
    QFETCH(QString, shownStamp);
    QFETCH(QString, date);
    QFETCH(QString, shownDate);
    QFETCH(QString, time);
    QFETCH(QString, shownTime);
    QLocale::setDefault(copy);
    const QDate today(2026, 12, 22);
    QCOMPARE(stored::shownStamp(stamp, today), shownStamp);
    // The field as stored, blanks and all: shown as wide.
    const QString field = stamp.leftJustified(30, u' ');
    QCOMPARE(stored::shownStamp(field, today), shownStamp.leftJustified(30, u' '));
    QCOMPARE(stored::shownDate(date, today), shownDate);
    QCOMPARE(stored::shownTime(time), shownTime);
  }

  void theCLocaleKeepsUnitedStatesForms() {
    QLocale::setDefault(QLocale::c());
    // False although United States forms are used: the C locale gets them from the fallback inside
    // the forms, so there is nothing to replace.
    QVERIFY(!forms::settleLocale());
    QCOMPARE(forms::generalDate(Sample), Stamp);
  }
};

NORVANE_CORE_TEST_MAIN(TestDateForms)
#include "test_dateforms.moc"
