// A data folder on a network share, whose server fails the window's calls as
// such servers do. Each operation, and each way the window reads the files,
// runs through the real form in a child process under the fault layer: once
// without a fault, to count its calls, then once for every call of a kind
// and every fault of that kind:
//   - every call that changes the folder failing with ESTALE (the server no
//     longer knows the file's handle), once or with the handle staying
//     stale, or stalling and then failing with ETIMEDOUT (a soft mount whose
//     server does not answer);
//   - every read of a data file failing with ESTALE (the handle staying
//     stale), with EIO, or stalling;
//   - every look at an open file (the statx under every lock) failing with
//     ESTALE, the handle staying stale and the file opened again by its name,
//     or with no name of the folder opening either, or stalling;
//   - from every try to lock a file on, every try refused, as by a server
//     that cannot give the lock.
// After each run every box is of the operation's way or one the window says
// a failure with, in its own words, naming the file and the server's
// reason; the files hold the old content where a box said the operation
// failed and the new elsewhere; a fault no box told of leaves the window as
// it is after no fault. Then, the server answering again, the user
// looks afresh and tries again what failed (Operation::again): that must
// work, leave the new content and the window as after a run without a
// fault; the next start shows nothing and changes nothing, and a compaction
// of each file works.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "crash/childrun.h"
#include "crash/judging.h"
#include "crash/operations.h"
#include "crash/runcounts.h"
#include "crash/runsteps.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using namespace crash;

// The calls of one kind and the faults that come at them.
struct Family {
  QString counter;  // change (the calls calls.txt logs), or read, stat, lock (those apart.txt logs)
  QStringList kinds;
};
const Family Changes{QStringLiteral("change"), {"estale", "estale-stays", "stall"}};
const Family Reads{QStringLiteral("read"), {"read-estale", "read-eio", "read-stall"}};
const Family Stats{QStringLiteral("stat"), {"stat-estale", "stat-estale-lost", "stat-stall"}};
const Family Locks{QStringLiteral("lock"), {"lock-busy"}};

const Family &familyNamed(const QString &counter) {
  for (const Family *f : {&Changes, &Reads, &Stats, &Locks})
    if (f->counter == counter) return *f;
  qFatal("no family %s", qPrintable(counter));
}

// What the program prints of each row's runs, and of all.
const CountLayout Layout{
    {Count::Runs, Count::Faults},
    {Count::Old, Count::Made, Count::Corrupt},
    {Count::SaidFailures, Count::Absorbed, Count::SilentLosses, Count::WrongReports},
    {Count::Unworded, Count::Unsaid, Count::NotReopened, Count::NotTriedAgain, Count::WindowUnlike},
    {Count::StrayFiles, Count::NextStartBoxes, Count::NextStartChanges, Count::CompactionFailures},
    {Count::UnexpectedBoxes, Count::Trouble},
};

RunCounts totals;

// The server's reason as the program words it, from the C library.
QString reasonText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The reason a fault of kind gives, or none for a lock refused.
QString reasonFor(const QString &kind) {
  if (kind.contains(QStringLiteral("estale"))) return reasonText(ESTALE);
  if (kind.contains(QStringLiteral("eio"))) return reasonText(EIO);
  if (kind.contains(QStringLiteral("stall"))) return reasonText(ETIMEDOUT);
  return {};
}

// A call of the clean run that a family's faults come at.
struct Target {
  QString shown, file;
  // A look at the open file first in a hold, right after its lock (RecordFile::followName's).
  bool lockTime = false;
};

QList<Target> targetsOf(const Family &family, const QString &folder) {
  QList<Target> targets;
  if (family.counter == Changes.counter) {
    for (const Call &c : readCalls(folder + QStringLiteral("/calls.txt")))
      targets << Target{c.name + u' ' + c.file, c.file};
    return targets;
  }
  const QList<ApartCall> apart = readApartCalls(folder + QStringLiteral("/apart.txt"));
  for (qsizetype i = 0; i < apart.size(); ++i) {
    const ApartCall &c = apart[i];
    if (c.counter != family.counter) continue;
    const bool afterLock = i > 0 && apart[i - 1].counter == Locks.counter && apart[i - 1].file == c.file;
    targets << Target{c.name + u' ' + c.file, c.file, c.counter == Stats.counter && afterLock};
  }
  return targets;
}

const QString UserFileNotReopened = QStringLiteral("The user file cannot be opened again; no users can be listed.\r\n");

// The window's texts that go before the reason a file gave, as the window words them.
const QStringList Prefixes{
    texts::AddFailed,
    texts::ChangeFailed + QStringLiteral("\r\n"),
    QStringLiteral("The memo could not be deleted; every memo is kept as it was.\r\n"),
    QStringLiteral("The memo was deleted, but the disk did not confirm it.\r\n"),
    texts::MemoFileNotReopened,
    QStringLiteral("Norvane could not read every record; it goes on with those it read.\r\n"),
    texts::UsersUnreadable,
    texts::UserNotAdded,
    QStringLiteral("The password was not changed; Book.dat is as it was.\r\n"),
    QStringLiteral("The user was not deleted; Book.dat is as it was.\r\n"),
    QStringLiteral("The user was deleted, but the disk did not confirm it.\r\n"),
    UserFileNotReopened,
};
// Before the reason, around the memo's number.
const QString MemoNumber = QStringLiteral("Memo number "), CannotBeRead = QStringLiteral(" cannot be read.\r\n");

// The names a reason is about: the data files and their compaction copies, as the boxes show them.
const QString FileNames = QStringLiteral("(?:Memos\\.dat|Book\\.dat|memo\\.tem|Book\\.del)");
// What the storage says failed, before the reason in brackets.
const QStringList Failed{"cannot be read",
                         "record \\d+ cannot be read",
                         "cannot be written",
                         "cannot be locked",
                         "cannot be opened or created",
                         "cannot be rewritten",
                         "cannot be written to disk",
                         "the disk did not confirm the change"};

QString escaped(const QString &text) { return QRegularExpression::escape(text); }

// The reason a file gave for a fault of kind: its name, what failed and the
// server's reason; for a lock refused, that the file is in use.
QString reasonPattern(const QString &kind) {
  if (kind == u"lock-busy")
    return FileNames + escaped(QStringLiteral(" is in use by another program; nothing was changed."));
  const QString why = QStringLiteral(" \\(") + escaped(reasonFor(kind)) + QStringLiteral("\\)");
  return QStringLiteral("(?:%1: (?:%2)%3|%1 cannot be replaced%3)").arg(FileNames, Failed.join(u'|'), why);
}

// Every box the window may say a fault of kind with: a reason after its text, a reason alone (a file in
// use), or at start-up the reasons of the files that cannot be used.
QRegularExpression saidWith(const QString &kind) {
  const QString reason = reasonPattern(kind);
  QStringList forms{reason, escaped(MemoNumber) + QStringLiteral("\\d+") + escaped(CannotBeRead) + reason,
                    QStringLiteral("(?:%1\r\n)+\r\n%2").arg(reason, escaped(texts::NothingStoredUntilMended))};
  for (const QString &prefix : Prefixes) forms << escaped(prefix) + reason;
  return QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(forms.join(u'|')));
}

// Whether a box says the operation failed: one of its failure boxes, or a file it needed in use. That a
// file cannot be opened again after a compaction says nothing of the compaction, which may have been made.
bool saysFailed(const Operation &op, const QString &text) {
  if (text.startsWith(texts::MemoFileNotReopened) || text.startsWith(UserFileNotReopened)) return false;
  return containsAny(text, op.failureBoxes) ||
         QRegularExpression(QStringLiteral("\\A") + reasonPattern(QStringLiteral("lock-busy")) + QStringLiteral("\\z"))
             .match(text)
             .hasMatch();
}

QString oneLine(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")); }

void judge(const Operation &op, const Target &target, const Run &run, const ChildResult &clean, Outcomes &outcomes,
           RunCounts &counts) {
  const QString where = QStringLiteral("%1, %2 %3 (%4%5)")
                            .arg(op.name, run.kind)
                            .arg(run.at)
                            .arg(target.shown, target.lockTime ? QStringLiteral(", under the lock") : QString());
  const ChildResult &child = run.child;
  // The first problem of a run tells what the window showed in it.
  bool told = false;
  auto problem = [&](Count c, const QString &what) {
    QString text = where + QStringLiteral(": ") + what;
    if (!told) {
      for (const Box &box : child.boxes) text += QStringLiteral("\n  box: ") + oneLine(box.text);
      for (const Box &box : child.againBoxes) text += QStringLiteral("\n  next try's box: ") + oneLine(box.text);
    }
    told = true;
    counts.problem(c, text);
  };
  counts.count(Count::Runs);
  if (!child.trouble.isEmpty()) return problem(Count::Trouble, child.trouble);
  if (!child.done) return problem(Count::Trouble, QStringLiteral("the child did not finish"));
  if (!child.hit) return problem(Count::Trouble, QStringLiteral("the fault never came"));
  counts.count(Count::Faults);

  // Every box is of the operation's way, or says the fault in the window's words with the file and the reason.
  enum class Want { Old, New };
  QMap<QString, Want> expected;
  for (const QString &f : DataFiles) expected[f] = Want::New;
  const QRegularExpression worded = saidWith(run.kind);
  bool saidFailure = false, saidMade = false;
  for (const Box &box : child.boxes) {
    if (op.flowBoxes.contains(box.text)) continue;
    if (!worded.match(box.text).hasMatch()) problem(Count::Unworded, QStringLiteral("the box: ") + oneLine(box.text));
    if (containsAny(box.text, op.madeBoxes)) {
      saidMade = true;
    } else if (saysFailed(op, box.text)) {
      saidFailure = true;
      for (const QString &f : filesOf(op, box.text)) expected[f] = Want::Old;
    }
  }
  if (saidFailure)
    counts.count(Count::SaidFailures);
  else if (!saidMade)
    counts.count(Count::Absorbed);
  QStringList complaints;
  for (const Box &box : child.boxes)
    if (!op.flowBoxes.contains(box.text)) complaints << box.text;
  // A handle gone stale under the lock is given up for the file its name leads to, and the operation goes on.
  if (run.kind == u"stat-estale" && target.lockTime && !complaints.isEmpty())
    problem(Count::NotReopened, QStringLiteral("the file was not opened again by its name"));
  // When the name does not open either, the operation says so; a lock never given ends in the in-use box.
  if (run.kind == u"stat-estale-lost" && target.lockTime && complaints.isEmpty())
    problem(Count::Unsaid, QStringLiteral("the file could not be opened again, and nothing said so"));
  // A fault nobody was told of left nothing to tell: the window shows what it shows after no fault.
  if (complaints.isEmpty() && child.shown != clean.shown)
    problem(Count::Unsaid, QStringLiteral("nothing was said, and the window shows\n  %1\nand after no fault\n  %2")
                               .arg(oneLine(child.shown), oneLine(clean.shown)));
  const QString inUse = target.file + QStringLiteral(" is in use by another program; nothing was changed.");
  if (run.kind == u"lock-busy" &&
      std::none_of(complaints.begin(), complaints.end(), [&](const QString &c) { return c.contains(inUse); }))
    problem(Count::Unsaid, QStringLiteral("no box said that ") + inUse);

  // As the operation left them: old where a box said it failed, new elsewhere.
  const Files first = snapshot(run.folder + QStringLiteral("/first"));
  bool allNew = true;
  for (const QString &f : DataFiles) {
    const bool isOld = outcomes.isOld(f, first[f]), isNew = outcomes.isNew(f, first[f]);
    if (!isOld && !isNew)
      problem(Count::Corrupt, f + QStringLiteral(" is neither old nor new"));
    else if (expected[f] == Want::Old && !isOld)
      problem(Count::WrongReports, f + QStringLiteral(" changed although a box said the operation failed"));
    else if (expected[f] == Want::New && !isNew)
      problem(Count::SilentLosses, f + QStringLiteral(" lost the change and nothing said so"));
    allNew = allNew && (!op.files.contains(f) || isNew);
  }
  counts.count(allNew ? Count::Made : Count::Old);

  // Tried again with the server answering: it works, and the window shows what it shows after no fault.
  for (const Box &box : child.againBoxes)
    if (!op.flowBoxes.contains(box.text))
      problem(Count::NotTriedAgain, QStringLiteral("the next try showed: ") + oneLine(box.text));
  const QString data = run.folder + QStringLiteral("/data");
  const Files after = snapshot(data);
  for (const QString &f : op.files)
    if (!outcomes.isNew(f, after[f]))
      problem(Count::NotTriedAgain, f + QStringLiteral(" does not hold the change after the next try"));
  if (child.window != clean.window)
    problem(Count::WindowUnlike, QStringLiteral("the window shows\n  %1\nand after no fault\n  %2")
                                     .arg(oneLine(child.window), oneLine(clean.window)));

  // The next start finds nothing to say or to change, and leaves nothing beside the data files (a
  // change record whose removal failed it removes); a compaction of each file works.
  for (const auto &box : startIn(data))
    problem(Count::NextStartBoxes, QStringLiteral("the next start showed: ") + oneLine(box.text));
  const Files started = snapshot(data);
  if (started != after) problem(Count::NextStartChanges, QStringLiteral("the next start changed a file"));
  for (const QString &f : QDir(data).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
    if (!DataFiles.contains(f)) problem(Count::StrayFiles, f + QStringLiteral(" was left beside the data files"));
  for (const QString &p : compactionProblems(data, started)) problem(Count::CompactionFailures, p);
}

}  // namespace

class TestNetworkFaults : public QObject {
  Q_OBJECT

 private slots:
  void everyCallFailsAsOnAServer_data();
  void everyCallFailsAsOnAServer();
  void cleanupTestCase();
};

void TestNetworkFaults::everyCallFailsAsOnAServer_data() {
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("counter");
  for (const Operation &op : operations()) {
    if (!op.startsForm) continue;  // the first start makes the files: nothing to read, and no try again
    for (const Family *f : {&Changes, &Reads, &Stats, &Locks})
      QTest::newRow(qPrintable(op.name + QStringLiteral(", ") + f->counter)) << op.name << f->counter;
  }
  for (const Operation &op : readings())
    for (const Family *f : {&Reads, &Stats, &Locks})
      QTest::newRow(qPrintable(op.name + QStringLiteral(", ") + f->counter)) << op.name << f->counter;
}

void TestNetworkFaults::everyCallFailsAsOnAServer() {
  QFETCH(QString, operation);
  QFETCH(QString, counter);
  const Operation &op = *operationNamed(operation);
  const Family &family = familyNamed(counter);
  QTemporaryDir base;
  QVERIFY(base.isValid());
  const QString master = base.filePath(QStringLiteral("master"));
  makeMaster(op, master);

  const QString cleanFolder = base.filePath(QStringLiteral("clean"));
  copyMaster(master, cleanFolder);
  const ChildResult clean = runChild(op, cleanFolder, 0, QString(), false, {}, true);
  QVERIFY2(clean.trouble.isEmpty() && clean.done, qPrintable(QStringLiteral("the clean run: ") + clean.trouble));
  for (const Box &box : clean.boxes + clean.againBoxes)
    QVERIFY2(op.flowBoxes.contains(box.text), qPrintable(QStringLiteral("the clean run showed: ") + box.text));
  const QList<Target> calls = targetsOf(family, cleanFolder);
  const long counted = family.counter == Changes.counter ? clean.calls
                       : family.counter == Reads.counter ? clean.reads
                       : family.counter == Stats.counter ? clean.stats
                                                         : clean.locks;
  QCOMPARE(long(calls.size()), counted);
  QVERIFY2(!calls.isEmpty(), "the operation makes none of these calls");
  Outcomes outcomes(op, snapshot(master), snapshot(cleanFolder + QStringLiteral("/first")));
  QCOMPARE(snapshot(cleanFolder + QStringLiteral("/data")), outcomes.newFiles());
  QStringList shown;
  for (const Target &t : calls) shown << t.shown + (t.lockTime ? QStringLiteral(" (under the lock)") : QString());
  std::printf("%s, %s: %s\n", qPrintable(op.name), qPrintable(counter), qPrintable(shown.join(QStringLiteral(", "))));
  std::fflush(stdout);

  QList<Run> runs = faultedRuns(calls.size(), family.kinds, base.path(), master);
  sideBySide(runs.size(), [&](qsizetype i) {
    runs[i].child = runChild(op, runs[i].folder, runs[i].at, runs[i].kind, false, {}, true);
    // The password checks take a tenth of a second each: done here, side by side.
    for (const QString &sub : {QStringLiteral("/first"), QStringLiteral("/data")}) {
      const Files found = snapshot(runs[i].folder + sub);
      for (const QString &f : DataFiles) outcomes.isNew(f, found[f]);
    }
  });

  RunCounts counts;
  for (const Run &run : runs) judge(op, calls[run.at - 1], run, clean, outcomes, counts);
  counts.print(op.name + QStringLiteral(", ") + counter, Layout);
  totals.add(counts);
  for (const QString &p : counts.problems()) qWarning("%s", qPrintable(p));
  for (Count c : NeverSeen)
    QVERIFY2(counts[c] == 0, qPrintable(labelOf(c) + QStringLiteral(": ") + QString::number(counts[c])));
  QCOMPARE(qsizetype(counts[Count::Faults]), runs.size());
}

void TestNetworkFaults::cleanupTestCase() { totals.print(QStringLiteral("all"), Layout); }

NORVANE_TEST_MAIN(TestNetworkFaults)
#include "test_networkfaults.moc"
