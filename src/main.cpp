#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "forms/mainwindow/notepad.h"
#include "platform/activationtoken.h"
#include "platform/autostart.h"
#include "platform/passingnotice.h"
#include "platform/programicon.h"
#include "platform/qtplatform.h"
#include "platform/runningcopy.h"
#include "platform/sessionend.h"
#include "platform/translations.h"
#include "rules/mainwindow/captions.h"
#include "rules/platform/commandline.h"
#include "rules/platform/datetimeforms.h"
#include "storage/datafolder.h"

namespace {

QStringList argumentsOf(int argc, char *argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// --autostart [on|off]: one line on the standard output and status 0, or one
// on the standard error and status 1. Needs no display. Turned on or off
// (the desktop entry's actions, whose line no one sees), it is told on the
// desktop too.
int answerAutostart(CommandLine::Action action) {
  const QString path = autostart::entryPath(QProcessEnvironment::systemEnvironment());
  const autostart::Outcome outcome = action == CommandLine::Action::AutostartOn    ? autostart::turnOn(path)
                                     : action == CommandLine::Action::AutostartOff ? autostart::turnOff(path)
                                                                                   : autostart::state(path);
  std::fprintf(outcome.done ? stdout : stderr, "%s\n", qPrintable(outcome.line));
  if (action != CommandLine::Action::AutostartState) {
    const bool on = action == CommandLine::Action::AutostartOn;
    passingnotice::tell(!outcome.done
                            ? QCoreApplication::translate("main", "Norvane could not change its start at login")
                        : on ? QCoreApplication::translate("main", "Norvane starts at login")
                             : QCoreApplication::translate("main", "Norvane no longer starts at login"),
                        outcome.line);
  }
  return outcome.done ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("Norvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
  // The user's language, for the command line's answers and then the window's texts.
  Translations translations;
  // The command line is read before any window system is asked for (see
  // CommandLine), under an application of its own that speaks that language;
  // it ends before the window's is made.
  auto console = std::make_unique<QCoreApplication>(argc, argv);
  translations.install();
  CommandLine commandLine;
  const CommandLine::Reading reading = commandLine.read(argumentsOf(argc, argv));
  using Action = CommandLine::Action;
  if (reading.action == Action::Refuse) {
    std::fprintf(stderr, "%s\n", qPrintable(reading.error));
    return EXIT_FAILURE;
  }
  if (reading.action == Action::AutostartState || reading.action == Action::AutostartOn ||
      reading.action == Action::AutostartOff)
    return answerAutostart(reading.action);
  if (reading.action == Action::Version) commandLine.showVersion();
  if (reading.action == Action::Help) commandLine.showHelp();
  console.reset();
  // Qt's own options are listed by the application, which needs a window
  // system: the offscreen one needs no display.
  if (reading.action == Action::HelpAll) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Taken before the application connects to the display, which may take it
  // out of the environment: a second start hands it to the copy that runs.
  const QByteArray activationToken = activationtoken::fromEnvironment();

  QApplication app(argc, argv);
  translations.install();
  QApplication::setDesktopFileName(QStringLiteral("norvane"));
  // For every window Qt opens itself, the save-file dialog among them.
  QApplication::setWindowIcon(programIcon());
  // Once more with the application, which answers --help-all with Qt's options.
  const CommandLine::Reading settled = commandLine.reread(app);
  // Once, before anything is stamped or compared: forms the files cannot hold give way to US English ones.
  forms::settleLocale();
  QtPlatform platform;
  // From here a logout's SIGTERM or SIGHUP closes the box open and ends the
  // program; the window, once made, first stores what is being written.
  // Without the watch the signals end the program at once, as a line says.
  QString unwatched;
  const std::unique_ptr<SessionEnd> session = SessionEnd::watch(&unwatched);
  if (!session) std::fprintf(stderr, "%s\n", qPrintable(unwatched));

  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QString folder;
  if (settled.folder == CommandLine::Folder::Given)
    folder = QDir::cleanPath(QDir::current().absoluteFilePath(settled.given));
  else if (settled.folder == CommandLine::Folder::Desktop)
    folder = datafolder::desktopPath(environment);
  if (settled.folder != CommandLine::Folder::Current) {
    const QString problem = datafolder::enter(folder);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(problem));
      platform.message(problem, caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Warning);
      return 1;
    }
  }

  // One window per login and folder: a second start brings the first forward
  // and ends. Other logins run copies of their own beside it. A start that
  // cannot hand over, or be handed over to, says why and runs on. The second
  // start's activation token goes with it, for the desktop to let the window up.
  RunningCopy running;
  QString noHandOver;
  const RunningCopy::Claim claim =
      running.claim(RunningCopy::placeFor(environment.value(QStringLiteral("XDG_RUNTIME_DIR")), QDir::currentPath()),
                    &noHandOver, activationToken);
  if (claim == RunningCopy::Claim::AnotherCopyRuns) return 0;
  if (claim == RunningCopy::Claim::NoSocket) std::fprintf(stderr, "%s\n", qPrintable(noHandOver));

  NotePad window(platform);
  platform.setParent(&window);
  QObject::connect(&running, &RunningCopy::comeForwardAsked, &window, &NotePad::comeForward);
  if (session) window.followSession(*session);
  window.show();
  return window.exitStatus(app.exec());
}
