// Start-up beside a full memo file and a Book.dat of 24 to 32,767 users, to
// the first frame, and how soon after it the window answers a key; and
// filling the user list alone, read in blocks and sorted once, beside a read
// and a sorted insert per user.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "benchwindow.h"
#include "forms/mainwindow/notepad.h"
#include "rules/users/usernames.h"
#include "storage/recordfile.h"
#include "storage/records.h"
#include "widgets/userbox.h"

namespace {

constexpr int Rounds = 11;
constexpr int ListRounds = 5;
constexpr int OneByOneUsers = 5000;
// The most the users may add to the first paint, beside a Book.dat of 24.
constexpr double FirstPaintTarget = 2;
// A key pressed as the window appears is answered within a frame.
constexpr double FirstKeyTarget = 16;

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
void fillInBlocks(RecordFile &book, UserBox &box) { box.setList(loadUserList(book).names); }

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

// A key pressed the moment the window first paints: Down in the user box,
// which steps through the user list. Answered once the box has taken it and
// painted its new text; what the window does after its first paint (the
// alarm list's build) comes before, as it would for a user's key.
class FirstKey : public QObject {
 public:
  explicit FirstKey(NotePad &form) : m_form(form) {
    form.centralWidget()->installEventFilter(this);
    form.Combo1->installEventFilter(this);
    form.Combo1->lineEdit()->installEventFilter(this);
  }
  bool answered() const { return m_answered; }
  double ms() const { return std::chrono::duration<double, std::milli>(m_answeredAt - m_paintedAt).count(); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && watched == m_form.centralWidget() && !m_posted) {
      m_paintedAt = bench::Clock::now();
      QCoreApplication::postEvent(m_form.Combo1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
      m_posted = true;
    } else if (event->type() == QEvent::KeyPress && watched == m_form.Combo1) {
      m_taken = true;
    } else if (event->type() == QEvent::Paint && watched == m_form.Combo1->lineEdit() && m_taken && !m_answered) {
      m_answeredAt = bench::Clock::now();
      m_answered = true;
    }
    return false;
  }

 private:
  NotePad &m_form;
  bool m_posted = false, m_taken = false, m_answered = false;
  bench::Clock::time_point m_paintedAt, m_answeredAt;
};

// Starts the window in the current folder and returns how long after its
// first paint the key pressed then was answered.
double firstKey(Platform &platform) {
  double ms = -1;
  {
    NotePad form(platform);
    FirstKey key(form);
    form.show();
    const bench::Clock::time_point start = bench::Clock::now();
    while (!key.answered() && bench::msSince(start) < 10000) QCoreApplication::processEvents();
    if (key.answered())
      ms = key.ms();
    else
      std::fprintf(stderr, "the first key was not answered within 10 s\n");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return ms;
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
  std::vector<std::vector<double>> times(counts.size()), reads(counts.size()), keys(counts.size());
  for (int round = 0; round <= Rounds; ++round)
    for (size_t c = 0; c < counts.size(); ++c) {
      QDir::setCurrent(folders[c]->path());
      const double ms = bench::startUp(platform);
      const double read = bench::timeOnce([] { readInBlocks("Book.dat"); });
      const double key = firstKey(platform);
      if (round == 0) continue;
      times[c].push_back(ms);
      reads[c].push_back(read);
      keys[c].push_back(key);
    }
  QDir::setCurrent(previous);
  std::vector<bench::Summary> starts;
  for (size_t c = 0; c < counts.size(); ++c) {
    starts.push_back(bench::summarize(times[c]));
    bench::print(QStringLiteral("start-up, %1 users").arg(counts[c]).toStdString(), starts.back());
  }
  std::printf("the first paint with more users, between medians:\n");
  for (size_t c = 1; c < counts.size(); ++c)
    bench::printTarget(QStringLiteral("first paint, %1 users minus %2").arg(counts[c]).arg(counts[0]).toStdString(),
                       starts[c].median - starts.front().median, FirstPaintTarget, "ms");
  // The users' share of start-up beside the least it can cost: Book.dat read in blocks.
  std::printf("the users' share (start-up minus start-up with %d users) beside Book.dat read in blocks of %lld KiB:\n",
              bench::Users, RecordFile::ScanBlockBytes / 1024);
  for (size_t c = 1; c < counts.size(); ++c) {
    const double share = starts[c].median - starts.front().median, read = bench::median(reads[c]);
    std::printf("%6d users: share %8.3f ms, read %6.3f ms\n", counts[c], share, read);
    bench::printTarget(QStringLiteral("users' share / Book.dat read, %1 users").arg(counts[c]).toStdString(),
                       share / read, 1.2);
  }
  std::printf("Down in the user box as the window first paints, answered after it:\n");
  for (size_t c = 0; c < counts.size(); ++c) {
    const bench::Summary k = bench::summarize(keys[c]);
    bench::print(QStringLiteral("first key answered, %1 users").arg(counts[c]).toStdString(), k);
    bench::printTarget(QStringLiteral("first key answered, %1 users (median)").arg(counts[c]).toStdString(), k.median,
                       FirstKeyTarget, "ms");
  }

  const size_t oneByOneCase = size_t(std::find(counts.begin(), counts.end(), OneByOneUsers) - counts.begin());
  const QString book = folders[oneByOneCase]->filePath(QStringLiteral("Book.dat"));
  const bench::Summary blocks = timeFill(book, fillInBlocks), oneByOne = timeFill(book, fillOneByOne);
  bench::print("user list of 5000, blocks + sort", blocks);
  bench::print("user list of 5000, one by one", oneByOne);
  std::printf("one by one / blocks: %.1f between medians\n", oneByOne.median / blocks.median);
  bench::print("user list of 32767, blocks + sort",
               timeFill(folders.back()->filePath(QStringLiteral("Book.dat")), fillInBlocks));
  return 0;
}
