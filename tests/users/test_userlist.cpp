#include <QAbstractItemView>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "rules/users/passwordhash.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

namespace {

using A = Platform::Answer;
using B = Platform::Buttons;
using I = Platform::Icon;

const QString NoSecondAll = QStringLiteral("There is already 'All' can't add another 'All'");
const QString NoSecondAllTitle = QStringLiteral("Can't add 'All'");
const QString Duplicate =
    QStringLiteral("There is already a User with this name, try another name or push cancel to exit!");
const QString DuplicateTitle = QStringLiteral("Name already exists!");

QString confirmation(const QString &name) { return texts::sureToDeleteUser(name); }

// The names in Book.dat as stored, blanks included.
QStringList storedNames() {
  // Each name comes back at the full 30 characters of its field, so a lost leading blank would
  // show up.
  QStringList names;
  for (const UserRecord &rec : readUsers()) names << rec.raw(UserRecord::UserName);
  return names;
}

// Fills short names up to the 30 characters of the stored field, to compare with storedNames(). A
// longer name would stay as it is, since leftJustified does not cut unless told to.
QStringList padded(const QStringList &names) {
  QStringList out;
  for (const QString &name : names) out << name.leftJustified(30, u' ');
  return out;
}

// Ann and Bob over the five memos, Bob's memos shown, and a folder where a
// deletion's temporary file should go, which start-up names: deleting a user fails.
NotePad &viewBobWithDeletionBlocked(FormFixture &f) {
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  if (!QDir().mkdir(QStringLiteral("Book.del"))) qFatal("cannot make the folder Book.del");
  f.platform.expectMessage(
      QStringLiteral(
          "Book.del is not a file and cannot be used; remove it. Until then nothing can be deleted from Book.dat."),
      texts::Norvane, B::OK, I::Warning, A::OK);
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  return form;
}

// What the open list shows of each entry, row by row.
QStringList shownInTheOpenList(const NotePad &form) {
  const QAbstractItemView *view = form.Combo1->view();
  QStringList shown;
  for (int row = 0; row < view->model()->rowCount(); ++row)
    shown << view->model()->index(row, 0).data(Qt::DisplayRole).toString();
  return shown;
}

// What a screen reader is told of the open list's entries.
QStringList toldOfTheOpenList(const NotePad &form) {
  QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form.Combo1->view());
  QStringList told;
  for (int i = 0; list && i < list->childCount(); ++i) told << list->child(i)->text(QAccessible::Name);
  return told;
}

enum class Change { AddedHere, AddedFirst, AddedElsewhere, DeletedHere };

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestUserList : public QObject {
  Q_OBJECT

 private slots:
  void addAccepted_data();
  void addAccepted();
  void addRefused_data();
  void addRefused();
  void duplicateAsksAgain_data();
  void duplicateAsksAgain();
  void addLeavesSelectionAndView();
  void addLimitsNameTo25();
  void addFailedWriteIsSaid();
  void deleteRefusesAll_data();
  void deleteRefusesAll();
  void deleteUser_data();
  void deleteUser();
  void deleteCancelled();
  void deleteWhileAddingSavesMemoToAll();
  void protectedDelete_data();
  void protectedDelete();
  void failedDeleteChangesNothing();
  void unreadableFileDuringTheDeletionIsSaid_data();
  void unreadableFileDuringTheDeletionIsSaid();
  void userFileLostRefusesEveryName();
  void startupListsTheUsersReadBeforeAFailure_data();
  void startupListsTheUsersReadBeforeAFailure();
  void memoFileLostShowsNoMemos();
  void theListAsItChanges_data();
  void theListAsItChanges();
};

// The expected lists also fix the sort order: blanks come before letters, case is ignored at
// first, and among names equal but for case the capitals lead, so "ALL" comes before "All" and
// "All" before "all".
void TestUserList::addAccepted_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("listed");
  // With Bob and Ann present.
  QTest::newRow("plain name") << "Cy" << QStringList{"All", "Ann", "Bob", "Cy"};
  // The name keeps its outer blanks in the list and in the file; the leading one puts it ahead of
  // "All".
  QTest::newRow("blanks kept as typed") << " Cy  " << QStringList{" Cy  ", "All", "Ann", "Bob"};
  // Names are compared with their case, so "bob" is a new user beside "Bob".
  QTest::newRow("other case of a user") << "bob" << QStringList{"All", "Ann", "Bob", "bob"};
  QTest::newRow("all in lower case") << "all" << QStringList{"All", "all", "Ann", "Bob"};
  QTest::newRow("ALL in capitals") << "ALL" << QStringList{"ALL", "All", "Ann", "Bob"};
  // Blanks alone are a name here, unlike an empty answer, which cancels. It is accepted because no
  // stored name is blank yet.
  QTest::newRow("blanks only") << "   " << QStringList{"   ", "All", "Ann", "Bob"};
}

void TestUserList::addAccepted() {
  QFETCH(QString, typed);
  QFETCH(QStringList, listed);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob"), QStringLiteral("pw")}, {QStringLiteral("Ann")}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, typed);
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(userList(form), listed);
  QCOMPARE(form.UserCount, 3);
  // Appended after the others, which stay byte for byte; the new user has no password.
  const QByteArray after = fileBytes(QStringLiteral("Book.dat"));
  QCOMPARE(after.left(80), before);
  QCOMPARE(storedNames(), padded({"Bob", "Ann", typed}));
  QCOMPARE(readUsers()[2].raw(UserRecord::UserPassword), QString(10, u' '));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
}

// An empty answer is how a cancelled prompt arrives, and it ends the command without a word. "All"
// is refused with a box, also when blanks surround it.
void TestUserList::addRefused_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("said");
  QTest::newRow("cancel") << "" << false;
  QTest::newRow("All") << "All" << true;
  QTest::newRow("All with blanks") << "  All " << true;
}

void TestUserList::addRefused() {
  QFETCH(QString, typed);
  QFETCH(bool, said);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, typed);
  if (said) f.platform.expectOk(NoSecondAll, NoSecondAllTitle);
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
  QCOMPARE(userList(form), (QStringList{"All", "Bob"}));
  QCOMPARE(form.UserCount, 1);
}

// The file starts with "Bob" and a name of three blanks. Duplicates are found after trimming, so "
// Bob" and a single blank both collide with stored names.
void TestUserList::duplicateAsksAgain_data() {
  QTest::addColumn<QStringList>("answers");    // to the prompts, in order; after each but the last the duplicate box
  QTest::addColumn<std::optional<A>>("last");  // the answer to a duplicate box after the last prompt; none: no box
  QTest::addColumn<QStringList>("stored");
  // noBox has no value: the last answer of such a row raises no duplicate box, because it is
  // either a cancel or a new name.
  const std::optional<A> cancel(A::Cancel), noBox;
  // clang-format off
  QTest::newRow("same name, cancel") << QStringList{"Bob"} << cancel << QStringList{"Bob", "   "};
  QTest::newRow("leading blank, cancel") << QStringList{" Bob"} << cancel << QStringList{"Bob", "   "};
  QTest::newRow("trailing blanks, ok, then cancel at the prompt") << QStringList{"Bob   ", ""} << noBox << QStringList{"Bob", "   "};
  // Three prompts and two boxes: "Bob" and " Bob " are both refused and the box answered OK, then
  // "Cy" is stored as the third record.
  QTest::newRow("twice, then a new name") << QStringList{"Bob", " Bob ", "Cy"} << noBox << QStringList{"Bob", "   ", "Cy"};
  QTest::newRow("second name of blanks only") << QStringList{" "} << cancel << QStringList{"Bob", "   "};
  // clang-format on
}

void TestUserList::duplicateAsksAgain() {
  QFETCH(QStringList, answers);
  QFETCH(std::optional<A>, last);
  QFETCH(QStringList, stored);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}, {QStringLiteral("   ")}});
  NotePad &form = f.start();
  for (int i = 0; i < answers.size(); ++i) {
    f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, answers[i]);
    const bool lastAnswer = i == answers.size() - 1;
    if (!lastAnswer)
      f.platform.expectMessage(Duplicate, DuplicateTitle, B::OKCancel, I::None, A::OK);
    else if (last)
      f.platform.expectMessage(Duplicate, DuplicateTitle, B::OKCancel, I::None, *last);
  }
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(storedNames(), padded(stored));
  QCOMPARE(form.UserCount, stored.size());
}

void TestUserList::addLeavesSelectionAndView() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  const QString label = form.Label1->text();
  const QString body = form.Text1->text();
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, QStringLiteral("Ann"));
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.ViewList, (QList<qint32>{1, 2, 4, 5}));
  QCOMPARE(form.Label1->text(), label);
  QCOMPARE(form.Text1->text(), body);
  QCOMPARE(userList(form), (QStringList{"All", "Ann", "Bob"}));

  // In new-memo mode the addressee stays too.
  form.Command1->click();
  typeUser(form, QStringLiteral("Ann"));
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, QStringLiteral("Cy"));
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Ann"));
  QCOMPARE(form.Command1->text(), texts::FinishedSave);
  QCOMPARE(form.addrec, 1);
}

void TestUserList::addLimitsNameTo25() {
  FormFixture f;
  NotePad &form = f.start();
  const QString typed = QStringLiteral("Bartholomew Fitzgerald-Smythe");  // 29 characters
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, typed);
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(f.platform.promptLimits, QList<int>{25});
  // The entry field held no more than 25, so a memo's addressee holds the whole name.
  QCOMPARE(storedNames(), padded({typed.left(25)}));
  QCOMPARE(userList(form), (QStringList{"All", typed.left(25)}));
}

void TestUserList::addFailedWriteIsSaid() {
  FormFixture f;
  NotePad &form = f.start();
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, QStringLiteral("Bob"));
  f.platform.expectMessage(texts::UserNotAdded + QStringLiteral("Book.dat: cannot be written (File too large)"),
                           texts::Norvane, B::OK, I::Critical, A::OK);
  {
    // Every write fails, as on a full disk.
    WritesRefused full;
    form.addusermnu->trigger();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.UserCount, 0);
  QCOMPARE(userList(form), QStringList{"All"});
}

void TestUserList::deleteRefusesAll_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("All") << "All";
  QTest::newRow("All with blanks") << " All  ";
}

// The refusal comes before any confirmation: none is queued, and the script would fail if one
// came.
void TestUserList::deleteRefusesAll() {
  QFETCH(QString, entry);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  typeUser(form, entry);
  f.platform.expectOk(QStringLiteral("Can't delete 'All' from User list!"), QStringLiteral("Can't delete'All'"));
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
  QCOMPARE(userList(form), (QStringList{"All", "Bob"}));
  // A deletion has to open the file again afterwards; a refused one must leave it open as well.
  QVERIFY(form.BookFile.isOpen());
}

// A deletion removes every record whose trimmed name equals the trimmed text, with case counting.
// "Bob" takes records 1 and 3 and leaves 0, 2 and 4.
void TestUserList::deleteUser_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("asked");       // the name is Cy's, whose password is asked and given
  QTest::addColumn<QList<int>>("kept");  // the records that stay, counted from 0
  // Book.dat holds Ann, Bob, Cy (with a password), " Bob " and a blank name.
  // clang-format off
  QTest::newRow("name stored twice") << "Bob" << false << QList<int>{0, 2, 4};
  QTest::newRow("typed with blanks") << "  Bob " << false << QList<int>{0, 2, 4};
  QTest::newRow("protected user") << "Cy" << true << QList<int>{0, 1, 3, 4};
  // A name without a record is confirmed like any other, but the file then keeps all five records.
  QTest::newRow("other case is not a user") << "bob" << false << QList<int>{0, 1, 2, 3, 4};
  QTest::newRow("not a user") << "Dee" << false << QList<int>{0, 1, 2, 3, 4};
  // An empty text equals the trimmed name of five blanks, so record 4 goes.
  QTest::newRow("blank name") << "" << false << QList<int>{0, 1, 2, 3};
  // clang-format on
}

void TestUserList::deleteUser() {
  QFETCH(QString, entry);
  QFETCH(bool, asked);
  QFETCH(QList<int>, kept);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann"), QStringLiteral("annpw")},
              {QStringLiteral("Bob")},
              {QStringLiteral("Cy"), password::fieldFor(QStringLiteral("cypw")).value()},
              {QStringLiteral(" Bob ")},
              {QStringLiteral("     ")}});
  const QByteArray memos = fileBytes(QStringLiteral("Memos.dat"));
  const QList<UserRecord> before = readUsers();
  NotePad &form = f.start();
  form.Command2->click();
  // Once on selecting the name while viewing, once more before the deletion.
  const QString cyQuestion = texts::inputPasswordFor(QStringLiteral("Cy"));
  if (asked) f.platform.expectInput(cyQuestion, texts::Norvane, QStringLiteral("cypw"), true);
  typeUser(form, entry);
  VERIFY_SCRIPT(f.platform);
  if (asked) f.platform.expectInput(cyQuestion, texts::Norvane, QStringLiteral("cypw"), true);
  f.platform.expectMessage(confirmation(entry), texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);

  // The records that stay keep their bytes, passwords included, and their order.
  QByteArray expected;
  QStringList listed{"All"};
  for (int i : kept) {
    expected.append(before[i].data(), UserRecord::Length);
    listed << before[i].trimmed(UserRecord::UserName);
  }
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), expected);
  QVERIFY(!QFile::exists(QStringLiteral("Book.del")));
  QCOMPARE(form.UserCount, kept.size());
  QCOMPARE(fileBytes(QStringLiteral("Memos.dat")), memos);
  QCOMPARE(form.MemoCount, 5);

  // Start-up has run again: the list is refilled and the window is idle on "All".
  QStringList shown = userList(form);
  shown.sort();
  listed.sort();
  QCOMPARE(shown, listed);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(form.Label1->text(), texts::AddMemoMode);
  QVERIFY(form.ViewList.isEmpty());
  QVERIFY(form.BookFile.isOpen());
  QVERIFY(form.MemoFile.isOpen());
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), 6);
}

void TestUserList::deleteCancelled() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  f.platform.expectMessage(confirmation("Bob"), texts::DeleteUserQuestion, B::OKCancel, I::None, A::Cancel);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.ViewList, (QList<qint32>{1, 2, 4, 5}));
  QCOMPARE(userList(form), (QStringList{"All", "Bob"}));
}

void TestUserList::deleteWhileAddingSavesMemoToAll() {
  FormFixture f;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  NotePad &form = f.start();
  form.Command1->click();
  typeUser(form, QStringLiteral("Bob"));
  QTest::keyClicks(form.Text1, QStringLiteral("for Bob, once"));
  f.platform.expectMessage(confirmation("Bob"), texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  const QList<MemoRecord> memos = readMemos();
  QCOMPARE(memos.size(), 1);
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoTo), QStringLiteral("All"));
  QCOMPARE(memos[0].trimmed(MemoRecord::MemoText), QStringLiteral("for Bob, once"));
  QCOMPARE(form.MemoCount, 1);
  form.buildAlarmList();
  QCOMPARE(form.alarmList().size(), 2);
  QCOMPARE(form.NewMemos, 0);
  QCOMPARE(form.addrec, 0);
  QCOMPARE(form.Command1->text(), texts::MakeNewMemo);
  QCOMPARE(form.Command2->text(), texts::ViewMemos);
  QCOMPARE(userList(form), (QStringList{"All", "Ann"}));
}

// A protected user needs the password and then the confirmation. The rows cover each way to stop
// between the two, for a field in the clear and a hashed one.
void TestUserList::protectedDelete_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<std::optional<A>>("confirm");  // the answer to the confirmation; none: refused before it
  QTest::addColumn<bool>("deleted");
  const QString hash = password::fieldFor(QStringLiteral("Secret1")).value();
  // "refused" has no value: the command ends at the password and the confirmation must not appear.
  const std::optional<A> ok(A::OK), refused;
  for (const auto &[form, field] : {std::pair{"clear", QStringLiteral("Secret1")}, std::pair{"hashed", hash}}) {
    QTest::addRow("%s, right answer", form) << field << "Secret1" << ok << true;
    QTest::addRow("%s, right answer with blanks", form) << field << " Secret1  " << ok << true;
    QTest::addRow("%s, other case", form) << field << "SECRET1" << refused << false;
    // A cancelled question gives an empty answer, which counts as a wrong password.
    QTest::addRow("%s, cancel", form) << field << "" << refused << false;
  }
  QTest::newRow("right answer, then cancel") << hash << "Secret1" << std::optional(A::Cancel) << false;
}

void TestUserList::protectedDelete() {
  QFETCH(QString, field);
  QFETCH(QString, answer);
  QFETCH(std::optional<A>, confirm);
  QFETCH(bool, deleted);
  FormFixture f;
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), field}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  typeUser(form, QStringLiteral("Bob"));
  f.platform.expectInput(texts::inputPasswordFor(QStringLiteral("Bob")), texts::Norvane, answer, true);
  if (confirm)
    f.platform.expectMessage(confirmation("Bob"), texts::DeleteUserQuestion, B::OKCancel, I::None, *confirm);
  else
    f.platform.expectOk(texts::AccessDenied, texts::AccessDeniedTitle);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  if (deleted) {
    QCOMPARE(storedNames(), padded({"Ann"}));
    QCOMPARE(userList(form), (QStringList{"All", "Ann"}));
  } else {
    QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
    QCOMPARE(userList(form), (QStringList{"All", "Ann", "Bob"}));
    QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  }
}

void TestUserList::failedDeleteChangesNothing() {
  FormFixture f;
  NotePad &form = viewBobWithDeletionBlocked(f);
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  f.platform.expectMessage(confirmation("Bob"), texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK);
  f.platform.expectMessage(QStringLiteral("The user was not deleted; Book.dat is as it was.\r\n"
                                          "Book.del: cannot be opened or created (Is a directory)"),
                           texts::Norvane, B::OK, I::Critical, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
  QCOMPARE(userList(form), (QStringList{"All", "Ann", "Bob"}));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.ViewList, (QList<qint32>{1, 2, 4, 5}));
  // Both files are open again and go on working.
  QVERIFY(form.BookFile.isOpen());
  QVERIFY(form.MemoFile.isOpen());
  f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, QStringLiteral("Cy"));
  form.addusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(storedNames(), padded({"Ann", "Bob", "Cy"}));
  form.Combo1->setCurrentIndex(form.Combo1->findText(QStringLiteral("Ann")));
  emit form.Combo1->activated(form.Combo1->currentIndex());
  QCOMPARE(form.Text1->text(), QStringLiteral("four for all"));
}

// The users read before the failure stay in the list and the rest are left out. Each row gives the
// place of the failure and the reason that the box must name.
void TestUserList::startupListsTheUsersReadBeforeAFailure_data() {
  QTest::addColumn<bool>("cut");     // Book.dat is cut behind the window's back; else the disk fails
  QTest::addColumn<qint64>("from");  // where: the length it is cut to, or the first byte that fails
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<QString>("why");
  // With records of 40 bytes, the third begins at byte 80. The value 2 * L + 13 is 93, inside the
  // name of the third record.
  const qint64 L = UserRecord::Length;
  // Cy and Ann are the first two records, listed here in sorted order. Dee and Bob come after the
  // break.
  const QStringList two{"All", "Ann", "Cy"};
  // clang-format off
  QTest::newRow("cut after the count") << true << 2 * L << two << "Book.dat: record 3 cannot be read (the file ends before it)";
  QTest::newRow("cut inside a record") << true << 2 * L + 13 << two << "Book.dat: record 3 cannot be read (the file ends before it)";
  QTest::newRow("disk fails at the third record") << false << 2 * L + 13 << two << "Book.dat: record 3 cannot be read (Input/output error)";
  // Failing at the first byte leaves no user at all, only the fixed entry "All".
  QTest::newRow("disk fails at once") << false << qint64(0) << QStringList{"All"} << "Book.dat: record 1 cannot be read (Input/output error)";
  // clang-format on
}

void TestUserList::startupListsTheUsersReadBeforeAFailure() {
  QFETCH(bool, cut);
  QFETCH(qint64, from);
  QFETCH(QStringList, listed);
  QFETCH(QString, why);
  FormFixture f;
  writeUsers({{QStringLiteral("Cy")}, {QStringLiteral("Ann")}, {QStringLiteral("Dee")}, {QStringLiteral("Bob")}});
  std::optional<CutBeforeFirstRead> cutting;
  std::optional<ReadsFail> failing;
  if (cut)
    cutting.emplace(QStringLiteral("Book.dat"), from);
  else
    failing.emplace(QStringLiteral("Book.dat"), from);
  // Told once, over the users read, which the list already shows: the window is still being made then.
  QStringList listedAtTheBox;
  f.platform.expectMessage(scanStopped(why), texts::Norvane, B::OK, I::Critical, A::OK).whileShown([&] {
    for (QWidget *window : QApplication::topLevelWidgets())
      if (const auto *made = qobject_cast<const NotePad *>(window)) listedAtTheBox = userList(*made);
  });
  NotePad &form = f.start();
  VERIFY_SCRIPT(f.platform);
  if (cutting) QVERIFY(cutting->done());
  QCOMPARE(listedAtTheBox, listed);
  QCOMPARE(userList(form), listed);
  QCOMPARE(form.UserCount, 4);
  verifyIdleMode(form);
}

void TestUserList::unreadableFileDuringTheDeletionIsSaid_data() {
  QTest::addColumn<qint64>("from");  // the first byte of Book.dat the disk cannot read
  QTest::addColumn<QString>("why");
  const qint64 L = UserRecord::Length;
  QTest::newRow("at once") << qint64(0) << "Book.dat: record 1 cannot be read (Input/output error)";
  QTest::newRow("inside the user's record") << L + 5 << "Book.dat: record 2 cannot be read (Input/output error)";
}

void TestUserList::unreadableFileDuringTheDeletionIsSaid() {
  QFETCH(qint64, from);
  QFETCH(QString, why);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Bob"));
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  // Bob was found before the question; the disk fails while it is open, so
  // that the check under the deletion's lock cannot read whether he is still
  // there. A read failure, not another copy's deletion.
  std::optional<ReadsFail> failing;
  f.platform.expectMessage(confirmation("Bob"), QStringLiteral("Delete User?"), B::OKCancel, I::None, A::OK)
      .whileShown([&] { failing.emplace(QStringLiteral("Book.dat"), from); })
      .expectMessage(QStringLiteral("The list of users cannot be read.\r\n") + why, QStringLiteral("Norvane"), B::OK,
                     I::Critical, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(failing);
  failing.reset();
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
  QVERIFY(!QFile::exists(QStringLiteral("Book.del")));
  QCOMPARE(userList(form), (QStringList{"All", "Ann", "Bob"}));
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.ViewList, (QList<qint32>{1, 2, 4, 5}));
  QVERIFY(form.BookFile.isOpen());
  QVERIFY(form.MemoFile.isOpen());
}

void TestUserList::userFileLostRefusesEveryName() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), password::fieldFor(QStringLiteral("bobpw")).value()}});
  NotePad &form = f.start();
  form.Command2->click();
  typeUser(form, QStringLiteral("Ann"));
  const QString folderInPlace = QStringLiteral("Book.dat: cannot be opened or created (Is a directory)");
  f.platform.expectMessage(confirmation("Ann"), texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK)
      .whileShown([] { putFolderInPlaceOf(QStringLiteral("Book.dat")); })
      .expectMessage(QStringLiteral("The user was not deleted; Book.dat is as it was.\r\n") + folderInPlace,
                     texts::Norvane, B::OK, I::Critical, A::OK)
      .expectMessage(
          QStringLiteral("The user file cannot be opened again; no users can be listed.\r\n") + folderInPlace,
          texts::Norvane, B::OK, I::Critical, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(!form.BookFile.isOpen());
  QVERIFY(form.MemoFile.isOpen());
  QCOMPARE(userList(form), QStringList{"All"});
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Ann"));
  QCOMPARE(form.ViewList, (QList<qint32>{2, 3, 4}));

  // Whether Bob is protected can no longer be read, so his name is refused.
  f.platform.expectMessage(texts::UsersUnreadable + QStringLiteral("Book.dat is not open"), texts::Norvane, B::OK,
                           I::Critical, A::OK);
  form.Combo1->setEditText(QStringLiteral("Bob"));
  form.Combo1_Change();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.ViewList, (QList<qint32>{2, 4}));
}

void TestUserList::memoFileLostShowsNoMemos() {
  FormFixture f;
  NotePad &form = viewBobWithDeletionBlocked(f);
  f.platform.expectMessage(confirmation("Bob"), texts::DeleteUserQuestion, B::OKCancel, I::None, A::OK)
      .whileShown([] { putFolderInPlaceOf(QStringLiteral("Memos.dat")); })
      .expectMessage(QStringLiteral("The user was not deleted; Book.dat is as it was.\r\n"
                                    "Book.del: cannot be opened or created (Is a directory)"),
                     texts::Norvane, B::OK, I::Critical, A::OK)
      .expectMessage(
          texts::MemoFileNotReopened + QStringLiteral("Memos.dat: cannot be opened or created (Is a directory)"),
          texts::Norvane, B::OK, I::Critical, A::OK);
  form.delusermnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(form.BookFile.isOpen());
  QVERIFY(!form.MemoFile.isOpen());
  QCOMPARE(userList(form), (QStringList{"All", "Ann", "Bob"}));
  QCOMPARE(form.MemoCount, 0);
  form.buildAlarmList();
  QCOMPARE(form.alarmList(), QStringList{QString()});
  QVERIFY(form.ViewList.isEmpty());
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.Text1->text(), texts::NoMemosToThisUser);
  QCOMPARE(form.Label1->text(), texts::NoMemosYet);
}

// A user added or deleted while the window runs: the open list shows the list
// as it now is and tells a screen reader the same; the entry a change left
// there is picked from the open list and stepped to with the arrow keys as
// any other, and the box then holds its name.
void TestUserList::theListAsItChanges_data() {
  QTest::addColumn<Change>("change");
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<QString>("entry");  // the entry to pick and step to afterwards
  QTest::newRow("added here") << Change::AddedHere << QStringList{"All", "Ann", "Bob", "Cy"} << "Cy";
  QTest::newRow("added here, first") << Change::AddedFirst << QStringList{"Aaron", "All", "Ann", "Bob"} << "Aaron";
  QTest::newRow("added by another copy") << Change::AddedElsewhere << QStringList{"All", "Ann", "Bea", "Bob"} << "Bea";
  QTest::newRow("deleted here") << Change::DeletedHere << QStringList{"All", "Bob"} << "Bob";
}

void TestUserList::theListAsItChanges() {
  QFETCH(Change, change);
  QFETCH(QStringList, listed);
  QFETCH(QString, entry);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob")}, {QStringLiteral("Ann")}});
  NotePad &form = f.start();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, WaitMs));
  switch (change) {
    case Change::AddedHere:
    case Change::AddedFirst:
      f.platform.expectInput(texts::WhatNameToAdd, texts::UserName, entry);
      form.addusermnu->trigger();
      break;
    case Change::AddedElsewhere: {
      QFile book(QStringLiteral("Book.dat"));
      QVERIFY(book.open(QIODevice::Append));
      const UserRecord bea = userRecord({QStringLiteral("Bea")});
      QCOMPARE(book.write(bea.data(), UserRecord::Length), qint64(UserRecord::Length));
      book.close();
      QTRY_COMPARE_WITH_TIMEOUT(form.UserCount, 3, WaitMs);
      break;
    }
    case Change::DeletedHere:
      typeUser(form, QStringLiteral("Ann"));
      f.platform.expectMessage(texts::sureToDeleteUser(QStringLiteral("Ann")), texts::DeleteUserQuestion, B::OKCancel,
                               I::None, A::OK);
      form.delusermnu->trigger();
      break;
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(userList(form), listed);
  QCOMPARE(shownInTheOpenList(form), listed);
  QCOMPARE(toldOfTheOpenList(form), listed);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));

  // Picked from the open list by a click.
  form.Combo1->showPopup();
  QAbstractItemView *view = form.Combo1->view();
  QVERIFY(QTest::qWaitForWindowExposed(view->window(), WaitMs));
  const QModelIndex at = view->model()->index(int(listed.indexOf(entry)), 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
  QCOMPARE(form.Combo1->currentText(), entry);
  QCOMPARE(form.Combo1->currentIndex(), int(listed.indexOf(entry)));

  // Stepped to from the entries on either side.
  const qsizetype i = listed.indexOf(entry);
  if (i > 0) {
    form.Combo1->setEditText(listed.at(i - 1));
    QTest::keyClick(form.Combo1, Qt::Key_Down);
    QCOMPARE(form.Combo1->currentText(), entry);
  }
  if (i + 1 < listed.size()) {
    form.Combo1->setEditText(listed.at(i + 1));
    QTest::keyClick(form.Combo1, Qt::Key_Up);
    QCOMPARE(form.Combo1->currentText(), entry);
  }
  QCOMPARE(userList(form), listed);
}

// The moc output has to follow the class, since a class with Q_OBJECT in a source file is compiled
// together with it.
NORVANE_TEST_MAIN(TestUserList)
#include "test_userlist.moc"
