// The data files as the window meets them: their limits, links, permissions,
// the change records start-up finds beside them, and the user list read from
// a large Book.dat.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <random>

#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

const QString Memos = QStringLiteral("Memos.dat");
const QString Book = QStringLiteral("Book.dat");
constexpr qint64 Max = 32767;

QString overfull(const QString &file) {
  return file + QStringLiteral(
                    " holds more than 32,767 records. Norvane shows its first 32,767 records and writes nothing to "
                    "it, since a later deletion would drop the rest.");
}

// Adds a user by the menu; refusal is the reason given when Book.dat does not take it.
void addUser(FormFixture &f, const QString &name, const std::optional<QString> &refusal) {
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, name);
  if (refusal)
    f.platform.expectMessage(texts::UserNotAdded + *refusal, texts::Norvane, Platform::Buttons::OK,
                             Platform::Icon::Critical, Platform::Answer::OK);
  f.form->addusermnu->trigger();
}

void addMemo(NotePad &form, const QString &body) {
  form.Command1->click();
  QTest::keyClicks(form.Text1, body);
  form.Command1->click();
}

// Puts what kind names where a change record goes: a folder, a FIFO, a
// socket (which nobody can read, root included), or a file of junk.
void putInPlace(const QString &kind, const QString &name) {
  const QByteArray path = QFile::encodeName(QDir::current().absoluteFilePath(name));
  if (kind == u"folder") QVERIFY(QDir().mkdir(name));
  if (kind == u"fifo") QCOMPARE(::mkfifo(path.constData(), 0600), 0);
  if (kind == u"damaged") {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'j'));
  }
  if (kind == u"socket") {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(s >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::copy_n(path.constData(), path.size(), address.sun_path);
    QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(s);
  }
}

QString setAside(const QString &file, const QString &why) {
  const QString change = QFileInfo(file).completeBaseName() + QStringLiteral(".chg");
  return QStringLiteral(
             "%1 could not be used to finish an interrupted change of %2 (%3), so it was moved aside to %1.kept "
             "and %2 was left as it is.")
      .arg(change, file, why);
}

}  // namespace

class TestDataFiles : public QObject {
  Q_OBJECT

 private slots:
  void startupOnFileBeyondTheLimit_data();
  void startupOnFileBeyondTheLimit();
  void appendToFullFileIsRefused();
  void danglingLinkIsSaidAndNothingMade();
  void deviceIsRefusedAndNoMemoIsLost();
  void unusableChangeRecordsAreSaidOnce_data();
  void unusableChangeRecordsAreSaidOnce();
  void foldersInTheWayAreSaidAtStart_data();
  void foldersInTheWayAreSaidAtStart();
  void deletionsKeepLinksAndPermissions();
  void userListFromLargeBook();
};

void TestDataFiles::startupOnFileBeyondTheLimit_data() {
  QTest::addColumn<qint64>("memos");
  QTest::addColumn<qint64>("users");
  QTest::addColumn<QStringList>("said");
  QTest::newRow("memos one past") << Max + 1 << qint64(0) << QStringList{overfull(Memos)};
  QTest::newRow("memos of 2^31 records") << (qint64(1) << 31) << qint64(0) << QStringList{overfull(Memos)};
  QTest::newRow("users of 2^27 records") << qint64(3) << (qint64(1) << 27) << QStringList{overfull(Book)};
  QTest::newRow("both") << Max + 5 << Max + 5 << QStringList{overfull(Book), overfull(Memos)};
}

void TestDataFiles::startupOnFileBeyondTheLimit() {
  QFETCH(qint64, memos);
  QFETCH(qint64, users);
  QFETCH(QStringList, said);
  FormFixture f;
  writeSparse(Memos, memos, 1080);
  writeSparse(Book, users, 40);
  f.platform.expectMessage(said.join(QStringLiteral("\r\n")), texts::Norvane, B::OK, I::Warning, A::OK);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.MemoCount, qint32(qMin(memos, Max)));
  QCOMPARE(form.UserCount, qint32(qMin(users, Max)));
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), form.MemoCount + 1);
  QCOMPARE(form.Combo1->count(), form.UserCount + 1);
  verifyIdleMode(form);

  // Nothing is written to a file past the limit; the other one takes its memo or user.
  if (memos > Max) f.platform.expectOk(texts::AddFailed + overfull(Memos));
  addMemo(form, QStringLiteral("one more"));
  VERIFY_SCRIPT(f.platform);
  if (memos > Max) QCOMPARE(form.MemoFile.errorString(), overfull(Memos));
  addUser(f, QStringLiteral("Dora"), users > Max ? std::optional(overfull(Book)) : std::nullopt);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(QFileInfo(Memos).size(), memos > Max ? memos * 1080 : (memos + 1) * 1080);
  QCOMPARE(QFileInfo(Book).size(), users > Max ? users * 40 : (users + 1) * 40);
}

void TestDataFiles::appendToFullFileIsRefused() {
  FormFixture f;
  writeSparse(Memos, Max, 1080);
  writeSparse(Book, Max, 40);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  const QString full = QStringLiteral(" is full: it holds 32,767 records, the most it can hold.");
  f.platform.expectOk(texts::AddFailed + Memos + full);
  addMemo(form, QStringLiteral("no room"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.MemoFile.errorString(), Memos + full);
  QCOMPARE(form.MemoCount, qint32(Max));
  addUser(f, QStringLiteral("Dora"), Book + full);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(QFileInfo(Memos).size(), Max * 1080);
  QCOMPARE(QFileInfo(Book).size(), Max * 40);
}

void TestDataFiles::danglingLinkIsSaidAndNothingMade() {
  FormFixture f;
  QVERIFY(QDir().mkdir(QStringLiteral("gone")));
  QVERIFY(QFile::link(QStringLiteral("gone/Memos.dat"), Memos));
  QVERIFY(QFile::link(QStringLiteral("gone/Book.dat"), Book));
  const QString dangling = QStringLiteral(": cannot be opened or created (it is a link to a file that does not exist)");
  f.platform.expectMessage(Book + dangling + QStringLiteral("\r\n") + Memos + dangling + QStringLiteral("\r\n\r\n") +
                               texts::NothingStoredUntilMended,
                           texts::Norvane, B::OK, I::Critical, A::OK);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(!form.MemoFile.isOpen());
  f.platform.expectOk(texts::AddFailed + Memos + QStringLiteral(" is not open"));
  addMemo(form, QStringLiteral("nowhere"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(QDir(QStringLiteral("gone")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestDataFiles::deviceIsRefusedAndNoMemoIsLost() {
  FormFixture f;
  // Everything written to it is gone: an Add must not say it was stored.
  QVERIFY(QFile::link(QStringLiteral("/dev/null"), Memos));
  f.platform.expectMessage(
      QStringLiteral("Memos.dat: cannot be opened, it is not a plain file\r\n\r\n") + texts::NothingStoredUntilMended,
      texts::Norvane, B::OK, I::Critical, A::OK);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(!form.MemoFile.isOpen());
  f.platform.expectOk(texts::AddFailed + Memos + QStringLiteral(" is not open"));
  addMemo(form, QStringLiteral("into the void"));
  VERIFY_SCRIPT(f.platform);
  QVERIFY(QFileInfo(Memos).isSymLink());
}

void TestDataFiles::unusableChangeRecordsAreSaidOnce_data() {
  QTest::addColumn<QString>("bookChange");
  QTest::addColumn<QString>("memosChange");
  QTest::addColumn<QString>("said");
  QTest::newRow("a folder named Memos.chg") << ""
                                            << "folder" << setAside(Memos, texts::ItIsAFolder);
  QTest::newRow("a FIFO named Book.chg") << "fifo"
                                         << "" << setAside(Book, texts::ItIsNotAPlainFile);
  QTest::newRow("Book.chg unreadable, Memos.chg damaged")
      << "socket"
      << "damaged"
      << setAside(Book, QStringLiteral("it cannot be read: No such device or address")) + QStringLiteral("\r\n") +
             setAside(Memos, texts::ItIsCutShort);
}

void TestDataFiles::unusableChangeRecordsAreSaidOnce() {
  QFETCH(QString, bookChange);
  QFETCH(QString, memosChange);
  QFETCH(QString, said);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  putInPlace(bookChange, QStringLiteral("Book.chg"));
  putInPlace(memosChange, QStringLiteral("Memos.chg"));
  f.platform.expectMessage(said, texts::Norvane, B::OK, I::Warning, A::OK);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);

  // Nothing stands in the way of changes any more: a memo is updated, a password set.
  form.Command2->click();
  form.Text1->setText(QStringLiteral("updated"));
  f.platform.expectOk(texts::MemoUpdated, texts::UpdateSuccessful);
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
  form.Command2->click();
  typeUser(form, QStringLiteral("Ann"));
  f.platform.expectInput(texts::EnterNewPassword, texts::Norvane, QStringLiteral("tulip"), true);
  f.platform.expectInput(texts::ReEnterPassword, texts::Norvane, QStringLiteral("tulip"), true);
  form.pwordmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(readUsers()[0].trimmed(UserRecord::UserPassword) != QString());
  QVERIFY(!QFileInfo::exists(QStringLiteral("Book.chg")) && !QFileInfo::exists(QStringLiteral("Memos.chg")));
  QCOMPARE(QFileInfo::exists(QStringLiteral("Book.chg.kept")) || QFileInfo(QStringLiteral("Book.chg.kept")).isSymLink(),
           !bookChange.isEmpty());
  QCOMPARE(QFileInfo::exists(QStringLiteral("Memos.chg.kept")), !memosChange.isEmpty());

  // Said once: the next start finds nothing to say.
  f.form.reset();
  f.start();
  VERIFY_SCRIPT(f.platform);
}

void TestDataFiles::foldersInTheWayAreSaidAtStart_data() {
  QTest::addColumn<QStringList>("folders");
  QTest::addColumn<QString>("said");
  const QString draft =
      QStringLiteral("%1 is not a file and cannot be used; remove it. Until then no record of %2 can be rewritten.");
  const QString copy =
      QStringLiteral("%1 is not a file and cannot be used; remove it. Until then nothing can be deleted from %2.");
  QTest::newRow("Memos.chg.new") << QStringList{"Memos.chg.new"} << draft.arg("Memos.chg.new", Memos);
  QTest::newRow("Book.chg.new") << QStringList{"Book.chg.new"} << draft.arg("Book.chg.new", Book);
  QTest::newRow("all four, in one box") << QStringList{"Memos.chg.new", "memo.tem", "Book.chg.new", "Book.del"}
                                        << QStringList{draft.arg("Book.chg.new", Book), copy.arg("Book.del", Book),
                                                       draft.arg("Memos.chg.new", Memos), copy.arg("memo.tem", Memos)}
                                               .join(QStringLiteral("\r\n"));
}

// A folder where a change record's draft or a compaction's copy goes fails
// every change that writes one: start-up names it, each time until it goes.
void TestDataFiles::foldersInTheWayAreSaidAtStart() {
  QFETCH(QStringList, folders);
  QFETCH(QString, said);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  for (const QString &name : folders) QVERIFY(QDir().mkdir(name));
  f.platform.expectMessage(said, texts::Norvane, B::OK, I::Warning, A::OK);
  f.start();
  VERIFY_SCRIPT(f.platform);
  f.form.reset();
  f.platform.expectMessage(said, texts::Norvane, B::OK, I::Warning, A::OK);
  NotePad &again = f.start();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(again.MemoCount, 5);
  QCOMPARE(again.UserCount, 2);
  f.form.reset();
  for (const QString &name : folders) QVERIFY(QDir().rmdir(name));
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  // Once they are gone a memo is updated.
  form.Command2->click();
  form.Text1->setText(QStringLiteral("updated"));
  f.platform.expectOk(QStringLiteral("Memo updated!"), QStringLiteral("Update Successful"));
  form.Image2->click();
  VERIFY_SCRIPT(f.platform);
}

void TestDataFiles::deletionsKeepLinksAndPermissions() {
  FormFixture f;
  QVERIFY(QDir().mkdir(QStringLiteral("shared")));
  writeMemos(fiveMemos(), QStringLiteral("shared/Memos.dat"));
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}}, QStringLiteral("shared/Book.dat"));
  QVERIFY(QFile::link(QStringLiteral("shared/Memos.dat"), Memos));
  QVERIFY(QFile::link(QStringLiteral("shared/Book.dat"), Book));
  QCOMPARE(::chmod("shared/Book.dat", 0600), 0);
  QCOMPARE(::chmod("shared/Memos.dat", 0640), 0);
  NotePad &form = f.start();
  form.Command2->click();
  f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes);
  form.Image1->click();
  VERIFY_SCRIPT(f.platform);
  typeUser(form, QStringLiteral("Ann"));
  f.platform.expectMessage(texts::sureToDeleteUser(QStringLiteral("Ann")), texts::DeleteUserQuestion, B::OKCancel,
                           I::None, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);

  QCOMPARE(readMemos(QStringLiteral("shared/Memos.dat")).size(), 4);
  QCOMPARE(readUsers(QStringLiteral("shared/Book.dat")).size(), 1);
  QVERIFY(QFileInfo(Memos).isSymLink());
  QVERIFY(QFileInfo(Book).isSymLink());
  QCOMPARE(fileMode(QStringLiteral("shared/Book.dat")), 0600);
  QCOMPARE(fileMode(QStringLiteral("shared/Memos.dat")), 0640);
  QCOMPARE(QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
           (QStringList{Book, Memos, QStringLiteral("shared")}));
  QCOMPARE(QDir(QStringLiteral("shared")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
           (QStringList{Book, Memos}));
  QCOMPARE(userList(form), (QStringList{"All", "Bob"}));
}

void TestDataFiles::userListFromLargeBook() {
  FormFixture f;
  // Names in no order, some equal but for case, some twice; the list sorts
  // them regardless of case, upper case first, as adding each in turn would.
  QList<UserFields> users;
  std::minstd_rand rng(40);
  const QStringList stems{"ann", "Ann", "ANN", "bob", "Bob", "zoë", "Zoë", "eve", "Eve", "  Cy", "", "Dan"};
  for (int i = 0; i < 2000; ++i) users << UserFields{stems[int(rng() % stems.size())] + QString::number(rng() % 7)};
  writeUsers(users);
  NotePad &form = f.start();
  UserBox oneByOne;
  oneByOne.addSorted(QStringLiteral("All"));
  for (const UserFields &u : users) oneByOne.addSorted(trimBlanks(u.name));
  QStringList expected;
  for (int i = 0; i < oneByOne.count(); ++i) expected << oneByOne.itemText(i);
  QCOMPARE(userList(form), expected);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.UserCount, 2000);

  // The same rule on a few names, spelt out.
  FormFixture small;
  writeUsers({{"bob"}, {"Bob"}, {"ann"}, {"BOB"}, {"Ann"}, {" Bob "}, {"all"}});
  NotePad &smallForm = small.start();
  QCOMPARE(userList(smallForm), (QStringList{"All", "all", "Ann", "ann", "BOB", "Bob", "Bob", "bob"}));
}

NORVANE_TEST_MAIN(TestDataFiles)
#include "test_datafiles.moc"
