// What asking the file system afresh under every lock costs (statx with
// AT_STATX_FORCE_SYNC, which makes a network file system revalidate its
// cache), beside the same with the flag dropped, as copies asked before
// they were made right on a network folder: appending, updating and
// deleting a memo in a full memo file, and the window's look for changes
// when it finds none. In a local folder, and over a FUSE mount of one
// (bindfs, which caches and revalidates as a network file system does),
// where /dev/fuse and bindfs are there.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "benchdata.h"
#include "benchpair.h"
#include "benchtiming.h"
#include "sharing/twomounts.h"
#include "storage/filestamp.h"
#include "storage/recordfile.h"

namespace {

constexpr int L = MemoRecord::Length;
constexpr int CheapRounds = 101, DeleteRounds = 11;
constexpr int AppendRoom = 2 * (CheapRounds + 1);
constexpr int Looks = 1000;  // looks for changes a round, so that one is long enough to time

std::atomic<bool> cachedOnly{false};

}  // namespace

// This program's statx stands in front of the C library's: while cachedOnly
// is set, the file system may answer from its cache.
extern "C" int statx(int dirfd, const char *path, int flags, unsigned mask, struct statx *buf) {
  static const auto real =
      reinterpret_cast<int (*)(int, const char *, int, unsigned, struct statx *)>(::dlsym(RTLD_NEXT, "statx"));
  return real(dirfd, path, cachedOnly ? flags & ~AT_STATX_FORCE_SYNC : flags, mask, buf);
}

namespace {

const QString Memos = QStringLiteral("Memos.dat");

MemoRecord memo(const QString &text) {
  MemoRecord rec;
  rec.store(MemoRecord::MemoTo, QStringLiteral("All"));
  rec.store(MemoRecord::MemoText, text);
  return rec;
}

// Where the folder is local, asking afresh is to cost at most 1.05 times the
// cache's answer; over FUSE the figures are reported, a round trip to the
// file system being what asking afresh is there for.
enum class Judged { AtMost105, Reported };

void print(const bench::Pair &pair, const std::string &what, const std::string &where, Judged judged) {
  pair.print(what + ", asked afresh", what + ", from the cache", what + " " + where, "from the cache");
  if (judged == Judged::AtMost105)
    bench::printTarget(what + " " + where + " / from the cache, rounds' ratio", pair.ratio(), 1.05);
}

// The operations in the current folder, the two ways round by round.
void operations(const std::string &where, Judged judged) {
  bench::writeMemoFile(Memos, bench::FullMemoCount - AppendRoom);
  ::sync();
  RecordFile file;
  if (!file.open(Memos, L, QStringLiteral("memo.tem"))) qFatal("cannot open Memos.dat");
  bench::Pair append(cachedOnly), update(cachedOnly), remove(cachedOnly), look(cachedOnly);
  int failures = 0;
  auto appendOne = [&] { failures += file.appendRecord(memo(QStringLiteral("appended"))) == 0; };
  for (int round = 0; round <= CheapRounds; ++round) {
    append.round(round, appendOne, appendOne);
    const qint32 n = file.count() / 2;
    QByteArray shown(L, '\0');
    auto readShown = [&] { file.read(n, shown.data()); };
    auto updateOne = [&] {
      failures += file.rewriteIf(n, memo(QStringLiteral("updated")), [&](const char *now) {
        return std::memcmp(now, shown.constData(), L) == 0;
      }) != RecordFile::Checked::Done;
    };
    update.round(round, readShown, updateOne, readShown, updateOne);
    FileStamp seen = FileStamp::named(AT_FDCWD, "Memos.dat", FileStamp::Links::Followed);
    auto lookAtBoth = [&] {
      for (int i = 0; i < Looks; ++i) {
        const FileStamp memos = FileStamp::named(AT_FDCWD, "Memos.dat", FileStamp::Links::Followed);
        const FileStamp book = FileStamp::named(AT_FDCWD, "Book.dat", FileStamp::Links::Followed);
        failures += !(memos == seen) || book.found;
      }
    };
    look.round(round, lookAtBoth, lookAtBoth);
  }
  for (int round = 0; round <= DeleteRounds; ++round) {
    const qint32 d = file.count() / 2;
    auto removeOne = [&] {
      failures += RecordFile::compactIf(
                      Memos, QStringLiteral("memo.tem"), L, [](RecordFile &) { return RecordFile::Checked::Done; },
                      [&](qint32 k, const char *) { return k != d; }, nullptr) != RecordFile::Checked::Done;
    };
    remove.round(round, removeOne, removeOne);
  }
  std::printf("%s, from %d memos: %d rounds, %d of a deletion%s\n", where.c_str(), bench::FullMemoCount - AppendRoom,
              CheapRounds, DeleteRounds, failures ? " -- some operations failed" : "");
  print(append, "append", where, judged);
  print(update, "update", where, judged);
  print(remove, "delete", where, judged);
  for (std::vector<double> *figures : {&look.on, &look.off})
    for (double &ms : *figures) ms /= Looks;
  print(look, "one look for changes", where, judged);
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  std::printf("%ld cores\n", sysconf(_SC_NPROCESSORS_ONLN));
  {
    const bench::WorkFolder folder;
    operations("locally", Judged::AtMost105);
  }
  const sharing::TwoMounts mounts;
  if (!mounts.ready()) {
    std::printf("over a FUSE mount: not measured, %s\n", qPrintable(mounts.why()));
    return 0;
  }
  const QString previous = QDir::currentPath();
  if (!QDir::setCurrent(mounts.first())) qFatal("cannot enter the mount");
  operations("over a FUSE mount", Judged::Reported);
  QDir::setCurrent(previous);
  return 0;
}
