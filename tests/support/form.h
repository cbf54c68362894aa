#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>

#include "support/fixtures.h"
#include "support/scriptedplatform.h"

// The form with the class of every control, so that a test can drive any of them.
// IWYU pragma: begin_exports
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "forms/mainwindow/notepad.h"
#include "support/texts.h"
#include "widgets/announcer.h"
#include "widgets/browserbar.h"
#include "widgets/memobox.h"
#include "widgets/picturebutton.h"
#include "widgets/userbox.h"
// IWYU pragma: end_exports

// A test's form in a fresh folder, over the scripted platform.
struct FormFixture {
  TempFolder folder;
  ScriptedPlatform platform;
  std::unique_ptr<NotePad> form;

  // Starts the form; files written before this are what it finds.
  NotePad &start() {
    form = std::make_unique<NotePad>(platform);
    return *form;
  }
};

// Types text key by key, any characters (QTest::keyClicks takes ASCII only).
// One key gives one character, so a character beyond the 16-bit range comes
// as its two halves together, as the keyboard sends it.
inline void typeText(QWidget *widget, const QString &text) {
  for (char32_t c : text.toUcs4()) {
    const QString key = QString::fromUcs4(&c, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(widget, &release);
  }
}

// Replaces the user box's text by typing, as the user does; an empty text by erasing it.
inline void typeUser(NotePad &form, const QString &text) {
  form.Combo1->lineEdit()->selectAll();
  if (text.isEmpty())
    QTest::keyClick(form.Combo1->lineEdit(), Qt::Key_Backspace);
  else
    QTest::keyClicks(form.Combo1->lineEdit(), text);
}

// The centre of a part of a horizontal scroll bar on screen, from its own style.
inline QPoint partOf(const QScrollBar *bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.state |= QStyle::State_Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  option.subControls = QStyle::SC_All;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// The entries of the user box's list, in the order shown.
inline QStringList userList(const NotePad &form) {
  QStringList items;
  for (int i = 0; i < form.Combo1->count(); ++i) items << form.Combo1->itemText(i);
  return items;
}

// The idle mode that leaving the view, and so every start-up, ends in.
inline void verifyIdleMode(const NotePad &form) {
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.addrec, 0);
  QVERIFY(form.ViewList.isEmpty());
  QCOMPARE(form.ViewCount, 0);
  QCOMPARE(form.ViewPos, 0);
  QCOMPARE(form.HScroll1->minimum(), 0);
  QCOMPARE(form.HScroll1->maximum(), 0);
  QCOMPARE(form.HScroll1->value(), 0);
  QCOMPARE(form.Label1->text(), texts::AddMemoMode);
  QCOMPARE(form.Label4->text(), texts::MemoTimeAndDate);
  QCOMPARE(form.Label6->text(), texts::AlarmNotSet);
  QCOMPARE(form.Text2->text(), QString());
  QCOMPARE(form.Text1->text(), texts::StartupHint);
}

// The three modes, for tests that go through each.
enum class Mode { Idle, NewMemo, Viewing };

// From idle mode, by the button the user clicks.
inline void enterMode(NotePad &form, Mode mode) {
  if (mode == Mode::NewMemo) form.Command1->click();
  if (mode == Mode::Viewing) form.Command2->click();
}

// Fails the current test unless every expected box came and nothing else.
#define VERIFY_SCRIPT(platform) QVERIFY2((platform).finished(), qPrintable((platform).problems()))
