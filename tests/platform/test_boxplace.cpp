#include "rules/platform/boxplace.h"
#include "support/coretestmain.h"

// Where an alarm's box opens: beside the window, else beside the memo body
// inside it, else where it hides least of the memo; always on the screen.
class TestBoxPlace : public QObject {
  Q_OBJECT

 private slots:
  void beside_data();
  void beside();
};

void TestBoxPlace::beside_data() {
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QRect>("window");
  QTest::addColumn<QRect>("memo");
  QTest::addColumn<QPoint>("place");
  QTest::addColumn<bool>("clearOfWindow");
  const QRect screen(0, 0, 1280, 1024);
  // The box is 300 by 120 in every row; the gap 8.
  // clang-format off
  QTest::newRow("room on the right")         << screen << QRect(100, 100, 500, 400) << QRect(120, 200, 460, 200) << QPoint(608, 100) << true;
  // On the right the box would end at 900 + 380 + 8 + 300 = 1588, past 1280, so it goes left: 900
  // - 8 - 300 = 592.
  QTest::newRow("at the right edge: left")   << screen << QRect(900, 100, 380, 400) << QRect(910, 200, 360, 150) << QPoint(592, 100) << true;
  QTest::newRow("above the top: pushed down")<< screen << QRect(100, -30, 500, 400) << QRect(120, 70, 460, 200)  << QPoint(608, 0) << true;
  QTest::newRow("at the bottom: pushed up")  << screen << QRect(100, 950, 500, 400) << QRect(120, 960, 460, 60)  << QPoint(608, 904) << true;
  // The right would end at 1288 and the left start at -8. Below, y is 100 + 400 + 8 = 508, and x
  // centres the box on the window: 640 - 150 = 490.
  QTest::newRow("no room beside: below")     << screen << QRect(300, 100, 680, 400) << QRect(320, 200, 640, 200) << QPoint(490, 508) << true;
  QTest::newRow("nor below: above")          << screen << QRect(300, 600, 680, 424) << QRect(320, 700, 640, 200) << QPoint(490, 472) << true;
  QTest::newRow("full window: right of memo")<< screen << screen                    << QRect(20, 100, 600, 500)  << QPoint(628, 100) << false;
  QTest::newRow("full window: left of memo") << screen << screen                    << QRect(650, 100, 600, 500) << QPoint(342, 100) << false;
  QTest::newRow("full window: under memo")   << screen << screen                    << QRect(10, 10, 1260, 800)  << QPoint(490, 818) << false;
  // Above or below, 300 by 110 of the memo is hidden; at either side it is 290 by 120, which is
  // more. Of the two equal places the lower is expected.
  QTest::newRow("no room: hides least")      << screen << screen                    << QRect(10, 10, 1260, 1004) << QPoint(490, 904) << false;
  QTest::newRow("on a second screen")        << QRect(1280, 0, 1024, 768) << QRect(1300, 100, 500, 300) << QRect(1320, 150, 460, 150) << QPoint(1808, 100) << true;
  // Centred on the window, not the screen: 1280 + 450 - 150 = 1580.
  QTest::newRow("second screen's left edge") << QRect(1280, 0, 1024, 768) << QRect(1280, 100, 900, 300) << QRect(1300, 150, 860, 150) << QPoint(1580, 408) << true;
  // clang-format on
}

void TestBoxPlace::beside() {
  QFETCH(QRect, screen);
  QFETCH(QRect, window);
  QFETCH(QRect, memo);
  QFETCH(QPoint, place);
  QFETCH(bool, clearOfWindow);
  const QSize box(300, 120);
  const QPoint got = boxplace::beside(box, window, memo, screen);
  QCOMPARE(got, place);
  const QRect placed(got, box);
  QVERIFY(screen.contains(placed));
  QCOMPARE(placed.intersects(window.intersected(screen)), !clearOfWindow);
  // The excepted memo leaves only 10 pixels free on each side, so the box has to overlap it.
  if (QTest::currentDataTag() != QByteArray("no room: hides least")) QVERIFY(!placed.intersects(memo));
}

NORVANE_CORE_TEST_MAIN(TestBoxPlace)
#include "test_boxplace.moc"
