// The window over the real boxes, made as the program makes it and brought
// to where a test wants it when the session ends: sessionchild SCENE, in the
// data folder. It prints "ready" once it stands there (with a box open when
// the scene has one) and ends as the program does.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/sessionend.h"
#include "support/fixtures.h"
#include "support/form.h"
#include "support/lockholder.h"
#include "support/pinnedclock.h"

namespace {

void ready() {
  std::printf("ready\n");
  std::fflush(stdout);
}

// Says ready once a box is open, which opened from the event loop.
void readyWhenABoxIsOpen() {
  if (QApplication::activeModalWidget())
    ready();
  else
    QTimer::singleShot(10, readyWhenABoxIsOpen);
}

// A new memo to Bob from Ann, two lines, with an alarm.
void writeMemo(NotePad &window) {
  window.Command1->click();
  typeUser(window, QStringLiteral("Bob"));
  typeText(window.Text2, QStringLiteral("Ann"));
  typeText(window.Text1, QStringLiteral("Call the plumber"));
  QTest::keyClick(window.Text1, Qt::Key_Return);
  typeText(window.Text1, QStringLiteral("before noon"));
  window.altime = QStringLiteral("05:34 PM");
  window.aldate = QStringLiteral("12/24/26");
}

}  // namespace

int main(int argc, char *argv[]) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  const QString scene = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
  PinnedClock platform;
  QString unwatched;
  const std::unique_ptr<SessionEnd> session = SessionEnd::watch(&unwatched);
  if (!session) qFatal("%s", qPrintable(unwatched));
  NotePad window(platform);
  platform.setParent(&window);
  window.followSession(*session);
  window.show();

  std::optional<WritesRefused> refused;
  // A box opens from the event loop, as a click opens it, and waits there for the signal.
  auto withBox = [&](std::function<void()> open) {
    writeMemo(window);
    QTimer::singleShot(0, open);
    readyWhenABoxIsOpen();
  };
  QTimer::singleShot(0, [&] {
    if (scene == QLatin1String("idle")) {
      ready();
    } else if (scene == QLatin1String("empty")) {
      window.Command1->click();
      ready();
    } else if (scene == QLatin1String("text")) {
      writeMemo(window);
      ready();
    } else if (scene == QLatin1String("text, disk full")) {
      writeMemo(window);
      refused.emplace(quint64(QFileInfo(QStringLiteral("Memos.dat")).size()));
      ready();
    } else if (scene == QLatin1String("text, quit question")) {
      withBox([&] { window.Image3_Click(); });
    } else if (scene == QLatin1String("text, alarm dialog")) {
      withBox([&] { window.Image7_Click(); });
    } else if (scene == QLatin1String("text, add-user prompt")) {
      withBox([&] { window.addusermnu_Click(); });
    } else if (scene == QLatin1String("text, saving while another program holds Memos.dat")) {
      // Says "typed" once the memo is written, and saves it once another
      // program holds Memos.dat; ready from inside the save's wait for the
      // lock, where the window goes on painting and its timers run.
      writeMemo(window);
      std::printf("typed\n");
      std::fflush(stdout);
      auto *poll = new QTimer(&window);
      QObject::connect(poll, &QTimer::timeout, [&window, poll] {
        if (!heldElsewhere(QStringLiteral("Memos.dat"))) return;
        poll->stop();
        // Clicked from a posted call, as input comes: inside a timer's call no timer runs.
        QMetaObject::invokeMethod(
            &window,
            [&window] {
              QTimer::singleShot(100, ready);
              window.Command1->click();
            },
            Qt::QueuedConnection);
      });
      poll->start(10);
    } else if (scene == QLatin1String("alarm box")) {
      QTimer::singleShot(0, [&] { window.Timer1_Timer(); });
      readyWhenABoxIsOpen();
    } else {
      std::fprintf(stderr, "sessionchild: no scene \"%s\"\n", qPrintable(scene));
      QCoreApplication::exit(2);
    }
  });
  return window.exitStatus(app.exec());
}
