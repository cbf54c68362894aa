#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

// The main of a test program that makes no window: storage and the pure
// rules, which link no GUI library. Forms follow United States English, as
// in every test.
#define NORVANE_CORE_TEST_MAIN(TestClass)                                  \
  int main(int argc, char *argv[]) {                                       \
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); \
    QCoreApplication app(argc, argv);                                      \
    TestClass test;                                                        \
    return QTest::qExec(&test, argc, argv);                                \
  }
