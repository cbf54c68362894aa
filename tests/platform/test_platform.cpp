#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/cp1252validator.h"
#include "platform/maskedentry.h"
#include "platform/programicon.h"
#include "platform/qtplatform.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"

namespace {

// Answers the next modal box from the event loop. The answer comes first and
// any check afterwards, so a failed check can never leave a box open.
void whenModal(std::function<void(QWidget *)> act) {
  // A zero timer fires once an event loop runs, which here is the one inside the modal call. act
  // is copied into the lambda because this function has returned by then.
  QTimer::singleShot(0, [act] {
    QWidget *box = QApplication::activeModalWidget();
    // No box is up yet, so try again on the next round. This goes on for as long as none opens, so
    // queue a handler only where a box will follow.
    if (!box) {
      whenModal(act);
      return;
    }
    act(box);
  });
}

// Answers the next modal box that act accepts (act returns false to wait for another).
void whenModalOver(std::function<bool(QWidget *)> act) {
  QTimer::singleShot(0, [act] {
    QWidget *box = QApplication::activeModalWidget();
    // act may be called many times with a widget it does not want, so it must change nothing
    // before it returns false.
    if (!box || !act(box)) whenModalOver(act);
  });
}

QAbstractButton *buttonOf(QWidget *box, QMessageBox::StandardButton which) {
  // The cast is unchecked, so box has to be a message box. The result is null if the box has no
  // such button.
  return static_cast<QMessageBox *>(box)->button(which);
}

// The real boxes, with the beeps counted instead of sounded.
class CountedBeeps : public QtPlatform {
 public:
  int beeps = 0;
  void beep() override { ++beeps; }
};

// One character outside the basic plane, held by QString as a pair of two QChars. The guard has to
// keep or refuse the pair as a whole.
const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// While one lives, boxes lay their buttons out as a desktop's theme would
// (the order of Yes, No and Cancel, and which comes first).
class ThemedButtons {
 public:
  explicit ThemedButtons(int layout) : m_before(QApplication::style()->name()) {
    QApplication::setStyle(new Layout(layout));
  }
  ~ThemedButtons() { QApplication::setStyle(m_before); }
  ThemedButtons(const ThemedButtons &) = delete;
  ThemedButtons &operator=(const ThemedButtons &) = delete;

 private:
  class Layout : public QProxyStyle {
   public:
    explicit Layout(int layout) : m_layout(layout) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
      if (hint == SH_DialogButtonLayout) return m_layout;
      return QProxyStyle::styleHint(hint, option, widget, returned);
    }

   private:
    int m_layout;
  };
  QString m_before;
};

}  // namespace

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void messageBoxShowsPlainTextAndAnswers_data() {
    QTest::addColumn<Platform::Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<Platform::Answer>("answer");
    using B = Platform::Buttons;
    using A = Platform::Answer;
    QTest::newRow("ok") << B::OK << QMessageBox::Ok << A::OK;
    QTest::newRow("cancel") << B::OKCancel << QMessageBox::Cancel << A::Cancel;
    QTest::newRow("no") << B::YesNo << QMessageBox::No << A::No;
    QTest::newRow("yes of three") << B::YesNoCancel << QMessageBox::Yes << A::Yes;
  }
  void messageBoxShowsPlainTextAndAnswers() {
    QFETCH(Platform::Buttons, buttons);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(Platform::Answer, answer);
    QtPlatform platform;
    QString title, text;
    // Starts at a value other than the expected one, so that a handler that did not run cannot
    // pass for plain text.
    Qt::TextFormat format = Qt::AutoText;
    whenModal([&](QWidget *box) {
      auto *mb = static_cast<QMessageBox *>(box);
      title = mb->windowTitle();
      text = mb->text();
      format = mb->textFormat();
      buttonOf(box, press)->click();
    });
    const auto got =
        platform.message(QStringLiteral("<b>bold</b>"), QStringLiteral("Title"), buttons, Platform::Icon::None);
    QCOMPARE(got, answer);
    QCOMPARE(title, QStringLiteral("Title"));
    QCOMPARE(text, QStringLiteral("<b>bold</b>"));
    // text() returns the tags in either format, so only this check shows that they are displayed
    // as typed and not turned into bold.
    QCOMPARE(format, Qt::PlainText);
  }

  // Enter gives the default answer asked for, and the box describes itself as asked.
  void boxOffersItsExtras_data() {
    QTest::addColumn<Platform::Buttons>("buttons");
    QTest::addColumn<Platform::Answer>("byDefault");
    QTest::newRow("No of Yes and No") << Platform::Buttons::YesNo << Platform::Answer::No;
    QTest::newRow("Yes of Yes and No") << Platform::Buttons::YesNo << Platform::Answer::Yes;
    QTest::newRow("Cancel of OK and Cancel") << Platform::Buttons::OKCancel << Platform::Answer::Cancel;
  }
  void boxOffersItsExtras() {
    QFETCH(Platform::Buttons, buttons);
    QFETCH(Platform::Answer, byDefault);
    QtPlatform platform;
    QString description;
    whenModal([&](QWidget *box) {
      description = box->accessibleDescription();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(platform.message(texts::SureToDeleteMemo, texts::DeleteQuestion, buttons, Platform::Icon::None,
                              {byDefault, QStringLiteral("Memo 2 of 4, for Ann")}),
             byDefault);
    QCOMPARE(description, QStringLiteral("Memo 2 of 4, for Ann"));
  }

  // Enter gives the same answer whatever order the desktop's theme puts the
  // buttons in: the one asked for, or else the first of the box's buttons.
  void enterAnswersAlikeUnderEveryTheme_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<Platform::Buttons>("buttons");
    QTest::addColumn<std::optional<Platform::Answer>>("asked");
    QTest::addColumn<Platform::Answer>("answer");
    using B = Platform::Buttons;
    using A = Platform::Answer;
    const std::optional<A> none;
    for (const auto &[layout, name] :
         {std::pair{int(QDialogButtonBox::WinLayout), "Windows"}, std::pair{int(QDialogButtonBox::KdeLayout), "KDE"},
          std::pair{int(QDialogButtonBox::GnomeLayout), "GNOME"}}) {
      const auto row = [&](const char *what) -> QTestData & {
        return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, what)));
      };
      row("OK") << layout << B::OK << none << A::OK;
      row("OK of OK and Cancel") << layout << B::OKCancel << none << A::OK;
      row("Yes of Yes and No") << layout << B::YesNo << none << A::Yes;
      row("Yes of Yes, No and Cancel") << layout << B::YesNoCancel << none << A::Yes;
      row("No asked for") << layout << B::YesNo << std::optional<A>(A::No) << A::No;
      row("Cancel asked for") << layout << B::OKCancel << std::optional<A>(A::Cancel) << A::Cancel;
    }
  }
  void enterAnswersAlikeUnderEveryTheme() {
    QFETCH(int, layout);
    QFETCH(Platform::Buttons, buttons);
    QFETCH(std::optional<Platform::Answer>, asked);
    QFETCH(Platform::Answer, answer);
    const ThemedButtons theme(layout);
    QtPlatform platform;
    whenModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(platform.message(QStringLiteral("Do you wish to quit Norvane"), QStringLiteral("Quitting Norvane"),
                              buttons, Platform::Icon::None, {asked, {}}),
             answer);
  }
  void enterTakesThePromptsTextUnderEveryTheme_data() {
    QTest::addColumn<int>("layout");
    QTest::newRow("Windows") << int(QDialogButtonBox::WinLayout);
    QTest::newRow("KDE") << int(QDialogButtonBox::KdeLayout);
    QTest::newRow("GNOME") << int(QDialogButtonBox::GnomeLayout);
  }
  void enterTakesThePromptsTextUnderEveryTheme() {
    QFETCH(int, layout);
    const ThemedButtons theme(layout);
    QtPlatform platform;
    whenModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    Platform &seam = platform;
    QCOMPARE(seam.input(QStringLiteral("What name do you wish to Add?"), QStringLiteral("User Name"),
                        QStringLiteral("Cy"), false),
             QStringLiteral("Cy"));
  }

  void closingABoxIsItsWayOut_data() {
    QTest::addColumn<Platform::Buttons>("buttons");
    QTest::addColumn<Platform::Answer>("answer");
    using B = Platform::Buttons;
    using A = Platform::Answer;
    QTest::newRow("ok only") << B::OK << A::OK;
    QTest::newRow("ok cancel") << B::OKCancel << A::Cancel;
    QTest::newRow("yes no") << B::YesNo << A::No;
    QTest::newRow("yes no cancel") << B::YesNoCancel << A::Cancel;
  }
  void closingABoxIsItsWayOut() {
    QFETCH(Platform::Buttons, buttons);
    QFETCH(Platform::Answer, answer);
    QtPlatform platform;
    whenModal([](QWidget *box) { box->close(); });
    QCOMPARE(platform.message(QStringLiteral("?"), texts::Norvane, buttons, Platform::Icon::None), answer);
  }

  void maskedPromptHidesTypingAndLimits() {
    QtPlatform platform;
    int echo = -1;
    QString label, held;
    whenModal([&](QWidget *box) {
      auto *edit = box->findChild<QLineEdit *>();
      echo = edit->echoMode();
      label = static_cast<QInputDialog *>(box)->labelText();
      QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
      held = edit->text();
      static_cast<QInputDialog *>(box)->accept();
    });
    const QString typed =
        platform.input(texts::inputPasswordFor(QStringLiteral("Bob")), texts::Norvane, QString(), true, 10);
    QCOMPARE(echo, int(QLineEdit::Password));
    QCOMPARE(label, texts::inputPasswordFor(QStringLiteral("Bob")));
    QCOMPARE(typed, QStringLiteral("abcdefghij"));
    // The line edit holds a mask for each character kept, and none of them.
    QCOMPARE(held, QString(10, QChar(MaskedEntry::Mask)));
  }

  // What a screen reader can ask of a masked prompt gives no typed character
  // back: the line edit itself holds none (so no event Qt sends of it can
  // carry one), and editing still gives the answer typed.
  void maskedPromptGivesNothingTypedBack_data() {
    QTest::addColumn<QString>("keys");  // characters typed; <Name> a key, <^Name> with Control
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("answer");
    // clang-format off
    QTest::newRow("typed") << "qz7" << "" << "qz7";
    QTest::newRow("Backspace") << "qz7<Backspace>8" << "" << "qz8";
    QTest::newRow("Delete after Home") << "qz7<Home><Delete>" << "" << "z7";
    QTest::newRow("typed in the middle") << "q7<Left>z" << "" << "qz7";
    QTest::newRow("over a selection") << "qz7<^A>kj" << "" << "kj";
    QTest::newRow("the selection deleted") << "qz7<^A><Delete>x" << "" << "x";
    QTest::newRow("a word erased backwards") << "qz7<^Backspace>y" << "" << "y";
    QTest::newRow("cut is a deletion") << "qz7<^A><^X>" << "" << "";
    QTest::newRow("undo does nothing") << "qz7<Backspace><^Z>" << "" << "qz";
    QTest::newRow("pasted at the cursor") << "q<^V>7" << "z" << "qz7";
    // clang-format on
  }
  void maskedPromptGivesNothingTypedBack() {
    QFETCH(QString, keys);
    QFETCH(QString, pasted);
    QFETCH(QString, answer);
    QApplication::clipboard()->setText(pasted);
    QtPlatform platform;
    QStringList leaks;
    // None of these is in the prompt's name, so one read back was typed.
    QString typed = pasted;
    for (qsizetype i = 0; i < keys.size(); ++i) {
      if (keys[i] == u'<')
        i = keys.indexOf(u'>', i);
      else
        typed += keys[i];
    }
    whenModal([&](QWidget *box) {
      auto *edit = box->findChild<QLineEdit *>();
      const QHash<QString, Qt::Key> named{{"Backspace", Qt::Key_Backspace},
                                          {"Delete", Qt::Key_Delete},
                                          {"Home", Qt::Key_Home},
                                          {"Left", Qt::Key_Left},
                                          {"A", Qt::Key_A},
                                          {"X", Qt::Key_X},
                                          {"Z", Qt::Key_Z},
                                          {"V", Qt::Key_V}};
      for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == u'<') {
          const qsizetype end = keys.indexOf(u'>', i);
          QString key = keys.mid(i + 1, end - i - 1);
          const bool control = key.startsWith(u'^');
          if (control) key.remove(0, 1);
          QTest::keyClick(edit, named.value(key), control ? Qt::ControlModifier : Qt::NoModifier);
          i = end;
        } else {
          QTest::keyClicks(edit, QString(keys[i]));
        }
        // After every key, all a screen reader could ask of the field.
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit);
        QStringList told{edit->text(), edit->displayText(), field->text(QAccessible::Name),
                         field->text(QAccessible::Value), field->text(QAccessible::Description)};
        if (QAccessibleTextInterface *text = field->textInterface()) told << text->text(0, text->characterCount());
        for (const QString &t : told)
          for (QChar c : typed)
            if (t.contains(c)) leaks << t;
        // Which AT-SPI calls password text.
        if (!field->state().passwordEdit) leaks << QStringLiteral("not a password field");
      }
      static_cast<QInputDialog *>(box)->accept();
    });
    QCOMPARE(platform.input(texts::EnterNewPassword, texts::Norvane, QString(), true, 10), answer);
    QCOMPARE(leaks, QStringList());
  }

  void cancelledPromptIsEmpty() {
    QtPlatform platform;
    int echo = -1;
    QString typed;
    whenModal([&](QWidget *box) {
      auto *edit = box->findChild<QLineEdit *>();
      echo = edit->echoMode();
      QTest::keyClicks(edit, QStringLiteral("Bob"));
      typed = edit->text();
      static_cast<QInputDialog *>(box)->reject();
    });
    QCOMPARE(platform.input(texts::WhatNameToAdd, texts::UserName, QString(), false, 0), QString());
    QCOMPARE(echo, int(QLineEdit::Normal));
    QCOMPARE(typed, QStringLiteral("Bob"));
  }

  void boxIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Platform::Buttons>("buttons");
    // clang-format off
    QTest::newRow("a short text under a long title") << "Not Your Memo, Delete Anyway? Think it over" << "Sure?" << Platform::Buttons::OKCancel;
    QTest::newRow("the update box") << texts::UpdateSuccessful << texts::MemoUpdated << Platform::Buttons::OK;
    QTest::newRow("the exit question") << texts::QuittingNorvane << texts::WishToQuit << Platform::Buttons::YesNo;
    QTest::newRow("a long text under a short title") << texts::Norvane << QString(60, u'w') << Platform::Buttons::OK;
    // clang-format on
  }
  void boxIsWideEnoughForItsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(Platform::Buttons, buttons);
    QtPlatform platform;
    int width = 0;
    QImage icon;
    whenModal([&](QWidget *box) {
      width = box->width();
      icon = box->windowIcon().pixmap(32).toImage();
      box->close();
    });
    platform.message(text, title, buttons, Platform::Icon::None);
    // The title as a window manager writes it, and room beside it for the icon and two buttons at least.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics bar(font);
    QVERIFY2(width >= bar.horizontalAdvance(title) + 3 * bar.height(),
             qPrintable(QStringLiteral("%1 wide for a title of %2").arg(width).arg(bar.horizontalAdvance(title))));
    QVERIFY(width >= QFontMetrics(QApplication::font()).horizontalAdvance(text));
    QCOMPARE(icon, programIcon().pixmap(32).toImage());
  }

  // The prompt is a QInputDialog and not a message box, so its width and icon have to be checked
  // apart from those above.
  void promptIsWideEnoughForItsTitle() {
    QtPlatform platform;
    const QString title = QStringLiteral("A prompt whose title runs on and on, longer than its question");
    int width = 0;
    QImage icon;
    whenModal([&](QWidget *box) {
      width = box->width();
      icon = box->windowIcon().pixmap(32).toImage();
      static_cast<QInputDialog *>(box)->reject();
    });
    platform.input(QStringLiteral("?"), title, QString(), false, 0);
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    QVERIFY(width >= QFontMetrics(font).horizontalAdvance(title) + 3 * QFontMetrics(font).height());
    QCOMPARE(icon, programIcon().pixmap(32).toImage());
  }

  void boxesBelongToAnOpenDialog() {
    QtPlatform platform;
    QWidget window;
    platform.setParent(&window);
    QWidget *messageOwner = nullptr, *promptOwner = nullptr, *ownerWithout = nullptr;
    whenModal([&](QWidget *box) {
      ownerWithout = box->parentWidget();
      box->close();
    });
    platform.message(QStringLiteral("?"), texts::Norvane, Platform::Buttons::OK, Platform::Icon::None);
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, WaitMs));
    // The dialog is the active modal widget until a box opens over it.
    auto answer = [&dialog](QWidget *&owner) {
      return [&dialog, &owner](QWidget *box) {
        if (box == &dialog) return false;
        owner = box->parentWidget();
        box->close();
        return true;
      };
    };
    whenModalOver(answer(messageOwner));
    platform.message(QStringLiteral("?"), texts::Norvane, Platform::Buttons::OK, Platform::Icon::None);
    whenModalOver(answer(promptOwner));
    platform.input(QStringLiteral("?"), texts::Norvane, QString(), false, 0);
    dialog.reject();
    QCOMPARE(ownerWithout, &window);
    QCOMPARE(messageOwner, &dialog);
    QCOMPARE(promptOwner, &dialog);
  }

  void cheapClockIsTheClock() {
    QtPlatform platform;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 read = platform.msecsSinceEpoch();
    const qint64 viaNow = platform.now().toMSecsSinceEpoch();
    // The three readings are taken in this order, so each must be no earlier than the one before.
    // Equal values are allowed, as all may fall in the same millisecond.
    QVERIFY(before <= read && read <= viaNow);
    // Order alone would let now() run far ahead; this ties it to the system clock within a second.
    QVERIFY(viaNow - before < 1000);
  }

  void guardKeepsWhatCanBeStored_data() {
    QTest::addColumn<int>("limit");  // 0: none
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");  // the cursor
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("refused");
    const QString many(100, u'm');
    // clang-format off
    QTest::newRow("a pair as one character") << 0 << "ab" << 1 << Emoji << "ab" << 1 << true;
    QTest::newRow("a pair among storable ones") << 0 << "" << 0 << "x" + Emoji + "y" << "xy" << 2 << true;
    // Half a pair is no character at all, so it is refused even though nothing else is wrong with
    // the text.
    QTest::newRow("a lone half") << 0 << "ab" << 2 << QString(QChar(0xD83D)) << "ab" << 2 << true;
    // Only the three Cyrillic letters go. The blanks on both sides of them stay, which leaves two
    // in a row and the cursor at 8.
    QTest::newRow("Cyrillic in Western text") << 0 << "" << 0 << "Café Мир ok" << "Café  ok" << 8 << true;
    QTest::newRow("all of it storable") << 0 << "ab" << 1 << "Œ€ÿ" << "aŒ€ÿb" << 4 << false;
    QTest::newRow("no limit") << 0 << "" << 0 << many << many << 100 << false;
    // Room is 5 - 3 = 2, so X and Y go in at the cursor and Z is refused; the text behind the
    // cursor is not pushed out.
    QTest::newRow("the start of an insertion fits") << 5 << "abc" << 1 << "XYZ" << "aXYbc" << 3 << true;
    // What cannot be stored is taken out first and the limit applied afterwards. Counted the other
    // way, the Cyrillic letter and the pair would use up all three free places and nothing would
    // go in.
    QTest::newRow("the room is for what is stored") << 5 << "ab" << 2 << "Ж" + Emoji + "cdef" << "abcde" << 5 << true;
    QTest::newRow("up to the limit") << 5 << "ab" << 2 << "cde" << "abcde" << 5 << false;
    QTest::newRow("a full box") << 5 << "abcde" << 5 << "f" << "abcde" << 5 << true;
    // clang-format on
  }
  void guardKeepsWhatCanBeStored() {
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(bool, refused);
    QLineEdit edit;
    const Cp1252Validator *guard = Cp1252Validator::install(&edit, limit);
    int refusals = 0;
    connect(guard, &Cp1252Validator::refused, this, [&refusals] { ++refusals; });
    // The starting texts are storable and within their limits, so they cause no refusal and the
    // count below belongs to the insertion alone.
    edit.setText(before);
    edit.setCursorPosition(at);
    // As a paste or a keystroke puts text in.
    edit.insert(inserted);
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.cursorPosition(), cursor);
    // One signal for each insertion, however many characters it loses: the row with "cdef" drops a
    // letter, a pair and the f, and still counts once.
    QCOMPARE(refusals, refused ? 1 : 0);
  }

  void promptKeepsWhatCanBeStored_data() {
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");   // key by key
    QTest::addColumn<QString>("pasted");  // then with Ctrl+V
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("beeps");
    // clang-format off
    QTest::newRow("emoji typed") << false << 0 << "Zo" + Emoji + "ë" << "" << "Zoë" << 1;
    QTest::newRow("Cyrillic typed") << false << 25 << "Мир" << "" << "" << 3;
    QTest::newRow("Cyrillic typed, masked") << true << 10 << "pwЖ" << "" << "pw" << 1;
    QTest::newRow("mixed text pasted") << false << 25 << "" << "Grüße, Привет " + Emoji + " €5" << "Grüße,   €5" << 1;
    QTest::newRow("emoji pasted, masked") << true << 10 << "a" << Emoji + "b" << "ab" << 1;
    QTest::newRow("a paste keeps what fits") << true << 10 << "abcdefgh" << "ЖijklЖ" << "abcdefghij" << 1;
    QTest::newRow("typed past the limit") << false << 3 << "abcde" << "" << "abc" << 2;
    QTest::newRow("storable text") << false << 0 << "Œuvre" << " ½ €" << "Œuvre ½ €" << 0;
    // clang-format on
  }
  void promptKeepsWhatCanBeStored() {
    QFETCH(bool, masked);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, answer);
    QFETCH(int, beeps);
    CountedBeeps platform;
    whenModal([&](QWidget *box) {
      auto *edit = box->findChild<QLineEdit *>();
      typeText(edit, typed);
      if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      }
      static_cast<QInputDialog *>(box)->accept();
    });
    QCOMPARE(platform.input(QStringLiteral("?"), texts::Norvane, QString(), masked, limit), answer);
    QCOMPARE(platform.beeps, beeps);
  }

  void promptTakesOnlyWhatTheFilesHold() {
    QtPlatform platform;
    whenModal([](QWidget *box) {
      auto *edit = box->findChild<QLineEdit *>();
      for (const QString &c : {QStringLiteral("Z"), QStringLiteral("ł"), QStringLiteral("ö"), QStringLiteral("€")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(edit, &press);
      }
      static_cast<QInputDialog *>(box)->accept();
    });
    QCOMPARE(platform.input(texts::WhatNameToAdd, texts::UserName, QString(), false, 25), QStringLiteral("Zö€"));
  }
};

NORVANE_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
