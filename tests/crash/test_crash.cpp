// Crash consistency and fault handling of every write the window makes. Each
// operation runs through the real form in a child process under the fault
// layer, once without a fault to count its calls and to learn its result, then
// once for every call and every fault: a kill before the call, after it, or
// inside a write cut at a page boundary; the call failing with EIO or ENOSPC;
// a write taking half and the next one failing for want of space, or every
// later one to its file (so that a rewrite's put-back fails too). After each
// run the data files must hold their old or their new content (after a
// failure: what the program's message says), the next start must show no box
// and change nothing but a record it puts back by a change record, a partial
// record or a compaction's copy may be left only by a kill in the middle of
// writing it, and a compaction of each file must work.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <thread>

#include "crash/childrun.h"
#include "crash/judging.h"
#include "crash/operations.h"
#include "storage/changerecord.h"
#include "support/answeringplatform.h"
#include "support/testmain.h"

namespace {

using namespace crash;

const QStringList Kinds{"kill-before", "kill-after", "kill-cut", "kill-sector", "eio", "enospc", "short", "short-full"};

struct Counts {
  int runs = 0, kills = 0, faults = 0;
  int old = 0, made = 0, corrupt = 0;
  int silentLosses = 0, wrongReports = 0, saidFailures = 0, absorbed = 0;
  int unconfirmedSaid = 0, unconfirmedUnsaid = 0;
  int mended = 0, partialRecords = 0, leftovers = 0, strayPartials = 0, strayFiles = 0;
  int nextStartBoxes = 0, nextStartChanges = 0, compactionFailures = 0;
  int unexpectedBoxes = 0, trouble = 0;
  QStringList problems;

  void add(const Counts &o) {
    runs += o.runs, kills += o.kills, faults += o.faults, old += o.old, made += o.made, corrupt += o.corrupt;
    silentLosses += o.silentLosses, wrongReports += o.wrongReports, saidFailures += o.saidFailures;
    absorbed += o.absorbed, unconfirmedSaid += o.unconfirmedSaid, unconfirmedUnsaid += o.unconfirmedUnsaid;
    mended += o.mended, partialRecords += o.partialRecords, leftovers += o.leftovers;
    strayPartials += o.strayPartials, strayFiles += o.strayFiles;
    nextStartBoxes += o.nextStartBoxes, nextStartChanges += o.nextStartChanges;
    compactionFailures += o.compactionFailures, unexpectedBoxes += o.unexpectedBoxes, trouble += o.trouble;
    problems += o.problems;
  }
  void print(const QString &what) const {
    std::printf(
        "%-18s %4d runs: %3d killed, %3d faulted | old %3d, new %3d, corrupt %d | failures said %3d, absorbed %3d,"
        " silent losses %d, wrong reports %d | unconfirmed said %d, unsaid %d | torn records put back %d, partial "
        "records left %d (stray %d), copies left %d (stray files %d) | next start: boxes %d, changes %d; "
        "compaction failures %d | unexpected boxes %d, crashed or hung %d\n",
        qPrintable(what), runs, kills, faults, old, made, corrupt, saidFailures, absorbed, silentLosses, wrongReports,
        unconfirmedSaid, unconfirmedUnsaid, mended, partialRecords, strayPartials, leftovers, strayFiles,
        nextStartBoxes, nextStartChanges, compactionFailures, unexpectedBoxes, trouble);
    std::fflush(stdout);
  }
};

Counts totals;

struct Run {
  long at = 0;
  QString kind, folder;
  Call call;
  bool unconfirming = false;  // the faulted call is the flush that confirms a new name
  ChildResult child;
};

void judge(const Operation &op, Run &run, Outcomes &outcomes, const Writes &writes, Counts &counts) {
  const QString where =
      QStringLiteral("%1, call %2 (%3 %4), %5").arg(op.name).arg(run.at).arg(run.call.name, run.call.file, run.kind);
  auto problem = [&](int &count, const QString &what) {
    ++count;
    counts.problems << where + QStringLiteral(": ") + what;
  };
  ++counts.runs;
  const ChildResult &child = run.child;
  if (!child.trouble.isEmpty()) return problem(counts.trouble, child.trouble);
  if (child.killed)
    ++counts.kills;
  else
    ++counts.faults;

  // What each file must hold: after a kill either; otherwise what the boxes say.
  enum class Want { Either, Old, New };
  QMap<QString, Want> expected;
  for (const QString &f : DataFiles) expected[f] = child.killed ? Want::Either : Want::New;
  bool saidFailure = false, saidMade = false;
  for (const Box &box : child.boxes) {
    if (containsAny(box.text, op.madeBoxes)) {
      saidMade = true;
    } else if (containsAny(box.text, op.failureBoxes)) {
      saidFailure = true;
      for (const QString &f : filesOf(op, box.text)) expected[f] = Want::Old;
    } else if (!op.flowBoxes.contains(box.text)) {
      problem(counts.unexpectedBoxes, QStringLiteral("unexpected box: ") + box.text);
    }
  }
  if (!child.killed) {
    if (saidFailure)
      ++counts.saidFailures;
    else if (!saidMade)
      ++counts.absorbed;
    if (run.unconfirming) {
      if (saidMade)
        ++counts.unconfirmedSaid;
      else
        problem(counts.unconfirmedUnsaid, QStringLiteral("the disk did not confirm the change, and nothing said so"));
    }
  }

  const QString data = run.folder + QStringLiteral("/data");
  const Files found = snapshot(data);
  // A kill in the middle of a compaction may leave its copy; the next start removes it.
  auto besideTheData = [&data] {
    QStringList left = QDir(data).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    for (const QString &f : DataFiles) left.removeAll(f);
    return left;
  };
  const QStringList leftBeside = besideTheData();
  for (const QString &f : leftBeside)
    if (child.killed && writes.copies.contains(f)) ++counts.leftovers;
  const QList<AnsweringPlatform::Box> first = startIn(data);
  const Files started = snapshot(data);
  for (const auto &box : first) problem(counts.nextStartBoxes, QStringLiteral("the next start showed: ") + box.text);
  for (const QString &f : DataFiles) {
    const bool wasWhole = outcomes.isOld(f, found[f]) || outcomes.isNew(f, found[f]);
    if (found[f] && found[f]->size() % recordLength(f) != 0) {
      // Only a kill inside an append's write leaves part of a record: the start of the new one, after the old.
      const FileState &made = outcomes.newFiles().value(f);
      if (child.killed && (run.kind == u"kill-cut" || run.kind == u"kill-sector") && run.call.file == f && made &&
          made->startsWith(*found[f]))
        ++counts.partialRecords;
      else
        problem(counts.strayPartials, f + QStringLiteral(" holds a partial record no cut append left"));
    }
    if (started[f] == found[f] || (!found[f] && started[f] && started[f]->isEmpty())) continue;
    // A record is put back by the change record beside it: torn, or whole but of a change said to have failed.
    if (!wasWhole || leftBeside.contains(changerecord::nameFor(f)))
      ++counts.mended;
    else
      problem(counts.nextStartChanges, f + QStringLiteral(" was changed by the next start"));
  }
  // Judged as the stop left them, but for a record the next start put back; a
  // missing file that the next start made empty was still missing.
  Files judged = started;
  for (const QString &f : DataFiles)
    if (!found[f]) judged[f] = found[f];
  for (const QString &f : DataFiles) {
    const bool isOld = outcomes.isOld(f, judged[f]), isNew = outcomes.isNew(f, judged[f]);
    const Want want = expected[f];
    if (!isOld && !isNew)
      problem(counts.corrupt, f + QStringLiteral(" is neither old nor new"));
    else if (want == Want::Old && !isOld)
      problem(counts.wrongReports, f + QStringLiteral(" changed although the message said it failed"));
    else if (want == Want::New && !isNew)
      problem(counts.silentLosses, f + QStringLiteral(" lost the change and nothing said so"));
  }
  bool allNew = true;
  for (const QString &f : op.files) allNew = allNew && outcomes.isNew(f, judged[f]);
  ++(allNew ? counts.made : counts.old);
  // After the next start nothing is left beside the data files: neither a
  // compaction's copy nor a change's description.
  for (const QString &f : besideTheData())
    problem(counts.strayFiles, f + QStringLiteral(" was left beside the data files"));

  const QList<AnsweringPlatform::Box> second = startIn(data);
  for (const auto &box : second) problem(counts.nextStartBoxes, QStringLiteral("the second start showed: ") + box.text);
  if (snapshot(data) != started) problem(counts.nextStartChanges, QStringLiteral("the second start changed a file"));

  // The next compaction of each file works from whatever the stop left.
  for (const QString &p : compactionProblems(data, started)) problem(counts.compactionFailures, p);
}

}  // namespace

class TestCrash : public QObject {
  Q_OBJECT

 private slots:
  void everyCallOfEveryWrite_data();
  void everyCallOfEveryWrite();
  void cleanupTestCase();
};

void TestCrash::everyCallOfEveryWrite_data() {
  QTest::addColumn<QString>("operation");
  for (const Operation &op : crash::operations()) QTest::newRow(qPrintable(op.name)) << op.name;
}

void TestCrash::everyCallOfEveryWrite() {
  QFETCH(QString, operation);
  const Operation &op = *crash::operationNamed(operation);
  QTemporaryDir base;
  QVERIFY(base.isValid());
  const QString master = base.filePath(QStringLiteral("master"));
  makeMaster(op, master);

  // The clean run: the calls the operation makes and the content it leaves.
  const QString cleanFolder = base.filePath(QStringLiteral("clean"));
  copyMaster(master, cleanFolder);
  const ChildResult clean = runChild(op, cleanFolder, 0, QString());
  QVERIFY2(clean.trouble.isEmpty() && clean.done, qPrintable(clean.trouble));
  for (const Box &box : clean.boxes) QVERIFY2(op.flowBoxes.contains(box.text), qPrintable(box.text));
  const QList<Call> calls = readCalls(cleanFolder + QStringLiteral("/calls.txt"));
  QCOMPARE(qsizetype(clean.calls), calls.size());
  QVERIFY(!calls.isEmpty());
  Outcomes outcomes(op, snapshot(master), snapshot(cleanFolder + QStringLiteral("/data")));
  QVERIFY(outcomes.oldFiles() != outcomes.newFiles());
  const Writes writes(calls, outcomes);
  QStringList made;
  for (const Call &c : calls)
    made << c.name + u' ' + c.file +
                (c.crossesPage     ? QStringLiteral(" (crosses a page)")
                 : c.crossesSector ? QStringLiteral(" (crosses a sector boundary)")
                                   : QString());
  std::printf("%s: %s\n", qPrintable(op.name), qPrintable(made.join(QStringLiteral(", "))));

  QList<Run> runs;
  for (int i = 0; i < calls.size(); ++i)
    for (const QString &kind : Kinds) {
      if (!applies(kind, calls[i])) continue;
      Run run;
      run.at = i + 1;
      run.kind = kind;
      run.call = calls[i];
      run.folder = base.filePath(QStringLiteral("run%1-%2").arg(run.at).arg(kind));
      // A failed flush of the folder after a data file's new name (a rename over it, the file made) leaves the
      // change unconfirmed.
      run.unconfirming = (kind == u"eio" || kind == u"enospc") && calls[i].name == u"fsync" && calls[i].file == u"." &&
                         i > 0 && DataFiles.contains(calls[i - 1].file) &&
                         (calls[i - 1].name == u"rename" || calls[i - 1].name == u"open");
      copyMaster(master, run.folder);
      runs << run;
    }

  // The children run side by side; judging starts windows, so it stays on this thread.
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  const int width = qBound(1, QThread::idealThreadCount(), 8);
  for (int w = 0; w < width; ++w)
    workers.emplace_back([&] {
      for (int i = next++; i < runs.size(); i = next++) {
        runs[i].child = runChild(op, runs[i].folder, runs[i].at, runs[i].kind);
        // The password checks take a tenth of a second each: done here, side by side.
        const Files found = snapshot(runs[i].folder + QStringLiteral("/data"));
        for (const QString &f : DataFiles) outcomes.isNew(f, found[f]);
      }
    });
  for (std::thread &w : workers) w.join();

  Counts counts;
  for (Run &run : runs) {
    QVERIFY2(run.child.killed || run.child.hit || !run.child.trouble.isEmpty(), qPrintable(run.folder));
    judge(op, run, outcomes, writes, counts);
  }
  counts.print(op.name);
  totals.add(counts);
  for (const QString &p : counts.problems) qWarning("%s", qPrintable(p));

  QCOMPARE(counts.trouble, 0);
  QCOMPARE(counts.corrupt, 0);
  QCOMPARE(counts.silentLosses, 0);
  QCOMPARE(counts.wrongReports, 0);
  QCOMPARE(counts.nextStartBoxes, 0);
  QCOMPARE(counts.nextStartChanges, 0);
  QCOMPARE(counts.compactionFailures, 0);
  QCOMPARE(counts.unexpectedBoxes, 0);
  QVERIFY(counts.kills > 0 && counts.faults > 0);
  QCOMPARE(counts.unconfirmedUnsaid, 0);
  QCOMPARE(counts.strayPartials, 0);
  QCOMPARE(counts.strayFiles, 0);
  // A kill before the first call keeps the old content, one after the last leaves the new, and failures are said.
  QVERIFY(counts.old > 0 && counts.made > 0);
  QVERIFY(counts.saidFailures > 0);
  // Every kind of write the operation makes is caught half-way by some stop, so that the next start (and
  // the next compaction) are tried on what each leaves.
  QCOMPARE(counts.partialRecords > 0, writes.appends);
  QCOMPARE(counts.mended > 0, writes.rewrites);
  QCOMPARE(counts.leftovers > 0, !writes.copies.isEmpty());
}

void TestCrash::cleanupTestCase() { totals.print(QStringLiteral("all operations")); }

NORVANE_TEST_MAIN(TestCrash)
#include "test_crash.moc"
