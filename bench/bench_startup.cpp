// Start-up, from constructing the window to its first frame, in an empty
// folder and beside a full memo file; and the peak memory of each.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "benchwindow.h"
#include "mainwindow/notepad.h"
#include "platform/platform.h"

namespace {

constexpr int Rounds = 21;
constexpr int MemoryRuns = 5;

// Start-up creates the data files; removing them keeps the folder empty for the next run.
void emptyFolder(const QDir &folder) {
  QFile::remove(folder.filePath(QStringLiteral("Memos.dat")));
  QFile::remove(folder.filePath(QStringLiteral("Book.dat")));
}

struct Peak {
  long before = 0;  // with the application made, before the window
  long after = 0;   // once the window has been painted
};

// One start-up in folder, in a process of its own; its application lives and dies here.
Peak measureMemory(int &argc, char **argv, const QString &folder) {
  QApplication app(argc, argv);
  bench::SilentPlatform platform;
  Peak p;
  if (!QDir::setCurrent(folder)) return p;
  p.before = bench::peakMemoryKiB();
  bench::startUp(platform);
  p.after = bench::peakMemoryKiB();
  return p;
}

// ru_maxrss only ever grows, and a program started by exec keeps the figure of
// the process that started it; so each case runs in a child forked before this
// process has made its application or started a window.
Peak peakInChild(int &argc, char **argv, const QString &folder) {
  std::fflush(stdout);
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const Peak p = measureMemory(argc, argv, folder);
    const bool sent = ::write(fds[1], &p, sizeof p) == ssize_t(sizeof p);
    // _exit: the parent's temporary folders are not this process's to remove.
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  Peak p;
  if (pid < 0 || ::read(fds[0], &p, sizeof p) != ssize_t(sizeof p)) {
    std::fprintf(stderr, "the memory run in %s failed\n", qPrintable(folder));
    p = {};
  }
  ::close(fds[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return p;
}

double median(std::vector<double> v) { return bench::summarize(std::move(v)).median; }

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();

  QTemporaryDir emptyDir, fullDir, edgeDir, hugeDir;
  if (!emptyDir.isValid() || !fullDir.isValid() || !edgeDir.isValid() || !hugeDir.isValid())
    qFatal("no temporary folder");
  const QString previous = QDir::currentPath();
  bench::writeMemoFile(fullDir.filePath(QStringLiteral("Memos.dat")), bench::FullMemoCount);
  bench::writeBookFile(fullDir.filePath(QStringLiteral("Book.dat")));
  // Sparse files of one record and of 2^31 records past the 32,767 a file
  // holds: start-up reads only those, so both should cost the same.
  for (const auto &[dir, records] : {std::pair{&edgeDir, qint64(32768)}, std::pair{&hugeDir, qint64(1) << 31}}) {
    QFile sparse(dir->filePath(QStringLiteral("Memos.dat")));
    if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(records * 1080)) qFatal("cannot make a sparse file");
    bench::writeBookFile(dir->filePath(QStringLiteral("Book.dat")));
  }
  std::printf("start-up: %d memos (%lld bytes) and %d users against an empty folder\n", bench::FullMemoCount,
              QFile(fullDir.filePath(QStringLiteral("Memos.dat"))).size(), bench::Users);

  std::vector<double> emptyPeak, fullPeak, emptyBase, fullBase, edgePeak, hugePeak;
  for (int run = 0; run < MemoryRuns; ++run) {
    const Peak pe = peakInChild(argc, argv, emptyDir.path());
    emptyFolder(emptyDir.path());
    const Peak pf = peakInChild(argc, argv, fullDir.path());
    emptyBase.push_back(pe.before);
    emptyPeak.push_back(pe.after);
    fullBase.push_back(pf.before);
    fullPeak.push_back(pf.after);
    edgePeak.push_back(peakInChild(argc, argv, edgeDir.path()).after);
    hugePeak.push_back(peakInChild(argc, argv, hugeDir.path()).after);
  }

  QApplication app(argc, argv);
  bench::SilentPlatform platform;
  auto emptyStart = [&] {
    QDir::setCurrent(emptyDir.path());
    const double ms = bench::startUp(platform);
    emptyFolder(emptyDir.path());
    return ms;
  };
  auto fullStart = [&] {
    QDir::setCurrent(fullDir.path());
    return bench::startUp(platform);
  };

  auto startIn = [&](const QTemporaryDir &dir) {
    QDir::setCurrent(dir.path());
    return bench::startUp(platform);
  };

  // The cases take turns, so a busy spell on the machine falls on all alike.
  emptyStart();
  fullStart();
  startIn(edgeDir);
  startIn(hugeDir);
  std::vector<double> empty, full, extra, edgeTimes, hugeTimes;
  for (int round = 0; round < Rounds; ++round) {
    empty.push_back(emptyStart());
    full.push_back(fullStart());
    edgeTimes.push_back(startIn(edgeDir));
    hugeTimes.push_back(startIn(hugeDir));
    extra.push_back(full.back() - empty.back());
  }
  QDir::setCurrent(previous);
  const bench::Summary e = bench::summarize(empty), f = bench::summarize(full);
  bench::print("start-up, empty folder", e);
  bench::print("start-up, 32767 memos", f);
  std::printf(
      "full minus empty: %.3f ms between medians, %.3f ms median of the rounds' differences"
      " (target: at most 10 ms)\n",
      f.median - e.median, median(extra));

  const double ep = bench::kibToMiB(median(emptyPeak)), fp = bench::kibToMiB(median(fullPeak));
  std::printf("peak memory, empty folder: %.2f MiB (%.2f MiB before the window)\n", ep,
              bench::kibToMiB(median(emptyBase)));
  std::printf("peak memory, 32767 memos:  %.2f MiB (%.2f MiB before the window)\n", fp,
              bench::kibToMiB(median(fullBase)));
  std::printf("full minus empty: %.2f MiB, medians of %d processes each (target: at most 3 MiB)\n", fp - ep,
              MemoryRuns);
  const bench::Summary g = bench::summarize(edgeTimes), h = bench::summarize(hugeTimes);
  bench::print("start-up, 32768 records (sparse)", g);
  bench::print("start-up, 2^31 records (sparse)", h);
  const double gp = bench::kibToMiB(median(edgePeak)), hp = bench::kibToMiB(median(hugePeak));
  std::printf("2^31 records / 32768: %.2f between medians; peak memory %.2f MiB and %.2f MiB\n", h.median / g.median,
              hp, gp);
  return 0;
}
