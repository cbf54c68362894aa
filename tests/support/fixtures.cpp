#include "support/fixtures.h"

#include <dlfcn.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <csignal>

TempFolder::TempFolder() : m_previous(QDir::currentPath()) {
  QVERIFY(m_dir.isValid());
  QDir::setCurrent(m_dir.path());
}

TempFolder::~TempFolder() { QDir::setCurrent(m_previous); }

FreshHome::FreshHome(Documents documents) : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")) {
  QVERIFY(m_dir.isValid());
  qputenv("HOME", QFile::encodeName(m_dir.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".config"))));
  if (documents == WithDocuments) QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Documents")));
}

FreshHome::~FreshHome() {
  qputenv("HOME", m_home);
  if (m_config.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", m_config);
}

// A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, it lets
// the write fail with EFBIG. Only the soft limit is lowered, so the destructor may raise it again
// without privileges.
WritesRefused::WritesRefused(quint64 limit) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  m_oldCur = old.rlim_cur;
  m_oldMax = old.rlim_max;
  rlimit cut = old;
  cut.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &cut);
}

WritesRefused::~WritesRefused() {
  const rlimit old{m_oldCur, m_oldMax};
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, m_oldHandler);
}

namespace {

// What the next reads of one file meet. The test program's pread stands in
// front of the C library's (or a sanitizer's, which stands in front of that).
struct ReadFault {
  // Device and inode name the file itself, so a read is recognised through whichever descriptor or
  // path it was opened.
  dev_t device = 0;
  ino_t inode = 0;
  QByteArray path;
  qint64 cutTo = -1;     // CutBeforeFirstRead: the length it is cut to, until done
  qint64 failFrom = -1;  // ReadsFail: the first byte that cannot be read
  std::atomic<bool> cut{false};

  ReadFault(const QString &file) : path(QFile::encodeName(file)) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) qFatal("no file %s to fault", path.constData());
    device = st.st_dev;
    inode = st.st_ino;
  }
  bool reaches(int fd) const {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
  }
};

std::atomic<ReadFault *> readFault{nullptr};

void arm(ReadFault *fault) {
  if (readFault.exchange(fault)) qFatal("one read fault at a time");
}

void disarm() { delete readFault.exchange(nullptr); }

using Pread = ssize_t (*)(int, void *, size_t, off_t);

// With failFrom at 1000, a read of 4096 bytes from 0 is shortened to 1000 and succeeds, and the
// next one, from 1000, fails with EIO, as on a disk with a bad spot.
ssize_t faultedRead(Pread real, int fd, void *buffer, size_t count, off_t offset) {
  ReadFault *fault = readFault.load();
  if (fault && fault->reaches(fd)) {
    // The exchange comes after the other tests, so the first read from offset 0 alone makes the
    // cut, and before the real read, which then meets the shorter file.
    if (fault->cutTo >= 0 && offset == 0 && !fault->cut.exchange(true) &&
        ::truncate(fault->path.constData(), fault->cutTo) != 0)
      qFatal("cannot cut %s", fault->path.constData());
    if (fault->failFrom >= 0) {
      if (offset >= fault->failFrom) {
        errno = EIO;
        return -1;
      }
      count = size_t(qMin<qint64>(qint64(count), fault->failFrom - offset));
    }
  }
  return real(fd, buffer, count, offset);
}

}  // namespace

// RTLD_NEXT finds the definition that this one hides; a plain lookup by name could find this
// function again and recurse.
extern "C" ssize_t pread(int fd, void *buffer, size_t count, off_t offset) {
  static const auto real = reinterpret_cast<Pread>(::dlsym(RTLD_NEXT, "pread"));
  return faultedRead(real, fd, buffer, count, offset);
}

// Code built for 64-bit file offsets may call the function by this name, so both are covered.
extern "C" ssize_t pread64(int fd, void *buffer, size_t count, off_t offset) {
  static const auto real = reinterpret_cast<Pread>(::dlsym(RTLD_NEXT, "pread64"));
  return faultedRead(real, fd, buffer, count, offset);
}

namespace {

// What the next writes to one file meet: one cut short, then refusals.
struct WriteFault {
  dev_t device = 0;
  ino_t inode = 0;
  qint64 bytes = 0;
  std::atomic<bool> full{false};  // the short write was made
};

std::atomic<WriteFault *> writeFault{nullptr};

using Pwrite = ssize_t (*)(int, const void *, size_t, off_t);

ssize_t faultedWrite(Pwrite real, int fd, const void *buffer, size_t count, off_t offset) {
  WriteFault *fault = writeFault.load();
  struct stat st {};
  if (fault && ::fstat(fd, &st) == 0 && st.st_dev == fault->device && st.st_ino == fault->inode) {
    if (fault->full) {
      errno = ENOSPC;
      return -1;
    }
    if (qint64(count) > fault->bytes) {
      fault->full = true;
      return fault->bytes > 0 ? real(fd, buffer, size_t(fault->bytes), offset) : (errno = ENOSPC, -1);
    }
  }
  return real(fd, buffer, count, offset);
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset) {
  static const auto real = reinterpret_cast<Pwrite>(::dlsym(RTLD_NEXT, "pwrite"));
  return faultedWrite(real, fd, buffer, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void *buffer, size_t count, off_t offset) {
  static const auto real = reinterpret_cast<Pwrite>(::dlsym(RTLD_NEXT, "pwrite64"));
  return faultedWrite(real, fd, buffer, count, offset);
}

ShortWriteThenFull::ShortWriteThenFull(const QString &file, qint64 bytes) {
  auto *fault = new WriteFault;
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) qFatal("no file %s to fault", qPrintable(file));
  fault->device = st.st_dev;
  fault->inode = st.st_ino;
  fault->bytes = bytes;
  if (writeFault.exchange(fault)) qFatal("one write fault at a time");
}

ShortWriteThenFull::~ShortWriteThenFull() { delete writeFault.exchange(nullptr); }

bool ShortWriteThenFull::done() const { return writeFault.load()->full; }

namespace {

std::atomic<bool> locksRefused{false};
BeforeSharedLock *beforeSharedLock = nullptr;

}  // namespace

// Returns 0 when the real flock may go on, else -1 with errno set. The countdown comes last in the
// condition, so only shared locks on the hooked file count: with nth 2, the first takes it to 1,
// the second to 0, which runs the change before that lock is taken.
int lockHook(int fd, int operation) {
  BeforeSharedLock *hook = beforeSharedLock;
  struct stat st {};
  if (hook && (operation & LOCK_SH) && ::fstat(fd, &st) == 0 && st.st_ino == hook->m_inode &&
      --hook->m_countdown == 0) {
    beforeSharedLock = nullptr;  // the change takes locks of its own
    hook->m_change();
  }
  if (!locksRefused) return 0;
  errno = ENOLCK;
  return -1;
}

// The test program's flock, like its pread, stands in front of the C library's.
extern "C" int flock(int fd, int operation) {
  using Flock = int (*)(int, int);
  static const auto real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
  return lockHook(fd, operation) == 0 ? real(fd, operation) : -1;
}

BeforeSharedLock::BeforeSharedLock(const QString &file, int nth, std::function<void()> change)
    : m_countdown(nth), m_change(std::move(change)) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) qFatal("no file to lock");
  m_inode = st.st_ino;
  beforeSharedLock = this;
}

BeforeSharedLock::~BeforeSharedLock() {
  if (beforeSharedLock == this) beforeSharedLock = nullptr;
}

namespace {

std::atomic<bool> noReplaceRefused{false};

}  // namespace

// The test program's renameat2 too stands in front of the C library's.
extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) {
  using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
  static const auto real = reinterpret_cast<Renameat2>(::dlsym(RTLD_NEXT, "renameat2"));
  if (noReplaceRefused && (flags & RENAME_NOREPLACE)) {
    errno = EINVAL;
    return -1;
  }
  return real(fromFolder, from, toFolder, to, flags);
}

NoReplaceRefused::NoReplaceRefused() { noReplaceRefused = true; }
NoReplaceRefused::~NoReplaceRefused() { noReplaceRefused = false; }

LocksRefused::LocksRefused() { locksRefused = true; }
LocksRefused::~LocksRefused() { locksRefused = false; }

CutBeforeFirstRead::CutBeforeFirstRead(const QString &file, qint64 bytes) {
  auto *fault = new ReadFault(file);
  fault->cutTo = bytes;
  arm(fault);
}

CutBeforeFirstRead::~CutBeforeFirstRead() { disarm(); }

bool CutBeforeFirstRead::done() const { return readFault.load()->cut; }

ReadsFail::ReadsFail(const QString &file, qint64 from) {
  auto *fault = new ReadFault(file);
  fault->failFrom = from;
  arm(fault);
}

ReadsFail::~ReadsFail() { disarm(); }

QString scanStopped(const QString &why) {
  return QStringLiteral("Norvane could not read every record; it goes on with those it read.\r\n") + why;
}

QString cutBefore(const QString &file, int n) {
  return scanStopped(QStringLiteral("%1: record %2 cannot be read (the file ends before it)").arg(file).arg(n));
}

void runPostedEvents() {
  // Counts what each pass delivers, to anything in this thread.
  struct Deliveries : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *) override {
      ++count;
      return false;
    }
  } deliveries;
  QCoreApplication::instance()->installEventFilter(&deliveries);
  int passes = 0;
  // Handling one event may post another, so passes repeat until one delivers nothing. At 1000
  // passes the loop gives up, so events that keep posting themselves fail the test instead of
  // hanging it.
  do {
    deliveries.count = 0;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  } while (deliveries.count > 0 && ++passes < 1000);
  QCoreApplication::instance()->removeEventFilter(&deliveries);
  QVERIFY2(passes < 1000, "the event loop never ran dry");
}

MemoRecord memoRecord(const MemoFields &fields) {
  MemoRecord rec;
  rec.store(MemoRecord::MemoTo, fields.to);
  rec.store(MemoRecord::MemoFrom, fields.from);
  rec.store(MemoRecord::MemoStamp, fields.stamp);
  rec.store(MemoRecord::MemoText, fields.text);
  rec.store(MemoRecord::AlarmTime, fields.alarmTime);
  rec.store(MemoRecord::AlarmDate, fields.alarmDate);
  return rec;
}

UserRecord userRecord(const UserFields &fields) {
  UserRecord rec;
  rec.store(UserRecord::UserName, fields.name);
  rec.store(UserRecord::UserPassword, fields.password);
  return rec;
}

void writeBytes(const QString &file, const QByteArray &bytes) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    qFatal("cannot write fixture %s", qPrintable(file));
}

QByteArray recordsMarked(const char *marks, int length) {
  QByteArray bytes;
  for (const char *c = marks; *c; ++c) bytes += QByteArray(length, *c);
  return bytes;
}

void writeMemos(const QList<MemoFields> &memos, const QString &file) {
  QByteArray bytes;
  for (const MemoFields &m : memos) bytes.append(memoRecord(m).data(), MemoRecord::Length);
  writeBytes(file, bytes);
}

void writeUsers(const QList<UserFields> &users, const QString &file) {
  QByteArray bytes;
  for (const UserFields &u : users) bytes.append(userRecord(u).data(), UserRecord::Length);
  writeBytes(file, bytes);
}

QByteArray fileBytes(const QString &file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// An open for writing fails on a folder even for root, whom permission bits do not stop.
void putFolderInPlaceOf(const QString &file) {
  QVERIFY(QFile::remove(file));
  QVERIFY(QDir().mkdir(file));
}

template <typename R>
static QList<R> readRecords(const QString &file) {
  const QByteArray bytes = fileBytes(file);
  QList<R> out;
  for (qsizetype at = 0; at + R::Length <= bytes.size(); at += R::Length) {
    R rec;
    std::copy_n(bytes.constData() + at, R::Length, rec.bytes.begin());
    out << rec;
  }
  return out;
}

QList<MemoRecord> readMemos(const QString &file) { return readRecords<MemoRecord>(file); }
QList<UserRecord> readUsers(const QString &file) { return readRecords<UserRecord>(file); }

// The fourth memo has an alarm time without a date and the fifth has both; the others have no
// alarm.
QList<MemoFields> fiveMemos() {
  return {
      {QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"),
       QStringLiteral("one for Bob")},
      {QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/2/26 9:00:00 AM"),
       QStringLiteral("two for all")},
      {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("12/3/26 9:00:00 AM"),
       QStringLiteral("three for Ann")},
      {QStringLiteral("All"), QStringLiteral("Bob"), QStringLiteral("12/4/26 9:00:00 AM"),
       QStringLiteral("four for all"), QStringLiteral("05:34 PM"), QString()},
      {QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("12/5/26 9:00:00 AM"),
       QStringLiteral("five for Bob"), QStringLiteral("08:00 AM"), QStringLiteral("12/24/26")},
  };
}

void writeSparse(const QString &file, qint64 records, int recordLength) {
  QFile f(file);
  // The last record starts with a blank: one that starts with a sector of zeros would not count.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(records * recordLength) ||
      (records > 0 && !(f.seek((records - 1) * recordLength) && f.write(" ", 1) == 1)))
    qFatal("cannot make the sparse file %s", qPrintable(file));
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky; -1
// stands for a file that cannot be examined.
int fileMode(const QString &file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
