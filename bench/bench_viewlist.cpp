// Building the view list for one user over a full memo file, beside two bare
// scans of the same file that do only the reading and the comparing: one
// through a mapping of the file, as the view list reads it, and one in blocks,
// as it read the file before.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "mainwindow/notepad.h"
#include "storage/records.h"
#include "widgets/userbox.h"

namespace {

constexpr int Rounds = 101;

QByteArrayView trimmedBytes(const char *p, int width) {
  int first = 0, last = width;
  while (first < last && p[first] == ' ') ++first;
  while (last > first && p[last - 1] == ' ') --last;
  return QByteArrayView(p + first, last - first);
}

// Selects as the view list does, the memos to All and those to the name.
bool selected(const char *rec, QByteArrayView name) {
  const QByteArrayView to = trimmedBytes(rec + MemoRecord::MemoTo.offset, MemoRecord::MemoTo.width);
  return to == "All" || to == name;
}

// The least any view list can cost: the whole records of a mapping made once,
// the MemoTo bytes trimmed and compared, the matches counted.
qint32 bareMappedScan(const char *map, qint64 bytes, QByteArrayView name) {
  qint32 matches = 0;
  for (qint64 at = 0; at + MemoRecord::Length <= bytes; at += MemoRecord::Length)
    if (selected(map + at, name)) ++matches;
  return matches;
}

// The same from 64 KiB blocks read from an open file.
qint32 bareBlockScan(int fd, QByteArrayView name) {
  qint32 matches = 0;
  bench::scanBlocks(fd, [&](const char *rec) {
    if (selected(rec, name)) ++matches;
  });
  return matches;
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);

  const bench::WorkFolder folder;
  bench::writeOffice();

  const QString user = QStringLiteral("user7");
  {
    bench::SilentPlatform platform;
    NotePad form(platform);
    // Start-up leaves the form outside the view; this enters it, listing All's
    // memos once. Nothing has read the file since it was opened, so this scan
    // maps it: in the program the alarm list's scan after the first paint does.
    const double entering = bench::timeOnce([&] { form.Command2_Click(); });
    form.Combo1->setEditText(user);

    const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) qFatal("cannot open Memos.dat");
    const qint64 bytes = st.st_size;
    void *map = ::mmap(nullptr, size_t(bytes), PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) qFatal("cannot map Memos.dat");
    const char *mapped = static_cast<const char *>(map);
    const QByteArray name = user.toLatin1();

    // The three take turns, so a busy spell on the machine falls on all alike.
    form.BuildViewList();
    qint32 mappedMatches = bareMappedScan(mapped, bytes, name), blockMatches = bareBlockScan(fd, name);
    std::vector<double> view, bareMapped, bareBlocks, toMapped, toBlocks;
    for (int round = 0; round < Rounds; ++round) {
      view.push_back(bench::timeOnce([&] { form.BuildViewList(); }));
      bareMapped.push_back(bench::timeOnce([&] { mappedMatches = bareMappedScan(mapped, bytes, name); }));
      bareBlocks.push_back(bench::timeOnce([&] { blockMatches = bareBlockScan(fd, name); }));
      toMapped.push_back(view.back() / bareMapped.back());
      toBlocks.push_back(view.back() / bareBlocks.back());
    }
    ::munmap(map, size_t(bytes));
    ::close(fd);

    std::printf("view list for %s over %d memos: %d listed, bare scans counted %d mapped and %d in blocks\n",
                qPrintable(user), bench::FullMemoCount, form.ViewCount, mappedMatches, blockMatches);
    if (form.ViewCount != mappedMatches || form.ViewCount != blockMatches)
      std::printf("the selections differ, so the ratios below compare unlike work\n");
    const bench::Summary v = bench::summarize(view), m = bench::summarize(bareMapped), b = bench::summarize(bareBlocks);
    std::printf("entering the view, its scan mapping the file: %.3f ms (one run)\n", entering);
    bench::print("BuildViewList", v);
    bench::print("bare mapped scan", m);
    bench::print("bare block scan", b);
    bench::printRatio("BuildViewList", "bare mapped scan", v, m, toMapped,
                      "targets: median under 2 ms, ratio at most 2");
    bench::printRatio("BuildViewList", "bare block scan", v, b, toBlocks);
  }
  return 0;
}
