#pragma once

#include <QApplication>
#include <QLocale>
#include <QTest>

// Drops the one warning the offscreen platform prints for every window.
inline void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (message.contains(QLatin1String("This plugin does not support propagateSizeHints()"))) return;
  qt_message_output(type, context, message);
}

// Every test runs with United States English date and time forms.
#define NORVANE_TEST_MAIN(TestClass)                                      \
  int main(int argc, char *argv[]) {                                      \
    qInstallMessageHandler(quietOffscreen);                               \
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); \
    QApplication app(argc, argv);                                         \
    TestClass test;                                                       \
    return QTest::qExec(&test, argc, argv);                               \
  }
