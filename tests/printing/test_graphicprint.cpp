// The graphic print: the window rearranged into its compact form, printed as
// a picture of the client area, and put back as it was.
#include <QDir>
#include <QImage>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <optional>

#include "printing/expected.h"
#include "support/testmain.h"
#include "support/waits.h"

namespace {

using A = Platform::Answer;

const QStringList Hidden{"Image1", "Image2", "Image3",   "Image4",   "Image5",  "Image6",
                         "Image7", "Label2", "Command1", "Command2", "HScroll1"};
const QStringList Moved{"Label3", "Combo1", "Label5", "Text2", "Label4", "Text1", "Label1", "Label6"};

QWidget *control(NotePad &form, const QString &name) {
  QWidget *w = form.findChild<QWidget *>(name);
  if (!w) qFatal("no control %s", qPrintable(name));
  return w;
}

QMap<QString, QRect> geometries(NotePad &form) {
  QMap<QString, QRect> all;
  for (const QString &name : Hidden + Moved) all[name] = control(form, name)->geometry();
  return all;
}

void verifyWindowWhole(NotePad &form, const QMap<QString, QRect> &before) {
  for (const QString &name : Hidden + Moved) {
    QVERIFY2(control(form, name)->isVisible(), qPrintable(name));
    QCOMPARE(control(form, name)->geometry(), before[name]);
  }
}

// Notes, in order, what happens to the controls: hidden, shown, moved (the
// new top in twips) and resized (the new height or width in twips).
class StepLog : public QObject {
 public:
  QStringList steps;

  explicit StepLog(NotePad &form) {
    for (const QString &name : Hidden + Moved) control(form, name)->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    const QString name = watched->objectName();
    switch (event->type()) {
      case QEvent::Hide: steps << QStringLiteral("hide ") + name; break;
      case QEvent::Show: steps << QStringLiteral("show ") + name; break;
      case QEvent::Move:
        steps << QStringLiteral("top %1 %2").arg(name).arg(static_cast<QMoveEvent *>(event)->pos().y() * 15);
        break;
      case QEvent::Resize: {
        auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().height() != resize->oldSize().height())
          steps << QStringLiteral("height %1 %2").arg(name).arg(resize->size().height() * 15);
        if (resize->size().width() != resize->oldSize().width())
          steps << QStringLiteral("width %1 %2").arg(name).arg(resize->size().width() * 15);
        break;
      }
      default: break;
    }
    return false;
  }
};

// The moves of one arrangement: Text1's top, then its height, then its width.
QStringList moves(int label3, int label5, int label4, int text1Top, int text1Height, int text1Width, int label1,
                  int label6) {
  return {QStringLiteral("top Label3 %1").arg(label3),        QStringLiteral("top Combo1 %1").arg(label3),
          QStringLiteral("top Label5 %1").arg(label5),        QStringLiteral("top Text2 %1").arg(label5),
          QStringLiteral("top Label4 %1").arg(label4),        QStringLiteral("top Text1 %1").arg(text1Top),
          QStringLiteral("height Text1 %1").arg(text1Height), QStringLiteral("width Text1 %1").arg(text1Width),
          QStringLiteral("top Label1 %1").arg(label1),        QStringLiteral("top Label6 %1").arg(label6)};
}

QStringList prefixed(const QString &prefix, const QStringList &names) {
  QStringList out;
  for (const QString &n : names) out << prefix + n;
  return out;
}

NotePad &startShown(FormFixture &f) {
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.show();
  if (!QTest::qWaitForWindowExposed(&form, WaitMs)) qFatal("the window was never shown");
  form.Command2->click();
  return form;
}

// The client area's background alone: white, with the background picture at its own size.
QImage background(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  QSvgRenderer(QStringLiteral(":/pictures/background.svg")).render(&painter, QRectF(0, 0, 405.5, 270.4));
  return image;
}

QColor colourAt(const QImage &image, int twipsX, int twipsY) { return image.pixelColor(twipsX / 15, twipsY / 15); }

}  // namespace

Q_DECLARE_METATYPE(std::optional<A>)

class TestGraphicPrint : public QObject {
  Q_OBJECT

 private slots:
  void windowIsWholeAfterwards();
  void stepsInOrder();
  void pictureOfTheCompactWindow();
  void failures_data();
  void failures();
};

void TestGraphicPrint::windowIsWholeAfterwards() {
  FormFixture f;
  NotePad &form = startShown(f);
  const QMap<QString, QRect> before = geometries(form);
  QCOMPARE(before["Text1"], QRect(360 / 15, 2280 / 15, 3855 / 15, 2535 / 15));
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  QCOMPARE(QApplication::focusWidget(), form.HScroll1);
  QWidget *focusedWhilePrinting = form.HScroll1;
  f.platform.recorder.onStep = [&](const QString &) { focusedWhilePrinting = QApplication::focusWidget(); };
  form.exactmnu->trigger();
  verifyWindowWhole(form, before);
  // The hidden scroll bar's focus went to no other control, where it would show in the picture, and is given back.
  QCOMPARE(focusedWhilePrinting, nullptr);
  QCOMPARE(QApplication::focusWidget(), form.HScroll1);
  QCOMPARE(f.platform.recorder.jobs.size(), 1);
  QVERIFY(f.platform.transcript.isEmpty());
}

void TestGraphicPrint::stepsInOrder() {
  FormFixture f;
  NotePad &form = startShown(f);
  StepLog log(form);
  f.platform.recorder.onStep = [&](const QString &step) { log.steps << step; };
  form.exactmnu->trigger();
  const QStringList expected = prefixed(QStringLiteral("hide "), Hidden) +
                               moves(480, 840, 1200, 1440, 3615, 4095, 5040, 5280) + QStringList{"image"} +
                               moves(1320, 1680, 2040, 2280, 2535, 3855, 4800, 5040) +
                               prefixed(QStringLiteral("show "), Hidden);
  QCOMPARE(log.steps, expected);
}

void TestGraphicPrint::pictureOfTheCompactWindow() {
  FormFixture f;
  NotePad &form = startShown(f);
  form.exactmnu->trigger();
  QCOMPARE(f.platform.recorder.jobs.size(), 1);
  const RecordingPrinter::Job &job = f.platform.recorder.jobs.first();
  QVERIFY(job.lines.isEmpty());
  QCOMPARE(job.pdfFile, QString());
  const QImage picture = job.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QCOMPARE(picture.size(), QSize(4575 / 15, 5745 / 15));

  // Where the toolbar and the buttons stood, the background shows: its picture, then white past its edge.
  const QImage behind = background(picture.size());
  QCOMPARE(picture.copy(0, 0, picture.width(), 480 / 15), behind.copy(0, 0, picture.width(), 480 / 15));
  QCOMPARE(colourAt(picture, 4400, 5700), QColor(Qt::white));
  // The user row at the top, the body box reaching down to the message-number line, the alarm line at the bottom.
  QCOMPARE(colourAt(picture, 400, 550), QColor(255, 255, 192));   // Label3
  QCOMPARE(colourAt(picture, 400, 1230), QColor(192, 192, 192));  // Label4
  QCOMPARE(colourAt(picture, 450, 4950), QColor(255, 255, 192));  // Text1, where Label1 stands in the window
  QCOMPARE(colourAt(picture, 400, 5070), QColor(192, 192, 192));  // Label1
  QCOMPARE(colourAt(picture, 400, 5400), QColor(192, 192, 192));  // Label6, where the scroll bar stands
  // Text1 reaches past its width in the window, where the background would show.
  QVERIFY(colourAt(picture, 4290, 2500) != colourAt(behind, 4290, 2500));
}

void TestGraphicPrint::failures_data() {
  QTest::addColumn<bool>("printer");
  QTest::addColumn<std::optional<A>>("offer");  // none: the printer fails instead
  QTest::addColumn<QString>("chosen");          // empty: no file, or Cancel
  QTest::newRow("printer fails") << true << std::optional<A>() << QString();
  QTest::newRow("no printer, offer declined") << false << std::optional(A::No) << QString();
  QTest::newRow("no printer, dialog cancelled") << false << std::optional(A::Yes) << QString();
  QTest::newRow("no printer, saved as PDF") << false << std::optional(A::Yes) << QStringLiteral("Window.pdf");
}

void TestGraphicPrint::failures() {
  QFETCH(bool, printer);
  QFETCH(std::optional<A>, offer);
  QFETCH(QString, chosen);
  FormFixture f;
  const FreshHome home;
  NotePad &form = startShown(f);
  const QMap<QString, QRect> before = geometries(form);
  const QString file = chosen.isEmpty() ? QString() : QDir(f.folder.path()).absoluteFilePath(chosen);
  f.platform.recorder.hasPrinter = printer;
  // Whatever is said, the window stands whole behind it.
  auto whole = [&] { verifyWindowWhole(form, before); };
  if (printer) {
    f.platform.recorder.failAt(RecordingPrinter::Step::Image, QStringLiteral("The printer is offline."));
    expected::failureBox(f.platform, QStringLiteral("Office printer"), QStringLiteral("The printer is offline."))
        .whileShown(whole);
  } else {
    expected::noPrinterOffer(f.platform, *offer).whileShown(whole);
    if (offer == A::Yes) expected::pdfDialog(f.platform, home, file);
  }
  form.exactmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  verifyWindowWhole(form, before);
  QCOMPARE(f.platform.recorder.jobs.size(), file.isEmpty() ? 0 : 1);
  if (!file.isEmpty()) {
    QCOMPARE(f.platform.recorder.jobs.first().pdfFile, file);
    QCOMPARE(f.platform.recorder.jobs.first().image.size(), QSize(4575 / 15, 5745 / 15));
  }
}

NORVANE_TEST_MAIN(TestGraphicPrint)
#include "test_graphicprint.moc"
