#pragma once

#include <sys/types.h>

#include <QList>
#include <QString>
#include <functional>

namespace crash {

struct Operation;

// One counted call of the fault layer's log.
struct Call {
  QString name, file;
  bool writes = false;
  bool crossesPage = false;    // a write cut at its first page boundary leaves part of it
  bool crossesSector = false;  // the same for a sector boundary that is not that page boundary
};

QList<Call> readCalls(const QString &log);

struct Box {
  int icon = 0;
  QString title, text;
};

// What became of one run of the child.
struct ChildResult {
  bool killed = false;
  bool done = false;
  QString trouble;  // a crash, a hang, a run that did not end as it should
  QList<Box> boxes;
  long calls = 0;
  bool hit = false;  // the layer's fault came
  // The calls counted apart: reads, looks at an open file (statx), tries to lock.
  long reads = 0, stats = 0, locks = 0;
  // With again: what the window showed after the operation, the boxes of what the user did next,
  // and what the window showed then.
  QString shown;
  QList<Box> againBoxes;
  QString window;
};

// The calls the fault layer counts apart, as its log names them.
struct ApartCall {
  QString counter, name, file;  // counter: read, stat or lock
};
QList<ApartCall> readApartCalls(const QString &log);

// How long the fault layer's stalls wait.
inline constexpr int StallMs = 1000;

// Runs operation op in folder/data under the fault layer, with fault kind at
// call at (0: none), logging the calls to folder/calls.txt, those counted
// apart to folder/apart.txt and, when journaled, what they changed to
// folder/journal.bin. A child that stops itself (kind "stop") is handed to
// whenStopped, then continued. With again, the child goes on as the
// operation's again says, the files as the operation left them copied to
// folder/first.
ChildResult runChild(const Operation &op, const QString &folder, long at, const QString &kind, bool journaled = false,
                     const std::function<void()> &whenStopped = {}, bool again = false);

}  // namespace crash
