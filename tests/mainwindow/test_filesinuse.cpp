// A data file another program holds locked (flock -x FILE sleep 60): Add,
// Update, Delete and a user deletion give up after the wait with one box
// that names the file, and change nothing; a start shows its window and says
// which file it could not take.
#include <QElapsedTimer>

#include "storage/recordfile.h"
#include "support/form.h"
#include "support/lockholder.h"
#include "support/testmain.h"
#include "support/waits.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

const QString Memos = QStringLiteral("Memos.dat");
const QString Book = QStringLiteral("Book.dat");

QString inUse(const QString &file) {
  return file + QStringLiteral(" is in use by another program; nothing was changed.");
}

void writeFolder() {
  writeMemos(
      {{QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"), QStringLiteral("first")},
       {QStringLiteral("All"), QStringLiteral("Cy"), QStringLiteral("12/2/26 9:00:00 AM"), QStringLiteral("second")}});
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}});
}

}  // namespace

class TestFilesInUse : public QObject {
  Q_OBJECT

 private slots:
  void changeGivesUp_data();
  void changeGivesUp();
  void startShowsTheWindow();
};

void TestFilesInUse::changeGivesUp_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("icon");
  QTest::newRow("Add") << "add" << Memos << int(I::None);
  QTest::newRow("Update") << "update" << Memos << int(I::None);
  QTest::newRow("Delete") << "delete" << Memos << int(I::Critical);
  QTest::newRow("a user deletion") << "delete user" << Book << int(I::Critical);
}

void TestFilesInUse::changeGivesUp() {
  QFETCH(QString, command);
  QFETCH(QString, file);
  QFETCH(int, icon);
  FormFixture f;
  writeFolder();
  const QByteArray memos = fileBytes(Memos), book = fileBytes(Book);
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  if (command == u"add") {
    form.Command1->click();
    typeUser(form, QStringLiteral("Bob"));
    typeText(form.Text2, QStringLiteral("Ann"));
    typeText(form.Text1, QStringLiteral("Call the plumber"));
  } else if (command == u"update") {
    form.Command2->click();
    form.Text1->setText(QStringLiteral("rewritten"));
  } else if (command == u"delete") {
    form.Command2->click();
  } else {
    typeUser(form, QStringLiteral("Cy"));
  }
  // Built as after the first paint, before the other program takes the file.
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), 3);
  VERIFY_SCRIPT(f.platform);

  const LockHolder other(file);
  QVERIFY2(other.holding(), "flock did not take the lock");
  if (command == u"delete")
    f.platform.expectMessage(QStringLiteral("Are you sure you wish to delete this memo?"), QStringLiteral("Delete?"),
                             B::YesNo, I::None, A::Yes);
  f.platform.expectMessage(inUse(file), QStringLiteral("Norvane"), B::OK, I(icon), A::OK);
  QElapsedTimer clock;
  clock.start();
  if (command == u"add")
    form.Command1->click();
  else if (command == u"update")
    form.Image2->click();
  else if (command == u"delete")
    form.Image1->click();
  else
    form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QVERIFY2(clock.elapsed() >= RecordFile::LockWaitLimit.count(),
           qPrintable(QStringLiteral("gave up after %1 ms").arg(clock.elapsed())));
  QCOMPARE(fileBytes(Memos), memos);
  QCOMPARE(fileBytes(Book), book);
}

void TestFilesInUse::startShowsTheWindow() {
  FormFixture f;
  writeFolder();
  const QByteArray memos = fileBytes(Memos);
  const LockHolder other(Memos);
  QVERIFY2(other.holding(), "flock did not take the lock");
  f.platform.expectMessage(inUse(Memos) + QStringLiteral("\r\n\r\nNorvane goes on, but nothing can be stored there "
                                                         "until this is mended."),
                           QStringLiteral("Norvane"), B::OK, I::Critical, A::OK);
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  VERIFY_SCRIPT(f.platform);
  // The users were read: Book.dat was free.
  QCOMPARE(form.Combo1->count(), 4);
  QCOMPARE(fileBytes(Memos), memos);
}

NORVANE_TEST_MAIN(TestFilesInUse)
#include "test_filesinuse.moc"
