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
#include <cstdio>

#include "crash/childrun.h"
#include "crash/judging.h"
#include "crash/operations.h"
#include "crash/runcounts.h"
#include "crash/runsteps.h"
#include "storage/changerecord.h"
#include "support/answeringplatform.h"
#include "support/testmain.h"

namespace {

using namespace crash;

const QStringList Kinds{"kill-before", "kill-after", "kill-cut", "kill-sector", "eio",
                        "estale",      "enospc",     "short",    "short-full"};

// What the program prints of each operation's runs, and of all.
const CountLayout Layout{
    {Count::Runs, Count::Kills, Count::Faults},
    {Count::Old, Count::Made, Count::Corrupt},
    {Count::SaidFailures, Count::Absorbed, Count::SilentLosses, Count::WrongReports},
    {Count::UnconfirmedSaid, Count::UnconfirmedUnsaid},
    {Count::Mended, Count::PartialRecords, Count::StrayPartials, Count::Leftovers, Count::StrayFiles},
    {Count::NextStartBoxes, Count::NextStartChanges, Count::CompactionFailures},
    {Count::UnexpectedBoxes, Count::Trouble},
};

RunCounts totals;

// A failed flush of the folder after a data file's new name (a rename over it, the file made) leaves the
// change unconfirmed.
bool unconfirming(const QList<Call> &calls, const Run &run) {
  const qsizetype i = run.at - 1;
  return (run.kind == u"eio" || run.kind == u"estale" || run.kind == u"enospc") && calls[i].name == u"fsync" &&
         calls[i].file == u"." && i > 0 && DataFiles.contains(calls[i - 1].file) &&
         (calls[i - 1].name == u"rename" || calls[i - 1].name == u"open");
}

void judge(const Operation &op, const QList<Call> &calls, const Run &run, Outcomes &outcomes, const Writes &writes,
           RunCounts &counts) {
  const Call &call = calls[run.at - 1];
  const QString where =
      QStringLiteral("%1, call %2 (%3 %4), %5").arg(op.name).arg(run.at).arg(call.name, call.file, run.kind);
  auto problem = [&](Count c, const QString &what) { counts.problem(c, where + QStringLiteral(": ") + what); };
  counts.count(Count::Runs);
  const ChildResult &child = run.child;
  if (!child.trouble.isEmpty()) return problem(Count::Trouble, child.trouble);
  counts.count(child.killed ? Count::Kills : Count::Faults);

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
      problem(Count::UnexpectedBoxes, QStringLiteral("unexpected box: ") + box.text);
    }
  }
  if (!child.killed) {
    if (saidFailure)
      counts.count(Count::SaidFailures);
    else if (!saidMade)
      counts.count(Count::Absorbed);
    if (unconfirming(calls, run)) {
      if (saidMade)
        counts.count(Count::UnconfirmedSaid);
      else
        problem(Count::UnconfirmedUnsaid, QStringLiteral("the disk did not confirm the change, and nothing said so"));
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
    if (child.killed && writes.copies.contains(f)) counts.count(Count::Leftovers);
  const QList<AnsweringPlatform::Box> first = startIn(data);
  const Files started = snapshot(data);
  for (const auto &box : first) problem(Count::NextStartBoxes, QStringLiteral("the next start showed: ") + box.text);
  for (const QString &f : DataFiles) {
    const bool wasWhole = outcomes.isOld(f, found[f]) || outcomes.isNew(f, found[f]);
    if (found[f] && found[f]->size() % recordLength(f) != 0) {
      // Only a kill inside an append's write leaves part of a record: the start of the new one, after the old.
      const FileState &made = outcomes.newFiles().value(f);
      if (child.killed && (run.kind == u"kill-cut" || run.kind == u"kill-sector") && call.file == f && made &&
          made->startsWith(*found[f]))
        counts.count(Count::PartialRecords);
      else
        problem(Count::StrayPartials, f + QStringLiteral(" holds a partial record no cut append left"));
    }
    if (started[f] == found[f] || (!found[f] && started[f] && started[f]->isEmpty())) continue;
    // A record is put back by the change record beside it: torn, or whole but of a change said to have failed.
    if (!wasWhole || leftBeside.contains(changerecord::nameFor(f)))
      counts.count(Count::Mended);
    else
      problem(Count::NextStartChanges, f + QStringLiteral(" was changed by the next start"));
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
      problem(Count::Corrupt, f + QStringLiteral(" is neither old nor new"));
    else if (want == Want::Old && !isOld)
      problem(Count::WrongReports, f + QStringLiteral(" changed although the message said it failed"));
    else if (want == Want::New && !isNew)
      problem(Count::SilentLosses, f + QStringLiteral(" lost the change and nothing said so"));
  }
  bool allNew = true;
  for (const QString &f : op.files) allNew = allNew && outcomes.isNew(f, judged[f]);
  counts.count(allNew ? Count::Made : Count::Old);
  // After the next start nothing is left beside the data files: neither a
  // compaction's copy nor a change's description.
  for (const QString &f : besideTheData())
    problem(Count::StrayFiles, f + QStringLiteral(" was left beside the data files"));

  const QList<AnsweringPlatform::Box> second = startIn(data);
  for (const auto &box : second) problem(Count::NextStartBoxes, QStringLiteral("the second start showed: ") + box.text);
  if (snapshot(data) != started) problem(Count::NextStartChanges, QStringLiteral("the second start changed a file"));

  // The next compaction of each file works from whatever the stop left.
  for (const QString &p : compactionProblems(data, started)) problem(Count::CompactionFailures, p);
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
  const QList<Call> calls = readCalls(cleanFolder + QStringLiteral("/calls.txt"));
  const QString unfit = cleanRunProblem(op, clean, calls);
  QVERIFY2(unfit.isEmpty(), qPrintable(unfit));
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

  // The children run side by side; judging starts windows, so it stays on this thread.
  QList<Run> runs = faultedRuns(calls, Kinds, base.path(), master);
  sideBySide(runs.size(), [&](qsizetype i) {
    runs[i].child = runChild(op, runs[i].folder, runs[i].at, runs[i].kind);
    // The password checks take a tenth of a second each: done here, side by side.
    const Files found = snapshot(runs[i].folder + QStringLiteral("/data"));
    for (const QString &f : DataFiles) outcomes.isNew(f, found[f]);
  });

  RunCounts counts;
  for (const Run &run : runs) {
    QVERIFY2(run.child.killed || run.child.hit || !run.child.trouble.isEmpty(), qPrintable(run.folder));
    judge(op, calls, run, outcomes, writes, counts);
  }
  counts.print(op.name, Layout);
  totals.add(counts);
  for (const QString &p : counts.problems()) qWarning("%s", qPrintable(p));

  for (Count c : NeverSeen)
    QVERIFY2(counts[c] == 0, qPrintable(labelOf(c) + QStringLiteral(": ") + QString::number(counts[c])));
  QVERIFY(counts[Count::Kills] > 0 && counts[Count::Faults] > 0);
  QCOMPARE(counts[Count::UnconfirmedUnsaid], 0);
  // A kill before the first call keeps the old content, one after the last leaves the new, and failures are said.
  QVERIFY(counts[Count::Old] > 0 && counts[Count::Made] > 0);
  QVERIFY(counts[Count::SaidFailures] > 0);
  // Every kind of write the operation makes is caught half-way by some stop, so that the next start (and
  // the next compaction) are tried on what each leaves.
  QCOMPARE(counts[Count::PartialRecords] > 0, writes.appends);
  QCOMPARE(counts[Count::Mended] > 0, writes.rewrites);
  QCOMPARE(counts[Count::Leftovers] > 0, !writes.copies.isEmpty());
}

void TestCrash::cleanupTestCase() { totals.print(QStringLiteral("all operations"), Layout); }

NORVANE_TEST_MAIN(TestCrash)
#include "test_crash.moc"
