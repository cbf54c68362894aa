#include "rules/mainwindow/viewlist.h"
#include "storage/cp1252.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

// Which memos the view list of the name in the user box holds.
class TestViewList : public QObject {
  Q_OBJECT

 private slots:
  void holds_data();
  void holds();
};

void TestViewList::holds_data() {
  QTest::addColumn<QString>("userBox");
  QTest::addColumn<QString>("memoTo");
  QTest::addColumn<bool>("held");
  // clang-format off
  QTest::newRow("All sees memos to All")                  << "All"       << "All"        << true;
  QTest::newRow("All sees no memo to a user")             << "All"       << "Ann"        << false;
  QTest::newRow("a user sees memos to All")               << "Ann"       << "All"        << true;
  QTest::newRow("a user sees her own")                    << "Ann"       << "Ann"        << true;
  QTest::newRow("a user sees nobody else's")              << "Ann"       << "Bob"        << false;
  QTest::newRow("names differ in case")                   << "ann"       << "Ann"        << false;
  QTest::newRow("all in lower case is a name")            << "all"       << "Ann"        << false;
  QTest::newRow("all in lower case sees All")             << "all"       << "All"        << true;
  QTest::newRow("the box is trimmed")                     << "  Ann  "   << "Ann"        << true;
  QTest::newRow("so is All in the box")                   << " All "     << "Ann"        << false;
  QTest::newRow("the field is trimmed")                   << "Ann"       << "  Ann"      << true;
  QTest::newRow("a prefix is not the name")               << "An"        << "Ann"        << false;
  QTest::newRow("a longer name is not the name")          << "Anna"      << "Ann"        << false;
  QTest::newRow("inner blanks count")                     << "Ann Lee"   << "Ann  Lee"   << false;
  QTest::newRow("Windows-1252 letters")                   << "Zoë"       << "Zoë"        << true;
  QTest::newRow("the full width of the field")            << QString(25, u'x') << QString(25, u'x') << true;
  // Were the box cut to the field's 25 characters before the comparison, this row would match.
  QTest::newRow("a name longer than the field")           << QString(26, u'x') << QString(25, u'x') << false;
  // A field of nothing but blanks trims to empty and so equals the empty box. The next row shows
  // that an empty box does not stand for All.
  QTest::newRow("an empty box sees memos to nobody")      << ""          << ""           << true;
  QTest::newRow("an empty box sees no memo to a user")    << ""          << "Ann"        << false;
  // The last character has no Windows-1252 code. If it were simply dropped from the box, "Ann"
  // would be left and would match.
  QTest::newRow("a character the files lack")             << "Ann\u2603" << "Ann"        << false;
  // clang-format on
}

void TestViewList::holds() {
  QFETCH(QString, userBox);
  QFETCH(QString, memoTo);
  QFETCH(bool, held);
  // Stored as another program may have left it: blanks before the name kept.
  MemoRecord rec = memoRecord({.to = QString(), .text = QStringLiteral("body")});
  // Padding with blanks overwrites the whole field. leftJustified does not shorten, so a longer
  // memoTo would run into the bytes after the field; the rows stay within 25 characters.
  const QByteArray to = cp1252::encode(memoTo).leftJustified(MemoRecord::MemoTo.width, ' ');
  std::copy(to.begin(), to.end(), rec.bytes.begin() + MemoRecord::MemoTo.offset);
  QCOMPARE(ViewSelection(userBox).holds(rec.data()), held);
}

NORVANE_CORE_TEST_MAIN(TestViewList)
#include "test_viewlist.moc"
