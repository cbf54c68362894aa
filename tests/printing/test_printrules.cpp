// The rules of the text print that need no window: how the memo body is cut
// into printed lines, and how an answer to the copies prompt is read.
#include <QTest>

#include "rules/printing/bodylines.h"
#include "rules/printing/copies.h"
#include "support/coretestmain.h"

namespace {

// length letters a to z over and over, with blanks at the given positions (counted from 1).
QString lettersWithBlanksAt(int length, const QList<int> &blanks) {
  QString text;
  for (int i = 0; i < length; ++i) text += QChar(u'a' + i % 26);
  for (int at : blanks) text[at - 1] = u' ';
  return text;
}

// How a printed line was cut from the body: after a blank it keeps, before a
// line break it drops, at 75 characters with a hyphen added, or what was left.
enum class Cut { AtBlank, AtLineBreak, WithHyphen, Rest };
struct Piece {
  QString line;
  Cut cut;
};

// A full memo of 940 characters as the lines it prints: sentences cut at the
// first blank in the break window, typed line breaks (one line left empty),
// a long run of order numbers without blanks, and a closing rest that holds
// a line break of its own.
QList<Piece> mixedMemo() {
  return {
      {"Please ring the depot before ten tomorrow and ask for Mr. Lindqvist, ", Cut::AtBlank},
      {"who has the papers for the Hamburg delivery; the lorry driver waits ", Cut::AtBlank},
      {"at gate 4 until noon, no longer.", Cut::AtLineBreak},
      {"", Cut::AtLineBreak},
      {"The new order numbers are listed here for the accounts office:", Cut::AtLineBreak},
      {"AX-2291/AX-2292/AX-2293/AX-2294/AX-2295/AX-2296/AX-2297/AX-2298/AX-2299/AX-", Cut::WithHyphen},
      {"2300/AX-2301/AX-2302 (all paid in advance, so nothing is to be collected ", Cut::AtBlank},
      {"from the driver). If the depot asks about the pallets, tell them that ", Cut::AtBlank},
      {"we keep the blue ones and return the grey ones next week, as counted ", Cut::AtBlank},
      {"on the sheet by the door.", Cut::AtLineBreak},
      {"Remember that the loading bay must be clear by nine, as the big yellow ", Cut::AtBlank},
      {"crane is booked for the whole morning and the crew will not move cars ", Cut::AtBlank},
      {"for us. Parking on the street is allowed on Fridays, from six to eight.", Cut::AtLineBreak},
      {"PS: the coffee machine on the second floor is broken again. Somebody ", Cut::AtBlank},
      {"has called the service firm; until then, please use the one in the ", Cut::AtBlank},
      {"canteen.", Cut::AtLineBreak},
      {"Thanks, Ann\r\n(back on Monday)", Cut::Rest},
  };
}

}  // namespace

class TestPrintRules : public QObject {
  Q_OBJECT

 private slots:
  void bodyLines_data();
  void bodyLines();
  void copiesAsked_data();
  void copiesAsked();
};

void TestPrintRules::bodyLines_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QStringList>("lines");
  const QString a74(74, u'a'), a75(75, u'a');
  const QString x100 = lettersWithBlanksAt(100, {});

  QTest::newRow("empty body") << QString() << QStringList{QString()};
  QTest::newRow("74 characters") << a74 << QStringList{a74};
  QTest::newRow("exactly 75 characters print whole") << a75 << QStringList{a75};
  QTest::newRow("76 characters") << a75 + u'b' << QStringList{a75 + u'-', QStringLiteral("b")};
  QTest::newRow("200 characters without blanks or line breaks")
      << lettersWithBlanksAt(200, {})
      << QStringList{lettersWithBlanksAt(200, {}).left(75) + u'-', lettersWithBlanksAt(200, {}).mid(75, 75) + u'-',
                     lettersWithBlanksAt(200, {}).mid(150)};
  QTest::newRow("first line break after character 9")
      << QStringLiteral("Dear Bob,\r\n") + x100
      << QStringList{QStringLiteral("Dear Bob,"), x100.left(75) + u'-', x100.mid(75)};
  QTest::newRow("blanks at 40, 66 and 70 break after 66")
      << lettersWithBlanksAt(100, {40, 66, 70})
      << QStringList{lettersWithBlanksAt(100, {40, 66, 70}).left(66), lettersWithBlanksAt(100, {40, 66, 70}).mid(66)};
  QTest::newRow("blank at 75 ends the line, no hyphen")
      << lettersWithBlanksAt(100, {75})
      << QStringList{lettersWithBlanksAt(100, {75}).left(75), lettersWithBlanksAt(100, {75}).mid(75)};
  QTest::newRow("blank before 66 is never used")
      << lettersWithBlanksAt(100, {65})
      << QStringList{lettersWithBlanksAt(100, {65}).left(75) + u'-', lettersWithBlanksAt(100, {65}).mid(75)};
  QTest::newRow("line break wins over a blank in the window")
      << lettersWithBlanksAt(70, {66}) + QStringLiteral("\r\n") + x100.left(20)
      << QStringList{lettersWithBlanksAt(70, {66}), x100.left(20)};
  QTest::newRow("line break ending at 75 is within the line")
      << QString(73, u'x') + QStringLiteral("\r\n") + x100.left(10) << QStringList{QString(73, u'x'), x100.left(10)};
  // Its carriage return is the 75th character, its line feed the 76th: the
  // pair is not within the first 75, so the cut at 75 goes between them.
  QTest::newRow("line break across 75 is cut through")
      << QString(74, u'x') + QStringLiteral("\r\n") + x100.left(10)
      << QStringList{QString(74, u'x') + QStringLiteral("\r-"), QStringLiteral("\n") + x100.left(10)};
  QTest::newRow("short body ending in a line break")
      << QStringLiteral("Call Ann back.\r\n") << QStringList{QStringLiteral("Call Ann back."), QString()};
  QTest::newRow("long body ending in a line break")
      << x100.left(80) + QStringLiteral("\r\n") << QStringList{x100.left(75) + u'-', x100.mid(75, 5), QString()};
  QTest::newRow("line breaks in the rest print as they stand")
      << QStringLiteral("one\r\n\r\nthree") << QStringList{QStringLiteral("one"), QString(), QStringLiteral("three")};

  QString body;
  QStringList lines;
  for (const Piece &p : mixedMemo()) {
    body += p.cut == Cut::AtLineBreak ? p.line + QStringLiteral("\r\n") : p.line;
    if (p.cut == Cut::WithHyphen)
      lines << p.line + u'-';
    else if (p.cut == Cut::Rest)
      lines << p.line.split(QStringLiteral("\r\n"));
    else
      lines << p.line;
  }
  QCOMPARE(body.size(), 940);
  QTest::newRow("940 characters of mixed text") << body << lines;
}

void TestPrintRules::bodyLines() {
  QFETCH(QString, body);
  QFETCH(QStringList, lines);
  QCOMPARE(printing::bodyLines(body), lines);
}

void TestPrintRules::copiesAsked_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("copies");
  QTest::newRow("3") << "3" << 3;
  QTest::newRow("blanks around") << " 4 " << 4;
  QTest::newRow("plus sign") << "+2" << 2;
  QTest::newRow("0") << "0" << 0;
  QTest::newRow("-2") << "-2" << -2;
  QTest::newRow("fraction below a half rounds down") << "2.4" << 2;
  QTest::newRow("half rounds away from zero") << "2.5" << 3;
  QTest::newRow("negative half rounds away from zero") << "-0.5" << -1;
  QTest::newRow("exponent") << "1e3" << 1000;
  QTest::newRow("largest") << "32767" << 32767;
  QTest::newRow("smallest") << "-32768" << -32768;
  QTest::newRow("rounds into range") << "32767.4" << 32767;
  QTest::newRow("rounds out of range") << "32767.5" << 0;
  QTest::newRow("one past the largest") << "32768" << 0;
  QTest::newRow("one past the smallest") << "-32769" << 0;
  QTest::newRow("letters") << "abc" << 0;
  QTest::newRow("number with words") << "3 copies" << 0;
  QTest::newRow("digit grouping") << "1,000" << 0;
  QTest::newRow("decimal comma") << "2,5" << 0;
  QTest::newRow("hexadecimal") << "0x10" << 0;
  QTest::newRow("infinity") << "inf" << 0;
  QTest::newRow("not a number") << "nan" << 0;
  QTest::newRow("blanks only") << "   " << 0;
  QTest::newRow("empty") << "" << 0;
}

void TestPrintRules::copiesAsked() {
  QFETCH(QString, answer);
  QFETCH(int, copies);
  QCOMPARE(printing::copiesAsked(answer), copies);
}

NORVANE_CORE_TEST_MAIN(TestPrintRules)
#include "test_printrules.moc"
