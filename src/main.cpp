#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "forms/mainwindow/notepad.h"
#include "platform/autostart.h"
#include "platform/programicon.h"
#include "platform/qtplatform.h"
#include "platform/runningcopy.h"
#include "platform/sessionend.h"
#include "rules/mainwindow/captions.h"
#include "rules/platform/datetimeforms.h"
#include "storage/datafolder.h"

namespace {

const QString DesktopDataOption = QStringLiteral("desktop-data");
const QString DataFolderOption = QStringLiteral("data-folder");
const QString AutostartOption = QStringLiteral("autostart");

void describe(QCommandLineParser &parser) {
  parser.setApplicationDescription(
      QStringLiteral("Memos and messages for the people who share this computer.\n"
                     "Norvane keeps its data files, Memos.dat and Book.dat, in the current folder."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(
      {DesktopDataOption, QStringLiteral("Keep the data files in /var/lib/norvane, which the members of the group "
                                         "norvane share, when this login may write there; otherwise in "
                                         "$XDG_DATA_HOME/norvane (~/.local/share/norvane when XDG_DATA_HOME is not "
                                         "set), created when missing, instead of the current folder. The desktop "
                                         "menu's entry starts Norvane this way.")});
  parser.addOption({DataFolderOption,
                    QStringLiteral("Keep the data files in DIR, created when missing, instead of the current folder."),
                    QStringLiteral("DIR")});
  // Read by answerAutostart, before the rest; named here for --help.
  parser.addOption(
      {AutostartOption, QStringLiteral("--autostart on starts Norvane at login, as the desktop menu's entry "
                                       "does; --autostart off no longer; --autostart alone says which "
                                       "holds. Needs no display.")});
}

// Qt's own options, which QApplication takes off the command line for
// itself: known to the first reading too, so that they are no errors there.
void acceptQtOptions(QCommandLineParser &parser) {
  const auto hidden = [&parser](const char *name, const QString &value) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), value);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  };
  for (const char *name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowicon",
        "icon", "qwindowtitle", "title", "session", "display", "name", "style", "stylesheet", "qmljsdebugger"})
    hidden(name, QStringLiteral("value"));
  for (const char *name : {"reverse", "widgetcount", "testability", "nograb", "dograb"}) hidden(name, QString());
}

// Reads the options before any window system is asked for, so that a wrong
// one is said in one line and ends the program with 1, and --help,
// --help-all and --version answer, with or without a display.
void answerOnConsole(QCommandLineParser &parser, int &argc, char *argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const auto refuse = [](const QString &problem) {
    std::fprintf(stderr, "%s\n", qPrintable(problem));
    std::exit(EXIT_FAILURE);
  };
  if (!parser.parse(arguments)) refuse(QStringLiteral("Norvane: ") + parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    refuse(QStringLiteral("Norvane takes no arguments besides its options: ") +
           parser.positionalArguments().join(QLatin1Char(' ')));
  // Qt's own options are listed by the application, which needs a window
  // system: the offscreen one needs no display.
  if (parser.isSet(QStringLiteral("help-all"))) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool version = parser.isSet(QStringLiteral("version"));
  if (!version && !parser.isSet(QStringLiteral("help"))) return;
  QCoreApplication console(argc, argv);
  if (version) parser.showVersion();
  parser.showHelp();
}

// Answers --autostart [on|off] (also --autostart=on) without a display: one
// line on the standard output and status 0, or one on the standard error and
// status 1. The option stands alone on the command line.
void answerAutostart(int argc, char *argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The option as the parser takes it: one dash or two, its value after it or after "=".
  const QString name = QStringLiteral("-") + AutostartOption;
  auto named = [&](const QString &argument) {
    const QString option = argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
    return option == name || option.startsWith(name + u'=');
  };
  if (std::none_of(arguments.begin(), arguments.end(), named)) return;
  const bool joined = named(arguments.first()) && arguments.first().contains(u'=');
  const bool alone = named(arguments.first()) && arguments.size() <= (joined ? 1 : 2);
  const QString value = joined ? arguments.first().section(u'=', 1) : arguments.value(1);
  autostart::Outcome outcome{false, QStringLiteral("Norvane's --autostart takes on, off or nothing, and no other "
                                                   "arguments: ") +
                                        arguments.join(u' ')};
  const QString path = autostart::entryPath(QProcessEnvironment::systemEnvironment());
  if (alone && arguments.size() == 1 && !joined)
    outcome = autostart::state(path);
  else if (alone && value == QStringLiteral("on"))
    outcome = autostart::turnOn(path);
  else if (alone && value == QStringLiteral("off"))
    outcome = autostart::turnOff(path);
  std::fprintf(outcome.done ? stdout : stderr, "%s\n", qPrintable(outcome.line));
  std::exit(outcome.done ? 0 : 1);
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("Norvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
  answerAutostart(argc, argv);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  describe(parser);
  acceptQtOptions(parser);
  answerOnConsole(parser, argc, argv);

  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("norvane"));
  // For every window Qt opens itself, the save-file dialog among them.
  QApplication::setWindowIcon(programIcon());
  // Once more with the application, which answers --help-all with Qt's options.
  parser.process(app);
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
  if (parser.isSet(DataFolderOption))
    folder = QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(DataFolderOption)));
  else if (parser.isSet(DesktopDataOption))
    folder = datafolder::desktopPath(environment);
  if (parser.isSet(DataFolderOption) || parser.isSet(DesktopDataOption)) {
    const QString problem = datafolder::enter(folder);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(problem));
      platform.message(problem, caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Warning);
      return 1;
    }
  }

  // One window per login and folder: a second start brings the first forward
  // and ends. Other logins run copies of their own beside it.
  RunningCopy running;
  const QString socket =
      RunningCopy::socketPath(environment.value(QStringLiteral("XDG_RUNTIME_DIR")), QDir::currentPath());
  if (running.claim(socket) == RunningCopy::Claim::AnotherCopyRuns) return 0;

  NotePad window(platform);
  platform.setParent(&window);
  QObject::connect(&running, &RunningCopy::comeForwardAsked, &window, &NotePad::comeForward);
  if (session) window.followSession(*session);
  window.show();
  return window.exitStatus(app.exec());
}
