#include "rules/users/usernames.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

// Which user record a name in the user box names.
class TestUserNames : public QObject {
  Q_OBJECT

 private slots:
  void answersTo_data();
  void answersTo();
};

void TestUserNames::answersTo_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("answers");
  const QString long30 = QStringLiteral("Bartholomew Fitzgerald-Lyndon");  // 29 characters
  // clang-format off
  QTest::newRow("the name")                         << "Ann"                << "Ann"                  << true;
  QTest::newRow("stored with blanks")               << "  Ann  "            << "Ann"                  << true;
  QTest::newRow("another name")                     << "Ann"                << "Bob"                  << false;
  QTest::newRow("case counts")                      << "Ann"                << "ann"                  << false;
  QTest::newRow("a prefix is not the name")         << "Anna"               << "Ann"                  << false;
  QTest::newRow("a long name by its whole")         << long30               << long30                 << true;
  QTest::newRow("a long name by its first 25")      << long30               << long30.left(25)        << true;
  QTest::newRow("first 25, blank at the cut")       << "Bartholomew Fitzgerald L yndon" << "Bartholomew Fitzgerald L" << true;
  QTest::newRow("a short name is not cut")          << "Ann"                << "An"                   << false;
  QTest::newRow("24 of a long name are not enough") << long30               << long30.left(24)        << false;
  // clang-format on
}

void TestUserNames::answersTo() {
  QFETCH(QString, stored);
  QFETCH(QString, name);
  QFETCH(bool, answers);
  QCOMPARE(::answersTo(userRecord({stored}), name), answers);
}

NORVANE_CORE_TEST_MAIN(TestUserNames)
#include "test_usernames.moc"
