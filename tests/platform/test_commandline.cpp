#include "rules/platform/commandline.h"
#include "support/coretestmain.h"

namespace {

using Action = CommandLine::Action;

QString nameOf(Action action) {
  switch (action) {
    case Action::Run: return QStringLiteral("run");
    case Action::Refuse: return QStringLiteral("refuse");
    case Action::Help: return QStringLiteral("help");
    case Action::HelpAll: return QStringLiteral("help-all");
    case Action::Version: return QStringLiteral("version");
    case Action::AutostartState: return QStringLiteral("autostart state");
    case Action::AutostartOn: return QStringLiteral("autostart on");
    case Action::AutostartOff: return QStringLiteral("autostart off");
  }
  return QStringLiteral("an action the table does not know");
}

// For a run, where: "current", "desktop" or "in DIR"; for a refusal, its line.
QString detailOf(const CommandLine::Reading &reading) {
  if (reading.action == Action::Refuse) return reading.error;
  if (reading.action != Action::Run) return QString();
  switch (reading.folder) {
    case CommandLine::Folder::Current: return QStringLiteral("current");
    case CommandLine::Folder::Desktop: return QStringLiteral("desktop");
    case CommandLine::Folder::Given: return QStringLiteral("in ") + reading.given;
  }
  return QStringLiteral("a folder the table does not know");
}

}  // namespace

// What a command line tells the program to do, before any application exists.
class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void read_data();
  void read();
};

void TestCommandLine::read_data() {
  QTest::addColumn<QStringList>("arguments");  // after the program's name
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("detail");
  const QString autostartRefused =
      QStringLiteral("Norvane's --autostart takes on, off or nothing, and no other arguments: ");
  const QString noArguments = QStringLiteral("Norvane takes no arguments besides its options: ");
  using L = QStringList;
  // clang-format off
  // Runs, and where the data files are kept.
  QTest::newRow("nothing")                    << L{}                                          << "run" << "current";
  QTest::newRow("desktop data")               << L{"--desktop-data"}                          << "run" << "desktop";
  QTest::newRow("one dash, a long name")      << L{"-desktop-data"}                           << "run" << "desktop";
  QTest::newRow("a data folder")              << L{"--data-folder", "memos"}                  << "run" << "in memos";
  QTest::newRow("a data folder after =")      << L{"--data-folder=../a b"}                    << "run" << "in ../a b";
  QTest::newRow("an empty data folder")       << L{"--data-folder="}                          << "run" << "in ";
  QTest::newRow("a data folder, the last")    << L{"--data-folder", "a", "--data-folder", "b"} << "run" << "in b";
  QTest::newRow("a data folder over desktop") << L{"--desktop-data", "--data-folder", "d"}    << "run" << "in d";
  QTest::newRow("a value like an option")     << L{"--data-folder", "--bogus"}                << "run" << "in --bogus";
  QTest::newRow("Qt's options")               << L{"-platform", "offscreen", "-reverse", "--style=fusion"} << "run" << "current";
  QTest::newRow("Qt's option, two dashes")    << L{"--platform", "offscreen", "--desktop-data"} << "run" << "desktop";
  QTest::newRow("the end of the options")     << L{"--"}                                      << "run" << "current";
  // The console's answers; --version before --help before --help-all.
  QTest::newRow("--help")                     << L{"--help"}                                  << "help" << "";
  QTest::newRow("-h")                         << L{"-h"}                                      << "help" << "";
  QTest::newRow("-help")                      << L{"-help"}                                   << "help" << "";
  QTest::newRow("--help-all")                 << L{"--help-all"}                              << "help-all" << "";
  QTest::newRow("-help-all")                  << L{"-help-all"}                               << "help-all" << "";
  QTest::newRow("--version")                  << L{"--version"}                               << "version" << "";
  QTest::newRow("-v")                         << L{"-v"}                                      << "version" << "";
  QTest::newRow("help and version")           << L{"--help", "--version"}                     << "version" << "";
  QTest::newRow("help-all and version")       << L{"--help-all", "-v"}                        << "version" << "";
  QTest::newRow("help-all and help")          << L{"--help-all", "--help"}                    << "help" << "";
  QTest::newRow("help after Qt's option")     << L{"-platform", "offscreen", "--help"}        << "help" << "";
  QTest::newRow("help beside a data folder")  << L{"--data-folder", "d", "-h"}                << "help" << "";
  // Wrong command lines, each with its one line.
  QTest::newRow("an unknown option")          << L{"--bogus"}                   << "refuse" << "Norvane: Unknown option 'bogus'.";
  QTest::newRow("an unknown letter")          << L{"-x"}                        << "refuse" << "Norvane: Unknown option 'x'.";
  QTest::newRow("two unknown options")        << L{"-x", "--bogus"}             << "refuse" << "Norvane: Unknown options: x, bogus.";
  QTest::newRow("-?")                         << L{"-?"}                        << "refuse" << "Norvane: Unknown option '?'.";
  QTest::newRow("unknown beside help")        << L{"--help", "--bogus"}         << "refuse" << "Norvane: Unknown option 'bogus'.";
  QTest::newRow("unknown after Qt's option")  << L{"-platform", "offscreen", "--bogus"} << "refuse" << "Norvane: Unknown option 'bogus'.";
  QTest::newRow("a value for desktop data")   << L{"--desktop-data=foo"}        << "refuse" << "Norvane: Unexpected value after '--desktop-data'.";
  QTest::newRow("a value for version")        << L{"--version=2"}               << "refuse" << "Norvane: Unexpected value after '--version'.";
  QTest::newRow("a value for help")           << L{"--help=1"}                  << "refuse" << "Norvane: Unexpected value after '--help'.";
  QTest::newRow("no value for -platform")     << L{"-platform"}                 << "refuse" << "Norvane: Missing value after '-platform'.";
  QTest::newRow("no value for a data folder") << L{"--data-folder"}             << "refuse" << "Norvane: Missing value after '--data-folder'.";
  QTest::newRow("an argument")                << L{"memo.txt"}                  << "refuse" << noArguments + "memo.txt";
  QTest::newRow("arguments after an option")  << L{"--desktop-data", "extra", "words"} << "refuse" << noArguments + "extra words";
  QTest::newRow("an argument after --")       << L{"--", "x"}                   << "refuse" << noArguments + "x";
  QTest::newRow("an argument, unknown first") << L{"--bogus", "x"}              << "refuse" << "Norvane: Unknown option 'bogus'.";
  // --autostart, which stands alone, its value optional.
  QTest::newRow("autostart asked")            << L{"--autostart"}               << "autostart state" << "";
  QTest::newRow("autostart asked, one dash")  << L{"-autostart"}                << "autostart state" << "";
  QTest::newRow("autostart on")               << L{"--autostart", "on"}         << "autostart on" << "";
  QTest::newRow("autostart off")              << L{"--autostart", "off"}        << "autostart off" << "";
  QTest::newRow("autostart=on")               << L{"--autostart=on"}            << "autostart on" << "";
  QTest::newRow("autostart=off")              << L{"--autostart=off"}           << "autostart off" << "";
  QTest::newRow("-autostart=on")              << L{"-autostart=on"}             << "autostart on" << "";
  QTest::newRow("-autostart off")             << L{"-autostart", "off"}         << "autostart off" << "";
  QTest::newRow("autostart, a value unknown") << L{"--autostart", "maybe"}      << "refuse" << autostartRefused + "--autostart maybe";
  QTest::newRow("autostart, case counts")     << L{"--autostart", "On"}         << "refuse" << autostartRefused + "--autostart On";
  QTest::newRow("autostart=, empty")          << L{"--autostart="}              << "refuse" << autostartRefused + "--autostart=";
  QTest::newRow("autostart=on=x")             << L{"--autostart=on=x"}          << "refuse" << autostartRefused + "--autostart=on=x";
  QTest::newRow("autostart, two values")      << L{"--autostart", "on", "off"}  << "refuse" << autostartRefused + "--autostart on off";
  QTest::newRow("autostart=on and a value")   << L{"--autostart=on", "off"}     << "refuse" << autostartRefused + "--autostart=on off";
  QTest::newRow("autostart, an option after") << L{"--autostart", "on", "--desktop-data"} << "refuse" << autostartRefused + "--autostart on --desktop-data";
  QTest::newRow("autostart, an option before") << L{"--desktop-data", "--autostart"} << "refuse" << autostartRefused + "--desktop-data --autostart";
  QTest::newRow("autostart after an unknown") << L{"--bogus", "--autostart"}    << "refuse" << autostartRefused + "--bogus --autostart";
  QTest::newRow("autostart after --")         << L{"--", "--autostart"}         << "refuse" << autostartRefused + "-- --autostart";
  QTest::newRow("autostart beside help")      << L{"--help", "--autostart=on"}  << "refuse" << autostartRefused + "--help --autostart=on";
  QTest::newRow("autostart as a value")       << L{"--data-folder", "-autostart"} << "refuse" << autostartRefused + "--data-folder -autostart";
  // Names that are not --autostart.
  QTest::newRow("three dashes")               << L{"---autostart"}              << "refuse" << "Norvane: Unknown option '-autostart'.";
  QTest::newRow("a longer name")              << L{"--autostartx"}              << "refuse" << "Norvane: Unknown option 'autostartx'.";
  QTest::newRow("a longer name with -")       << L{"--autostart-x", "on"}       << "refuse" << "Norvane: Unknown option 'autostart-x'.";
  QTest::newRow("on alone")                   << L{"on"}                        << "refuse" << noArguments + "on";
  // clang-format on
}

void TestCommandLine::read() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, action);
  QFETCH(QString, detail);
  CommandLine commandLine;
  const CommandLine::Reading reading = commandLine.read(QStringList{QStringLiteral("norvane")} + arguments);
  QCOMPARE(nameOf(reading.action), action);
  QCOMPARE(detailOf(reading), detail);
  // Only a refusal has a line to say.
  QCOMPARE(reading.error.isEmpty(), reading.action != Action::Refuse);
}

NORVANE_CORE_TEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
