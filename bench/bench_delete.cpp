// Deleting one memo from the middle of a full memo file, from the confirmed
// question to the next memo on screen, beside a bare durable copy of the same
// file: large blocks, flushed to disk, renamed into place.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "benchdata.h"
#include "benchdisk.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "widgets/browserbar.h"

namespace {

constexpr int Rounds = 21;

const QString DeleteTitle = QStringLiteral("Delete?");

// Deletions from a memo file of memos records, each round from a fresh copy, in a folder of its own.
void measure(int memos) {
  const bench::WorkFolder folder;
  bench::writeMemoFile(QStringLiteral("master.dat"), memos);

  std::vector<double> deletion, copy, ratio, compaction;
  qint32 viewed = 0, deletedAt = 0;
  bool intact = true;
  // One untimed round first pays for fonts, caches and lazy set-up; then the
  // two take turns, so a busy spell on the machine falls on both alike.
  for (int round = 0; round <= Rounds; ++round) {
    QFile::remove(QStringLiteral("Memos.dat"));
    if (!QFile::copy(QStringLiteral("master.dat"), QStringLiteral("Memos.dat"))) qFatal("cannot restore Memos.dat");
    ::sync();  // the restore's writes must not land inside the timed flush

    // Every question answered yes, and the moment the deletion is confirmed noted: the clock starts there.
    bench::SilentPlatform platform;
    bench::Clock::time_point confirmed;
    platform.answerWith([&confirmed](const AnsweringPlatform::Box &box) {
      if (box.title == DeleteTitle) confirmed = bench::Clock::now();
      return box.buttons == Platform::Buttons::YesNo ? Platform::Answer::Yes : Platform::Answer::OK;
    });
    NotePad form(platform);
    // The event loop builds start-up's alarm list right after the first
    // paint, long before anyone can delete; a delete would otherwise pay for it.
    form.buildAlarmList();
    form.Command2_Click();
    form.HScroll1->setValue(form.ViewCount / 2);
    viewed = form.ViewCount;
    deletedAt = form.ViewList[form.ViewPos - 1];

    const auto copied = [] {
      return bench::timeOnce([] { bench::bareDurableCopy("master.dat", "copy.tem", "copy.dat"); });
    };
    double c = round % 2 ? copied() : 0;
    form.Image1_Click();
    const double d = bench::msSince(confirmed);
    if (round % 2 == 0) c = copied();

    QStringList others;
    for (const AnsweringPlatform::Box &box : platform.boxes)
      if (box.title != DeleteTitle) others << box.text;
    if (!others.isEmpty() || form.MemoCount != memos - 1 || form.ViewPos < 1) {
      intact = false;
      std::printf("round %d went wrong: %d other boxes (%s), %d memos left\n", round, int(others.size()),
                  qPrintable(others.value(others.size() - 1)), form.MemoCount);
    }

    // The storage layer's share: the same compaction alone, on a fresh full file.
    QFile::remove(QStringLiteral("alone.dat"));
    QFile::copy(QStringLiteral("master.dat"), QStringLiteral("alone.dat"));
    ::sync();
    const double k = bench::timeOnce([&] {
      RecordFile::compact(
          QStringLiteral("alone.dat"), QStringLiteral("alone.tem"), MemoRecord::Length,
          [&](qint32 n) { return n != deletedAt; }, nullptr);
    });

    if (round == 0) continue;
    compaction.push_back(k);
    deletion.push_back(d);
    copy.push_back(c);
    ratio.push_back(d / c);
  }

  const bench::Summary d = bench::summarize(deletion), c = bench::summarize(copy);
  std::printf("deleting record %d of %d (position %d of the %d memos to All), %d rounds%s\n", deletedAt, memos,
              viewed / 2, viewed, Rounds, intact ? "" : " -- some rounds went wrong");
  bench::print("delete, question to memo", d);
  bench::print("bare durable copy", c);
  bench::print("compaction alone (storage)", bench::summarize(compaction));
  bench::printRatio("delete", "copy", d, c, ratio);
  const std::string size = std::to_string(memos) + " memos, ";
  bench::printTarget(size + "delete, median", d.median, 120.0, "ms");
  bench::printTarget(size + "delete / copy, rounds' ratio", bench::median(ratio), 1.1);
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);
  std::printf("%ld cores\n", sysconf(_SC_NPROCESSORS_ONLN));
  for (int memos : {1000, 8000, bench::FullMemoCount}) measure(memos);
  return 0;
}
