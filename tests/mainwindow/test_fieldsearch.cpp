#include "rules/mainwindow/fieldsearch.h"
#include "storage/cp1252.h"
#include "storage/records.h"
#include "support/coretestmain.h"

// The search on bytes must find exactly what QString::contains(t,
// Qt::CaseInsensitive) finds in the decoded field, which is what Find
// compared before it searched bytes.
class TestFieldSearch : public QObject {
  Q_OBJECT

 private slots:
  void everyByteAgainstEveryCharacter();
  void textsAsQtFindsThem_data();
  void textsAsQtFindsThem();
  void onlyWithinTheField_data();
  void onlyWithinTheField();
};

void TestFieldSearch::everyByteAgainstEveryCharacter() {
  // Each byte is a field of its own, searched for every UTF-16 unit, lone surrogates included.
  QStringList decoded;
  // Decoded once beforehand, since the loops below compare 65536 × 256 = 16,777,216 pairs.
  for (int b = 0; b < 256; ++b) decoded << cp1252::decode(QByteArray(1, char(b)));
  int mismatches = 0, found = 0;
  QString first;
  for (int u = 0; u <= 0xFFFF; ++u) {
    const QString t{QChar(char16_t(u))};
    const FieldSearch search(t);
    for (int b = 0; b < 256; ++b) {
      const char byte = char(b);
      const bool expected = decoded[b].contains(t, Qt::CaseInsensitive);
      found += expected;
      // The buffer is a single byte and the field covers just that byte, so the search must read
      // nothing behind it.
      if (search.foundIn(&byte, Field{0, 1}) == expected) continue;
      // Only the first mismatch is turned into text; the others are just counted, as a broken
      // search could give millions. The count is tested before it goes up, so 0 marks the first.
      if (mismatches++ == 0) first = QStringLiteral("byte %1, U+%2").arg(b, 2, 16).arg(u, 4, 16, QLatin1Char('0'));
    }
  }
  QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("%1 mismatches, the first at %2").arg(mismatches).arg(first)));
  // Every byte finds at least its own character, and letters find more.
  QVERIFY(found > 256);
}

void TestFieldSearch::textsAsQtFindsThem_data() {
  QTest::addColumn<QString>("field");  // the memo body as stored
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("found");
  // clang-format off
  QTest::newRow("ASCII in another case") << "Meeting at NOON" << "noon" << true;
  QTest::newRow("capital É finds é") << "café crème" << "CAFÉ CRÈME" << true;
  QTest::newRow("é finds capital É") << "CAFÉ" << "café" << true;
  // In Windows-1252 ÿ is FF and Ÿ is 9F, while é and É are E9 and C9: no single distance between
  // the cases fits all letters.
  QTest::newRow("ÿ and Ÿ, bytes far apart") << "ÿes" << "ŸES" << true;
  QTest::newRow("Š and š") << "Škoda" << "škoda" << true;
  QTest::newRow("Œ and œ") << "Œuvre" << "œUVRE" << true;
  QTest::newRow("Ž and ž") << "žena" << "Žena" << true;
  QTest::newRow("Ð and ð") << "Ðað" << "ðAÐ" << true;
  QTest::newRow("Þ and þ") << "Þorn" << "þorn" << true;
  QTest::newRow("× is not ÷") << "2×3" << "2÷3" << false;
  // The micro sign and Greek mu fold to the same character, so a text that cannot be encoded
  // itself may still match a stored byte.
  QTest::newRow("Greek mu finds the micro sign") << "5 µm" << "\u03BCm" << true;
  QTest::newRow("Greek capital mu finds the micro sign") << "5 µm" << "\u039CM" << true;
  QTest::newRow("Kelvin sign finds k") << "kilo" << "\u212Ailo" << true;
  QTest::newRow("long s finds s") << "Sea" << "\u017Fea" << true;
  // Case folding here is one character to one, so ß never becomes two letters and lengths stay
  // equal.
  QTest::newRow("sharp s is not ss") << "Straße" << "STRASSE" << false;
  QTest::newRow("ss is not sharp s") << "strasse" << "straße" << false;
  QTest::newRow("dotted capital I is not i") << "istanbul" << "\u0130stanbul" << false;
  QTest::newRow("euro sign as itself") << "cost €5" << "€5" << true;
  QTest::newRow("a letter no byte holds") << "zhuk" << "\u0436uk" << false;
  QTest::newRow("beyond the 16-bit units") << "smile" << "\U0001F600" << false;
  // Stored fields are filled up with blanks, and the search sees them: Bob and three of the blanks
  // behind it match.
  QTest::newRow("the field's padding blanks") << "Bob" << "bob   " << true;
  // 939 dots and the Z make 940 characters, the full body as in the next row. A search that gave
  // up one place early would miss index 939.
  QTest::newRow("at the body's last byte") << QString(939, u'.') + u'Z' << "z" << true;
  QTest::newRow("the whole body") << QString(940, u'q') << QString(940, u'Q') << true;
  QTest::newRow("nothing of it") << "Please call back" << "parcel" << false;
  // clang-format on
}

void TestFieldSearch::textsAsQtFindsThem() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(bool, found);
  QVERIFY(cp1252::canEncode(field));
  MemoRecord rec;
  rec.store(MemoRecord::MemoText, field);
  // Checks the table's expectation against Qt first, on the raw field with its padding; the next
  // line then checks the search.
  QCOMPARE(rec.raw(MemoRecord::MemoText).contains(text, Qt::CaseInsensitive), found);
  QCOMPARE(FieldSearch(text).foundIn(rec.data(), MemoRecord::MemoText), found);
}

void TestFieldSearch::onlyWithinTheField_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("inTo");
  QTest::addColumn<bool>("inFrom");
  QTest::addColumn<bool>("inText");
  // MemoTo is filled to its last byte with ...ab, MemoFrom begins with cd.
  // clang-format off
  QTest::newRow("ends the first field") << "AB" << true << false << false;
  QTest::newRow("begins the next") << "CD" << false << true << false;
  QTest::newRow("across the two") << "bc" << false << false << false;
  // 26 characters against an addressee field of 25, which holds only 23 of the x; the memo text
  // has 30 in a row and so matches.
  QTest::newRow("longer than the field") << QString(26, u'x') << false << false << true;
  // clang-format on
}

void TestFieldSearch::onlyWithinTheField() {
  QFETCH(QString, text);
  QFETCH(bool, inTo);
  QFETCH(bool, inFrom);
  QFETCH(bool, inText);
  MemoRecord rec;
  // 23 + 2 = 25 characters leave no padding, so the b stands directly before the c of the next
  // field.
  rec.store(MemoRecord::MemoTo, QString(23, u'x') + QStringLiteral("ab"));
  rec.store(MemoRecord::MemoFrom, QStringLiteral("cd"));
  rec.store(MemoRecord::MemoText, QString(30, u'x'));
  const FieldSearch search(text);
  QCOMPARE(search.foundIn(rec.data(), MemoRecord::MemoTo), inTo);
  QCOMPARE(search.foundIn(rec.data(), MemoRecord::MemoFrom), inFrom);
  QCOMPARE(search.foundIn(rec.data(), MemoRecord::MemoText), inText);
}

NORVANE_CORE_TEST_MAIN(TestFieldSearch)
#include "test_fieldsearch.moc"
