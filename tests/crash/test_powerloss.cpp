// Power loss at every call of every write the window makes. Each operation
// runs through the real form in a child process under the fault layer, which
// journals every change the run makes to the data folder and every flush; it
// runs once without a fault, and once for every call made to fail (EIO,
// ENOSPC, a write taking half and the next failing for want of space, or
// every later one to its file). From
// the journal, each cut point (before every call, and after the last) gives
// the disk states a power cut there may leave (see DiskModel::states): what
// each file's last flush made durable, then any prefix of its later writes,
// the last torn at a sector, longer before its data came, or an append's later
// sectors there before its first; the folder's
// names as its last flush left them, then any prefix of the later changes.
//
// In every state the next start must show no box and find every data file
// old or new (a partial record, or a last record starting with a sector of
// zeros, after the old ones is old); new where the program had confirmed the change (no box, or
// its success box, shown before the cut); old where it had said the change
// failed. Where the next start itself changes the folder (it finishes an
// interrupted change), it is run and journaled too, and every cut of it is
// judged the same way. A second start changes nothing, and a compaction of
// each file works from what the first left.
//
// By default at most MostStates states a cut are tried, drawn with a fixed
// seed; NORVANE_POWERLOSS=all tries every one.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "crash/childrun.h"
#include "crash/diskmodel.h"
#include "crash/journal.h"
#include "crash/judging.h"
#include "crash/operations.h"
#include "crash/runcounts.h"
#include "crash/runsteps.h"
#include "storage/changerecord.h"
#include "support/testmain.h"

namespace {

using namespace crash;

const QStringList Kinds{"eio", "enospc", "short", "short-full"};
constexpr qint64 MostStates = 12;
constexpr quint32 Seed = 22;

qint64 mostStates() { return qEnvironmentVariable("NORVANE_POWERLOSS") == u"all" ? 0 : MostStates; }

// What a data file must hold after the next start.
enum class Want { Either, Old, New };
using Wants = QMap<QString, Want>;

// One child's run, the operation or the next start on a state a cut left, with what it changed.
struct JournaledRun : Run {
  QList<DiskEvent> journal;
  QString trouble;
};

void runAll(QList<JournaledRun> &runs, const Operation &op) {
  sideBySide(runs.size(), [&](qsizetype i) {
    JournaledRun &run = runs[i];
    run.child = runChild(op, run.folder, run.at, run.kind, true);
    run.trouble = run.child.trouble;
    if (run.trouble.isEmpty() && !run.child.done) run.trouble = QStringLiteral("the child did not finish");
    if (run.trouble.isEmpty() && run.at > 0 && !run.child.hit) run.trouble = QStringLiteral("the fault never came");
    if (run.trouble.isEmpty()) run.journal = readJournal(run.folder + QStringLiteral("/journal.bin"), &run.trouble);
  });
}

// What the next start made of one state.
struct Start {
  Folder found, after;
  Files foundData, started;
  QList<AnsweringPlatform::Box> boxes, secondBoxes;
  bool secondChanged = false;
  QStringList compaction;
};

// What the program prints of each operation's runs, and of all.
const CountLayout Layout{
    {Count::Runs, Count::Cuts, Count::CutStates, Count::MostAtACut, Count::States, Count::RecoveryStates,
     Count::RecoveryRuns, Count::Cases},
    {Count::Old, Count::Made, Count::Corrupt, Count::SilentLosses, Count::WrongReports},
    {Count::Mended, Count::PartialRecords, Count::ZeroRecords, Count::Leftovers},
    {Count::StrayPartials, Count::StrayFiles},
    {Count::NextStartBoxes, Count::NextStartChanges, Count::CompactionFailures},
    {Count::UnexpectedBoxes, Count::Trouble},
};

RunCounts totals;

QString cutName(long c) {
  return c == 0 ? QStringLiteral("before the first call") : QStringLiteral("after call %1").arg(c);
}

// Whole records, the last of them starting with a sector of zeros: not counted, as the program counts.
bool endsWithZeroRecord(const QString &file, const QByteArray &bytes) {
  return bytes.size() % recordLength(file) == 0 && wholeRecords(file, bytes)->size() < bytes.size();
}

// What a state's next start must never do, whatever the operation had said: show a box, change anything but a
// record it puts back, leave anything beside the data files, or let the next compaction fail.
void judgeState(const Start &st, const QString &where, Outcomes &outcomes, const Writes &writes, RunCounts &counts) {
  for (const auto &box : st.boxes)
    counts.problem(Count::NextStartBoxes, where + QStringLiteral(": the next start showed: ") + box.text);
  for (const auto &box : st.secondBoxes)
    counts.problem(Count::NextStartBoxes, where + QStringLiteral(": the second start showed: ") + box.text);
  if (st.secondChanged)
    counts.problem(Count::NextStartChanges, where + QStringLiteral(": the second start changed a file"));
  for (const QString &p : st.compaction) counts.problem(Count::CompactionFailures, where + QStringLiteral(": ") + p);
  for (const QString &f : DataFiles) {
    const FileState &found = st.foundData[f];
    if (found && found->size() % recordLength(f) != 0) {
      // Only an append torn on its way to the disk leaves part of a record: the start of the new one, its
      // end zeros where the file's length reached the disk before the data.
      const FileState &made = outcomes.newFiles().value(f);
      const qsizetype whole = found->size() / recordLength(f) * recordLength(f);
      qsizetype data = found->size();
      while (data > whole && found->at(data - 1) == 0) --data;
      if (writes.appends && made && made->size() >= found->size() && made->startsWith(found->left(data)))
        counts.count(Count::PartialRecords);
      else
        counts.problem(Count::StrayPartials,
                       where + u' ' + f + QStringLiteral(" holds a partial record no append left"));
    }
    if (found && endsWithZeroRecord(f, *found) &&
        !endsWithZeroRecord(f, outcomes.oldFiles().value(f).value_or(QByteArray()))) {
      if (writes.appends)
        counts.count(Count::ZeroRecords);
      else
        counts.problem(Count::StrayPartials,
                       where + u' ' + f + QStringLiteral(" ends in a record of zeros no append left"));
    }
    if (st.started[f] == found || (!found && st.started[f] && st.started[f]->isEmpty())) continue;
    if (st.found.contains(changerecord::nameFor(f)))
      counts.count(Count::Mended);
    else
      counts.problem(Count::NextStartChanges, where + u' ' + f + QStringLiteral(" was changed by the next start"));
  }
  // A cut before a compaction's copy took its file's name leaves the copy; the next start removes it, and
  // nothing is left beside the data files.
  for (const QString &f : st.found.keys())
    if (writes.copies.contains(f)) counts.count(Count::Leftovers);
  for (const QString &f : st.after.keys())
    if (!DataFiles.contains(f))
      counts.problem(Count::StrayFiles, where + u' ' + f + QStringLiteral(" was left beside the data files"));
}

// What a state must hold after its next start, by what the operation had said before the cut.
void judgeCase(const Start &st, const Wants &wants, const QString &where, const Operation &op, Outcomes &outcomes,
               RunCounts &counts) {
  bool allNew = true;
  for (const QString &f : DataFiles) {
    // Judged as the cut left them, but for a record the next start put back; a
    // missing file that the next start made empty was still missing.
    const FileState judged = st.foundData[f] ? st.started[f] : std::nullopt;
    const bool isOld = outcomes.isOld(f, judged), isNew = outcomes.isNew(f, judged);
    if (op.files.contains(f)) allNew = allNew && isNew;
    if (!isOld && !isNew)
      counts.problem(Count::Corrupt, where + u' ' + f + QStringLiteral(" is neither old nor new"));
    else if (wants[f] == Want::Old && !isOld)
      counts.problem(Count::WrongReports,
                     where + u' ' + f + QStringLiteral(" changed although the message said it failed"));
    else if (wants[f] == Want::New && !isNew)
      counts.problem(Count::SilentLosses, where + u' ' + f + QStringLiteral(" lost the change the program confirmed"));
  }
  counts.count(allNew ? Count::Made : Count::Old);
}

// Every state, once, with the cases that judge it and what its next start did.
class States {
 public:
  explicit States(QString base) : m_base(std::move(base)) {}

  int add(const Folder &folder, bool fromNextStart) {
    const QByteArray key = keyOf(folder);
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) return *found;
    m_folders << folder;
    m_fromNextStart << fromNextStart;
    m_starts << Start{};
    return int(m_index[key] = m_folders.size() - 1);
  }
  qsizetype size() const { return m_folders.size(); }
  const Folder &folder(int i) const { return m_folders[i]; }
  bool fromNextStart(int i) const { return m_fromNextStart[i]; }
  const Start &start(int i) const { return m_starts[i]; }
  QString pathOf(int i) const { return m_base + QStringLiteral("/state%1").arg(i); }

  // Starts the window on every state not started yet, each in a folder of its own.
  bool startAll(int from) {
    for (int i = from; i < m_folders.size(); ++i) {
      const QString data = pathOf(i) + QStringLiteral("/data");
      if (!writeFolder(data, m_folders[i])) return false;
      Start &s = m_starts[i];
      s.found = m_folders[i];
      s.foundData = snapshot(data);
      s.boxes = startIn(data);
      s.started = snapshot(data);
      s.after = readFolder(data);
      s.secondBoxes = startIn(data);
      s.secondChanged = readFolder(data) != s.after;
      s.compaction = compactionProblems(data, s.started);
    }
    return true;
  }

 private:
  QString m_base;
  QList<Folder> m_folders;
  QList<bool> m_fromNextStart;
  QList<Start> m_starts;
  QHash<QByteArray, int> m_index;
};

// The states of each cut of a journaled run, from the folder it started on.
// cut is told the cut's number and its states; false when the journal does not replay.
bool cutsOf(const Folder &start, const JournaledRun &run, const std::function<void(long, const QList<Folder> &)> &cut,
            QString *why) {
  DiskModel disk(start);
  qsizetype e = 0;
  for (long c = 0; c <= run.child.calls; ++c) {
    for (; e < run.journal.size() && run.journal[e].call <= c; ++e)
      if (!disk.apply(run.journal[e])) {
        *why = disk.problem();
        return false;
      }
    cut(c, disk.states(mostStates(), Seed + quint32(c) + quint32(run.at) * 1000u));
  }
  return true;
}

}  // namespace

class TestPowerLoss : public QObject {
  Q_OBJECT

 private slots:
  void everyCutOfEveryWrite_data();
  void everyCutOfEveryWrite();
  void cleanupTestCase();
};

void TestPowerLoss::everyCutOfEveryWrite_data() {
  QTest::addColumn<QString>("operation");
  for (const Operation &op : operations()) QTest::newRow(qPrintable(op.name)) << op.name;
}

void TestPowerLoss::everyCutOfEveryWrite() {
  QFETCH(QString, operation);
  const Operation &op = *operationNamed(operation);
  const Operation &nextStart = *operationNamed(QStringLiteral("first start"));
  QTemporaryDir base;
  QVERIFY(base.isValid());
  const QString master = base.filePath(QStringLiteral("master"));
  makeMaster(op, master);
  const Folder initial = readFolder(master);

  // The clean run first: the calls the operation makes and the content it leaves.
  QList<JournaledRun> runs{{{0, QString(), base.filePath(QStringLiteral("clean")), {}}, {}, {}}};
  copyMaster(master, runs[0].folder);
  runAll(runs, op);
  QVERIFY2(runs[0].trouble.isEmpty(), qPrintable(runs[0].trouble));
  const QList<Call> calls = readCalls(runs[0].folder + QStringLiteral("/calls.txt"));
  const QString unfit = cleanRunProblem(op, runs[0].child, calls);
  QVERIFY2(unfit.isEmpty(), qPrintable(unfit));
  Outcomes outcomes(op, snapshot(master), snapshot(runs[0].folder + QStringLiteral("/data")));
  QVERIFY(outcomes.oldFiles() != outcomes.newFiles());
  const Writes writes(calls, outcomes);

  QList<JournaledRun> faulted;
  for (const Run &run : faultedRuns(calls, Kinds, base.path(), master)) faulted << JournaledRun{run, {}, {}};
  runAll(faulted, op);
  runs += faulted;

  RunCounts counts;
  // Each state with what its data files must be, judged once for each distinct demand.
  States states(base.path());
  QMap<QPair<int, QList<int>>, QString> cases;
  QMap<int, QString> firstFound;  // where each state was first found
  auto demand = [&](int state, const Wants &wants, const QString &where) {
    QList<int> key;
    for (const QString &f : DataFiles) key << int(wants.value(f, Want::Either));
    if (!cases.contains({state, key})) cases[{state, key}] = where;
    if (!firstFound.contains(state)) firstFound[state] = where;
  };
  auto wantsOf = [](const QList<int> &key) {
    Wants wants;
    for (int i = 0; i < DataFiles.size(); ++i) wants[DataFiles[i]] = Want(key[i]);
    return wants;
  };

  for (const JournaledRun &run : runs) {
    counts.count(Count::Runs);
    const QString name = run.at == 0 ? QStringLiteral("clean run")
                                     : QStringLiteral("%1 at call %2 (%3 %4)")
                                           .arg(run.kind)
                                           .arg(run.at)
                                           .arg(calls[run.at - 1].name)
                                           .arg(calls[run.at - 1].file);
    if (!run.trouble.isEmpty()) {
      counts.problem(Count::Trouble, name + QStringLiteral(": ") + run.trouble);
      continue;
    }
    // When each box was shown, and the operation ended: the number of calls made before.
    QList<long> shownAt;
    long endedAt = run.child.calls;
    for (const DiskEvent &e : run.journal)
      if (e.type == JOURNAL_MARK && e.a >= 0)
        shownAt << long(e.call);
      else if (e.type == JOURNAL_MARK)
        endedAt = long(e.call);
    QVERIFY2(shownAt.size() == run.child.boxes.size(), qPrintable(name));
    bool saidFailure = false, saidMade = false;
    for (const Box &box : run.child.boxes) {
      saidFailure = saidFailure || (!containsAny(box.text, op.madeBoxes) && containsAny(box.text, op.failureBoxes));
      saidMade = saidMade || containsAny(box.text, op.madeBoxes);
      if (!containsAny(box.text, op.madeBoxes) && !containsAny(box.text, op.failureBoxes) &&
          !op.flowBoxes.contains(box.text))
        counts.problem(Count::UnexpectedBoxes, name + QStringLiteral(": unexpected box: ") + box.text);
    }
    QString why;
    const bool replayed = cutsOf(
        initial, run,
        [&](long c, const QList<Folder> &folders) {
          counts.count(Count::Cuts);
          counts.count(Count::CutStates, int(folders.size()));
          counts.atLeast(Count::MostAtACut, int(folders.size()));
          Wants wants;
          for (int b = 0; b < run.child.boxes.size(); ++b) {
            const QString &text = run.child.boxes[b].text;
            if (shownAt[b] <= c && !containsAny(text, op.madeBoxes) && containsAny(text, op.failureBoxes))
              for (const QString &f : filesOf(op, text)) wants[f] = Want::Old;
          }
          // Done and told: no box, or only its questions and its success.
          if (c >= endedAt && !saidFailure && !saidMade)
            for (const QString &f : op.files) wants[f] = Want::New;
          for (const Folder &folder : folders)
            demand(states.add(folder, false), wants, name + QStringLiteral(", cut ") + cutName(c));
        },
        &why);
    if (!replayed) counts.problem(Count::Trouble, name + QStringLiteral(": ") + why);
  }
  QVERIFY2(states.startAll(0), "cannot write a state");

  // The next starts that change what they found are cut at every call too, and judged by the same demands.
  QList<JournaledRun> nextStarts;
  QList<int> origins;
  for (int s = 0; s < states.size(); ++s) {
    if (states.start(s).after == states.folder(s)) continue;
    const QString folder = states.pathOf(s) + QStringLiteral("/next");
    if (!writeFolder(folder + QStringLiteral("/data"), states.folder(s))) QFAIL("cannot write a state");
    nextStarts << JournaledRun{{0, QString(), folder, {}}, {}, {}};
    origins << s;
  }
  runAll(nextStarts, nextStart);
  const int firstFromNextStart = int(states.size());
  const auto demanded = cases;
  for (int r = 0; r < nextStarts.size(); ++r) {
    counts.count(Count::RecoveryRuns);
    const JournaledRun &run = nextStarts[r];
    const QString name = QStringLiteral("the next start on the state of %1").arg(firstFound.value(origins[r]));
    if (!run.trouble.isEmpty()) {
      counts.problem(Count::Trouble, name + QStringLiteral(": ") + run.trouble);
      continue;
    }
    // A data file the cut left missing is made by the next start: a change of its own, not the operation's.
    QList<QPair<QList<int>, QString>> originCases;
    for (const auto &[key, where] : demanded.asKeyValueRange()) {
      if (key.first != origins[r]) continue;
      QList<int> wants = key.second;
      for (int f = 0; f < DataFiles.size(); ++f)
        if (!states.folder(origins[r]).contains(DataFiles[f])) wants[f] = int(Want::Either);
      originCases << qMakePair(wants, where);
    }
    QString why;
    if (!cutsOf(
            states.folder(origins[r]), run,
            [&](long c, const QList<Folder> &folders) {
              for (const Folder &folder : folders) {
                const int s = states.add(folder, true);
                for (const auto &[key, where] : originCases)
                  demand(s, wantsOf(key), where + QStringLiteral(", its next start cut ") + cutName(c));
              }
            },
            &why))
      counts.problem(Count::Trouble, name + QStringLiteral(": ") + why);
  }
  QVERIFY2(states.startAll(firstFromNextStart), "cannot write a state");

  // The password checks take a tenth of a second each: made side by side before judging.
  sideBySide(states.size(), [&](qsizetype i) { outcomes.isNew(Book, states.start(int(i)).started[Book]); });

  // What each state shows by itself, whatever was demanded of it.
  counts.count(Count::States, int(states.size()));
  for (int s = 0; s < states.size(); ++s) {
    if (states.fromNextStart(s)) counts.count(Count::RecoveryStates);
    judgeState(states.start(s), QStringLiteral("state %1 (%2)").arg(s).arg(states.folder(s).keys().join(u' ')),
               outcomes, writes, counts);
  }

  // Each state against what was demanded of it.
  for (const auto &[key, where] : cases.asKeyValueRange()) {
    counts.count(Count::Cases);
    judgeCase(states.start(key.first), wantsOf(key.second), where, op, outcomes, counts);
  }

  counts.print(op.name, Layout);
  totals.add(counts);
  for (qsizetype i = 0; i < counts.problems().size() && i < 40; ++i) qWarning("%s", qPrintable(counts.problems()[i]));
  if (counts.problems().size() > 40) qWarning("... and %d more", int(counts.problems().size() - 40));

  for (Count c : NeverSeen)
    QVERIFY2(counts[c] == 0, qPrintable(labelOf(c) + QStringLiteral(": ") + QString::number(counts[c])));
  // A cut before the first call keeps the old content, one after the last leaves the new.
  QVERIFY(counts[Count::Old] > 0 && counts[Count::Made] > 0);
  // Every kind of write the operation makes is caught on its way to the disk.
  QCOMPARE(counts[Count::PartialRecords] > 0, writes.appends);
  QCOMPARE(counts[Count::ZeroRecords] > 0, writes.appends);
  QCOMPARE(counts[Count::Mended] > 0, writes.rewrites);
  QCOMPARE(counts[Count::RecoveryStates] > 0, writes.rewrites);
  QCOMPARE(counts[Count::Leftovers] > 0, !writes.copies.isEmpty());
}

void TestPowerLoss::cleanupTestCase() { totals.print(QStringLiteral("all operations"), Layout); }

NORVANE_TEST_MAIN(TestPowerLoss)
#include "test_powerloss.moc"
