// Building the view list for one user over a full memo file, beside a bare
// scan of the same file that does only the reading and the comparing.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "benchtiming.h"
#include "mainwindow/notepad.h"
#include "mainwindow/userbox.h"
#include "platform/platform.h"
#include "storage/records.h"

namespace {

constexpr int MemoCount = 32767;  // the most records a 16-bit record number reaches
constexpr int Users = 24;
constexpr int Rounds = 101;
constexpr qint64 BlockBytes = 64 * 1024;

// Answers every box with OK and every prompt with nothing, so nothing waits for a person.
class SilentPlatform : public Platform {
 public:
  Answer message(const QString &, const QString &, Buttons, Icon) override { return Answer::OK; }
  QString input(const QString &, const QString &, const QString &, bool, int) override { return {}; }
  void runModal(QDialog &) override {}
  void beep() override {}
  QDateTime now() override { return QDateTime(QDate(2026, 12, 1), QTime(9, 0)); }
};

QString userName(int i) { return QStringLiteral("user%1").arg(i); }

// Memos as a busy office would leave them: a third to All, the rest spread
// over the users, one in ten with an alarm and half of those on a date.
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
    rec.store(MemoRecord::MemoStamp, QStringLiteral("%1/%2/26 %3:%4:00 %5")
                                         .arg(rng() % 12 + 1)
                                         .arg(rng() % 28 + 1)
                                         .arg(rng() % 12 + 1)
                                         .arg(rng() % 60, 2, 10, QLatin1Char('0'))
                                         .arg(rng() % 2 ? QStringLiteral("PM") : QStringLiteral("AM")));
    rec.store(MemoRecord::MemoText, QStringLiteral("Memo %1. ").arg(n) + filler.left(int(rng() % 900)));
    if (n % 10 == 0) {
      rec.store(MemoRecord::AlarmTime, QStringLiteral("%1:%2 %3")
                                           .arg(rng() % 12 + 1, 2, 10, QLatin1Char('0'))
                                           .arg(rng() % 60, 2, 10, QLatin1Char('0'))
                                           .arg(rng() % 2 ? QStringLiteral("PM") : QStringLiteral("AM")));
      if (n % 20 == 0) rec.store(MemoRecord::AlarmDate, QStringLiteral("12/%1/26").arg(rng() % 31 + 1));
    }
    out.write(rec.data(), MemoRecord::Length);
  }
}

void writeBookFile(const QString &file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  for (int i = 1; i <= Users; ++i) {
    UserRecord rec;
    rec.store(UserRecord::UserName, userName(i));
    out.write(rec.data(), UserRecord::Length);
  }
}

QByteArrayView trimmedBytes(const char *p, int width) {
  int first = 0, last = width;
  while (first < last && p[first] == ' ') ++first;
  while (last > first && p[last - 1] == ' ') --last;
  return QByteArrayView(p + first, last - first);
}

// The least any view list can cost: whole records in 64 KiB blocks from an
// open file, the MemoTo bytes trimmed and compared, the matches counted. It
// selects as the view list does, the memos to All and those to the name.
qint32 bareScan(int fd, QByteArrayView name) {
  constexpr qint64 perBlock = BlockBytes / MemoRecord::Length;
  std::vector<char> block(size_t(perBlock * MemoRecord::Length));
  qint32 matches = 0;
  for (qint64 offset = 0;;) {
    const ssize_t got = ::pread(fd, block.data(), block.size(), offset);
    if (got <= 0) break;
    offset += got;
    for (qint64 at = 0; at + MemoRecord::Length <= got; at += MemoRecord::Length) {
      const QByteArrayView to = trimmedBytes(block.data() + at + MemoRecord::MemoTo.offset, MemoRecord::MemoTo.width);
      if (to == "All" || to == name) ++matches;
    }
  }
  return matches;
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
  writeMemoFile(QStringLiteral("Memos.dat"), MemoCount);
  writeBookFile(QStringLiteral("Book.dat"));

  const QString user = QStringLiteral("user7");
  {
    SilentPlatform platform;
    NotePad form(platform);
    // Start-up leaves the form outside the view; this enters it, listing All's memos once.
    form.Command2_Click();
    form.Combo1->setEditText(user);

    const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) qFatal("cannot open Memos.dat");
    const QByteArray name = user.toLatin1();

    // The two take turns, so a busy spell on the machine falls on both alike.
    form.BuildViewList();
    qint32 matches = bareScan(fd, name);
    std::vector<double> view, bare, ratio;
    for (int round = 0; round < Rounds; ++round) {
      view.push_back(bench::timeOnce([&] { form.BuildViewList(); }));
      bare.push_back(bench::timeOnce([&] { matches = bareScan(fd, name); }));
      ratio.push_back(view.back() / bare.back());
    }
    ::close(fd);

    std::printf("view list for %s over %d memos: %d listed, bare scan counted %d\n", qPrintable(user), MemoCount,
                form.ViewCount, matches);
    if (form.ViewCount != matches) std::printf("the two selections differ, so the ratio below compares unlike work\n");
    const bench::Summary v = bench::summarize(view), b = bench::summarize(bare);
    bench::print("BuildViewList", v);
    bench::print("bare scan", b);
    std::printf(
        "BuildViewList / bare scan: %.2f between medians, %.2f median of the rounds' ratios"
        " (targets: median under 5 ms, ratio at most 1.3)\n",
        v.median / b.median, bench::summarize(ratio).median);
  }
  QDir::setCurrent(previous);
  return 0;
}
