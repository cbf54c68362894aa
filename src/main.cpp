#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "platform/datetimeforms.h"
#include "platform/programicon.h"
#include "platform/qtplatform.h"
#include "platform/runningcopy.h"
#include "storage/datafolder.h"

namespace {

const QString DesktopDataOption = QStringLiteral("desktop-data");
const QString DataFolderOption = QStringLiteral("data-folder");

void describe(QCommandLineParser &parser) {
  parser.setApplicationDescription(
      QStringLiteral("Memos and messages for the people who share this computer.\n"
                     "Norvane keeps its data files, Memos.dat and Book.dat, in the current folder."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(
      {DesktopDataOption, QStringLiteral("Keep the data files in $XDG_DATA_HOME/norvane (~/.local/share/norvane when "
                                         "XDG_DATA_HOME is not set), created when missing, instead of the current "
                                         "folder. The desktop menu's entry starts Norvane this way.")});
  parser.addOption({DataFolderOption,
                    QStringLiteral("Keep the data files in DIR, created when missing, instead of the current folder."),
                    QStringLiteral("DIR")});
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

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("Norvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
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
  window.show();
  return app.exec();
}
