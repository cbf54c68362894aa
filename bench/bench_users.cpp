// Start-up beside a full memo file and a Book.dat of 24 to 32,767 users, to
// the first frame; and filling the user list alone, read in blocks and sorted
// once, beside a read and a sorted insert per user.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "benchwindow.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "widgets/userbox.h"

namespace {

constexpr int Rounds = 11;
constexpr int ListRounds = 5;
constexpr int OneByOneUsers = 5000;

// Names in no order, as users are added over the years.
void writeUsers(const QString &file, int count) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  std::minstd_rand rng(40);
  for (int i = 1; i <= count; ++i) {
    UserRecord rec;
    rec.store(UserRecord::UserName, QStringLiteral("%1 %2").arg(bench::userName(int(rng() % 100000))).arg(i));
    out.write(rec.data(), UserRecord::Length);
  }
}

// The user list as start-up fills it: one scan, one sort.
void fillInBlocks(RecordFile &book, UserBox &box) {
  QStringList names{QStringLiteral("All")};
  UserRecord rec;
  const RecordFile::Scan scanned = book.scan([&](qint32, const char *bytes) {
    std::copy_n(bytes, UserRecord::Length, rec.bytes.begin());
    names << rec.trimmed(UserRecord::UserName);
    return true;
  });
  if (scanned != RecordFile::Scan::Whole) qFatal("%s", qPrintable(book.errorString()));
  box.addAllSorted(names);
}

// The list as it was filled before: a read and a sorted insert per user.
void fillOneByOne(RecordFile &book, UserBox &box) {
  box.addSorted(QStringLiteral("All"));
  UserRecord rec;
  for (qint32 i = 1; i <= book.count(); ++i)
    if (book.read(i, rec)) box.addSorted(rec.trimmed(UserRecord::UserName));
}

// The least reading the users' file can cost: whole records in blocks of the scan's size, with pread.
void readInBlocks(const char *file) {
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open %s", file);
  std::vector<char> block(size_t(RecordFile::ScanBlockBytes / UserRecord::Length * UserRecord::Length));
  for (qint64 offset = 0;;) {
    const ssize_t got = ::pread(fd, block.data(), block.size(), offset);
    if (got <= 0) break;
    offset += got;
  }
  ::close(fd);
}

template <typename Fill>
bench::Summary timeFill(const QString &file, Fill fill) {
  RecordFile book;
  if (!book.open(file, UserRecord::Length)) qFatal("cannot open %s", qPrintable(file));
  return bench::measure(ListRounds, [&] {
    UserBox box;
    fill(book, box);
  });
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);
  bench::SilentPlatform platform;
  const QString previous = QDir::currentPath();

  const std::vector<int> counts{bench::Users, 1000, OneByOneUsers, 8000, RecordFile::MaxRecords};
  std::vector<std::unique_ptr<QTemporaryDir>> folders;
  for (int users : counts) {
    folders.push_back(std::make_unique<QTemporaryDir>());
    if (!folders.back()->isValid()) qFatal("no temporary folder");
    bench::writeMemoFile(folders.back()->filePath(QStringLiteral("Memos.dat")));
    writeUsers(folders.back()->filePath(QStringLiteral("Book.dat")), users);
  }
  std::printf("start-up beside %d memos, to the first frame\n", bench::FullMemoCount);

  // The cases take turns, so a busy spell on the machine falls on all alike.
  std::vector<std::vector<double>> times(counts.size()), reads(counts.size());
  for (int round = 0; round <= Rounds; ++round)
    for (size_t c = 0; c < counts.size(); ++c) {
      QDir::setCurrent(folders[c]->path());
      const double ms = bench::startUp(platform);
      const double read = bench::timeOnce([] { readInBlocks("Book.dat"); });
      if (round == 0) continue;
      times[c].push_back(ms);
      reads[c].push_back(read);
    }
  QDir::setCurrent(previous);
  std::vector<bench::Summary> starts;
  for (size_t c = 0; c < counts.size(); ++c) {
    starts.push_back(bench::summarize(times[c]));
    bench::print(QStringLiteral("start-up, %1 users").arg(counts[c]).toStdString(), starts.back());
  }
  // The users' share of start-up beside the least it can cost: Book.dat read in blocks.
  std::printf("the users' share (start-up minus start-up with %d users) beside Book.dat read in blocks of %lld KiB:\n",
              bench::Users, RecordFile::ScanBlockBytes / 1024);
  for (size_t c = 1; c < counts.size(); ++c) {
    const double share = starts[c].median - starts.front().median, read = bench::median(reads[c]);
    std::printf("%6d users: share %8.3f ms, read %6.3f ms, ratio %.1f (target: at most 1.2)\n", counts[c], share, read,
                share / read);
  }
  std::printf("32767 users minus 24: %.3f ms between medians (target: start within 300 ms)\n",
              starts.back().median - starts.front().median);

  const QString book = folders[1]->filePath(QStringLiteral("Book.dat"));
  const bench::Summary blocks = timeFill(book, fillInBlocks), oneByOne = timeFill(book, fillOneByOne);
  bench::print("user list of 5000, blocks + sort", blocks);
  bench::print("user list of 5000, one by one", oneByOne);
  std::printf("one by one / blocks: %.1f between medians\n", oneByOne.median / blocks.median);
  bench::print("user list of 32767, blocks + sort",
               timeFill(folders.back()->filePath(QStringLiteral("Book.dat")), fillInBlocks));
  return 0;
}
