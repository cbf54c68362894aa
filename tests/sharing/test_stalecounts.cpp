// A window whose counts another copy's deletion has made too large: the
// memos or users it counted are no longer all in the file, which the copy
// has not yet taken in (its folder's notification still to come). What it
// reads past the end of the file now is gone, not unreadable: no box says the
// file cannot be read, a command on a memo gone says another copy changed it,
// and the copy then takes the file in as it is.
#include <dlfcn.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QDir>
#include <functional>
#include <optional>

#include "rules/users/passwordhash.h"
#include "storage/recordfile.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

QList<MemoFields> sixMemos() {
  QList<MemoFields> memos;
  for (int n = 1; n <= 6; ++n)
    memos << MemoFields{QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/%1/26 9:00:00 AM").arg(n),
                        QStringLiteral("m%1").arg(n)};
  return memos;
}

QStringList bodies() {
  QStringList out;
  for (const MemoRecord &m : readMemos()) out << m.trimmed(MemoRecord::MemoText);
  return out;
}

QStringList names() {
  QStringList out;
  for (const UserRecord &u : readUsers()) out << u.trimmed(UserRecord::UserName);
  return out;
}

// Another copy deletes every record of file that keep refuses: the file is replaced.
void deletedElsewhere(const QString &file, const QString &temp, int length, const std::function<bool(qint32)> &keep) {
  QString why;
  QVERIFY(RecordFile::compact(file, temp, length, keep, &why));
  QCOMPARE(why, QString());
}

}  // namespace

class TestStaleCounts : public QObject {
  Q_OBJECT

 private slots:
  void memosGoneElsewhere_data();
  void memosGoneElsewhere();
  void usersGoneElsewhere_data();
  void usersGoneElsewhere();
  void nameMovedDownDuringALookUp();
  void deletionFailsAfterAnotherCopysChange_data();
  void deletionFailsAfterAnotherCopysChange();
  void unreadableUserOfAReplacedFileIsRefused();
};

void TestStaleCounts::memosGoneElsewhere_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QStringList>("after");  // the bodies of Memos.dat afterwards
  const QStringList four{"m1", "m2", "m3", "m4"};
  QTest::newRow("the view built again") << "view" << four;
  QTest::newRow("a memo gone scrolled to") << "scroll" << four;
  QTest::newRow("a memo gone updated") << "update" << four;
  QTest::newRow("a memo gone deleted") << "delete" << four;
  QTest::newRow("a new memo saved") << "new memo" << (four + QStringList{"m7"});
  QTest::newRow("the alarm list built") << "alarm list" << four;
}

// The window views All at m6 when another copy deletes m5 and m6.
void TestStaleCounts::memosGoneElsewhere() {
  QFETCH(QString, command);
  QFETCH(QStringList, after);
  FormFixture f;
  writeMemos(sixMemos());
  NotePad &form = f.start();
  form.Command2->click();
  QCOMPARE(form.Text1->text(), QStringLiteral("m6"));
  deletedElsewhere(QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), MemoRecord::Length,
                   [](qint32 n) { return n <= 4; });

  if (command == u"view") {
    form.Command2->click();
    form.Command2->click();
  } else if (command == u"scroll") {
    form.HScroll1->setValue(5);
  } else if (command == u"update") {
    form.Text1->setText(QStringLiteral("m6, rewritten"));
    f.platform.expectMessage(texts::MemoChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
    form.Image2->click();
  } else if (command == u"delete") {
    f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
        .expectMessage(texts::MemoChangedElsewhere, texts::Norvane, B::OK, I::Information, A::OK);
    form.Image1->click();
  } else if (command == u"new memo") {
    form.Command1->click();
    QTest::keyClicks(form.Text1, QStringLiteral("m7"));
    form.Command1->click();
  } else {
    form.buildAlarmList();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(bodies(), after);
  // Once the command has ended the window takes the file in as it is.
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.MemoCount, after.size());
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), after.size() + 1);
  if (command != u"new memo") {
    QCOMPARE(form.ViewCount, after.size());
    QVERIFY(after.contains(form.Text1->text()));
  }
}

void TestStaleCounts::usersGoneElsewhere_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("after");  // the names in Book.dat afterwards
  QTest::newRow("a user added") << "add"
                                << "Eve" << QStringList{"Cy", "Dee", "Eve"};
  QTest::newRow("a password for a user gone") << "password"
                                              << "Ann" << QStringList{"Cy", "Dee"};
  QTest::newRow("a user gone deleted") << "delete"
                                       << "Bob" << QStringList{"Cy", "Dee"};
}

// The window counted four users when another copy deleted the first two. A
// look-up of a name reads to the end of the file as it is now.
void TestStaleCounts::usersGoneElsewhere() {
  QFETCH(QString, command);
  QFETCH(QString, name);
  QFETCH(QStringList, after);
  FormFixture f;
  writeMemos(sixMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}, {QStringLiteral("Dee")}});
  NotePad &form = f.start();
  deletedElsewhere(QStringLiteral("Book.dat"), QStringLiteral("Book.del"), UserRecord::Length,
                   [](qint32 n) { return n > 2; });
  if (command == u"add") {
    f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, name);
    form.addusermnu->trigger();
  } else if (command == u"password") {
    typeUser(form, name);
    f.platform.expectOk(texts::UserNotFound, texts::PasswordCancelled);
    form.pwordmnu->trigger();
  } else {
    typeUser(form, name);
    f.platform.expectMessage(texts::sureToDeleteUser(name), texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK);
    form.delusermnu->trigger();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(names(), after);
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.UserCount, after.size());
  QCOMPARE(userList(form), QStringList{"All"} + after);
}

// The window looks Cy up for a password: it counts Book.dat, and before it
// reads the file another copy deletes Ann and adds Gus. Cy moves down to
// record 2; the look-up, one walk under one lock over the file as it is then,
// finds Cy there, and the password goes to Cy's record.
void TestStaleCounts::nameMovedDownDuringALookUp() {
  FormFixture f;
  writeMemos(sixMemos());
  writeUsers({{QStringLiteral("Ann")},
              {QStringLiteral("Bob")},
              {QStringLiteral("Cy")},
              {QStringLiteral("Dee")},
              {QStringLiteral("Eve")}});
  NotePad &form = f.start();
  typeUser(form, QStringLiteral("Cy"));
  const BeforeSharedLock change(QStringLiteral("Book.dat"), 2, [] {
    deletedElsewhere(QStringLiteral("Book.dat"), QStringLiteral("Book.del"), UserRecord::Length,
                     [](qint32 n) { return n != 1; });
    RecordFile book;
    QVERIFY(book.open(QStringLiteral("Book.dat"), UserRecord::Length));
    QCOMPARE(book.appendRecord(userRecord({QStringLiteral("Gus")})), 5);
  });
  f.platform.expectInput(texts::EnterNewPassword, texts::Norvane, QStringLiteral("tulip"), true)
      .expectInput(texts::ReEnterPassword, texts::Norvane, QStringLiteral("tulip"), true);
  form.pwordmnu->trigger();
  QVERIFY(change.done());
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(names(), (QStringList{"Bob", "Cy", "Dee", "Eve", "Gus"}));
  QVERIFY(readUsers()[1].raw(UserRecord::UserPassword).startsWith(QChar(0x00F7)));
}

void TestStaleCounts::deletionFailsAfterAnotherCopysChange_data() {
  QTest::addColumn<QString>("deleting");   // a memo (m1, shown) or a user (Ann)
  QTest::addColumn<QString>("elsewhere");  // what another copy did while the question was open
  QTest::addColumn<QString>("fault");      // how the deletion's compaction then fails
  QTest::addColumn<QStringList>("memos");  // the bodies in Memos.dat afterwards
  QTest::addColumn<QStringList>("users");  // the names in Book.dat afterwards
  const QStringList six{"m1", "m2", "m3", "m4", "m5", "m6"};
  const QStringList four{"Ann", "Bob", "Cy", "Dee"};
  for (const char *fault : {"a full disk", "a short write", "a read error"}) {
    QTest::addRow("%s, %s", "a memo, after another copy appended one", fault)
        << "memo"
        << "memo appended" << fault << six + QStringList{"m7"} << four;
    QTest::addRow("%s, %s", "a memo, after another copy deleted one", fault)
        << "memo"
        << "memo deleted" << fault << QStringList{"m1", "m2", "m3", "m4", "m6"} << four;
    QTest::addRow("%s, %s", "a memo, nothing changed elsewhere", fault) << "memo"
                                                                        << "nothing" << fault << six << four;
    QTest::addRow("%s, %s", "a user, after another copy added one", fault)
        << "user"
        << "user added" << fault << six << four + QStringList{"Eve"};
    QTest::addRow("%s, %s", "a user, after another copy deleted one", fault)
        << "user"
        << "user deleted" << fault << six << QStringList{"Ann", "Bob", "Cy"};
    QTest::addRow("%s, %s", "a user, after another copy appended a memo", fault)
        << "user"
        << "memo appended" << fault << six + QStringList{"m7"} << four;
    QTest::addRow("%s, %s", "a user, nothing changed elsewhere", fault) << "user"
                                                                        << "nothing" << fault << six << four;
  }
}

// While the question of a deletion is open another copy changes the files;
// then the deletion fails, and leaves the files as they are. The window
// takes in what the other copy did, as it would have had the deletion not
// been tried: its counts and lists are those of the files.
void TestStaleCounts::deletionFailsAfterAnotherCopysChange() {
  QFETCH(QString, deleting);
  QFETCH(QString, elsewhere);
  QFETCH(QString, fault);
  QFETCH(QStringList, memos);
  QFETCH(QStringList, users);
  FormFixture f;
  writeMemos(sixMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}, {QStringLiteral("Dee")}});
  NotePad &form = f.start();
  const bool memo = deleting == u"memo";
  const QString file = memo ? QStringLiteral("Memos.dat") : QStringLiteral("Book.dat");
  if (memo) {
    form.Command2->click();
    form.HScroll1->setValue(1);
    QCOMPARE(form.Text1->text(), QStringLiteral("m1"));
  } else {
    typeUser(form, QStringLiteral("Ann"));
  }

  std::optional<WritesRefused> full;
  std::optional<ReadsFail> unreadable;
  auto changeElsewhereThenFail = [&] {
    if (elsewhere == u"memo appended") {
      RecordFile other;
      QVERIFY(other.open(QStringLiteral("Memos.dat"), MemoRecord::Length));
      QCOMPARE(other.appendRecord(memoRecord({QStringLiteral("All"), QStringLiteral("Bob"), {}, QStringLiteral("m7")})),
               7);
    }
    if (elsewhere == u"memo deleted")
      deletedElsewhere(QStringLiteral("Memos.dat"), QStringLiteral("memo.tem"), MemoRecord::Length,
                       [](qint32 n) { return n != 5; });
    if (elsewhere == u"user added") {
      RecordFile other;
      QVERIFY(other.open(QStringLiteral("Book.dat"), UserRecord::Length));
      QCOMPARE(other.appendRecord(userRecord({QStringLiteral("Eve")})), 5);
    }
    if (elsewhere == u"user deleted")
      deletedElsewhere(QStringLiteral("Book.dat"), QStringLiteral("Book.del"), UserRecord::Length,
                       [](qint32 n) { return n != 4; });
    // The compaction's copy takes nothing, or a few bytes; or the file cannot be read past its first records.
    if (fault == u"a full disk") full.emplace(0);
    if (fault == u"a short write") full.emplace(50);
    if (fault == u"a read error") unreadable.emplace(file, 2 * (memo ? MemoRecord::Length : UserRecord::Length) + 5);
  };
  const QString why = fault == u"a read error" ? file + QStringLiteral(": cannot be read (Input/output error)")
                                               : (memo ? QStringLiteral("memo.tem") : QStringLiteral("Book.del")) +
                                                     QStringLiteral(": cannot be written (File too large)");
  auto faultEnds = [&] {
    full.reset();
    unreadable.reset();
  };
  if (memo) {
    f.platform.expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, B::YesNo, I::None, A::Yes)
        .whileShown(changeElsewhereThenFail)
        .expectMessage(QStringLiteral("The memo could not be deleted; every memo is kept as it was.\r\n") + why,
                       texts::Norvane, B::OK, I::Critical, A::OK)
        .whileShown(faultEnds);
    form.Image1->click();
  } else {
    f.platform
        .expectMessage(texts::sureToDeleteUser(QStringLiteral("Ann")), texts::DeleteUserQuestion, B::OKCancel, I::None,
                       A::OK)
        .whileShown(changeElsewhereThenFail)
        .expectMessage(QStringLiteral("The user was not deleted; Book.dat is as it was.\r\n") + why, texts::Norvane,
                       B::OK, I::Critical, A::OK)
        .whileShown(faultEnds);
    form.delusermnu->trigger();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(bodies(), memos);
  QCOMPARE(names(), users);
  runPostedEvents();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.MemoCount, memos.size());
  // Built as the window's next paint would build it.
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), memos.size() + 1);
  QCOMPARE(form.UserCount, users.size());
  QCOMPARE(userList(form), QStringList{"All"} + users);
  if (memo) {
    // The view too, with the memo shown kept.
    QCOMPARE(form.ViewCount, memos.size());
    QCOMPARE(form.Text1->text(), QStringLiteral("m1"));
  }
}

// Another copy's deletion has replaced Book.dat, and the disk cannot read the
// new file's first record, which is Bob's, with his password. A record the
// file holds is unreadable, not gone: the look-up says so and refuses the
// name, so that Bob's memos stay unshown.
void TestStaleCounts::unreadableUserOfAReplacedFileIsRefused() {
  FormFixture f;
  writeMemos({{QStringLiteral("Bob"), {}, {}, QStringLiteral("for Bob")},
              {QStringLiteral("All"), {}, {}, QStringLiteral("for all")}});
  writeUsers({{QStringLiteral("Ann")},
              {QStringLiteral("Bob"), password::fieldFor(QStringLiteral("bobpw")).value()},
              {QStringLiteral("Cy")},
              {QStringLiteral("Dee")}});
  NotePad &form = f.start();
  form.Command2->click();
  QCOMPARE(form.ViewList, QList<qint32>{2});
  deletedElsewhere(QStringLiteral("Book.dat"), QStringLiteral("Book.del"), UserRecord::Length,
                   [](qint32 n) { return n != 1; });
  const ReadsFail failing(QStringLiteral("Book.dat"));
  f.platform.expectMessage(
      QStringLiteral("The list of users cannot be read.\r\nBook.dat: record 1 cannot be read (Input/output error)"),
      QStringLiteral("Norvane"), B::OK, I::Critical, A::OK);
  form.Combo1->setEditText(QStringLiteral("Bob"));
  form.Combo1_Change();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.ViewList, QList<qint32>{2});
  QCOMPARE(form.Text1->text(), QStringLiteral("for all"));
}

NORVANE_TEST_MAIN(TestStaleCounts)
#include "test_stalecounts.moc"
