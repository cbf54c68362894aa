// Start-up, from constructing the window to its first frame, in an empty
// folder and beside a full memo file, against the bare window of the same
// controls; the peak memory of each; and, on an X display, each program from
// its process's start to its first paint.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barewindow.h"
#include "benchdata.h"
#include "benchtiming.h"
#include "benchwindow.h"
#include "forms/mainwindow/notepad.h"
#include "platform/platform.h"
#include "xfirstpaint.h"

namespace {

// Rounds of each case, a multiple of the three so that each begins as many:
// a start takes a few milliseconds, which a busy machine moves by a tenth.
constexpr int Rounds = 63;
constexpr int MemoryRuns = 5;
constexpr int ProcessRounds = 63;

using bench::MakeWindow;
using bench::startUp;

MakeWindow form(Platform &platform) {
  return [&platform] { return std::make_unique<NotePad>(platform); };
}

MakeWindow bare() {
  return [] { return std::make_unique<BareWindow>(); };
}

// Start-up creates the data files; removing them keeps the folder empty for the next run.
void emptyFolder(const QDir &folder) {
  QFile::remove(folder.filePath(QStringLiteral("Memos.dat")));
  QFile::remove(folder.filePath(QStringLiteral("Book.dat")));
}

struct Peak {
  long before = 0;  // with the application made, before the window
  long after = 0;   // once the window has been painted and its alarm list built
};

// One start-up in folder, in a process of its own; its application lives and
// dies here. Without a folder it starts the bare window.
Peak measureMemory(int &argc, char **argv, const QString &folder) {
  QApplication app(argc, argv);
  bench::SilentPlatform platform;
  Peak p;
  if (!folder.isEmpty() && !QDir::setCurrent(folder)) return p;
  p.before = bench::peakMemoryKiB();
  // The figure includes what start-up builds right after the first paint.
  startUp(folder.isEmpty() ? bare() : form(platform), true);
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
    std::fprintf(stderr, "the memory run in %s failed\n", folder.isEmpty() ? "the bare window" : qPrintable(folder));
    p = {};
  }
  ::close(fds[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return p;
}

using bench::median;

// Runs one round of the cases, each round beginning with the next: a start
// leaves the file system work it has not finished (the empty folder's files,
// made durably and removed), which would otherwise fall on the case after it
// every round.
void inTurn(int round, const std::vector<std::function<void()>> &cases) {
  for (size_t k = 0; k < cases.size(); ++k) cases[(size_t(round) + k) % cases.size()]();
}

// The most start-up may cost beside the bare window, in time and in peak memory.
constexpr double BareTarget = 1.05;

struct Figures {
  std::vector<double> empty, full, bare;

  // Differences and ratios are taken round by round, so a busy spell on the
  // machine falls on both sides of each alike.
  void report(const char *what, double emptyTarget) const {
    std::vector<double> extra, emptyRatio, fullRatio;
    for (size_t i = 0; i < full.size(); ++i) {
      extra.push_back(full[i] - empty[i]);
      emptyRatio.push_back(empty[i] / bare[i]);
      fullRatio.push_back(full[i] / bare[i]);
    }
    const bench::Summary e = bench::summarize(empty), f = bench::summarize(full), b = bench::summarize(bare);
    bench::print(std::string(what) + ", empty folder", e);
    bench::print(std::string(what) + ", 32767 memos", f);
    bench::print(std::string(what) + ", bare window", b);
    std::printf("  full minus empty: %.3f ms between medians, %.3f ms median of the rounds' differences\n",
                f.median - e.median, median(extra));
    if (emptyTarget > 0)
      bench::printTarget(std::string(what) + ", 32767 memos minus empty", median(extra), emptyTarget, "ms");
    std::printf("  / bare window between medians: empty %.3f, 32767 memos %.3f; medians of the rounds' ratios:\n",
                e.median / b.median, f.median / b.median);
    bench::printTarget(std::string(what) + ", empty folder / bare window", median(emptyRatio), BareTarget);
    bench::printTarget(std::string(what) + ", 32767 memos / bare window", median(fullRatio), BareTarget);
    std::printf("  p95 of the rounds' ratios: empty %.3f, 32767 memos %.3f\n", bench::summarize(emptyRatio).p95,
                bench::summarize(fullRatio).p95);
    std::fflush(stdout);
  }
};

// Norvane and the bare window as programs, started afresh each round on the
// X display, each from its process's start to its window's first paint.
void processFigures(const QString &emptyDir, const QString &fullDir) {
  XFirstPaint x;
  if (!x.ok()) {
    std::printf("process start to first paint: not measured, %s; run under xvfb-run -a\n", qPrintable(x.describe()));
    return;
  }
  const QString binaries = QCoreApplication::applicationDirPath();
  const QString norvane = QStringLiteral(NORVANE_PROGRAM), bareWindow = binaries + QStringLiteral("/bench_barewindow");
  std::printf("process start to first paint on the %s, %d rounds:\n", qPrintable(x.describe()), ProcessRounds);
  x.run(norvane, fullDir);
  x.run(bareWindow, emptyDir);
  Figures p;
  std::vector<double> fullLibraries, bareLibraries;
  for (int round = 0; round < ProcessRounds; ++round)
    inTurn(round, {[&] {
                     p.empty.push_back(x.run(norvane, emptyDir));
                     emptyFolder(emptyDir);
                   },
                   [&] {
                     p.full.push_back(x.run(norvane, fullDir));
                     fullLibraries.push_back(x.librariesAtFirstPaint());
                   },
                   [&] {
                     p.bare.push_back(x.run(bareWindow, emptyDir));
                     bareLibraries.push_back(x.librariesAtFirstPaint());
                   }});
  p.report("process", 0);
  std::printf("  shared libraries mapped at the first paint: norvane %.0f, bare window %.0f\n", median(fullLibraries),
              median(bareLibraries));
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();

  QTemporaryDir emptyDir, fullDir;
  if (!emptyDir.isValid() || !fullDir.isValid()) qFatal("no temporary folder");
  const QString previous = QDir::currentPath();
  bench::writeOffice(QDir(fullDir.path()));
  std::printf("start-up: %d memos (%lld bytes) and %d users against an empty folder and the bare window; %ld cores\n",
              bench::FullMemoCount, QFile(fullDir.filePath(QStringLiteral("Memos.dat"))).size(), bench::Users,
              sysconf(_SC_NPROCESSORS_ONLN));

  std::vector<double> emptyPeak, fullPeak, barePeak, emptyBase, fullBase, bareBase;
  for (int run = 0; run < MemoryRuns; ++run) {
    const Peak pe = peakInChild(argc, argv, emptyDir.path());
    emptyFolder(emptyDir.path());
    const Peak pf = peakInChild(argc, argv, fullDir.path());
    const Peak pb = peakInChild(argc, argv, QString());
    emptyBase.push_back(pe.before);
    emptyPeak.push_back(pe.after);
    fullBase.push_back(pf.before);
    fullPeak.push_back(pf.after);
    bareBase.push_back(pb.before);
    barePeak.push_back(pb.after);
  }

  QApplication app(argc, argv);
  bench::SilentPlatform platform;
  auto emptyStart = [&] {
    QDir::setCurrent(emptyDir.path());
    const double ms = startUp(form(platform));
    emptyFolder(emptyDir.path());
    return ms;
  };
  auto fullStart = [&] {
    QDir::setCurrent(fullDir.path());
    return startUp(form(platform));
  };
  auto bareStart = [&] {
    QDir::setCurrent(emptyDir.path());
    return startUp(bare());
  };

  emptyStart();
  fullStart();
  bareStart();
  Figures w;
  for (int round = 0; round < Rounds; ++round)
    inTurn(round, {[&] { w.empty.push_back(emptyStart()); }, [&] { w.full.push_back(fullStart()); },
                   [&] { w.bare.push_back(bareStart()); }});
  QDir::setCurrent(previous);
  std::printf("in this process, offscreen, from constructing the window to its first paint, %d rounds:\n", Rounds);
  w.report("start-up", 1);

  const double ep = bench::kibToMiB(median(emptyPeak)), fp = bench::kibToMiB(median(fullPeak)),
               bp = bench::kibToMiB(median(barePeak));
  std::printf("peak memory, empty folder: %.2f MiB (%.2f MiB before the window)\n", ep,
              bench::kibToMiB(median(emptyBase)));
  std::printf("peak memory, 32767 memos:  %.2f MiB (%.2f MiB before the window)\n", fp,
              bench::kibToMiB(median(fullBase)));
  std::printf("peak memory, bare window:  %.2f MiB (%.2f MiB before the window)\n", bp,
              bench::kibToMiB(median(bareBase)));
  std::printf("medians of %d processes each:\n", MemoryRuns);
  bench::printTarget("peak memory, 32767 memos minus empty", fp - ep, 3, "MiB");
  bench::printTarget("peak memory, empty folder / bare window", ep / bp, BareTarget);
  bench::printTarget("peak memory, 32767 memos / bare window", fp / bp, BareTarget);

  processFigures(emptyDir.path(), fullDir.path());
  return 0;
}
