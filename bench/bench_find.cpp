// One Find over a memo file that finds nothing, from the answer to its prompt
// to its last box, beside the floor of any search of the file: reading it with
// pread in the blocks Find reads and looking for the text's bytes in each
// block with the C library's memmem. Beside them the reading alone, and a bare
// scan that folds and searches the four fields of each record, as a search
// field by field would.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstring>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "storage/cp1252.h"
#include "storage/recordfile.h"
#include "storage/records.h"

namespace {

constexpr int Rounds = 41;
constexpr double FloorTarget = 1.5;
// In no memo of the file, and starting with the commonest letter of its texts.
const QString Missing = QStringLiteral("the parcel");

// Answers the prompt with the missing text and notes when it did; notes when
// the box that ends a search without a hit comes. Any other box is counted.
class FindPlatform : public bench::SilentPlatform {
 public:
  bench::Clock::time_point answered, ended;
  int others = 0;

  QString input(const QString &, const QString &, const QString &, bool, int) override {
    answered = bench::Clock::now();
    return Missing;
  }
  Answer message(const QString &, const QString &title, Buttons, Icon, const BoxExtras &) override {
    if (title == QStringLiteral("No Records Found."))
      ended = bench::Clock::now();
    else
      ++others;
    return Answer::OK;
  }
  double ms() const { return std::chrono::duration<double, std::milli>(ended - answered).count(); }
};

// Calls visit for each block of the open file in turn, read with pread
// RecordFile::ScanBlockBytes at a time into one buffer, records and all.
template <typename Visit>
void readBlocks(int fd, Visit &&visit) {
  std::vector<char> block(size_t(RecordFile::ScanBlockBytes));
  for (qint64 offset = 0;;) {
    const ssize_t got = ::pread(fd, block.data(), block.size(), offset);
    if (got <= 0) break;
    offset += got;
    visit(block.data(), size_t(got));
  }
}

// The least any search of the file costs: every block read (readBlocks) and
// memmem looking for the text's bytes as they are through the whole block, no
// case folded and no field told from another. It counts the blocks that hold
// them, which the benchmark adds up over its rounds: a result left unused
// would let the compiler drop the search.
class Floor {
 public:
  explicit Floor(const QString &text) : m_text(cp1252::encode(text)) {}

  qint32 operator()(int fd) const {
    qint32 hits = 0;
    readBlocks(fd, [&](const char *block, size_t bytes) {
      if (memmem(block, bytes, m_text.constData(), size_t(m_text.size())) != nullptr) ++hits;
    });
    return hits;
  }

 private:
  QByteArray m_text;
};

// Whole records in blocks read with pread from an open file into one buffer
// of RecordFile::ScanBlockBytes (bench::scanBlocks), the four searched fields
// of each with ASCII letters folded to lower case, and memmem looking for the
// folded text in each. It counts the records that hold it.
class BareScan {
 public:
  explicit BareScan(const QString &text) : m_text(fold(text.toLatin1())) {}

  qint32 operator()(int fd) const {
    qint32 hits = 0;
    bench::scanBlocks(fd, [&](const char *rec) {
      if (holds(rec, MemoRecord::MemoTo) || holds(rec, MemoRecord::MemoFrom) || holds(rec, MemoRecord::MemoStamp) ||
          holds(rec, MemoRecord::MemoText))
        ++hits;
    });
    return hits;
  }

 private:
  static char lower(char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); }
  static QByteArray fold(QByteArray bytes) {
    for (char &c : bytes) c = lower(c);
    return bytes;
  }

  bool holds(const char *rec, Field f) const {
    char folded[MemoRecord::Length];
    for (int i = 0; i < f.width; ++i) folded[i] = lower(rec[f.offset + i]);
    return memmem(folded, size_t(f.width), m_text.constData(), size_t(m_text.size())) != nullptr;
  }

  QByteArray m_text;
};

// Find with no hit beside the floor, the bare scan and the reading alone,
// taking turns round by round so that a busy spell on the machine falls on
// all alike, over memos records all to All (the view list of All then holds
// the whole file), in a folder of its own.
void atSize(int memos) {
  const bench::WorkFolder folder;
  bench::writeMemoFile(QStringLiteral("Memos.dat"), memos, bench::Addressees::All);
  bench::writeBookFile(QStringLiteral("Book.dat"));
  FindPlatform platform;
  NotePad form(platform);
  form.Command2_Click();
  const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open Memos.dat");
  const Floor floor(Missing);
  const BareScan bare(Missing);
  // What the floor and the bare scan find, added up over every pass so that none is left unused.
  qint64 floorHits = 0, bareHits = 0, readBytes = 0;
  form.Image6_Click();
  floorHits += floor(fd);
  bareHits += bare(fd);
  std::vector<double> find, flat, scan, read, ratio, bareRatio;
  for (int round = 0; round < Rounds; ++round) {
    form.Image6_Click();
    find.push_back(platform.ms());
    flat.push_back(bench::timeOnce([&] { floorHits += floor(fd); }));
    scan.push_back(bench::timeOnce([&] { bareHits += bare(fd); }));
    read.push_back(
        bench::timeOnce([&] { readBlocks(fd, [&](const char *, size_t bytes) { readBytes += qint64(bytes); }); }));
    ratio.push_back(find.back() / flat.back());
    bareRatio.push_back(find.back() / scan.back());
  }
  ::close(fd);

  std::printf(
      "%d memos, all in the view list (%d); over all passes the floor found %lld blocks, the bare scan %lld "
      "records; %lld bytes read a pass%s\n",
      memos, form.ViewCount, static_cast<long long>(floorHits), static_cast<long long>(bareHits),
      static_cast<long long>(readBytes / Rounds),
      platform.others > 0 ? "; other boxes came, so Find did not run as timed" : "");
  const bench::Summary f = bench::summarize(find), fl = bench::summarize(flat), b = bench::summarize(scan),
                       r = bench::summarize(read);
  bench::print("Find, no hit", f);
  bench::print("floor: pread + memmem", fl);
  bench::print("reading alone: pread", r);
  bench::print("bare scan: four fields folded", b);
  bench::printRatio("Find", "floor", f, fl, ratio);
  bench::printRatio("Find", "bare scan", f, b, bareRatio);
  bench::printTarget(QStringLiteral("Find / floor at %1 memos, median of the rounds' ratios").arg(memos).toStdString(),
                     bench::median(ratio), FloorTarget);
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);
  std::printf("Find '%s' with no hit, %d rounds at each size; %ld cores\n", qPrintable(Missing), Rounds,
              sysconf(_SC_NPROCESSORS_ONLN));
  for (int memos : {1000, 8000, bench::FullMemoCount}) atSize(memos);
  return 0;
}
