// One copy of Norvane in the sharing test, in a process of its own:
//
//   sharingchild FOLDER JOURNAL COPY SEED OPERATIONS [census]
//
// It starts the window in FOLDER over the answering double, writes in JOURNAL
// what it found (with census, every memo its view of All shows), then does
// OPERATIONS operations chosen by SEED, each written down before and after,
// and closes the window as Exit does. Its process may be killed at any moment.
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <memory>

#include "forms/mainwindow/notepad.h"
#include "sharing/journal.h"
#include "sharing/operations.h"
#include "support/answeringplatform.h"

int main(int argc, char *argv[]) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if ((args.size() != 6 && args.size() != 7) || !QDir::setCurrent(args[1]))
    qFatal("usage: sharingchild FOLDER JOURNAL COPY SEED OPERATIONS [census]");
  sharing::JournalWriter journal(args[2]);
  if (!journal.isOpen()) qFatal("the journal cannot be opened");
  const int copy = args[3].toInt(), operations = args[5].toInt();

  AnsweringPlatform platform;
  auto form = std::make_unique<NotePad>(platform);
  sharing::CopyAtWork work(*form, platform, journal, copy, args[4].toUInt());
  sharing::Start start{copy, form->MemoCount, form->UserCount, work.newBoxes(), {}};
  if (args.size() == 7 && args[6] == u"census") start.census = work.census();
  journal.start(start);
  for (int seq = 1; seq <= operations; ++seq) work.step(seq);
  form.reset();
  journal.end();
  return 0;
}
