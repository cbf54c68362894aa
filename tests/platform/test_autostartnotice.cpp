// The desktop entry's actions turn the start at login on and off; their line
// goes to a terminal nobody sees, so what was done is told on the desktop
// too: through a notification service of the test's own, on a private
// session bus (the test runs under dbus-run-session).
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/notificationserver.h"
#include "support/testmain.h"

namespace {

// The program ends within moments; a loaded machine may take many.
constexpr int DeadlineMs = 60000;

struct Run {
  int status = -1;
  QString out, err;
};

// The real program with arguments, XDG_CONFIG_HOME in config, served while it runs.
void norvane(const QStringList &arguments, const QString &config, Run &run) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(NORVANE_PROGRAM), arguments);
  // The test's notification service answers from this event loop.
  QTRY_VERIFY2_WITH_TIMEOUT(process.state() == QProcess::NotRunning, "norvane did not end", DeadlineMs);
  run = {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed(),
         QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
}

}  // namespace

class TestAutostartNotice : public QObject {
  Q_OBJECT

 private slots:
  void eachActionIsToldOnTheDesktop_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("line");
    QTest::newRow("on") << "on"
                        << "Norvane starts at login"
                        << "Norvane starts at login: %1";
    QTest::newRow("off") << "off"
                         << "Norvane no longer starts at login"
                         << "Norvane does not start at login: no %1";
  }
  void eachActionIsToldOnTheDesktop() {
    QFETCH(QString, value);
    QFETCH(QString, summary);
    QFETCH(QString, line);
    NotificationServer server;
    QVERIFY(server.registered());
    server.capabilities << QStringLiteral("body-markup");
    const QTemporaryDir config;
    const QString entry = config.filePath(QStringLiteral("autostart/norvane.desktop"));
    Run run;
    norvane({QStringLiteral("--autostart"), value}, config.path(), run);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, line.arg(entry));
    QCOMPARE(server.notices.size(), 1);
    QCOMPARE(server.notices[0].summary, summary);
    QCOMPARE(server.notices[0].body, line.arg(entry).toHtmlEscaped());
    QCOMPARE(server.notices[0].app, QStringLiteral("Norvane"));
    QCOMPARE(server.notices[0].hints.value(QStringLiteral("urgency")).toInt(), 1);
  }

  void aFailureIsToldToo() {
    NotificationServer server;
    QVERIFY(server.registered());
    const QTemporaryDir config;
    // A file where the autostart folder should be: it cannot be made.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Run run;
    norvane({QStringLiteral("--autostart"), QStringLiteral("on")}, config.path(), run);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(run.status, 1);
    QCOMPARE(server.notices.size(), 1);
    QCOMPARE(server.notices[0].summary, QStringLiteral("Norvane could not change its start at login"));
    QCOMPARE(server.notices[0].body, run.err);
  }

  // Asked which holds, from a shell, the line is all.
  void askingTellsNothing() {
    NotificationServer server;
    QVERIFY(server.registered());
    const QTemporaryDir config;
    Run run;
    norvane({QStringLiteral("--autostart")}, config.path(), run);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(run.status, 0);
    QVERIFY(server.notices.isEmpty());
  }
};

NORVANE_TEST_MAIN(TestAutostartNotice)
#include "test_autostartnotice.moc"
