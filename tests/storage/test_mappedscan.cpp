// What a scan reads through its mapping of the file: the file as it is after
// every change, the program's own or another program's, and never a fault.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

#include "storage/filemap.h"
#include "storage/mappedreadguard.h"
#include "storage/recordfile.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"
#include "support/mappingrefused.h"

namespace {

const QString Memos = QStringLiteral("Memos.dat");
constexpr int L = MemoRecord::Length;

// Enough records to fill more than a page.
const int PerPage = int(::sysconf(_SC_PAGESIZE) / L + 1);

enum class Change {
  Append,
  Rewrite,
  Compact,
  GrownElsewhere,
  RewrittenElsewhere,
  CutToWholeRecords,
  CutInsideARecord,
  Emptied,
};

// Whether the scans may map the file: always, never, or only the first scan.
enum class Mapping { Allowed, Refused, RefusedAfterFirstScan };

// Memos to "1", "2", ...: each record tells which it is.
void writeNumberedMemos(int count) {
  QList<MemoFields> memos;
  for (int i = 1; i <= count; ++i) memos << MemoFields{QString::number(i), {}, {}, QStringLiteral("memo %1").arg(i)};
  writeMemos(memos);
}

// The whole records of Memos.dat as they are on disk now.
QList<QByteArray> wholeRecords() {
  const QByteArray bytes = fileBytes(Memos);
  QList<QByteArray> records;
  for (qsizetype at = 0; at + L <= bytes.size(); at += L) records << bytes.mid(at, L);
  return records;
}

// What one scan of file visits, in order; the numbers must run 1, 2, 3...
QList<QByteArray> scanned(const RecordFile &file) {
  QList<QByteArray> records;
  const bool whole = file.scan([&](qint32 n, const char *bytes) {
    if (n != records.size() + 1) return false;
    records << QByteArray(bytes, L);
    return true;
  });
  if (!whole) records << QByteArrayLiteral("the scan stopped");
  return records;
}

// Another program's change, through a handle of its own.
void changeElsewhere(qint64 offset, const QByteArray &bytes) {
  QFile other(Memos);
  QVERIFY(other.open(QIODevice::ReadWrite));
  QVERIFY(other.seek(offset));
  QCOMPARE(other.write(bytes), bytes.size());
}

QByteArray recordTo(const QString &to) {
  const MemoRecord rec = memoRecord({to});
  return QByteArray(rec.data(), L);
}

// This process's mappings of path, as the system lists them: address range,
// permissions, offset, device, inode, path.
QList<QStringList> mappingsOf(const QString &path) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  QList<QStringList> found;
  for (const QByteArray &line : maps.readAll().split('\n')) {
    const QStringList fields = QString::fromLocal8Bit(line).split(u' ', Qt::SkipEmptyParts);
    if (fields.size() >= 6 && fields[5] == path) found << fields;
  }
  return found;
}

quint64 inodeOf(const QString &file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Where a read that must happen goes.
volatile char sink = 0;

void exitOnBusError(int) { ::_exit(42); }

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Mapping)

class TestMappedScan : public QObject {
  Q_OBJECT

 private slots:
  void scanShowsTheFileAfterEachChange_data();
  void scanShowsTheFileAfterEachChange();
  void fileCutDuringAScanEndsItWithoutAFault();
  void closingLetsTheMappingGo();
  void faultsElsewhereAreNotSwallowed_data();
  void faultsElsewhereAreNotSwallowed();
  void guardPutsBackTheHandlerItFound();
};

void TestMappedScan::scanShowsTheFileAfterEachChange_data() {
  QTest::addColumn<int>("records");  // in the file at first
  QTest::addColumn<Change>("change");
  QTest::addColumn<Mapping>("mapping");
  const struct {
    const char *name;
    int records;
    Change change;
  } changes[] = {
      {"first append", 0, Change::Append},
      {"append", 12, Change::Append},
      {"rewrite in place", 12, Change::Rewrite},
      {"compaction and reopen", 12, Change::Compact},
      {"grown by another program", 12, Change::GrownElsewhere},
      {"rewritten by another program", 12, Change::RewrittenElsewhere},
      {"cut to whole records by another program", 12, Change::CutToWholeRecords},
      {"cut inside the first page by another program", 12, Change::CutInsideARecord},
      {"emptied by another program", 12, Change::Emptied},
  };
  const struct {
    const char *name;
    Mapping mapping;
  } mappings[] = {
      {"mapped", Mapping::Allowed},
      {"in blocks", Mapping::Refused},
      {"mapped, then in blocks", Mapping::RefusedAfterFirstScan},
  };
  for (const auto &c : changes)
    for (const auto &m : mappings) QTest::addRow("%s, %s", c.name, m.name) << c.records << c.change << m.mapping;
}

void TestMappedScan::scanShowsTheFileAfterEachChange() {
  QFETCH(int, records);
  QFETCH(Change, change);
  QFETCH(Mapping, mapping);
  TempFolder folder;
  writeNumberedMemos(records);
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  std::optional<MappingRefused> refused;
  if (mapping == Mapping::Refused) refused.emplace();
  // The first scan maps what there is; the second must not read through that mapping as it was.
  QCOMPARE(scanned(file), wholeRecords());
  if (mapping == Mapping::RefusedAfterFirstScan) refused.emplace();

  switch (change) {
    case Change::Append:
      // Into a page the first scan did not map.
      for (qint32 n = records + 1; n <= records + PerPage; ++n)
        QVERIFY(file.write(n, memoRecord({QStringLiteral("appended %1").arg(n)})));
      break;
    case Change::Rewrite: QVERIFY(file.write(5, memoRecord({QStringLiteral("rewritten")}))); break;
    case Change::Compact: {
      file.close();
      QString error;
      QVERIFY(RecordFile::compact(
          Memos, QStringLiteral("memo.tem"), L, [](qint32 n) { return n != 2; }, &error));
      QVERIFY(file.open(Memos, L));
      break;
    }
    case Change::GrownElsewhere:
      changeElsewhere(qint64(records) * L, recordTo(QStringLiteral("grown")).repeated(PerPage));
      break;
    case Change::RewrittenElsewhere: changeElsewhere(4 * L, recordTo(QStringLiteral("elsewhere"))); break;
    case Change::CutToWholeRecords: QVERIFY(QFile::resize(Memos, 7 * L)); break;
    case Change::CutInsideARecord: QVERIFY(QFile::resize(Memos, L + 500)); break;
    case Change::Emptied: QVERIFY(QFile::resize(Memos, 0)); break;
  }
  const QList<QByteArray> expected = wholeRecords();
  QCOMPARE(scanned(file), expected);
  // Nothing was left of the change for a later scan to find.
  QCOMPARE(scanned(file), expected);
  // Read through a mapping of what there is, or in blocks indeed.
  const bool mapped = !mappingsOf(QFileInfo(Memos).canonicalFilePath()).isEmpty();
  if (mapping != Mapping::RefusedAfterFirstScan) QCOMPARE(mapped, mapping == Mapping::Allowed && !expected.isEmpty());
}

void TestMappedScan::fileCutDuringAScanEndsItWithoutAFault() {
  TempFolder folder;
  // Longer than a page of any size the system uses, so that the cut takes whole pages.
  const int records = 200;
  writeNumberedMemos(records);
  const QList<QByteArray> before = wholeRecords();
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  QList<QByteArray> seen;
  const bool whole = file.scan([&](qint32 n, const char *bytes) {
    // Another program cuts the file to one and a half records while the third is visited.
    if (n == 3) QFile::resize(Memos, L + L / 2);
    seen << QByteArray(bytes, L);
    return true;
  });
  QVERIFY(!whole);
  QVERIFY2(file.errorString().contains(Memos), qPrintable(file.errorString()));
  // The scan ends with the first record that reaches into a page the file no longer has.
  const qint64 page = ::sysconf(_SC_PAGESIZE);
  const qint64 keptPagesEnd = (L + L / 2 + page - 1) / page * page;
  QCOMPARE(seen.size(), qsizetype(keptPagesEnd / L + 1));
  QCOMPARE(seen[0], before[0]);
  QCOMPARE(seen[1], before[1]);
  // What the file lost reads as zeros.
  for (qsizetype i = 2; i < seen.size(); ++i) QCOMPARE(seen[i], QByteArray(L, '\0'));
  // The next scan maps the file as it is now.
  QCOMPARE(scanned(file), wholeRecords());
  QCOMPARE(wholeRecords().size(), 1);
}

void TestMappedScan::closingLetsTheMappingGo() {
  TempFolder folder;
  writeNumberedMemos(12);
  const QString path = QFileInfo(Memos).canonicalFilePath();
  RecordFile file;
  QVERIFY(file.open(Memos, L));
  QVERIFY(mappingsOf(path).isEmpty());
  QCOMPARE(scanned(file).size(), 12);
  QVERIFY(!mappingsOf(path).isEmpty());
  file.close();
  QVERIFY(mappingsOf(path).isEmpty());

  // After a compaction Memos.dat is another file: nothing may hold the one it replaced.
  QVERIFY(file.open(Memos, L));
  QCOMPARE(scanned(file).size(), 12);
  const quint64 replaced = inodeOf(Memos);
  file.close();
  QString error;
  QVERIFY(RecordFile::compact(
      Memos, QStringLiteral("memo.tem"), L, [](qint32 n) { return n > 1; }, &error));
  QVERIFY(file.open(Memos, L));
  QCOMPARE(scanned(file).size(), 11);
  QVERIFY(inodeOf(Memos) != replaced);
  const QList<QStringList> mappings = mappingsOf(path);
  QVERIFY(!mappings.isEmpty());
  for (const QStringList &mapping : mappings) {
    QCOMPARE(mapping[4].toULongLong(), inodeOf(Memos));
    QCOMPARE(mapping.size(), 6);  // no " (deleted)" after the path
  }
}

void TestMappedScan::faultsElsewhereAreNotSwallowed_data() {
  QTest::addColumn<bool>("ownHandler");  // the program handled SIGBUS itself before the guard
  QTest::newRow("none before: the fault ends the program") << false;
  QTest::newRow("one before: it gets the fault") << true;
}

void TestMappedScan::faultsElsewhereAreNotSwallowed() {
  QFETCH(bool, ownHandler);
  TempFolder folder;
  writeNumberedMemos(12);
  writeMemos(QList<MemoFields>(8, MemoFields{QStringLiteral("elsewhere")}), QStringLiteral("other"));
  const int memos = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  const int other = ::open("other", O_RDONLY | O_CLOEXEC);
  QVERIFY(memos >= 0 && other >= 0);
  FileMap guarded;
  QVERIFY(guarded.cover(memos, 12 * L));
  const qint64 otherBytes = 8 * L;
  void *elsewhere = ::mmap(nullptr, size_t(otherBytes), PROT_READ, MAP_SHARED, other, 0);
  QVERIFY(elsewhere != MAP_FAILED);
  // Its pages go: a read of any of them is a fault outside the guarded range.
  QVERIFY(QFile::resize(QStringLiteral("other"), 0));

  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGBUS, ownHandler ? exitOnBusError : SIG_DFL);
    {
      const MappedReadGuard guard(guarded.base(), guarded.size());
      sink = static_cast<const volatile char *>(elsewhere)[otherBytes - 1];
    }
    ::_exit(0);
  }
  QVERIFY(child > 0);
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  ::munmap(elsewhere, size_t(otherBytes));
  ::close(memos);
  ::close(other);
  if (ownHandler) {
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 42, qPrintable(QString::number(status)));
  } else {
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS, qPrintable(QString::number(status)));
  }
}

void TestMappedScan::guardPutsBackTheHandlerItFound() {
  TempFolder folder;
  writeNumberedMemos(2);
  const int fd = ::open("Memos.dat", O_RDONLY | O_CLOEXEC);
  QVERIFY(fd >= 0);
  FileMap map;
  QVERIFY(map.cover(fd, 2 * L));
  struct sigaction own {
  }, found{};
  own.sa_handler = exitOnBusError;
  sigemptyset(&own.sa_mask);
  struct sigaction before {};
  QCOMPARE(::sigaction(SIGBUS, &own, &before), 0);
  {
    const MappedReadGuard guard(map.base(), map.size());
    QCOMPARE(map.base()[0], '1');
    QVERIFY(!guard.cut());
    QCOMPARE(::sigaction(SIGBUS, nullptr, &found), 0);
    QVERIFY(found.sa_handler != exitOnBusError);
  }
  QCOMPARE(::sigaction(SIGBUS, &before, &found), 0);
  QVERIFY(found.sa_handler == exitOnBusError);
  ::close(fd);
}

NORVANE_CORE_TEST_MAIN(TestMappedScan)
#include "test_mappedscan.moc"
