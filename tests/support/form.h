#pragma once

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "mainwindow/memobox.h"
#include "mainwindow/notepad.h"
#include "mainwindow/picturebutton.h"
#include "mainwindow/userbox.h"
#include "support/fixtures.h"
#include "support/scriptedplatform.h"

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
inline void typeText(QWidget *widget, const QString &text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Fails the current test unless every expected box came and nothing else.
#define VERIFY_SCRIPT(platform) QVERIFY2((platform).finished(), qPrintable((platform).problems()))
