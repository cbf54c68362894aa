#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "crash/childrun.h"

// The steps both crash programs take for an operation: a clean run to learn
// its calls, then a run for every call and every kind of fault, side by side.
namespace crash {

struct Operation;

// One run of the child in a folder of its own: the clean run (at 0), or one
// with a fault of kind at call at.
struct Run {
  long at = 0;
  QString kind, folder;
  ChildResult child;
};

// job(0) to job(count - 1) on up to eight threads.
void sideBySide(qsizetype count, const std::function<void(qsizetype)> &job);

// What makes the clean run unfit to judge the others by: it did not end as it
// should, showed a box that is not of the operation's way, made no call, or
// made other calls than its log holds. Empty when nothing does.
QString cleanRunProblem(const Operation &op, const ChildResult &clean, const QList<Call> &calls);

// A run for every call and every kind of fault that can come at it, each in
// base/runN-KIND with a copy of master's files.
QList<Run> faultedRuns(const QList<Call> &calls, const QStringList &kinds, const QString &base, const QString &master);
// The same for calls counted some other way, every kind at each of them, or
// only where comesAt(call's index, kind) says the kind can come.
QList<Run> faultedRuns(qsizetype calls, const QStringList &kinds, const QString &base, const QString &master,
                       const std::function<bool(qsizetype, const QString &)> &comesAt = {});

}  // namespace crash
