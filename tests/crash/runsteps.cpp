#include "crash/runsteps.h"

#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "crash/judging.h"
#include "crash/operations.h"

namespace crash {

void sideBySide(qsizetype count, const std::function<void(qsizetype)> &job) {
  std::atomic<qsizetype> next{0};
  std::vector<std::thread> workers;
  const int width = qBound(1, QThread::idealThreadCount(), 8);
  for (int w = 0; w < width; ++w)
    workers.emplace_back([&] {
      for (qsizetype i = next++; i < count; i = next++) job(i);
    });
  for (std::thread &w : workers) w.join();
}

QString cleanRunProblem(const Operation &op, const ChildResult &clean, const QList<Call> &calls) {
  if (!clean.trouble.isEmpty()) return QStringLiteral("the clean run: ") + clean.trouble;
  if (!clean.done) return QStringLiteral("the clean run did not finish");
  for (const Box &box : clean.boxes)
    if (!op.flowBoxes.contains(box.text)) return QStringLiteral("the clean run showed: ") + box.text;
  if (calls.isEmpty()) return QStringLiteral("the clean run made no call");
  if (clean.calls != calls.size())
    return QStringLiteral("the clean run made %1 calls, and its log holds %2").arg(clean.calls).arg(calls.size());
  return {};
}

QList<Run> faultedRuns(qsizetype calls, const QStringList &kinds, const QString &base, const QString &master,
                       const std::function<bool(qsizetype, const QString &)> &comesAt) {
  QList<Run> runs;
  for (qsizetype i = 0; i < calls; ++i)
    for (const QString &kind : kinds) {
      if (comesAt && !comesAt(i, kind)) continue;
      Run run;
      run.at = long(i + 1);
      run.kind = kind;
      run.folder = base + QStringLiteral("/run%1-%2").arg(run.at).arg(kind);
      copyMaster(master, run.folder);
      runs << run;
    }
  return runs;
}

QList<Run> faultedRuns(const QList<Call> &calls, const QStringList &kinds, const QString &base, const QString &master) {
  return faultedRuns(calls.size(), kinds, base, master,
                     [&calls](qsizetype i, const QString &kind) { return applies(kind, calls[i]); });
}

}  // namespace crash
