// What the lock of a record file and the check under it cost each operation,
// in a full memo file: appending, updating and deleting a memo and building
// the view list, each timed with the lock as it is and beside the same
// operation with flock(2) made a no-op, in the same run, round by round.
//
// Twice: through RecordFile, where the floor is the operation as the window
// made it before copies shared a folder (write at the counted end, write over
// the record, compact by number: no lock and no check); and through the window,
// from the click to the next memo on screen, where only the lock goes and
// the check stays. Last, the machinery alone in bare system calls: the lock
// taken and let go, and the look-ups each operation makes under it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "benchdata.h"
#include "benchpair.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "widgets/browserbar.h"
#include "widgets/memobox.h"

namespace {

// A deletion copies the whole file; the rest cost a flush or less, and more
// rounds of them keep the disk's spread out of their medians.
constexpr int Rounds = 21, CheapRounds = 101;
constexpr int L = MemoRecord::Length;
// The appends need room below the most a file holds: each round adds two memos.
constexpr int AppendRoom = 2 * (CheapRounds + 1);

std::atomic<bool> locksOff{false};

}  // namespace

// This program's flock stands in front of the C library's: a no-op while locksOff is set.
extern "C" int flock(int fd, int operation) {
  static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  return locksOff ? 0 : real(fd, operation);
}

namespace {

// An operation timed with the lock as it is and with flock a no-op.
struct Pair : bench::Pair {
  Pair() : bench::Pair(locksOff) {}
  void print(const std::string &what, const std::string &floor) const {
    bench::Pair::print(what + ", locked", what + ", " + floor, what, floor);
    bench::printTarget(what + " / " + floor + ", rounds' ratio", ratio(), 1.1);
  }
};

MemoRecord memo(const QString &text) {
  MemoRecord rec;
  rec.store(MemoRecord::MemoTo, QStringLiteral("All"));
  rec.store(MemoRecord::MemoFrom, QStringLiteral("bench"));
  rec.store(MemoRecord::MemoText, text);
  return rec;
}

const QString Memos = QStringLiteral("Memos.dat");
const QString MemoTemp = QStringLiteral("memo.tem");

// Through RecordFile: the operation of several copies, locked and checked,
// beside the one of a window alone, neither.
void throughTheFile() {
  const bench::WorkFolder folder;
  bench::writeMemoFile(Memos, bench::FullMemoCount - AppendRoom);
  ::sync();
  RecordFile file;
  if (!file.open(Memos, L, MemoTemp)) qFatal("cannot open Memos.dat");
  Pair append, update, remove;
  int failures = 0;
  // A compaction's file replaced is freed when the last handle to it closes,
  // which costs the disk as much as the copy: before each timed operation the
  // file in place is held open, and the one held before let go, untimed, so
  // that no operation pays for freeing what an earlier one replaced.
  int pinned = -1;
  auto pin = [&] {
    if (pinned >= 0) ::close(pinned);
    file.count();  // the handle follows the name, letting go of a file replaced
    ::sync();
    pinned = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  };
  for (int round = 0; round <= CheapRounds; ++round) {
    const MemoRecord a = memo(QStringLiteral("appended in round %1").arg(round));
    append.round(
        round, pin, [&] { failures += file.appendRecord(a) == 0; }, pin,
        [&] { failures += !file.write(file.count() + 1, a); });

    // Two records in the middle, one each: the locked one rewritten over what was read of it.
    const qint32 n = file.count() / 2;
    QByteArray shown(L, '\0');
    const MemoRecord u = memo(QStringLiteral("updated in round %1").arg(round));
    update.round(
        round, [&] { file.read(n, shown.data()); },
        [&] {
          failures += file.rewriteIf(n, u, [&](const char *now) {
            return std::memcmp(now, shown.constData(), L) == 0;
          }) != RecordFile::Checked::Done;
        },
        {}, [&] { failures += !file.write(n + 1, u); });
  }

  for (int round = 0; round <= Rounds; ++round) {
    QByteArray shown(L, '\0');
    // Two records in the middle removed, the locked one after a look that it
    // is the one read; the other past it, so that neither moves the first.
    const qint32 d = file.count() / 2;
    remove.round(
        round,
        [&] {
          pin();
          file.read(d, shown.data());
        },
        [&] {
          failures += RecordFile::compactIf(
                          Memos, MemoTemp, L,
                          [&](RecordFile &f) {
                            QByteArray now(L, '\0');
                            if (!f.read(d, now.data())) return RecordFile::Checked::Failed;
                            return now == shown ? RecordFile::Checked::Done : RecordFile::Checked::Changed;
                          },
                          [&](qint32 k, const char *) { return k != d; }, nullptr) != RecordFile::Checked::Done;
        },
        pin,
        [&] {
          failures += !RecordFile::compact(
              Memos, MemoTemp, L, [&](qint32 k) { return k != d + 10; }, nullptr);
        });
  }
  if (pinned >= 0) ::close(pinned);
  std::printf("through RecordFile, from %d memos: %d rounds, %d of a deletion%s\n", bench::FullMemoCount - AppendRoom,
              CheapRounds, Rounds, failures ? " -- some operations failed" : "");
  append.print("append", "written at the end unlocked");
  update.print("update", "written over unlocked, unchecked");
  remove.print("delete", "compacted unlocked, unchecked");
}

// Through the window: the click to the next memo on screen, with the lock and without.
void throughTheWindow() {
  const bench::WorkFolder folder;
  bench::writeMemoFile(Memos, bench::FullMemoCount - AppendRoom);
  bench::writeBookFile(QStringLiteral("Book.dat"));
  ::sync();
  bench::SilentPlatform platform;
  platform.answerWith([](const AnsweringPlatform::Box &box) {
    return box.buttons == Platform::Buttons::YesNo ? Platform::Answer::Yes : Platform::Answer::OK;
  });
  NotePad form(platform);
  form.buildAlarmList();
  Pair append, update, remove, view;
  auto middle = [&] {
    if (form.Command2->text() != QStringLiteral("Stop View")) form.Command2_Click();
    form.HScroll1->setValue(form.ViewCount / 2);
  };
  int serial = 0;
  for (int round = 0; round <= CheapRounds; ++round) {
    // A save from Finished/Save to the window back in its idle mode.
    auto typeNew = [&] {
      form.Command1_Click();
      form.Text1->setText(QStringLiteral("saved, %1").arg(++serial));
    };
    append.round(
        round, typeNew, [&] { form.Command1_Click(); }, typeNew, [&] { form.Command1_Click(); });
    auto typeUpdate = [&] {
      middle();
      form.Text1->setText(QStringLiteral("updated, %1").arg(++serial));
    };
    update.round(
        round, typeUpdate, [&] { form.Image2_Click(); }, typeUpdate, [&] { form.Image2_Click(); });
    view.round(
        round, [&] { form.BuildViewList(); }, [&] { form.BuildViewList(); });
  }
  for (int round = 0; round <= Rounds; ++round) {
    auto toDelete = [&] {
      middle();
      ::sync();
    };
    remove.round(
        round, toDelete, [&] { form.Image1_Click(); }, toDelete, [&] { form.Image1_Click(); });
  }
  QStringList others;
  for (const AnsweringPlatform::Box &box : platform.boxes)
    if (box.text != QStringLiteral("Memo updated!") && box.title != QStringLiteral("Delete?")) others << box.text;
  std::printf("through the window, from %d memos: %d rounds, %d of a deletion%s\n", bench::FullMemoCount - AppendRoom,
              CheapRounds, Rounds,
              others.isEmpty() ? "" : qPrintable(QStringLiteral(" -- a box said: ") + others.last()));
  append.print("save a new memo", "unlocked");
  update.print("Update", "unlocked");
  remove.print("Delete", "unlocked");
  view.print("BuildViewList", "unlocked");
}

// The machinery alone, in microseconds: the lock taken and let go, and what
// an exclusive hold looks up under it (the handle's file, the name's, a
// compaction's copy and a change record left behind, neither there).
void bareMachinery() {
  const bench::WorkFolder folder;
  bench::writeMemoFile(Memos, 100);
  const int fd = ::open("Memos.dat", O_RDWR | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open Memos.dat");
  constexpr int Calls = 10000;
  auto perCall = [&](auto &&f) {
    return bench::measure(Rounds, [&] {
      for (int i = 0; i < Calls; ++i) f();
    });
  };
  const bench::Summary locks = perCall([&] {
    ::flock(fd, LOCK_EX);
    ::flock(fd, LOCK_UN);
  });
  const bench::Summary lookups = perCall([&] {
    struct stat st {};
    ::fstat(fd, &st);
    ::stat("Memos.dat", &st);
    ::lstat("memo.tem", &st);
    const int chg = ::open("Memos.chg", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (chg >= 0) ::close(chg);
    ::fstat(fd, &st);
  });
  // One record rewritten and flushed, what every change waits for at least.
  const MemoRecord rec = memo(QStringLiteral("flushed"));
  const bench::Summary flush = bench::measure(Rounds, [&] {
    if (::pwrite(fd, rec.data(), L, 50 * L) != L || ::fdatasync(fd) != 0) qFatal("cannot write");
  });
  ::close(fd);
  const double us = 1000.0 / Calls;
  std::printf(
      "the machinery alone (medians): lock and unlock %.2f us, the look-ups of an exclusive hold %.2f us; "
      "one record written and flushed %.1f us\n",
      locks.median * us, lookups.median * us, flush.median * 1000.0);
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);
  std::printf("%ld cores\n", sysconf(_SC_NPROCESSORS_ONLN));
  throughTheFile();
  throughTheWindow();
  bareMachinery();
  return 0;
}
