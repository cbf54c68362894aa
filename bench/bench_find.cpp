// One Find over a full memo file that finds nothing, from the answer to its
// prompt to its last box, beside a bare scan of the same bytes that does only
// the reading and a case-blind search of the same four fields.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstring>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "storage/records.h"

namespace {

constexpr int Rounds = 21;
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

// The least a Find can cost: whole records in blocks read with pread from an
// open file into one buffer of RecordFile::ScanBlockBytes (bench::scanBlocks),
// the four searched fields of each with ASCII letters folded to lower
// case, and the C library's memmem looking for the folded text in each. It
// counts the records that hold it.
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

}  // namespace

// One Find with no hit beside the bare scan, over memos records all to All, in a folder of its own.
void atSize(int memos) {
  const bench::WorkFolder folder;
  bench::writeMemoFile(QStringLiteral("Memos.dat"), memos, bench::Addressees::All);
  bench::writeBookFile(QStringLiteral("Book.dat"));
  FindPlatform platform;
  NotePad form(platform);
  form.Command2_Click();
  const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open Memos.dat");
  const BareScan bare(Missing);
  form.Image6_Click();
  bare(fd);
  std::vector<double> find, scan, ratio;
  for (int round = 0; round < Rounds; ++round) {
    form.Image6_Click();
    find.push_back(platform.ms());
    scan.push_back(bench::timeOnce([&] { bare(fd); }));
    ratio.push_back(find.back() / scan.back());
  }
  ::close(fd);
  const bench::Summary f = bench::summarize(find), b = bench::summarize(scan);
  std::printf("%6d memos: Find %8.3f ms, bare scan %8.3f ms, ratio %.2f (median of the rounds' ratios)%s\n", memos,
              f.median, b.median, bench::median(ratio), platform.others > 0 ? "; other boxes came" : "");
  std::fflush(stdout);
}

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);

  const bench::WorkFolder folder;
  // Every memo to All: the view list of All then holds the whole file.
  bench::writeOffice(QDir(), bench::Addressees::All);

  FindPlatform platform;
  NotePad form(platform);
  form.Command2_Click();
  const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) qFatal("cannot open Memos.dat");
  const BareScan bare(Missing);

  // The two take turns, so a busy spell on the machine falls on both alike.
  form.Image6_Click();
  qint32 hits = bare(fd);
  std::vector<double> find, scan, ratio;
  for (int round = 0; round < Rounds; ++round) {
    form.Image6_Click();
    find.push_back(platform.ms());
    scan.push_back(bench::timeOnce([&] { hits = bare(fd); }));
    ratio.push_back(find.back() / scan.back());
  }
  ::close(fd);

  std::printf("Find '%s' over %d memos, all in the view list (%d): bare scan found %d; %ld cores\n",
              qPrintable(Missing), bench::FullMemoCount, form.ViewCount, hits, sysconf(_SC_NPROCESSORS_ONLN));
  if (platform.others > 0) std::printf("Find showed %d other boxes, so it did not run as timed\n", platform.others);
  const bench::Summary f = bench::summarize(find), b = bench::summarize(scan);
  bench::print("Find, no hit", f);
  bench::print("bare scan", b);
  bench::printRatio("Find", "bare scan", f, b, ratio, "target: at most 1.2");
  std::printf("growth with the file, %d rounds each (target: ratio at most 1.2 at every size):\n", Rounds);
  for (int memos : {1000, 8000, bench::FullMemoCount}) atSize(memos);
  return 0;
}
