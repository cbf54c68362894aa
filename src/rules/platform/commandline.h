#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Norvane's command line: every option it takes, Qt's own among them, and
// what the program is to do about the words it was started with. It is read
// before any window system is asked for, so that a wrong option is said in
// one line and ends the program with 1, and --help, --help-all, --version and
// --autostart answer with or without a display.
class CommandLine {
 public:
  enum class Action {
    Run,             // make the window, on the data folder the reading names
    Refuse,          // say error alone on the standard error and end with 1
    Help,            // --help: the help without Qt's options (showHelp, under an application)
    HelpAll,         // --help-all: the application lists Qt's options, which reread answers
    Version,         // --version (showVersion, under an application)
    AutostartState,  // --autostart alone: say whether Norvane starts at login
    AutostartOn,     // --autostart on, or --autostart=on
    AutostartOff,    // --autostart off, or --autostart=off
  };
  // Where the data files are kept: --data-folder wins over --desktop-data.
  enum class Folder { Current, Desktop, Given };
  struct Reading {
    Action action = Action::Run;
    QString error;  // Refuse: the line, without its line break
    Folder folder = Folder::Current;
    QString given;  // Folder::Given: the DIR of --data-folder, as typed
  };

  CommandLine();

  // Reads the command line, the program's name first. A Run reading may still
  // be refused by reread, once the application has taken its options off.
  Reading read(const QStringList &arguments);
  // Reads the application's command line once more, as QCommandLineParser::process
  // does: --help-all is answered with Qt's options, which the application adds,
  // and a command line the application's own options have left wrong is said
  // in one line; both end the program. What else it finds is a Run reading.
  Reading reread(const QCoreApplication &app);

  // The help without Qt's options, and the name and version, on the standard
  // output; both end the program with 0. They need an application for the
  // program's name and version.
  [[noreturn]] void showHelp() { m_parser.showHelp(); }
  [[noreturn]] void showVersion() { m_parser.showVersion(); }

 private:
  Reading folderReading() const;

  QCommandLineParser m_parser;
};
