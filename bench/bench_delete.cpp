// Deleting one memo from the middle of a full memo file, from the confirmed
// question to the next memo on screen, beside a bare durable copy of the same
// file: large blocks, flushed to disk, renamed into place.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "mainwindow/notepad.h"
#include "platform/platform.h"
#include "storage/recordfile.h"
#include "storage/records.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MemoCount = 32767;  // the most records a 16-bit record number reaches
constexpr int Users = 24;
constexpr int Rounds = 21;
constexpr qint64 CopyBlock = 1024 * 1024;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// Confirms the deletion and notes when it did, so the clock starts at the answer.
class ConfirmingPlatform : public Platform {
 public:
  Clock::time_point confirmed;
  int otherBoxes = 0;
  QString lastOther;

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon) override {
    if (title == QStringLiteral("Delete?")) {
      confirmed = Clock::now();
      return Answer::Yes;
    }
    ++otherBoxes;
    lastOther = text;
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::OK;
  }
  QString input(const QString &, const QString &, const QString &, bool, int) override { return {}; }
  void runModal(QDialog &) override {}
  void beep() override {}
  QDateTime now() override { return QDateTime(QDate(2026, 12, 1), QTime(9, 0)); }
};

QString userName(int i) { return QStringLiteral("user%1").arg(i); }

// Memos as a busy office would leave them: a third to All, the rest spread
// over the users, one in ten with an alarm.
void writeMemoFile(const QString &file, int count) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  std::minstd_rand rng(1080);
  const QString filler =
      QStringLiteral("Please call back about the delivery; the invoice is on the desk. ").repeated(15);
  for (int n = 1; n <= count; ++n) {
    MemoRecord rec;
    rec.store(MemoRecord::MemoTo, rng() % 3 == 0 ? QStringLiteral("All") : userName(int(rng() % Users) + 1));
    rec.store(MemoRecord::MemoFrom, userName(int(rng() % Users) + 1));
    rec.store(MemoRecord::MemoStamp, QStringLiteral("12/%1/26 9:%2:00 AM").arg(rng() % 28 + 1).arg(rng() % 50 + 10));
    rec.store(MemoRecord::MemoText, QStringLiteral("Memo %1. ").arg(n) + filler.left(int(rng() % 900)));
    if (n % 10 == 0) rec.store(MemoRecord::AlarmTime, QStringLiteral("0%1:30 PM").arg(rng() % 9 + 1));
    out.write(rec.data(), MemoRecord::Length);
  }
}

// What any durable rewrite of the file must at least do.
void bareDurableCopy(const char *from, const char *temp, const char *to) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  const int out = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (in < 0 || out < 0) qFatal("cannot open the copy's files");
  std::vector<char> block(CopyBlock);
  for (;;) {
    const ssize_t got = ::read(in, block.data(), block.size());
    if (got < 0) qFatal("copy: read failed");
    if (got == 0) break;
    if (::write(out, block.data(), size_t(got)) != got) qFatal("copy: write failed");
  }
  if (::fdatasync(out) != 0) qFatal("copy: flush failed");
  ::close(out);
  ::close(in);
  if (::rename(temp, to) != 0) qFatal("copy: rename failed");
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

void dropSizeHintWarning(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.contains(QStringLiteral("does not support propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char *argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(dropSizeHintWarning);
  QApplication app(argc, argv);

  QTemporaryDir folder;
  if (!folder.isValid()) qFatal("no temporary folder");
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());
  writeMemoFile(QStringLiteral("master.dat"), MemoCount);

  std::vector<double> deletion, copy, ratio, compaction;
  qint32 viewed = 0, deletedAt = 0;
  bool intact = true;
  // One untimed round first pays for fonts, caches and lazy set-up; then the
  // two take turns, so a busy spell on the machine falls on both alike.
  for (int round = 0; round <= Rounds; ++round) {
    QFile::remove(QStringLiteral("Memos.dat"));
    if (!QFile::copy(QStringLiteral("master.dat"), QStringLiteral("Memos.dat"))) qFatal("cannot restore Memos.dat");
    ::sync();  // the restore's writes must not land inside the timed flush

    ConfirmingPlatform platform;
    NotePad form(platform);
    form.Command2_Click();
    form.HScroll1->setValue(form.ViewCount / 2);
    viewed = form.ViewCount;
    deletedAt = form.ViewList[form.ViewPos - 1];

    const auto copied = [&] {
      const Clock::time_point start = Clock::now();
      bareDurableCopy("master.dat", "copy.tem", "copy.dat");
      return msBetween(start, Clock::now());
    };
    double c = round % 2 ? copied() : 0;
    form.Image1_Click();
    const double d = msBetween(platform.confirmed, Clock::now());
    if (round % 2 == 0) c = copied();

    if (platform.otherBoxes > 0 || form.MemoCount != MemoCount - 1 || form.ViewPos < 1) {
      intact = false;
      std::printf("round %d went wrong: %d other boxes (%s), %d memos left\n", round, platform.otherBoxes,
                  qPrintable(platform.lastOther), form.MemoCount);
    }

    // The storage layer's share: the same compaction alone, on a fresh full file.
    QFile::remove(QStringLiteral("alone.dat"));
    QFile::copy(QStringLiteral("master.dat"), QStringLiteral("alone.dat"));
    ::sync();
    const Clock::time_point start = Clock::now();
    RecordFile::compact(
        QStringLiteral("alone.dat"), QStringLiteral("alone.tem"), MemoRecord::Length,
        [&](qint32 n) { return n != deletedAt; }, nullptr);
    const double k = msBetween(start, Clock::now());

    if (round == 0) continue;
    compaction.push_back(k);
    deletion.push_back(d);
    copy.push_back(c);
    ratio.push_back(d / c);
  }

  const double dm = median(deletion), cm = median(copy);
  std::printf("deleting record %d of %d (position %d of the %d memos to All), %d rounds%s\n", deletedAt, MemoCount,
              viewed / 2, viewed, Rounds, intact ? "" : " -- some rounds went wrong");
  std::printf("%-28s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", "delete, question to memo",
              *std::min_element(deletion.begin(), deletion.end()), dm,
              *std::max_element(deletion.begin(), deletion.end()));
  std::printf("%-28s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", "bare durable copy",
              *std::min_element(copy.begin(), copy.end()), cm, *std::max_element(copy.begin(), copy.end()));
  std::printf("%-28s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", "compaction alone (storage)",
              *std::min_element(compaction.begin(), compaction.end()), median(compaction),
              *std::max_element(compaction.begin(), compaction.end()));
  std::printf(
      "delete / copy: %.2f between medians, %.2f median of the rounds' ratios"
      " (targets: median under 120 ms, ratio at most 1.6)\n",
      dm / cm, median(ratio));
  QDir::setCurrent(previous);
  return 0;
}
