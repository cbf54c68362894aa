// Building the view list for one user over a full memo file, beside a bare
// scan of the same file that does only the reading and the comparing, with
// pread into a buffer of the same size; and the scan under the view list at
// several block sizes, which chose the size it reads in.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <iterator>
#include <string>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/viewlist.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "widgets/userbox.h"

namespace {

constexpr int Rounds = 101;
constexpr double MostRatio = 1.2;  // BuildViewList beside the bare scan, at every size
constexpr qint64 BlockSizesKiB[] = {16, 32, 64, 128, 256, 512};

QByteArrayView trimmedBytes(const char *p, int width) {
  int first = 0, last = width;
  while (first < last && p[first] == ' ') ++first;
  while (last > first && p[last - 1] == ' ') --last;
  return QByteArrayView(p + first, last - first);
}

// The least any view list can cost: whole records in blocks read with pread
// into one buffer of RecordFile::ScanBlockBytes (bench::scanBlocks),
// the MemoTo bytes trimmed and compared with All and the name, the matches counted.
qint32 bareBlockScan(int fd, QByteArrayView name) {
  qint32 matches = 0;
  bench::scanBlocks(fd, [&](const char *rec) {
    const QByteArrayView to = trimmedBytes(rec + MemoRecord::MemoTo.offset, MemoRecord::MemoTo.width);
    if (to == "All" || to == name) ++matches;
  });
  return matches;
}

// The scan BuildViewList makes, with the selection it makes, in blocks of blockBytes.
qint32 viewListScan(RecordFile &file, const ViewSelection &selection, qint64 blockBytes) {
  QList<qint32> list;
  const RecordFile::Scan scanned = file.scan(
      1, file.count(),
      [&](qint32 n, const char *bytes) {
        if (selection.holds(bytes)) list.append(n);
        return true;
      },
      blockBytes);
  if (scanned != RecordFile::Scan::Whole) qFatal("%s", qPrintable(file.errorString()));
  return qint32(list.size());
}

}  // namespace

// BuildViewList beside the bare scan over a memo file of memos records, in a folder of its own.
void atSize(int memos, const QString &user) {
  const bench::WorkFolder folder;
  bench::writeMemoFile(QStringLiteral("Memos.dat"), memos);
  bench::writeBookFile(QStringLiteral("Book.dat"));
  bench::SilentPlatform platform;
  NotePad form(platform);
  form.Command2_Click();
  form.Combo1->setEditText(user);
  const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open Memos.dat");
  const QByteArray name = user.toLatin1();
  form.BuildViewList();
  bareBlockScan(fd, name);
  std::vector<double> view, bare, ratio;
  for (int round = 0; round < Rounds; ++round) {
    view.push_back(bench::timeOnce([&] { form.BuildViewList(); }));
    bare.push_back(bench::timeOnce([&] { bareBlockScan(fd, name); }));
    ratio.push_back(view.back() / bare.back());
  }
  ::close(fd);
  const bench::Summary v = bench::summarize(view), b = bench::summarize(bare);
  std::printf(
      "%6d memos: BuildViewList %8.3f ms, bare block scan %8.3f ms, ratio %.2f (median of the rounds' ratios)\n", memos,
      v.median, b.median, bench::median(ratio));
  bench::printTarget(std::to_string(memos) + " memos, BuildViewList / bare block scan", bench::median(ratio),
                     MostRatio);
}

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);

  const bench::WorkFolder folder;
  bench::writeOffice();

  const QString user = QStringLiteral("user7");
  bench::SilentPlatform platform;
  NotePad form(platform);
  // Start-up leaves the form outside the view; this enters it, listing All's memos once.
  const double entering = bench::timeOnce([&] { form.Command2_Click(); });
  form.Combo1->setEditText(user);

  const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open Memos.dat");
  const QByteArray name = user.toLatin1();

  // The two take turns, so a busy spell on the machine falls on both alike.
  form.BuildViewList();
  qint32 blockMatches = bareBlockScan(fd, name);
  std::vector<double> view, bare, ratio;
  for (int round = 0; round < Rounds; ++round) {
    view.push_back(bench::timeOnce([&] { form.BuildViewList(); }));
    bare.push_back(bench::timeOnce([&] { blockMatches = bareBlockScan(fd, name); }));
    ratio.push_back(view.back() / bare.back());
  }
  ::close(fd);

  // The block size: every size in each round, so that all see the same machine.
  RecordFile file;
  if (!file.open(QStringLiteral("Memos.dat"), MemoRecord::Length)) qFatal("cannot open Memos.dat");
  const ViewSelection selection(user);
  std::vector<std::vector<double>> bySize(std::size(BlockSizesKiB));
  std::vector<qint32> sizeMatches(std::size(BlockSizesKiB));
  for (int round = 0; round <= Rounds; ++round)
    for (size_t i = 0; i < std::size(BlockSizesKiB); ++i) {
      const double ms =
          bench::timeOnce([&] { sizeMatches[i] = viewListScan(file, selection, BlockSizesKiB[i] * 1024); });
      if (round > 0) bySize[i].push_back(ms);
    }

  std::printf("view list for %s over %d memos: %d listed, the bare scan counted %d; %ld cores\n", qPrintable(user),
              bench::FullMemoCount, form.ViewCount, blockMatches, sysconf(_SC_NPROCESSORS_ONLN));
  if (form.ViewCount != blockMatches) std::printf("the selections differ, so the ratio below compares unlike work\n");
  const bench::Summary v = bench::summarize(view), b = bench::summarize(bare);
  std::printf("entering the view: %.3f ms (one run)\n", entering);
  bench::print("BuildViewList", v);
  bench::print("bare block scan", b);
  bench::printRatio("BuildViewList", "bare block scan", v, b, ratio);
  bench::printTarget("BuildViewList / bare block scan, rounds' ratio", bench::median(ratio), MostRatio);
  std::printf("growth with the file, %d rounds each:\n", Rounds);
  for (int memos : {1000, 8000, bench::FullMemoCount}) atSize(memos, user);
  std::printf("the scan under BuildViewList by block size (RecordFile::ScanBlockBytes is %lld KiB):\n",
              RecordFile::ScanBlockBytes / 1024);
  for (size_t i = 0; i < std::size(BlockSizesKiB); ++i) {
    const std::string label = std::to_string(BlockSizesKiB[i]) + " KiB blocks";
    bench::print(label, bench::summarize(bySize[i]));
    if (sizeMatches[i] != form.ViewCount) std::printf("  it listed %d, not %d\n", sizeMatches[i], form.ViewCount);
  }
  return 0;
}
