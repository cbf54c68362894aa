// Building the view list for one user over a full memo file, beside a bare
// scan of the same file that does only the reading and the comparing.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "mainwindow/notepad.h"
#include "mainwindow/userbox.h"
#include "storage/records.h"

namespace {

constexpr int Rounds = 101;

QByteArrayView trimmedBytes(const char *p, int width) {
  int first = 0, last = width;
  while (first < last && p[first] == ' ') ++first;
  while (last > first && p[last - 1] == ' ') --last;
  return QByteArrayView(p + first, last - first);
}

// The least any view list can cost: whole records in 64 KiB blocks from an
// open file, the MemoTo bytes trimmed and compared, the matches counted. It
// selects as the view list does, the memos to All and those to the name.
qint32 bareScan(int fd, QByteArrayView name) {
  qint32 matches = 0;
  bench::scanBlocks(fd, [&](const char *rec) {
    const QByteArrayView to = trimmedBytes(rec + MemoRecord::MemoTo.offset, MemoRecord::MemoTo.width);
    if (to == "All" || to == name) ++matches;
  });
  return matches;
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);

  const bench::WorkFolder folder;
  bench::writeMemoFile(QStringLiteral("Memos.dat"), bench::FullMemoCount);
  bench::writeBookFile(QStringLiteral("Book.dat"));

  const QString user = QStringLiteral("user7");
  {
    bench::SilentPlatform platform;
    NotePad form(platform);
    // Start-up leaves the form outside the view; this enters it, listing All's memos once.
    form.Command2_Click();
    form.Combo1->setEditText(user);

    const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) qFatal("cannot open Memos.dat");
    const QByteArray name = user.toLatin1();

    // The two take turns, so a busy spell on the machine falls on both alike.
    form.BuildViewList();
    qint32 matches = bareScan(fd, name);
    std::vector<double> view, bare, ratio;
    for (int round = 0; round < Rounds; ++round) {
      view.push_back(bench::timeOnce([&] { form.BuildViewList(); }));
      bare.push_back(bench::timeOnce([&] { matches = bareScan(fd, name); }));
      ratio.push_back(view.back() / bare.back());
    }
    ::close(fd);

    std::printf("view list for %s over %d memos: %d listed, bare scan counted %d\n", qPrintable(user),
                bench::FullMemoCount, form.ViewCount, matches);
    if (form.ViewCount != matches) std::printf("the two selections differ, so the ratio below compares unlike work\n");
    const bench::Summary v = bench::summarize(view), b = bench::summarize(bare);
    bench::print("BuildViewList", v);
    bench::print("bare scan", b);
    std::printf(
        "BuildViewList / bare scan: %.2f between medians, %.2f median of the rounds' ratios"
        " (targets: median under 5 ms, ratio at most 1.3)\n",
        v.median / b.median, bench::summarize(ratio).median);
  }
  return 0;
}
