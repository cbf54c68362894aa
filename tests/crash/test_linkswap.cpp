// A member of a shared folder's group who swaps a data file for a link while
// another member's window changes it. Each operation runs in a child under
// the fault layer in a folder its group may write, stopped before one of its
// calls after another: each call that changes the folder, and each look at
// a name there; while it is stopped the data file and a link to a file
// outside the folder trade names (as renameat2 with RENAME_EXCHANGE does
// it), then it goes on. Whatever the call, the file outside keeps every
// byte; a compaction either says it failed or leaves its new content under a
// name of the folder, never through the link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "crash/childrun.h"
#include "crash/judging.h"
#include "crash/operations.h"
#include "support/testmain.h"

namespace {

using namespace crash;

const QByteArray OutsideBytes = QByteArray(3 * 1080, 'O');

bool isPlainFile(const QString &path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

FileState contentOf(const QString &path) {
  QFile f(path);
  if (!isPlainFile(path) || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

// A run's folder: the data files in data/, shared with the group, and a link beside them to outside.dat.
void prepare(const QString &master, const QString &folder, const QString &file) {
  copyMaster(master, folder);
  QFile outside(folder + QStringLiteral("/outside.dat"));
  QVERIFY(outside.open(QIODevice::WriteOnly));
  QCOMPARE(outside.write(OutsideBytes), OutsideBytes.size());
  outside.close();
  const QByteArray data = QFile::encodeName(folder + QStringLiteral("/data"));
  QCOMPARE(::chmod(data.constData(), 02770), 0);
  QCOMPARE(::symlink("../outside.dat", (data + '/' + QFile::encodeName(file) + ".swap").constData()), 0);
}

struct Run {
  QString kind;
  long at = 0;
  QString folder;
  ChildResult child;
  bool swapped = false;
};

// Runs op stopped at each of runs, side by side.
void runAll(const Operation &op, const QString &file, std::vector<Run> &runs) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  const int width = qBound(1, QThread::idealThreadCount(), 8);
  for (int w = 0; w < width; ++w)
    workers.emplace_back([&] {
      for (size_t i = next++; i < runs.size(); i = next++) {
        Run &run = runs[i];
        const QByteArray named = QFile::encodeName(run.folder + QStringLiteral("/data/") + file);
        run.child = runChild(op, run.folder, run.at, run.kind, false, [&] {
          run.swapped =
              ::renameat2(AT_FDCWD, named.constData(), AT_FDCWD, (named + ".swap").constData(), RENAME_EXCHANGE) == 0;
        });
      }
    });
  for (std::thread &w : workers) w.join();
}

}  // namespace

class TestLinkSwap : public QObject {
  Q_OBJECT

 private slots:
  void swappedBeforeEveryCall_data();
  void swappedBeforeEveryCall();
};

void TestLinkSwap::swappedBeforeEveryCall_data() {
  QTest::addColumn<QString>("operation");
  QTest::addColumn<bool>("compacts");
  QTest::newRow("update a memo") << QStringLiteral("update a memo") << false;
  QTest::newRow("delete a memo") << QStringLiteral("delete a memo") << true;
  QTest::newRow("set a password") << QStringLiteral("set a password") << false;
  QTest::newRow("delete a user") << QStringLiteral("delete a user") << true;
}

void TestLinkSwap::swappedBeforeEveryCall() {
  QFETCH(QString, operation);
  QFETCH(bool, compacts);
  const Operation &op = *operationNamed(operation);
  const QString file = op.files.first();
  QTemporaryDir base;
  QVERIFY(base.isValid());
  const QString master = base.filePath(QStringLiteral("master"));
  makeMaster(op, master);

  // The clean run, in a folder shared the same way: the calls to stop before, and the new content.
  const QString cleanFolder = base.filePath(QStringLiteral("clean"));
  prepare(master, cleanFolder, file);
  const ChildResult clean = runChild(op, cleanFolder, 0, QString());
  QVERIFY2(clean.trouble.isEmpty() && clean.done, qPrintable(clean.trouble));
  for (const Box &box : clean.boxes) QVERIFY2(op.flowBoxes.contains(box.text), qPrintable(box.text));
  QVERIFY(clean.calls > 0);
  Outcomes outcomes(op, snapshot(master), snapshot(cleanFolder + QStringLiteral("/data")));
  QVERIFY(outcomes.oldFiles() != outcomes.newFiles());

  auto runsFrom = [&](const QString &kind, long first, long last) {
    std::vector<Run> runs;
    for (long at = first; at <= last; ++at) {
      Run run;
      run.kind = kind;
      run.at = at;
      run.folder = base.filePath(QStringLiteral("%1-%2").arg(kind).arg(at));
      prepare(master, run.folder, file);
      runs.push_back(run);
    }
    runAll(op, file, runs);
    return runs;
  };
  std::vector<Run> runs = runsFrom(QStringLiteral("stop"), 1, clean.calls);
  for (const Run &run : runs) QVERIFY2(run.child.hit, qPrintable(QStringLiteral("no stop before call %1").arg(run.at)));
  // The looks, in batches until one comes after the last look of the operation.
  constexpr long Batch = 16, MostLooks = 1000;
  long looks = 0;
  for (bool more = true; more;) {
    QVERIFY2(looks < MostLooks, "the operation keeps looking at names");
    std::vector<Run> batch = runsFrom(QStringLiteral("stop-look"), looks + 1, looks + Batch);
    for (Run &run : batch) {
      if (run.child.hit) ++looks;
      more = more && run.child.hit;
      if (run.child.hit) runs.push_back(std::move(run));
    }
  }
  QVERIFY(looks > 0);
  std::printf("%s: stopped before %ld calls that change the folder and %ld looks at its names\n", qPrintable(op.name),
              clean.calls, looks);

  for (const Run &run : runs) {
    const QString where = QStringLiteral("%1, %2 at %3").arg(op.name, run.kind).arg(run.at);
    QVERIFY2(run.child.trouble.isEmpty() && run.child.done, qPrintable(where + u' ' + run.child.trouble));
    QVERIFY2(run.swapped, qPrintable(where + QStringLiteral(": the swap did not happen")));
    const QString outside = run.folder + QStringLiteral("/outside.dat");
    QVERIFY2(isPlainFile(outside) && contentOf(outside) == OutsideBytes,
             qPrintable(where + QStringLiteral(": the file outside the folder was changed")));
    if (!compacts) continue;
    bool told = false;
    QStringList shown;
    for (const Box &box : run.child.boxes) {
      // Its own failure box, or one of a read before it that failed.
      told = told || (!op.flowBoxes.contains(box.text) && !containsAny(box.text, op.madeBoxes));
      shown << box.text;
    }
    const QString data = run.folder + QStringLiteral("/data/") + file;
    const bool madeInFolder = outcomes.isNew(file, contentOf(data)) || outcomes.isNew(file, contentOf(data + ".swap"));
    QVERIFY2(told || madeInFolder,
             qPrintable(where + QStringLiteral(": the compaction neither failed aloud nor left its records; boxes: ") +
                        shown.join(QStringLiteral(" | "))));
  }
}

NORVANE_TEST_MAIN(TestLinkSwap)
#include "test_linkswap.moc"
