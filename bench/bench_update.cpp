// Updating one memo in the middle of a full memo file and of a 100-memo file,
// from the click to the next memo on screen, beside a bare durable rewrite of
// the one record in place and a bare durable copy of the whole file.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdio>
#include <vector>

#include "benchdata.h"
#include "benchdisk.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "storage/records.h"
#include "widgets/browserbar.h"
#include "widgets/memobox.h"

namespace {

constexpr int Rounds = 21;

// The least a durable rewrite of one record costs: one write and one flush.
void bareInPlace(int fd, qint64 offset, const MemoRecord &rec) {
  if (::pwrite(fd, rec.data(), MemoRecord::Length, offset) != MemoRecord::Length || ::fdatasync(fd) != 0)
    qFatal("in place: write failed");
}

struct Figures {
  bench::Summary update, inPlace, copy;
};

Figures measureFile(int memos) {
  const bench::WorkFolder folder;
  bench::writeMemoFile(QStringLiteral("Memos.dat"), memos);
  bench::writeMemoFile(QStringLiteral("other.dat"), memos);
  ::sync();

  bench::SilentPlatform platform;
  NotePad form(platform);
  form.Command2_Click();
  form.HScroll1->setValue(form.ViewCount / 2);
  const qint32 record = form.ViewList[form.ViewPos - 1];
  const int fd = ::open("other.dat", O_RDWR | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open the in-place file");
  MemoRecord rec;
  rec.store(MemoRecord::MemoText, QStringLiteral("rewritten in place"));

  std::vector<double> update, inPlace, copy;
  // One untimed round first; then the three take turns, so a busy spell on the machine falls on all alike.
  for (int round = 0; round <= Rounds; ++round) {
    form.Text1->setText(QStringLiteral("Updated in round %1").arg(round));
    const double u = bench::timeOnce([&] { form.Image2_Click(); });
    const double i = bench::timeOnce([&] { bareInPlace(fd, qint64(record - 1) * MemoRecord::Length, rec); });
    const double c = bench::timeOnce([] { bench::bareDurableCopy("other.dat", "copy.tem", "copy.dat"); });
    if (round == 0) continue;
    update.push_back(u);
    inPlace.push_back(i);
    copy.push_back(c);
  }
  ::close(fd);
  // A box other than the update's own means a round went wrong.
  QStringList others;
  for (const AnsweringPlatform::Box &box : platform.boxes)
    if (box.text != QStringLiteral("Memo updated!")) others << box.text;
  if (!others.isEmpty())
    std::printf("%d rounds went wrong, the last saying: %s\n", int(others.size()), qPrintable(others.last()));
  std::printf("updating record %d of %d, %d rounds\n", record, memos, Rounds);
  return {bench::summarize(update), bench::summarize(inPlace), bench::summarize(copy)};
}

void print(const char *what, const Figures &f) {
  bench::print(std::string(what) + ", update", f.update);
  bench::print(std::string(what) + ", bare record in place", f.inPlace);
  bench::print(std::string(what) + ", bare durable copy", f.copy);
  std::printf("%s: update / in place %.2f, update / copy %.2f, between medians\n", what,
              f.update.median / f.inPlace.median, f.update.median / f.copy.median);
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);
  const Figures full = measureFile(bench::FullMemoCount), small = measureFile(100);
  print("32767 memos", full);
  print("100 memos", small);
  std::printf("full / 100 memos, update: %.2f between medians\n", full.update.median / small.update.median);
  return 0;
}
