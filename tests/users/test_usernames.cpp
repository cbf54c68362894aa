#include <algorithm>
#include <optional>

#include "rules/users/listorder.h"
#include "rules/users/usernames.h"
#include "storage/cp1252.h"
#include "storage/datafiles.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

// Which user record a name in the user box names, and the user list as the
// users' file holds it.
class TestUserNames : public QObject {
  Q_OBJECT

 private slots:
  void answersTo_data();
  void answersTo();
  void loadUserList_data();
  void loadUserList();
  void everyCharacterInTheListsOrder_data();
  void everyCharacterInTheListsOrder();
  void aLargeListInTheListsOrder();
};

namespace {

QByteArray byte(int b) { return QByteArray(1, char(b)); }

}  // namespace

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
  // The 25th character here is a blank, so the cut leaves 24 characters once trimmed. That still
  // matches, unlike the 24-character row below, whose cut falls inside a word.
  QTest::newRow("first 25, blank at the cut")       << "Bartholomew Fitzgerald L yndon" << "Bartholomew Fitzgerald L" << true;
  QTest::newRow("a short name is not cut")          << "Ann"                << "An"                   << false;
  QTest::newRow("24 of a long name are not enough") << long30               << long30.left(24)        << false;
  // clang-format on
}

void TestUserNames::answersTo() {
  // Fetched names and types must match the columns declared in the data slot.
  QFETCH(QString, stored);
  QFETCH(QString, name);
  QFETCH(bool, answers);
  // The leading :: is required, since this slot's own name hides the free function.
  QCOMPARE(::answersTo(userRecord({stored}), name), answers);
}

void TestUserNames::loadUserList_data() {
  QTest::addColumn<QStringList>("stored");  // the names in Book.dat, in the file's order
  QTest::addColumn<QString>("fault");       // "cut": cut to at bytes after the count; "fail": reads fail from at
  QTest::addColumn<qint64>("at");
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<bool>("whole");
  QTest::addColumn<QString>("why");  // the file's errorString() when the list is not whole
  const qint64 L = UserRecord::Length;
  const QStringList four{"Cy", "Ann", "Dee", "Bob"};
  const QString ends = QStringLiteral("Book.dat: record 3 cannot be read (the file ends before it)");
  // clang-format off
  QTest::newRow("no users")                    << QStringList{}                     << "" << qint64(0) << QStringList{"All"}                      << true << "";
  QTest::newRow("sorted")                      << four                              << "" << qint64(0) << QStringList{"All", "Ann", "Bob", "Cy", "Dee"} << true << "";
  QTest::newRow("trimmed of blanks")           << QStringList{"  Ann  ", "Bob "}    << "" << qint64(0) << QStringList{"All", "Ann", "Bob"}        << true << "";
  QTest::newRow("regardless of case")          << QStringList{"cy", "bob", "Ann"}   << "" << qint64(0) << QStringList{"All", "Ann", "bob", "cy"}  << true << "";
  QTest::newRow("upper case first")            << QStringList{"bob", "Bob", "BOB"}  << "" << qint64(0) << QStringList{"All", "BOB", "Bob", "bob"} << true << "";
  QTest::newRow("All among the users")         << QStringList{"Zed", "alice", "Aaron"} << "" << qint64(0) << QStringList{"Aaron", "alice", "All", "Zed"} << true << "";
  QTest::newRow("a user named all")            << QStringList{"all", " All "}       << "" << qint64(0) << QStringList{"All", "All", "all"}        << true << "";
  QTest::newRow("a name twice")                << QStringList{"Bob", "Ann", "Bob"}  << "" << qint64(0) << QStringList{"All", "Ann", "Bob", "Bob"} << true << "";
  QTest::newRow("a blank name")                << QStringList{"Ann", "   "}         << "" << qint64(0) << QStringList{"", "All", "Ann"}           << true << "";
  QTest::newRow("cut after the count")         << four << "cut"  << 2 * L      << QStringList{"All", "Ann", "Cy"} << false << ends;
  QTest::newRow("cut inside a record")         << four << "cut"  << 2 * L + 13 << QStringList{"All", "Ann", "Cy"} << false << ends;
  QTest::newRow("the disk fails at record 3")  << four << "fail" << 2 * L + 13 << QStringList{"All", "Ann", "Cy"} << false
                                               << "Book.dat: record 3 cannot be read (Input/output error)";
  QTest::newRow("the disk fails at once")      << four << "fail" << qint64(0)  << QStringList{"All"}              << false
                                               << "Book.dat: record 1 cannot be read (Input/output error)";
  // clang-format on
}

void TestUserNames::loadUserList() {
  QFETCH(QStringList, stored);
  QFETCH(QString, fault);
  QFETCH(qint64, at);
  QFETCH(QStringList, listed);
  QFETCH(bool, whole);
  QFETCH(QString, why);
  const TempFolder folder;
  QList<UserFields> users;
  for (const QString &name : stored) users << UserFields{name};
  writeUsers(users);
  RecordFile book;
  QVERIFY2(datafiles::Book.open(book), qPrintable(book.errorString()));
  std::optional<CutBeforeFirstRead> cutting;
  std::optional<ReadsFail> failing;
  if (fault == u"cut") cutting.emplace(QStringLiteral("Book.dat"), at);
  if (fault == u"fail") failing.emplace(QStringLiteral("Book.dat"), at);
  const UserList list = ::loadUserList(book);
  QCOMPARE(list.names, listed);
  QCOMPARE(list.scanned, whole ? RecordFile::Scan::Whole : RecordFile::Scan::Failed);
  // The count is the file's before the scan, whatever the scan then found.
  QCOMPARE(list.count, qint32(stored.size()));
  if (!whole) QCOMPARE(book.errorString(), why);
  if (cutting) QVERIFY(cutting->done());
}

// The order read from the bytes is the order of the strings, for every pair
// of characters the file can hold: alone, before a tail, behind a head of
// eight equal characters (past the part ordered at once), and against the
// same name in other case.
void TestUserNames::everyCharacterInTheListsOrder_data() {
  QTest::addColumn<QByteArray>("head");
  QTest::addColumn<QByteArray>("tail");
  QTest::newRow("alone") << QByteArray() << QByteArray();
  QTest::newRow("before a tail") << QByteArray() << QByteArray("b");
  QTest::newRow("after seven") << QByteArray("Johanne") << QByteArray();
  QTest::newRow("after eight") << QByteArray("Johannes") << QByteArray("x");
  QTest::newRow("after eight, other case") << QByteArray("JOHANNES") << QByteArray();
}

void TestUserNames::everyCharacterInTheListsOrder() {
  QFETCH(QByteArray, head);
  QFETCH(QByteArray, tail);
  const ListOrder order;
  QStringList wrong;
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const QByteArray x = head + byte(a) + tail, y = QByteArray(head).toLower() + byte(b);
      for (const auto &[p, q] : {std::pair{x, y}, std::pair{y, x}}) {
        const bool expected = listedBefore(cp1252::decode(p), cp1252::decode(q));
        if (order.before(p, q) != expected && wrong.size() < 10)
          wrong << QStringLiteral("%1 before %2: %3")
                       .arg(QString::fromLatin1(p.toHex()), QString::fromLatin1(q.toHex()), expected ? u"yes" : u"no");
      }
    }
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// As the file holds them: every character alone and in names that share
// eight characters or more but for case, with names that are equal, among
// others in no order; "All" comes first among those equal to it.
void TestUserNames::aLargeListInTheListsOrder() {
  const TempFolder folder;
  QList<UserFields> users;
  QStringList expected{QStringLiteral("All")};
  const QStringList heads{"", "all", "ALL", "Bartholo", "bartholo", "BARTHOLOMEW", "bartholomew "};
  for (int b = 0; b < 256; ++b)
    for (const QString &head : heads) {
      const QString name = head + cp1252::decode(byte(b));
      users << UserFields{name};
      expected << trimBlanks(name);
    }
  users << UserFields{QStringLiteral("All")} << UserFields{QStringLiteral("all")};
  expected << QStringLiteral("All") << QStringLiteral("all");
  writeUsers(users);
  std::stable_sort(expected.begin(), expected.end(), listedBefore);
  RecordFile book;
  QVERIFY2(datafiles::Book.open(book), qPrintable(book.errorString()));
  const UserList list = ::loadUserList(book);
  QCOMPARE(list.scanned, RecordFile::Scan::Whole);
  QCOMPARE(list.count, qint32(users.size()));
  QCOMPARE(list.names, expected);
}

NORVANE_CORE_TEST_MAIN(TestUserNames)
#include "test_usernames.moc"
