// Every text of both forms readable against what it stands on, under the
// default palette and a dark one (a dark desktop theme's): at least 4.5 to
// 1 between the text's colour and its background's.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <cmath>

#include "forms/alarms/alarmdialog.h"
#include "support/form.h"
#include "support/testmain.h"

namespace {

// A dark theme's colours, as Adwaita's dark variant gives them.
QPalette darkPalette() {
  QPalette p;
  const QColor window(53, 53, 53), text(238, 238, 236), base(45, 45, 45);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::Text, Qt::white);
    p.setColor(group, QPalette::PlaceholderText, QColor(160, 160, 160));
    p.setColor(group, QPalette::Button, window);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  return p;
}

double luminance(QColor c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What a control writes on: its own fill, else the nearest filled control under it.
QColor standsOn(const QWidget *w) {
  for (const QWidget *at = w; at; at = at->parentWidget())
    if (at->autoFillBackground() || at->isWindow()) return at->palette().color(at->backgroundRole());
  return w->palette().color(QPalette::Window);
}

struct Ink {
  QColor text, background;
  QString what;
};

// The text each control shows, and the colours it is painted in.
QList<Ink> inksOf(const QWidget *w) {
  const QPalette &p = w->palette();
  if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
      qobject_cast<const QPlainTextEdit *>(w)) {
    QList<Ink> inks{{p.color(QPalette::Text), p.color(QPalette::Base), QStringLiteral("text")}};
    // A selection in the theme's own pair is the theme's; one in the forms' colours is ours.
    if (p.isBrushSet(QPalette::Active, QPalette::Highlight))
      inks << Ink{p.color(QPalette::HighlightedText), p.color(QPalette::Highlight), QStringLiteral("selection")};
    return inks;
  }
  if (const auto *label = qobject_cast<const QLabel *>(w))
    return label->text().isEmpty() ? QList<Ink>{} : QList<Ink>{{p.color(QPalette::WindowText), standsOn(w), "text"}};
  if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w))
    return {{p.color(QPalette::WindowText), standsOn(w), QStringLiteral("text")}};
  if (const auto *group = qobject_cast<const QGroupBox *>(w))
    return group->title().isEmpty() ? QList<Ink>{} : QList<Ink>{{p.color(QPalette::WindowText), standsOn(w), "title"}};
  if (const auto *button = qobject_cast<const QAbstractButton *>(w))
    return button->text().isEmpty() ? QList<Ink>{}
                                    : QList<Ink>{{p.color(QPalette::ButtonText), p.color(QPalette::Button), "text"}};
  if (qobject_cast<const QMenuBar *>(w)) return {{p.color(QPalette::WindowText), standsOn(w), QStringLiteral("menu")}};
  return {};
}

QStringList unreadable(const QWidget &form) {
  QStringList found;
  QList<const QWidget *> controls{&form};
  for (const QWidget *w : form.findChildren<QWidget *>()) controls << w;
  for (const QWidget *w : controls) {
    if (!w->isVisibleTo(&form) && w != &form) continue;
    for (const Ink &ink : inksOf(w)) {
      const double ratio = contrast(ink.text, ink.background);
      if (ratio < 4.5)
        found << QStringLiteral("%1 (%2) %3: %4 on %5, %6:1")
                     .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), ink.what, ink.text.name(),
                          ink.background.name())
                     .arg(ratio, 0, 'f', 2);
    }
  }
  return found;
}

}  // namespace

class TestContrast : public QObject {
  Q_OBJECT

 private slots:
  void everyTextIsReadable_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("the default palette") << false;
    QTest::newRow("a dark palette") << true;
  }
  void everyTextIsReadable() {
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    if (dark) QApplication::setPalette(darkPalette());
    FormFixture f;
    NotePad &form = f.start();
    form.show();
    QString altime, aldate;
    Alarm dialog(f.platform, altime, aldate);
    dialog.show();
    const QStringList found = unreadable(form) + unreadable(dialog);
    QApplication::setPalette(before);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
  }

  // The check itself: the theme's light text on the forms' cream is found.
  void theThemesTextOnTheCreamIsFound() {
    FormFixture f;
    NotePad &form = f.start();
    QPalette wrong = form.Text1->palette();
    wrong.setColor(QPalette::Text, darkPalette().color(QPalette::Text));
    form.Text1->setPalette(wrong);
    form.show();
    const QStringList found = unreadable(form);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.first().startsWith(QStringLiteral("Text1 ")), qPrintable(found.first()));
  }
};

NORVANE_TEST_MAIN(TestContrast)
#include "test_contrast.moc"
