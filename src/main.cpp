#include <QApplication>
#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "platform/autostart.h"
#include "platform/datetimeforms.h"
#include "platform/programicon.h"
#include "platform/qtplatform.h"
#include "platform/sessionend.h"
#include "storage/datafolder.h"
#include "storage/folderlock.h"

namespace {

const QString DesktopDataOption = QStringLiteral("desktop-data");
const QString AutostartOption = QStringLiteral("autostart");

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
  // Read by answerAutostart, before the rest; named here for --help.
  parser.addOption(
      {AutostartOption, QStringLiteral("--autostart on starts Norvane at login, as the desktop menu's entry "
                                       "does; --autostart off no longer; --autostart alone says which "
                                       "holds. Needs no display.")});
}

// Answers --help and --version without a display: the options are read here
// before any window system is asked for. Qt's own options (-platform, -style)
// are unknown to this reading and are left to the application.
void answerOnConsole(int &argc, char *argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  describe(parser);
  parser.parse(arguments);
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
  answerOnConsole(argc, argv);
  answerAutostart(argc, argv);

  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("norvane"));
  // For every window Qt opens itself, the save-file dialog among them.
  QApplication::setWindowIcon(programIcon());
  QCommandLineParser parser;
  describe(parser);
  parser.process(app);
  if (!parser.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "Norvane takes no arguments besides its options: %s\n",
                 qPrintable(parser.positionalArguments().join(QLatin1Char(' '))));
    return 2;
  }
  // Once, before anything is stamped or compared: forms the files cannot hold give way to US English ones.
  forms::settleLocale();
  QtPlatform platform;
  // From here a logout's SIGTERM or SIGHUP closes the box open and ends the
  // program; the window, once made, first stores what is being written.
  SessionEnd session;

  if (parser.isSet(DesktopDataOption)) {
    const QString problem = datafolder::enter(datafolder::desktopPath(QProcessEnvironment::systemEnvironment()));
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(problem));
      platform.message(problem, caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Warning);
      return 1;
    }
  }

  // The lock is taken on the folder just chosen: it is the one the data files go in.
  FolderLock lock;
  if (!NotePad::claimDataFolder(lock, platform)) return 1;

  NotePad window(platform);
  platform.setParent(&window);
  window.followSession(session);
  window.show();
  return window.exitStatus(app.exec());
}
