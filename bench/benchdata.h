#pragma once

#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTime>
#include <QtGlobal>
#include <cstdio>
#include <random>
#include <vector>

#include "storage/recordfile.h"
#include "storage/records.h"
#include "support/answeringplatform.h"

// The data every benchmark program runs against, made the same way in each so
// their figures describe the same office.
namespace bench {

inline constexpr int FullMemoCount = 32767;  // the most records a 16-bit record number reaches
inline constexpr int Users = 24;

// The answering double as the benchmarks run the window over it: every box
// answered OK where it has an OK, every prompt left empty, no dialog shown,
// the clock on the office's first morning, so nothing waits for a person. A
// benchmark that must answer one question itself tells it so, or overrides.
class SilentPlatform : public AnsweringPlatform {
 public:
  SilentPlatform() : AnsweringPlatform(QDateTime(QDate(2026, 12, 1), QTime(9, 0))) { answerAll(Answer::OK); }
};

inline QString userName(int i) { return QStringLiteral("user%1").arg(i); }

// Who the memos are left to: a third to All and the rest spread over the
// users, or every one to All, so that every user's view holds them all.
enum class Addressees { Spread, All };

// Memos as a busy office would leave them: one in ten with an alarm and half
// of those on a date. The seed is fixed so every run reads the same file.
inline void writeMemoFile(const QString &file, int count = FullMemoCount, Addressees to = Addressees::Spread) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  std::minstd_rand rng(1080);
  const QString filler =
      QStringLiteral("Please call back about the delivery; the invoice is on the desk. ").repeated(15);
  for (int n = 1; n <= count; ++n) {
    MemoRecord rec;
    const bool toAll = rng() % 3 == 0 || to == Addressees::All;
    rec.store(MemoRecord::MemoTo, toAll ? QStringLiteral("All") : userName(int(rng() % Users) + 1));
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

// The address book with every user the memo file names.
inline void writeBookFile(const QString &file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  for (int i = 1; i <= Users; ++i) {
    UserRecord rec;
    rec.store(UserRecord::UserName, userName(i));
    out.write(rec.data(), UserRecord::Length);
  }
}

// The office every benchmark starts from: the full memo file and the users' file, in folder.
inline void writeOffice(const QDir &folder = QDir(), Addressees to = Addressees::Spread) {
  writeMemoFile(folder.filePath(QStringLiteral("Memos.dat")), FullMemoCount, to);
  writeBookFile(folder.filePath(QStringLiteral("Book.dat")));
}

// Calls visit for every whole record of an open memo file, read with pread
// into one buffer of the size RecordFile::scan reads in: what every bare scan shares.
template <typename Visit>
void scanBlocks(int fd, Visit &&visit) {
  constexpr qint64 perBlock = RecordFile::ScanBlockBytes / MemoRecord::Length;
  std::vector<char> block(size_t(perBlock * MemoRecord::Length));
  for (qint64 offset = 0;;) {
    const ssize_t got = ::pread(fd, block.data(), block.size(), offset);
    if (got <= 0) break;
    offset += got;
    for (qint64 at = 0; at + MemoRecord::Length <= got; at += MemoRecord::Length) visit(block.data() + at);
  }
}

// A fresh temporary folder made current for the benchmark's lifetime, since
// the program opens its data files by bare name; the previous folder comes back
// before the temporary one is removed.
class WorkFolder {
 public:
  WorkFolder() : previous_(QDir::currentPath()) {
    if (!folder_.isValid() || !QDir::setCurrent(folder_.path())) qFatal("no temporary folder");
  }
  ~WorkFolder() { QDir::setCurrent(previous_); }
  WorkFolder(const WorkFolder &) = delete;
  WorkFolder &operator=(const WorkFolder &) = delete;

 private:
  QTemporaryDir folder_;
  QString previous_;
};

// The offscreen platform warns on every window it shows; the warning says
// nothing about the program and would bury the figures.
inline void dropSizeHintWarning(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.contains(QStringLiteral("does not support propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Figures from a real display would mix in the compositor; offscreen is the same everywhere.
// Call before the application is made.
inline void quietOffscreen() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt warns in every process, the programs a benchmark starts among them, when this is not set.
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath() + QStringLiteral("/norvane-bench-runtime")));
  qInstallMessageHandler(dropSizeHintWarning);
}

}  // namespace bench
