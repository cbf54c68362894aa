// Find's search looks through a block of memo records at once for the places
// where the text may begin and applies the rule of the fields only there. It
// must find exactly the memos the rule finds field by field, record by
// record: wherever a hit lies in a field, and never where the text only
// straddles two fields or two records.
#include <QRandomGenerator>
#include <memory>

#include "rules/mainwindow/fieldsearch.h"
#include "rules/mainwindow/memosearch.h"
#include "storage/cp1252.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "support/coretestmain.h"

namespace {

constexpr int L = MemoRecord::Length;
// The records one block of a scan holds.
constexpr qint32 PerBlock = qint32(RecordFile::ScanBlockBytes / L);

enum class Searched { To, From, Stamp, Text };
Field fieldOf(Searched s) {
  switch (s) {
    case Searched::To: return MemoRecord::MemoTo;
    case Searched::From: return MemoRecord::MemoFrom;
    case Searched::Stamp: return MemoRecord::MemoStamp;
    case Searched::Text: return MemoRecord::MemoText;
  }
  return {};
}

// The rule as Find applied it before it searched a block at once: each of the
// four fields of one record on its own.
bool byTheFields(const QString &text, const char *record) {
  const FieldSearch search(text);
  return search.foundIn(record, MemoRecord::MemoTo) || search.foundIn(record, MemoRecord::MemoFrom) ||
         search.foundIn(record, MemoRecord::MemoStamp) || search.foundIn(record, MemoRecord::MemoText);
}

// Memo records back to back, all blanks at first, in a buffer of exactly
// their size: a look past the last byte is a read past the buffer, which the
// sanitizer run reports.
class Block {
 public:
  explicit Block(qint32 count) : m_count(count), m_bytes(new char[size_t(count) * L]) {
    std::fill_n(m_bytes.get(), size_t(count) * L, ' ');
  }
  qint32 count() const { return m_count; }
  char *record(qint32 k) { return m_bytes.get() + size_t(k) * L; }
  const char *bytes() const { return m_bytes.get(); }
  const char *end() const { return m_bytes.get() + size_t(m_count) * L; }
  // Where a place in the block lies, from its first byte: places are compared so, not as strings.
  qsizetype offsetOf(const char *place) const { return place - m_bytes.get(); }
  // Puts text's bytes into record k from byte at of the record on, across fields as it goes.
  void put(qint32 k, int at, const QString &text) {
    const QByteArray b = cp1252::encode(text);
    QVERIFY(at >= 0 && at + b.size() <= L);
    std::copy(b.begin(), b.end(), record(k) + at);
  }
  // The first record from from on that the rule of the fields finds the text in; count when none.
  qint32 nextByTheFields(const QString &text, qint32 from) const {
    for (qint32 k = from; k < m_count; ++k)
      if (byTheFields(text, m_bytes.get() + size_t(k) * L)) return k;
    return m_count;
  }

 private:
  qint32 m_count;
  std::unique_ptr<char[]> m_bytes;
};

// A text as stored and as searched for, in other cases.
struct Pair {
  const char *name;
  QString stored, searched;
};
const QList<Pair> &pairs() {
  static const QList<Pair> all{
      {"ASCII", QStringLiteral("Needle"), QStringLiteral("nEEDLE")},
      {"é and É", QStringLiteral("Élan é"), QStringLiteral("élan É")},
      {"ÿ and Ÿ", QStringLiteral("ÿes Ÿ"), QStringLiteral("Ÿes ÿ")},
      {"micro sign and Greek mu", QStringLiteral("µm µ"), QStringLiteral("\u03BCM \u039C")},
      {"š and Š", QStringLiteral("Škoda š"), QStringLiteral("šKODA Š")},
      {"one letter", QStringLiteral("Q"), QStringLiteral("q")},
  };
  return all;
}

}  // namespace

Q_DECLARE_METATYPE(Searched)

class TestMemoSearch : public QObject {
  Q_OBJECT

 private slots:
  void atTheEdgesOfEachField_data();
  void atTheEdgesOfEachField();
  void notAcrossFieldsOrRecords_data();
  void notAcrossFieldsOrRecords();
  void longerThanAField_data();
  void longerThanAField();
  void inTheBlocksLastRecord_data();
  void inTheBlocksLastRecord();
  void skipsWhereItCannotBegin();
  void atEveryPlaceOfTheBody();
  void agreesWithTheFieldRule();
};

void TestMemoSearch::atTheEdgesOfEachField_data() {
  QTest::addColumn<Searched>("field");
  QTest::addColumn<bool>("atEnd");  // the stored text ends at the field's last byte, else begins at its first
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("searched");
  const QList<std::pair<const char *, Searched>> fields{{"MemoTo", Searched::To},
                                                        {"MemoFrom", Searched::From},
                                                        {"MemoStamp", Searched::Stamp},
                                                        {"MemoText", Searched::Text}};
  for (const auto &[fieldName, field] : fields)
    for (bool atEnd : {false, true})
      for (const Pair &p : pairs())
        QTest::addRow("%s, %s byte, %s", fieldName, atEnd ? "last" : "first", p.name)
            << field << atEnd << p.stored << p.searched;
}

void TestMemoSearch::atTheEdgesOfEachField() {
  QFETCH(Searched, field);
  QFETCH(bool, atEnd);
  QFETCH(QString, stored);
  QFETCH(QString, searched);
  const Field f = fieldOf(field);
  // The hit in the middle record of three; the records around it hold its
  // first letter at the end and its last at the start, where it may begin but
  // is not, unless those letters are all of it.
  Block block(3);
  block.put(1, atEnd ? f.offset + f.width - int(stored.size()) : f.offset, stored);
  block.put(0, L - 1, stored.left(1));
  block.put(2, 0, stored.right(1));
  QVERIFY(byTheFields(searched, block.record(1)));
  QVERIFY(!byTheFields(searched, block.record(0)));
  const MemoSearch search(searched);
  QCOMPARE(search.nextIn(block.bytes(), 0, 3), 1);
  QCOMPARE(search.nextIn(block.bytes(), 1, 3), 1);
  QCOMPARE(search.nextIn(block.bytes(), 2, 3), block.nextByTheFields(searched, 2));
  QCOMPARE(search.nextIn(block.bytes(), 2, 3), stored.size() == 1 ? 2 : 3);
  QVERIFY(search.foundIn(block.record(1)));
  QVERIFY(!search.foundIn(block.record(0)));
}

void TestMemoSearch::notAcrossFieldsOrRecords_data() {
  QTest::addColumn<int>("at");  // where in the first record the stored text begins
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("searched");
  QTest::addColumn<int>("hit");  // the record found, or 3 for none
  const QString n = QStringLiteral("NEEDLE"), e = QStringLiteral("élan ÿ");
  // clang-format off
  QTest::newRow("MemoTo into MemoFrom") << 22 << n << "needle" << 3;
  QTest::newRow("MemoFrom into MemoStamp") << 47 << n << "needle" << 3;
  QTest::newRow("MemoStamp into MemoText") << 77 << n << "needle" << 3;
  QTest::newRow("MemoText into the alarm time") << 1017 << n << "needle" << 3;
  QTest::newRow("high bytes, MemoTo into MemoFrom") << 22 << e << "ÉLAN Ÿ" << 3;
  QTest::newRow("high bytes, MemoText into the alarm time") << 1017 << e << "ÉLAN Ÿ" << 3;
  QTest::newRow("in the alarm time") << 1025 << n << "needle" << 3;
  QTest::newRow("in the alarm date") << 1060 << n << "needle" << 3;
  QTest::newRow("to the record's last byte") << L - 6 << n << "needle" << 3;
  QTest::newRow("into the next record") << L - 3 << n << "needle" << 3;
  QTest::newRow("high bytes into the next record") << L - 3 << e << "ÉLAN Ÿ" << 3;
  // A likely place that is no hit, and the text itself in the next record's first byte.
  QTest::newRow("then at the next record's first byte") << 200 << "NxxxxE " + QString(L - 200 - 7, u' ') + n << "needle" << 1;
  QTest::newRow("straddling, then at the next record's first byte") << L - 3 << "NEE" + n << "needle" << 1;
  // clang-format on
}

void TestMemoSearch::notAcrossFieldsOrRecords() {
  QFETCH(int, at);
  QFETCH(QString, stored);
  QFETCH(QString, searched);
  QFETCH(int, hit);
  Block block(3);
  // What runs past the first record goes on into the second.
  const int here = qMin<int>(int(stored.size()), L - at);
  block.put(0, at, stored.left(here));
  block.put(1, 0, stored.mid(here));
  QCOMPARE(block.nextByTheFields(searched, 0), hit);
  QCOMPARE(MemoSearch(searched).nextIn(block.bytes(), 0, 3), hit);
}

void TestMemoSearch::longerThanAField_data() {
  QTest::addColumn<int>("at");  // where in the middle record of three the stored text begins
  QTest::addColumn<QString>("stored");
  QTest::addColumn<bool>("around");  // the records before and after hold the same
  QTest::addColumn<QString>("searched");
  QTest::addColumn<bool>("found");
  // clang-format off
  QTest::newRow("longer than MemoTo, which holds all but one of it") << 0 << QString(25, u'x') + u'X' << false << QString(26, u'x') << false;
  QTest::newRow("as long as MemoText") << 80 << QString(940, u'Ÿ') << false << QString(940, u'ÿ') << true;
  QTest::newRow("as long as MemoText, which holds all but one of it") << 80 << QString(939, u'Ÿ') << false << QString(940, u'ÿ') << false;
  QTest::newRow("longer than MemoText, in records of nothing else") << 0 << QString(L, u'x') << true << QString(941, u'X') << false;
  QTest::newRow("longer than a record, in records of nothing else") << 0 << QString(L, u'x') << true << QString(L + 1, u'X') << false;
  // clang-format on
}

void TestMemoSearch::longerThanAField() {
  QFETCH(int, at);
  QFETCH(QString, stored);
  QFETCH(bool, around);
  QFETCH(QString, searched);
  QFETCH(bool, found);
  Block block(3);
  for (qint32 k = 0; k < 3; ++k)
    if (k == 1 || around) block.put(k, at, stored);
  for (qint32 k = 0; k < 3; ++k) QCOMPARE(byTheFields(searched, block.record(k)), found && k == 1);
  QCOMPARE(MemoSearch(searched).nextIn(block.bytes(), 0, 3), found ? 1 : 3);
}

void TestMemoSearch::inTheBlocksLastRecord_data() {
  QTest::addColumn<int>("at");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("searched");
  QTest::addColumn<bool>("found");
  // clang-format off
  QTest::newRow("its first byte") << 0 << "Zq" << "zQ" << true;
  QTest::newRow("its body's last byte") << 1018 << "Zq" << "zQ" << true;
  QTest::newRow("its body's last byte, high bytes") << 1018 << "ŠŸ" << "šÿ" << true;
  QTest::newRow("its body's last byte alone") << 1019 << "Ÿ" << "ÿ" << true;
  QTest::newRow("its alarm date's last bytes") << L - 2 << "Zq" << "zQ" << false;
  QTest::newRow("its alarm date's last byte alone") << L - 1 << "Ÿ" << "ÿ" << false;
  // clang-format on
}

void TestMemoSearch::inTheBlocksLastRecord() {
  QFETCH(int, at);
  QFETCH(QString, stored);
  QFETCH(QString, searched);
  QFETCH(bool, found);
  // A block as full as a scan reads, in a buffer that ends where its last record does.
  Block block(PerBlock);
  block.put(PerBlock - 1, at, stored);
  const MemoSearch search(searched);
  QCOMPARE(search.nextIn(block.bytes(), 0, PerBlock), found ? PerBlock - 1 : PerBlock);
  QCOMPARE(search.nextIn(block.bytes(), PerBlock - 1, PerBlock), found ? PerBlock - 1 : PerBlock);
  QCOMPARE(block.nextByTheFields(searched, 0), found ? PerBlock - 1 : PerBlock);
  // The last place the text may begin is the last byte of the block but its length.
  const FieldSearch field(searched);
  QCOMPARE(block.offsetOf(field.mayBeginAt(block.bytes(), block.end())),
           block.offsetOf(block.record(PerBlock - 1) + at));
  QCOMPARE(block.offsetOf(field.mayBeginAt(block.record(PerBlock - 1) + at + 1, block.end())),
           block.offsetOf(block.end()));
}

void TestMemoSearch::skipsWhereItCannotBegin() {
  // Where no byte is of the class of the text's first character, or none of
  // its last one's at the distance of the text, the text cannot begin.
  Block block(3);
  block.put(1, 100, QStringLiteral("n....."));
  block.put(1, 300, QStringLiteral(".....e"));
  const FieldSearch search(QStringLiteral("needle"));
  QCOMPARE(block.offsetOf(search.mayBeginAt(block.bytes(), block.end())), block.offsetOf(block.end()));
  // The first place where both are, not the first where one is.
  block.put(2, 500, QStringLiteral("N.N....E"));
  QCOMPARE(block.offsetOf(search.mayBeginAt(block.bytes(), block.end())), block.offsetOf(block.record(2) + 502));
  // A text no byte can hold begins nowhere; an empty one everywhere, as foundIn finds it in any field.
  QCOMPARE(block.offsetOf(FieldSearch(QStringLiteral("\u0436")).mayBeginAt(block.bytes(), block.end())),
           block.offsetOf(block.end()));
  QCOMPARE(block.offsetOf(FieldSearch(QString()).mayBeginAt(block.record(1), block.end())),
           block.offsetOf(block.record(1)));
  // Too little left for the text.
  QCOMPARE(block.offsetOf(search.mayBeginAt(block.end() - 5, block.end())), block.offsetOf(block.end()));
}

void TestMemoSearch::atEveryPlaceOfTheBody() {
  // The search steps through a block many places at a time: the text is
  // found at every place of the body, looked for from places before it that
  // lie at every distance from it up to more than one step.
  const QString text = QStringLiteral("Ÿes, é");
  const MemoSearch search(QStringLiteral("ÿES, É"));
  const FieldSearch field(QStringLiteral("ÿES, É"));
  const int width = MemoRecord::MemoText.width - int(text.size());
  for (int at = 0; at <= width; ++at) {
    Block block(2);
    block.put(1, MemoRecord::MemoText.offset + at, text);
    const char *place = block.record(1) + MemoRecord::MemoText.offset + at;
    for (int before : {0, 1, 15, 16, 17, 255, 256, 257, 300, 600})
      if (place - before >= block.bytes() && field.mayBeginAt(place - before, block.end()) != place)
        QFAIL(qPrintable(QStringLiteral("at %1 of the body, looked for from %2 before it").arg(at).arg(before)));
    QCOMPARE(search.nextIn(block.bytes(), 0, 2), 1);
  }
}

void TestMemoSearch::agreesWithTheFieldRule() {
  // Records of bytes drawn mostly from letters in both cases and the high
  // bytes that fold, texts cut from them anywhere (across fields and records
  // too) and put in other cases, or made up: the search through the block
  // finds, from every record on, the record the fields' rule finds first.
  const QString letters = QStringLiteral("nNeEdDlL éÉÿŸµšŠxß");
  QRandomGenerator random(1080);
  int hits = 0, misses = 0;
  for (int round = 0; round < 300; ++round) {
    const qint32 count = qint32(random.bounded(1, 30));
    Block block(count);
    for (qint32 k = 0; k < count; ++k) {
      // Each record is sparse or dense in the letters, so that a text is sometimes everywhere.
      const int density = random.bounded(1, 100);
      for (int i = 0; i < L; ++i) {
        if (random.bounded(100) >= density) continue;
        const char c = random.bounded(10) == 0 ? char(random.bounded(256))
                                               : cp1252::encode(QString(letters[random.bounded(letters.size())]))[0];
        block.record(k)[i] = c;
      }
    }
    QString text;
    if (random.bounded(4) == 0) {
      for (int i = random.bounded(1, 5); i > 0; --i) text += letters[random.bounded(letters.size())];
    } else {
      const qsizetype length = random.bounded(1, 14);
      const qsizetype at = random.bounded(qsizetype(count) * L - length + 1);
      text = cp1252::decode(QByteArrayView(block.bytes() + at, length));
      for (QChar &c : text)
        if (random.bounded(2)) c = c.isUpper() ? c.toLower() : c.toUpper();
    }
    const MemoSearch search(text);
    for (qint32 from = 0; from <= count; ++from) {
      const qint32 expected = block.nextByTheFields(text, from);
      const qint32 got = search.nextIn(block.bytes(), from, count);
      if (got != expected)
        QFAIL(qPrintable(QStringLiteral("round %1: '%2' from record %3: found in %4, the fields' rule finds %5")
                             .arg(round)
                             .arg(text)
                             .arg(from)
                             .arg(got)
                             .arg(expected)));
      (expected < count ? hits : misses) += 1;
    }
  }
  // The rounds are of both kinds: texts that are there and texts that are not.
  QVERIFY2(hits > 1000 && misses > 1000, qPrintable(QStringLiteral("%1 hits, %2 misses").arg(hits).arg(misses)));
}

NORVANE_CORE_TEST_MAIN(TestMemoSearch)
#include "test_memosearch.moc"
