#pragma once

#include "mainwindow/notepad.h"
#include "support/fixtures.h"
#include "support/scriptedplatform.h"

#include <QTest>

#include <memory>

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

// Fails the current test unless every expected box came and nothing else.
#define VERIFY_SCRIPT(platform) QVERIFY2((platform).finished(), qPrintable((platform).problems()))
