#include "rules/platform/commandline.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

const QString HelpAllOption = QStringLiteral("help-all");
const QString VersionOption = QStringLiteral("version");
const QString HelpOption = QStringLiteral("help");
const QString DesktopDataOption = QStringLiteral("desktop-data");
const QString DataFolderOption = QStringLiteral("data-folder");
const QString AutostartOption = QStringLiteral("autostart");

using Action = CommandLine::Action;

CommandLine::Reading doing(Action action) {
  CommandLine::Reading reading;
  reading.action = action;
  return reading;
}

CommandLine::Reading refused(const QString &line) {
  CommandLine::Reading reading = doing(Action::Refuse);
  reading.error = line;
  return reading;
}

// --autostart [on|off], also --autostart=on, read by hand: QCommandLineParser
// gives an option a value always or never, and this one's is optional. The
// option stands alone on the command line, so wherever it is named the whole
// command line is its own, and nothing else on it is read. Empty when it is
// not named. arguments come without the program's name.
std::optional<CommandLine::Reading> readAutostart(const QStringList &arguments) {
  // The option as the parser takes it: one dash or two, its value after it or after "=".
  const QString name = QStringLiteral("-") + AutostartOption;
  auto named = [&](const QString &argument) {
    const QString option = argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
    return option == name || option.startsWith(name + u'=');
  };
  if (std::none_of(arguments.begin(), arguments.end(), named)) return std::nullopt;
  const bool joined = named(arguments.first()) && arguments.first().contains(u'=');
  const bool alone = named(arguments.first()) && arguments.size() <= (joined ? 1 : 2);
  const QString value = joined ? arguments.first().section(u'=', 1) : arguments.value(1);
  if (alone && arguments.size() == 1 && !joined) return doing(Action::AutostartState);
  if (alone && value == QStringLiteral("on")) return doing(Action::AutostartOn);
  if (alone && value == QStringLiteral("off")) return doing(Action::AutostartOff);
  return refused(QCoreApplication::translate(
                     "CommandLine", "Norvane's --autostart takes on, off or nothing, and no other arguments: ") +
                 arguments.join(u' '));
}

void describe(QCommandLineParser &parser) {
  parser.setApplicationDescription(
      QCoreApplication::translate("CommandLine",
                                  "Memos and messages for the people who share this computer.\n"
                                  "Norvane keeps its data files, Memos.dat and Book.dat, in the current folder."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({DesktopDataOption, QCoreApplication::translate(
                                           "CommandLine",
                                           "Keep the data files in /var/lib/norvane, which the members of the group "
                                           "norvane share, when this login may write there; otherwise in "
                                           "$XDG_DATA_HOME/norvane (~/.local/share/norvane when XDG_DATA_HOME is not "
                                           "set), created when missing, instead of the current folder. The desktop "
                                           "menu's entry starts Norvane this way.")});
  parser.addOption(
      {DataFolderOption,
       QCoreApplication::translate("CommandLine",
                                   "Keep the data files in DIR, created when missing, instead of the current folder."),
       QStringLiteral("DIR")});
  // Read by readAutostart, before the rest; named here for --help.
  parser.addOption({AutostartOption,
                    QCoreApplication::translate("CommandLine",
                                                "--autostart on starts Norvane at login, as the desktop menu's entry "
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

}  // namespace

CommandLine::CommandLine() {
  m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  describe(m_parser);
  acceptQtOptions(m_parser);
}

CommandLine::Reading CommandLine::read(const QStringList &arguments) {
  if (const std::optional<Reading> autostart = readAutostart(arguments.mid(1))) return *autostart;
  if (!m_parser.parse(arguments))
    return refused(QCoreApplication::translate("CommandLine", "Norvane: ") + m_parser.errorText());
  if (!m_parser.positionalArguments().isEmpty())
    return refused(QCoreApplication::translate("CommandLine", "Norvane takes no arguments besides its options: ") +
                   m_parser.positionalArguments().join(QLatin1Char(' ')));
  if (m_parser.isSet(VersionOption)) return doing(Action::Version);
  if (m_parser.isSet(HelpOption)) return doing(Action::Help);
  if (m_parser.isSet(HelpAllOption)) return doing(Action::HelpAll);
  return folderReading();
}

CommandLine::Reading CommandLine::reread(const QCoreApplication &app) {
  m_parser.process(app);
  return folderReading();
}

CommandLine::Reading CommandLine::folderReading() const {
  Reading reading;
  if (m_parser.isSet(DataFolderOption)) {
    reading.folder = Folder::Given;
    reading.given = m_parser.value(DataFolderOption);
  } else if (m_parser.isSet(DesktopDataOption)) {
    reading.folder = Folder::Desktop;
  }
  return reading;
}
