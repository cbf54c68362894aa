#pragma once

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>

namespace testmain {

inline QtMessageHandler testLog = nullptr;

// Drops the one warning the offscreen platform prints for every window it shows.
inline void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (message.contains(QLatin1String("This plugin does not support propagateSizeHints()"))) return;
  if (testLog) testLog(type, context, message);
}

}  // namespace testmain

// Every test runs with United States English date and time forms. The filter
// goes in front of Qt Test's own handler, which qExec installs, so it is put
// in place from the event loop once the first test function runs.
#define NORVANE_TEST_MAIN(TestClass)                                                                     \
  int main(int argc, char *argv[]) {                                                                     \
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));                               \
    QApplication app(argc, argv);                                                                        \
    QTimer::singleShot(0, [] { testmain::testLog = qInstallMessageHandler(testmain::quietOffscreen); }); \
    TestClass test;                                                                                      \
    return QTest::qExec(&test, argc, argv);                                                              \
  }
