#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

#include "storage/basedir.h"
#include "storage/datafolder.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

namespace {

// A nullopt leaves the variable out altogether, so a row can tell an unset variable from one that
// is set but empty.
QProcessEnvironment environment(const std::optional<QString> &xdgDataHome, const std::optional<QString> &home) {
  QProcessEnvironment env;
  if (xdgDataHome) env.insert(QStringLiteral("XDG_DATA_HOME"), *xdgDataHome);
  if (home) env.insert(QStringLiteral("HOME"), *home);
  return env;
}

// A path that cannot be examined gives 0, which never equals the 0700 expected of a new folder, so
// a missing folder fails the comparison. The mask keeps the setuid, setgid and sticky bits beside
// the permissions.
mode_t modeOf(const QString &path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// runs on.
void makeFile(const QString &path, const QByteArray &bytes = {}) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

class TestDataFolder : public QObject {
  Q_OBJECT

 private slots:
  void userPath_data();
  void userPath();
  void desktopPathIsSharedWhereThisLoginMayWrite_data();
  void desktopPathIsSharedWhereThisLoginMayWrite();
  void sharedFolderServesItsGroupOnly();
  void enterMakesWhatIsMissing_data();
  void enterMakesWhatIsMissing();
  void homeDefaultIsMadeAndEntered();
  void unusableFolderIsOneLine_data();
  void unusableFolderIsOneLine();
  void documentsFolder_data();
  void documentsFolder();
};

void TestDataFolder::userPath_data() {
  QTest::addColumn<std::optional<QString>>("xdgDataHome");
  QTest::addColumn<std::optional<QString>>("home");
  QTest::addColumn<QString>("expected");
  const std::optional<QString> unset;
  const QString home = QStringLiteral("/home/ann");
  QTest::newRow("XDG_DATA_HOME set") << std::optional(QStringLiteral("/data")) << std::optional(home)
                                     << "/data/norvane";
  QTest::newRow("XDG_DATA_HOME with a slash")
      << std::optional(QStringLiteral("/data/")) << std::optional(home) << "/data/norvane";
  QTest::newRow("XDG_DATA_HOME set, no HOME") << std::optional(QStringLiteral("/data")) << unset << "/data/norvane";
  QTest::newRow("XDG_DATA_HOME unset") << unset << std::optional(home) << "/home/ann/.local/share/norvane";
  QTest::newRow("XDG_DATA_HOME empty") << std::optional(QString()) << std::optional(home)
                                       << "/home/ann/.local/share/norvane";
  // A relative value counts as unset: the result comes from HOME, not from a folder "data" below
  // the current one.
  QTest::newRow("XDG_DATA_HOME relative")
      << std::optional(QStringLiteral("data")) << std::optional(home) << "/home/ann/.local/share/norvane";
  QTest::newRow("HOME with a slash") << unset << std::optional(QStringLiteral("/home/ann/"))
                                     << "/home/ann/.local/share/norvane";
  QTest::newRow("neither") << unset << unset << QString();
  // HOME must be absolute as well; with no usable variable the result is empty rather than a
  // relative path.
  QTest::newRow("HOME relative") << unset << std::optional(QStringLiteral("ann")) << QString();
}

void TestDataFolder::userPath() {
  QFETCH(std::optional<QString>, xdgDataHome);
  QFETCH(std::optional<QString>, home);
  QFETCH(QString, expected);
  QCOMPARE(datafolder::userPath(environment(xdgDataHome, home)), expected);
}

void TestDataFolder::desktopPathIsSharedWhereThisLoginMayWrite_data() {
  QTest::addColumn<QString>("shared");  // what stands at the shared folder's place
  QTest::addColumn<bool>("taken");
  QTest::newRow("a folder") << "folder" << true;
  QTest::newRow("nothing") << "nothing" << false;
  QTest::newRow("a file") << "file" << false;
  QTest::newRow("a link to a folder") << "link" << true;
}

void TestDataFolder::desktopPathIsSharedWhereThisLoginMayWrite() {
  QFETCH(QString, shared);
  QFETCH(bool, taken);
  TempFolder temp;
  const QString path = temp.path() + QStringLiteral("/shared");
  // The value "nothing" matches none of these branches, so the path stays absent.
  if (shared == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
  if (shared == QLatin1String("file")) makeFile(path);
  if (shared == QLatin1String("link")) {
    QVERIFY(QDir().mkdir(temp.path() + QStringLiteral("/real")));
    QVERIFY(QFile::link(temp.path() + QStringLiteral("/real"), path));
  }
  const QProcessEnvironment env = environment(std::nullopt, QStringLiteral("/home/ann"));
  QCOMPARE(datafolder::desktopPath(env, path), taken ? path : QStringLiteral("/home/ann/.local/share/norvane"));
}

// The package's folder: root's, mode 2770, of a group. A login in the group
// gets it; a login outside it gets its own folder. Each is asked in a child
// that has become that login.
void TestDataFolder::sharedFolderServesItsGroupOnly() {
  if (::geteuid() != 0) QSKIP("acting as other logins needs root");
  TempFolder temp;
  const QString path = temp.path() + QStringLiteral("/shared");
  QVERIFY(QDir().mkdir(path));
  const gid_t group = 4242;
  QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, group), 0);
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), 02770), 0);
  QCOMPARE(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
  const QProcessEnvironment env = environment(std::nullopt, QStringLiteral("/home/ann"));
  auto askedAs = [&](std::optional<gid_t> member) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return QString();
    const pid_t child = ::fork();
    if (child == 0) {
      const gid_t groups[1] = {member.value_or(0)};
      const bool became = ::setgroups(member ? 1 : 0, groups) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
      const QByteArray answer = became ? QFile::encodeName(datafolder::desktopPath(env, path)) : QByteArray("-");
      (void)!::write(pipeFds[1], answer.constData(), size_t(answer.size()));
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The child writes its answer and ends; one that does neither within a minute is killed and said.
    QByteArray answer(4096, '\0');
    pollfd heard{pipeFds[0], POLLIN, 0};
    const bool answered = ::poll(&heard, 1, 60000) == 1;
    const ssize_t got = answered ? ::read(pipeFds[0], answer.data(), size_t(answer.size())) : -1;
    ::close(pipeFds[0]);
    if (!answered) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!answered) return QStringLiteral("(the child asking as uid 65534 did not answer within 60 s)");
    return QFile::decodeName(answer.left(qMax<ssize_t>(0, got)));
  };
  QCOMPARE(askedAs(group), path);
  QCOMPARE(askedAs(std::nullopt), QStringLiteral("/home/ann/.local/share/norvane"));
}

void TestDataFolder::enterMakesWhatIsMissing_data() {
  QTest::addColumn<QString>("existing");
  QTest::addColumn<QString>("folder");
  QTest::newRow("only the last folder missing") << "share"
                                                << "share/norvane";
  QTest::newRow("parents missing too") << ""
                                       << "a/b/norvane";
  QTest::newRow("already there") << "share/norvane"
                                 << "share/norvane";
}

// Folders already there keep what they hold; every folder made is the user's alone.
void TestDataFolder::enterMakesWhatIsMissing() {
  QFETCH(QString, existing);
  QFETCH(QString, folder);
  TempFolder temp;
  const QString base = temp.path();
  // mkpath refuses an empty name, so the row without existing folders asks for the base itself.
  QVERIFY(QDir(base).mkpath(existing.isEmpty() ? QStringLiteral(".") : existing));
  const QString kept = base + QLatin1Char('/') + existing + QStringLiteral("/Memos.dat");
  makeFile(kept, QByteArray(1080, 'x'));
  const mode_t existingMode = modeOf(base + QLatin1Char('/') + existing);

  const QString path = base + QLatin1Char('/') + folder;
  QCOMPARE(datafolder::enter(path), QString());

  // The current directory is reported with links resolved, so the expected path must be resolved
  // too in case the temporary folder lies behind a link.
  QCOMPARE(QDir::currentPath(), QFileInfo(path).canonicalFilePath());
  QCOMPARE(QFileInfo(kept).size(), 1080);
  QCOMPARE(modeOf(base + QLatin1Char('/') + existing), existingMode);
  // Walks up from the new folder to the first one that existed. For "a/b/norvane" with nothing
  // existing it checks a/b/norvane, a/b and a, then stops at "."; when the folder was already
  // there it checks none.
  for (QString made = folder; made != existing && made != QLatin1String("."); made = QFileInfo(made).path())
    QCOMPARE(modeOf(base + QLatin1Char('/') + made), mode_t(0700));
}

void TestDataFolder::homeDefaultIsMadeAndEntered() {
  TempFolder temp;
  const QString path = datafolder::userPath(environment(std::nullopt, temp.path()));
  QCOMPARE(datafolder::enter(path), QString());
  // The path is spelled out rather than taken from userPath, so a wrong default cannot confirm
  // itself.
  QCOMPARE(QDir::currentPath(), QFileInfo(temp.path() + QStringLiteral("/.local/share/norvane")).canonicalFilePath());
}

void TestDataFolder::unusableFolderIsOneLine_data() {
  QTest::addColumn<QString>("blocker");
  QTest::addColumn<std::optional<QString>>("folder");
  QTest::addColumn<QString>("expected");
  // A file in the folder's own place fails at the entering, one in a parent's place already at the
  // creating; hence "use" here and "create" in the next row.
  QTest::newRow("a file in its place") << "norvane" << std::optional(QStringLiteral("norvane"))
                                       << "Norvane cannot use its data folder %1/norvane: Not a directory.";
  QTest::newRow("a file in place of a parent")
      << "share" << std::optional(QStringLiteral("share/norvane"))
      << "Norvane cannot create its data folder %1/share/norvane: Not a directory.";
  QTest::newRow("no folder named") << "" << std::optional<QString>()
                                   << "Norvane finds no data folder: neither XDG_DATA_HOME nor HOME names an "
                                      "absolute folder.";
}

void TestDataFolder::unusableFolderIsOneLine() {
  QFETCH(QString, blocker);
  QFETCH(std::optional<QString>, folder);
  QFETCH(QString, expected);
  TempFolder temp;
  if (!blocker.isEmpty()) makeFile(temp.path() + QLatin1Char('/') + blocker);
  const QString before = QDir::currentPath();

  const QString reason = datafolder::enter(folder ? temp.path() + QLatin1Char('/') + *folder : QString());

  // Only messages with a place marker go through arg, which would warn about a missing one.
  QCOMPARE(reason, expected.contains(QLatin1String("%1")) ? expected.arg(temp.path()) : expected);
  QCOMPARE(QDir::currentPath(), before);
  // Hidden entries are listed too, so anything a failed enter left behind would show.
  QCOMPARE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
           blocker.isEmpty() ? QStringList() : QStringList{blocker});
}

// Where a PDF is offered to be saved: the desktop's documents folder where
// there is one, the home folder otherwise, whatever the current folder.
void TestDataFolder::documentsFolder_data() {
  QTest::addColumn<bool>("documents");    // $HOME/Documents made
  QTest::addColumn<QString>("userDirs");  // user-dirs.dirs's line, none when empty
  QTest::addColumn<bool>("named");        // the folder the line names made
  QTest::addColumn<QString>("expected");  // under $HOME
  QTest::newRow("~/Documents") << true << QString() << false << "Documents";
  QTest::newRow("no ~/Documents") << false << QString() << false << "";
  QTest::newRow("named by user-dirs.dirs") << true << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"" << true << "Papiere";
  QTest::newRow("named, but not there") << false << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"" << false << "";
}

void TestDataFolder::documentsFolder() {
  QFETCH(bool, documents);
  QFETCH(QString, userDirs);
  QFETCH(bool, named);
  QFETCH(QString, expected);
  const TempFolder data;
  const FreshHome home(documents ? FreshHome::WithDocuments : FreshHome::WithoutDocuments);
  if (!userDirs.isEmpty()) {
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config")));
    makeFile(home.path() + QStringLiteral("/.config/user-dirs.dirs"), userDirs.toUtf8() + '\n');
  }
  if (named) QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Papiere")));
  QCOMPARE(basedir::documentsFolder(), QDir::cleanPath(home.path() + u'/' + expected));
  QVERIFY(basedir::documentsFolder() != QDir::currentPath());
}

NORVANE_CORE_TEST_MAIN(TestDataFolder)
#include "test_datafolder.moc"
