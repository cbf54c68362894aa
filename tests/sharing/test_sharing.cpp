// Several copies of Norvane on one folder, each the real window in a process
// of its own (sharingchild), as several logins would run them.
//
// The main test starts NORVANE_SHARING_COPIES copies (4 by default), each
// doing NORVANE_SHARING_OPS operations (300) chosen by its seed
// (NORVANE_SHARING_SEED, 19, gives each copy its own): appends, updates and
// deletions of the memos it sees, users it adds and deletes, password changes.
// Half the copies, one at least, are killed at a random moment, and a copy
// with half as many operations starts in each one's place. Every copy writes
// each operation down before and after (see journal.h); once all have ended,
// a start of the window must show no box and leave no change record or
// compaction copy, and the files must hold what the journals say was
// confirmed (see ledger.h). The same run goes over two FUSE mounts of the
// folder too, half the copies through each, as copies on two computers
// sharing a network folder (see twomounts.h). A larger run:
//
//   NORVANE_SHARING_COPIES=8 NORVANE_SHARING_OPS=1000 tests/test_sharing copiesShareTheFolder
//   NORVANE_SHARING_COPIES=8 NORVANE_SHARING_OPS=1000 tests/test_sharing copiesOnTwoComputersShareTheFolder
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "forms/mainwindow/notepad.h"
#include "platform/runningcopy.h"
#include "sharing/copyrun.h"
#include "sharing/journal.h"
#include "sharing/ledger.h"
#include "sharing/twomounts.h"
#include "support/fixtures.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/waits.h"

using sharing::CopyArgs;
using sharing::CopyProcess;
using sharing::Journal;

namespace {

constexpr int L = MemoRecord::Length;
constexpr uid_t FirstLogin = 65533, SecondLogin = 65534;

int setting(const char *name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : fallback;
}

// Twelve memos to All and three users, none with a password, in folder.
sharing::Fixture writeFixture(const QString &folder) {
  sharing::Fixture fixture;
  QList<MemoFields> memos;
  for (int i = 1; i <= 12; ++i) {
    memos << MemoFields{QStringLiteral("All"), QStringLiteral("the fixture"),
                        QStringLiteral("12/%1/26 9:00:00 AM").arg(i),
                        QStringLiteral("Fixture memo %1. ").arg(i).repeated(i * 5).trimmed()};
    const MemoRecord rec = memoRecord(memos.last());
    fixture.memos << QByteArray(rec.data(), L);
  }
  QList<UserFields> users{{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}};
  for (const UserFields &u : users) {
    const UserRecord rec = userRecord(u);
    fixture.users << QByteArray(rec.data(), UserRecord::Length);
  }
  writeMemos(memos, folder + QStringLiteral("/Memos.dat"));
  writeUsers(users, folder + QStringLiteral("/Book.dat"));
  return fixture;
}

QList<QByteArray> recordsIn(const QByteArray &bytes, int length) {
  QList<QByteArray> records;
  for (qsizetype at = 0; at + length <= bytes.size(); at += length) records << bytes.mid(at, length);
  return records;
}

// The next start of the window in folder: no box, and nothing left beside the data files.
void startAgainIn(const QString &folder) {
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder));
  {
    ScriptedPlatform platform;
    NotePad form(platform);
    VERIFY_SCRIPT(platform);
  }
  QVERIFY(QDir::setCurrent(previous));
  QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
           (QStringList{QStringLiteral("Book.dat"), QStringLiteral("Memos.dat")}));
}

QString problemsText(const QStringList &problems) {
  return QString::number(problems.size()) + QStringLiteral(" problems:\n") + problems.mid(0, 30).join(u'\n');
}

gid_t unusedGroup() {
  gid_t g = 4242;
  while (::getgrgid(g)) ++g;
  return g;
}

QDir mkdirOwned(const QString &path, uid_t uid, int mode) {
  QDir().mkpath(path);
  const QByteArray p = QFile::encodeName(path);
  if (::chown(p.constData(), uid, gid_t(uid)) != 0 || ::chmod(p.constData(), mode_t(mode)) != 0)
    qFatal("cannot make %s", p.constData());
  return QDir(path);
}

}  // namespace

class TestSharing : public QObject {
  Q_OBJECT

 private slots:
  void copiesShareTheFolder();
  void copiesOnTwoComputersShareTheFolder();
  void secondLoginWorksInTheSharedFolder();
  void sameLoginStartedTwiceRaisesTheFirst();
};

namespace {

// The copies, each on one of the ways into the folder data (the folder
// itself, or mounts of it), killed and replaced as planned; judged by what
// the files in data hold.
void shareTheFolder(const QStringList &waysIn, const QString &data, const QString &journals) {
  const int copies = setting("NORVANE_SHARING_COPIES", 4), operations = setting("NORVANE_SHARING_OPS", 300);
  const quint32 seed = quint32(setting("NORVANE_SHARING_SEED", 19));
  const sharing::Fixture fixture = writeFixture(data);

  // Which copies are killed, after how many operations begun, and a moment later.
  std::mt19937 plan(seed);
  QMap<int, int> kills;
  while (kills.size() < qMax(1, copies / 2))
    kills[int(plan() % unsigned(copies)) + 1] = operations / 10 + int(plan() % unsigned(qMax(1, operations * 8 / 10)));
  std::vector<std::unique_ptr<CopyProcess>> running;
  auto launch = [&](int copy, int ops) {
    CopyArgs args;
    args.folder = waysIn[(copy - 1) % waysIn.size()];
    args.journal = journals + QStringLiteral("/copy%1.txt").arg(copy);
    args.log = journals + QStringLiteral("/copy%1.log").arg(copy);
    args.copy = copy;
    args.seed = seed * 1000 + quint32(copy);
    args.operations = ops;
    running.push_back(std::make_unique<CopyProcess>(args));
  };
  for (int copy = 1; copy <= copies; ++copy) launch(copy, operations);

  QElapsedTimer clock;
  clock.start();
  QSet<int> killed;
  // What each kill left for the next change to put right: a change record, a compaction's copy.
  QStringList left;
  const QStringList leftovers{QStringLiteral("*.chg"), QStringLiteral("memo.tem"), QStringLiteral("Book.del")};
  for (bool all = false; !all;) {
    all = true;
    for (size_t i = 0; i < running.size(); ++i) {
      if (running[i]->ended()) continue;
      all = false;
      const int copy = running[i]->args().copy;
      if (!kills.contains(copy) || running[i]->begun() < kills[copy]) continue;
      std::this_thread::sleep_for(std::chrono::microseconds(plan() % 3000));
      running[i]->kill();
      killed << copy;
      left << QDir(data).entryList(leftovers, QDir::Files | QDir::Hidden | QDir::System);
      kills.remove(copy);
      launch(int(running.size()) + 1, operations / 2);
    }
    if (clock.elapsed() > 280000) QFAIL("the copies did not end in time");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  QList<Journal> read;
  for (const auto &copy : running) {
    const Journal journal = sharing::readJournal(copy->args().journal);
    read << journal;
    if (killed.contains(copy->args().copy)) continue;
    QVERIFY2(copy->status() == 0 && journal.ended,
             qPrintable(QStringLiteral("copy %1 ended with %2:\n").arg(copy->args().copy).arg(copy->status()) +
                        copy->logTail()));
  }
  const double seconds = double(clock.elapsed()) / 1000;
  startAgainIn(data);
  const sharing::Files files{fileBytes(data + QStringLiteral("/Memos.dat")),
                             fileBytes(data + QStringLiteral("/Book.dat"))};
  std::printf(
      "%d copies of %d operations through %s, seed %u, %d killed and replaced (their kills leaving %s), %.1f s: %s; "
      "%lld memos and %lld users left\n",
      copies, operations,
      qPrintable(waysIn.size() == 1 ? QStringLiteral("the folder itself")
                                    : QStringLiteral("%1 mounts of the folder").arg(waysIn.size())),
      seed, int(killed.size()), left.isEmpty() ? "nothing" : qPrintable(left.join(u' ')), seconds,
      qPrintable(sharing::tally(read)), qlonglong(files.memos.size() / L),
      qlonglong(files.users.size() / UserRecord::Length));
  std::fflush(stdout);
  const QStringList problems = sharing::judge(fixture, read, files);
  QVERIFY2(problems.isEmpty(), qPrintable(problemsText(problems)));
}

}  // namespace

void TestSharing::copiesShareTheFolder() {
  TempFolder folder;
  const QString data = folder.path() + QStringLiteral("/data"), journals = folder.path() + QStringLiteral("/journals");
  QVERIFY(QDir().mkdir(data));
  QVERIFY(QDir().mkdir(journals));
  shareTheFolder({data}, data, journals);
}

// The same on two computers: half the copies through one FUSE mount of the
// folder, half through another, each mount caching the files' attributes
// and told nothing of the other's changes, as NFS clients are. Only the
// look each copy takes under the lock shows it the file as it stands.
void TestSharing::copiesOnTwoComputersShareTheFolder() {
  const sharing::TwoMounts mounts;
  if (!mounts.ready()) QSKIP(qPrintable(QStringLiteral("two mounts of one folder cannot be made: ") + mounts.why()));
  TempFolder folder;
  const QString journals = folder.path() + QStringLiteral("/journals");
  QVERIFY(QDir().mkdir(journals));
  shareTheFolder({mounts.first(), mounts.second()}, mounts.real(), journals);
}

// The package's folder, mode 2770, root's and a group's. A login of the group
// makes the files there; a second login's copy reads every memo the first left
// and works on them; then the first reads what the second left. Each census
// (every memo the view of All showed at the copy's start) is the file as the
// last copy left it, and the files stay the group's, mode 0660.
void TestSharing::secondLoginWorksInTheSharedFolder() {
  if (::geteuid() != 0) QSKIP("acting as other logins needs root");
  TempFolder folder;
  QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  const gid_t group = unusedGroup();
  const QString shared = folder.path() + QStringLiteral("/shared"),
                journals = folder.path() + QStringLiteral("/journals");
  QVERIFY(QDir().mkdir(shared));
  QCOMPARE(::chown(QFile::encodeName(shared).constData(), 0, group), 0);
  QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 02770), 0);
  QVERIFY(QDir().mkdir(journals));

  // Each login runs its own copy of the child, kept in the test's folder.
  QMap<uid_t, sharing::Login> each;
  for (const uid_t uid : {FirstLogin, SecondLogin}) {
    const QString home = folder.path() + QStringLiteral("/home%1").arg(uid);
    mkdirOwned(home, uid, 0700);
    mkdirOwned(home + QStringLiteral("/runtime"), uid, 0700);
    sharing::Login login{uid, group, home, home + QStringLiteral("/runtime"), {}, {}};
    const QString why = sharing::stageFor(login, folder.path() + QStringLiteral("/programs%1").arg(uid));
    if (!why.isEmpty()) QSKIP(qPrintable(QStringLiteral("the copies cannot run as other logins here: ") + why));
    each.insert(uid, login);
  }

  QList<Journal> read;
  const QList<uid_t> logins{FirstLogin, SecondLogin, FirstLogin};
  for (int copy = 1; copy <= logins.size(); ++copy) {
    const uid_t uid = logins[copy - 1];
    const QByteArray memosBefore = fileBytes(shared + QStringLiteral("/Memos.dat"));
    const QByteArray usersBefore = fileBytes(shared + QStringLiteral("/Book.dat"));
    CopyArgs args;
    args.folder = shared;
    args.journal = journals + QStringLiteral("/copy%1.txt").arg(copy);
    args.log = journals + QStringLiteral("/copy%1.log").arg(copy);
    args.copy = copy;
    args.seed = 700 + quint32(copy);
    args.operations = 40;
    args.census = true;
    args.login = each.value(uid);
    CopyProcess process(args);
    QVERIFY2(process.waitForEnd(120) && process.status() == 0,
             qPrintable(QStringLiteral("status %1:\n").arg(process.status()) + process.logTail()));
    const Journal journal = sharing::readJournal(args.journal);
    QVERIFY(journal.ended);
    QCOMPARE(journal.starts.size(), 1);
    QCOMPARE(journal.starts[0].memos, qint32(memosBefore.size() / L));
    QCOMPARE(journal.starts[0].users, qint32(usersBefore.size() / UserRecord::Length));
    QCOMPARE(journal.starts[0].census, recordsIn(memosBefore, L));
    for (const QString &file : {QStringLiteral("/Memos.dat"), QStringLiteral("/Book.dat")}) {
      struct stat st {};
      QCOMPARE(::stat(QFile::encodeName(shared + file).constData(), &st), 0);
      QCOMPARE(st.st_gid, group);
      QCOMPARE(int(st.st_mode & 07777), 0660);
    }
    read << journal;
  }
  const QStringList problems = sharing::judge(
      {}, read, {fileBytes(shared + QStringLiteral("/Memos.dat")), fileBytes(shared + QStringLiteral("/Book.dat"))});
  QVERIFY2(problems.isEmpty(), qPrintable(problemsText(problems)));
  std::printf("three starts by two logins: %s\n", qPrintable(sharing::tally(read)));
}

// The real program started twice by one login on one folder: the second start
// asks the first to come forward and ends with status 0 at once; the first
// runs on. The offscreen platform cannot raise a window and says so each time
// the first is asked (which is how the first is seen to have heard), and the
// first lets each request's socket go cleanly.
void TestSharing::sameLoginStartedTwiceRaisesTheFirst() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString data = dir.filePath(QStringLiteral("data")), runtime = dir.filePath(QStringLiteral("runtime"));
  QVERIFY(QDir().mkdir(runtime));
  QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.remove(QStringLiteral("QT_LOGGING_RULES"));
  const QStringList args{QStringLiteral("--data-folder"), data};

  QProcess first;
  first.setProcessEnvironment(env);
  first.start(QStringLiteral(NORVANE_PROGRAM), args);
  QVERIFY(first.waitForStarted(WaitMs));
  const QStringList sockets{QStringLiteral("norvane-*.socket")};
  QTRY_COMPARE_WITH_TIMEOUT(QDir(runtime).entryList(sockets, QDir::System).size(), 1, WaitMs);
  const QByteArray raised = "This plugin does not support raise()";
  QByteArray said;
  for (int start = 1; start <= 2; ++start) {
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(NORVANE_PROGRAM), args);
    QVERIFY(second.waitForFinished(WaitMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT((said += first.readAllStandardError()).count(raised), start, WaitMs);
    QCOMPARE(first.state(), QProcess::Running);
  }
  QCOMPARE(QDir(runtime).entryList(sockets, QDir::System).size(), 1);
  QVERIFY2(!said.contains("QSocketNotifier"), said.constData());
  first.kill();
  QVERIFY(first.waitForFinished(WaitMs));
}

NORVANE_TEST_MAIN(TestSharing)
#include "test_sharing.moc"
