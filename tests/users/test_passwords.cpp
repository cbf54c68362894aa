#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <optional>

#include "rules/users/passwordhash.h"
#include "storage/cp1252.h"
#include "support/form.h"
#include "support/testmain.h"
#include "support/texts.h"
#include "support/waits.h"
#include "widgets/userbox.h"

namespace {

using A = Platform::Answer;

// A message box by its text and title.
struct Box {
  // The rows fill this by position, text first and title second, so the order of the fields
  // matters.
  QString text;
  QString title;
};

QString question(const QString &name) { return texts::inputPasswordFor(name); }

// A fresh salt goes into each call, so two calls with the same password usually give different
// fields. Keep the result in a variable where one field is needed twice.
QString hashed(const QString &password) { return password::fieldFor(password).value(); }

// Gives a braced list a definite type and wraps it in parentheses, so that its commas do not split
// the arguments of QCOMPARE.
QList<qint32> list(std::initializer_list<qint32> numbers) { return QList<qint32>(numbers); }

// Picks an entry from the user box's list, as a click in the drop-down does.
void pick(NotePad &form, const QString &entry) {
  // The match is exact and minds case, so "bob" does not find "Bob"; findText gives -1 when
  // nothing matches.
  const int at = form.Combo1->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A failure here returns from pick alone. It is recorded against the running test, whose next
  // lines still run.
  QVERIFY2(at >= 0, qPrintable(entry));
  form.Combo1->setCurrentIndex(at);
  // Qt sends activated for a user's choice but not for setCurrentIndex, so it is sent by hand;
  // without it the form would not see a pick.
  emit form.Combo1->activated(at);
}

// Reads the record from disk again, not from the form. Records count from 0, and the field comes
// back at its full ten characters, blanks included.
QString passwordField(int record) { return readUsers().at(record).raw(UserRecord::UserPassword); }

// Book.dat as a file that reads but refuses every write: a sealed in-memory
// file behind a link, since tests run as root and permissions stop nothing.
void writeUnwritableUsers(const QList<UserFields> &users) {
  // writeUsers lays the records out in an ordinary file first, so that the sealed copy holds the
  // same bytes as a normal Book.dat.
  writeUsers(users, QStringLiteral("users.src"));
  const QByteArray bytes = fileBytes(QStringLiteral("users.src"));
  // Without MFD_ALLOW_SEALING the seals below could not be added. The descriptor stays open on
  // purpose of the link, which leads through /proc/self/fd and would dangle once it was closed.
  const int fd = memfd_create("Book.dat", MFD_ALLOW_SEALING);
  QVERIFY(fd >= 0);
  // The contents must go in before the seals, which refuse this write as well.
  QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
  // From here a write fails with EPERM, the "Operation not permitted" that failedWriteIsSaid
  // expects, while reads still work. F_SEAL_SEAL keeps the set of seals from changing.
  QCOMPARE(fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL), 0);
  QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/%1").arg(fd), QStringLiteral("Book.dat")));
}

}  // namespace

// Qt Test calls the private slots in the order declared and repeats a test for each row of its
// _data function. Each form test builds its own FormFixture, so every row starts a new form.
class TestPasswords : public QObject {
  Q_OBJECT

 private slots:
  void hashedForm();
  void answers_data();
  void answers();
  void selectionQuestion_data();
  void selectionQuestion();
  void askedAgainAndReadAfresh();
  void nameLongerThanAnAddresseeIsStillGuarded_data();
  void nameLongerThanAnAddresseeIsStillGuarded();
  void otherModesAskNothing_data();
  void otherModesAskNothing();
  void typingLetterByLetter_data();
  void typingLetterByLetter();
  void arrowsChooseOnceTaken_data();
  void arrowsChooseOnceTaken();
  void aCommandTakesTheStepFirst();
  void unreadableBookRefuses();
  void setPassword_data();
  void setPassword();
  void setRefused_data();
  void setRefused();
  void twelveCharactersKeepTen();
  void failedWriteIsSaid();
};

// Pins the stored form of a password: one marker character and nine characters from a set of 64,
// which together fill the ten-character field exactly.
void TestPasswords::hashedForm() {
  const QString field = hashed(QStringLiteral("Secret1"));
  QCOMPARE(field.size(), 10);
  QVERIFY(password::isHashed(field));
  QVERIFY(password::isSet(field));
  QCOMPARE(field[0], QChar(0xF7));
  // These are the 64 characters of URL-safe Base64. A blank is not among them, so a field padded
  // with blanks after the marker does not have the form of a hash.
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
  for (int i = 1; i < 10; ++i) QVERIFY2(alphabet.contains(field[i]), qPrintable(field));
  // A fresh salt each time: the same password is not stored alike twice.
  QSet<QString> fields{field};
  // Four fields are made in all, but the check asks for more than one distinct value and not for
  // four, since two salts may happen to be equal.
  for (int i = 0; i < 3; ++i) fields << hashed(QStringLiteral("Secret1"));
  QVERIFY(fields.size() > 1);
  // The marker goes into the file as the code page's byte for it.
  UserRecord rec;
  rec.store(UserRecord::UserPassword, field);
  // The password follows the 30 bytes of the name, so its first byte is at 30. The cast is needed
  // where char is signed, as 0xF7 would otherwise compare as a negative number.
  QCOMPARE(quint8(rec.data()[30]), quint8(0xF7));
  QCOMPARE(rec.raw(UserRecord::UserPassword), field);
  // No password leaves the field blank.
  QCOMPARE(password::fieldFor(QString()), QString());
  // Blanks around a password are trimmed, so one made of blanks alone counts as none.
  QCOMPARE(password::fieldFor(QStringLiteral("   ")), QString());
  // Ten blanks are what the field of a user without a password reads as.
  QVERIFY(!password::isSet(QString(10, u' ')));
}

void TestPasswords::answers_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("accepted");
  // One password and one answer, tried against both forms a field can have, hashed and in the
  // clear.
  struct Case {
    const char *name;
    QString password, answer;
    bool accepted;
  };
  const QList<Case> cases = {
      {"same", "Secret1", "Secret1", true},
      {"blanks around the answer", "Secret1", "  Secret1 ", true},
      {"other case", "Secret1", "secret1", false},
      {"prefix", "Secret1", "Secret", false},
      {"empty answer", "Secret1", "", false},
      {"ten characters", "abcdefghij", "abcdefghij", true},
      {"blank inside", "ab cd", "ab cd", true},
      {"outside the code page", QStringLiteral("Пароль"), QStringLiteral("Пароль"), true},
      {"outside the code page differs", QStringLiteral("Пароль"), QStringLiteral("??????"), false},
  };
  for (const Case &c : cases) {
    QTest::addRow("hashed, %s", c.name) << hashed(c.password) << c.answer << c.accepted;
    // A field in the clear, as earlier versions wrote it, holds code page characters only.
    if (!cp1252::canEncode(c.password)) continue;
    // A field in the clear is padded to ten, as it is in the file: "Secret1" becomes "Secret1" and
    // three blanks. The match has to ignore that padding.
    QTest::addRow("clear, %s", c.name) << c.password.leftJustified(10, u' ') << c.answer << c.accepted;
  }
  // Made once, so that both the field and the answer of the next two rows carry the same salt and
  // hash.
  const QString field = hashed(QStringLiteral("Secret1"));
  // clang-format off
  QTest::newRow("hashed field typed as it stands") << field << field << false;
  // Dropping the marker leaves the nine characters of the hash. Knowing the contents of the file
  // must not be enough to answer the question.
  QTest::newRow("hashed field typed without marker") << field << field.mid(1) << false;
  // The marker alone decides how a field is read. This one holds blanks, which a hash cannot, and
  // it must not fall back to a comparison in the clear.
  QTest::newRow("marked but not a hash") << QStringLiteral("\u00F7Secret1  ") << QStringLiteral("\u00F7Secret1") << false;
  // The nine letters have the shape of a hash, so this row gets past a check of the form and shows
  // that an empty answer is still refused.
  QTest::newRow("marked, empty answer") << QStringLiteral("\u00F7AAAAAAAAA") << QString() << false;
  // clang-format on
}

// The field goes to matches as stored and the answer as typed, so any trimming has to happen
// inside matches.
void TestPasswords::answers() {
  QFETCH(QString, field);
  QFETCH(QString, answer);
  QFETCH(bool, accepted);
  QCOMPARE(password::matches(field, answer), accepted);
}

// Covers what choosing a name does while memos are being viewed: whether a question comes, and
// whose memos are shown after the answer.
void TestPasswords::selectionQuestion_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("picked");                    // from the list; otherwise typed
  QTest::addColumn<std::optional<QString>>("answer");  // to the question; none: no question
  QTest::addColumn<bool>("guarded");
  QTest::addColumn<bool>("given");  // otherwise refused, and the box goes back to "All"
  QTest::addColumn<QList<qint32>>("seen");
  QTest::addColumn<QString>("shown");
  const QString clear = QStringLiteral("Secret1");
  const QString hash = hashed(clear);
  using Typed = std::optional<QString>;
  // Numbers of the memos in each view. Bob's view takes in those for All, so 2 and 4 are in both
  // lists and 1 and 5 show that Bob's own memos were opened.
  const QList<qint32> bobs = list({1, 2, 4, 5}), alls = list({2, 4});
  // A view opens at its last memo, so the body shown is that of memo 5 for Bob and of memo 4 for
  // All.
  const QString five = QStringLiteral("five for Bob"), four = QStringLiteral("four for all");
  // clang-format off
  for (const auto &[form, field] : {std::pair{"clear", clear}, std::pair{"hashed", hash}}) {
    QTest::addRow("%s, right answer", form) << field << "Bob" << true << Typed(clear) << false << true << bobs << five;
    QTest::addRow("%s, blanks around the answer", form) << field << "Bob" << true << Typed("  Secret1 ") << false << true << bobs << five;
    QTest::addRow("%s, other case refused", form) << field << "Bob" << true << Typed("secret1") << false << false << alls << four;
    // Typed(QString()) is a question answered with nothing, as by cancel. Typed() further down has
    // no value and means that no question may come.
    QTest::addRow("%s, cancel refused", form) << field << "Bob" << true << Typed(QString()) << false << false << alls << four;
    // The fall back to "All" must work even while the guard is up; otherwise the box would say
    // "All" with Bob's view or none behind it.
    QTest::addRow("%s, refused under the alarm scan's guard", form) << field << "Bob" << true << Typed("wrong") << true << false << alls << four;
  }
  QTest::newRow("no password asks nothing") << QString() << "Bob" << true << Typed() << false << true << bobs << five;
  QTest::newRow("All asks nothing") << hash << "All" << true << Typed() << false << true << alls << four;
  // "Cy" is not in the list and can only be typed. A name that is no user's gets the memos for
  // All, since there is no password to ask for.
  QTest::newRow("not a user asks nothing") << hash << "Cy" << false << Typed() << false << true << alls << four;
  // clang-format on
}

void TestPasswords::selectionQuestion() {
  QFETCH(QString, field);
  QFETCH(QString, entry);
  QFETCH(bool, picked);
  QFETCH(std::optional<QString>, answer);
  QFETCH(bool, guarded);
  QFETCH(bool, given);
  QFETCH(QList<qint32>, seen);
  QFETCH(QString, shown);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), field}});
  NotePad &form = f.start();
  form.Command2->click();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  if (answer) f.platform.expectInput(question(entry), texts::Norvane, *answer, true);
  if (!given) f.platform.expectOk(texts::InvalidPassword);
  form.ComboGuard = guarded ? 1 : 0;
  if (picked)
    pick(form, entry);
  else
    typeUser(form, entry);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Command2->text(), texts::StopView);
  QCOMPARE(form.ViewList, seen);
  QCOMPARE(form.Text1->text(), shown);
  if (given) {
    QCOMPARE(form.Combo1->currentText(), entry);
  } else {
    // The nested run for "All" has rebuilt the view, whether or not the guard is up.
    QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  2 0f  2 For All"));
  }
  // A question writes nothing; a clear field stays as it was until the password is set.
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
}

void TestPasswords::askedAgainAndReadAfresh() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), QStringLiteral("pw")}});
  NotePad &form = f.start();
  form.Command2->click();
  f.platform.expectInput(question("Bob"), texts::Norvane, QStringLiteral("pw"), true);
  pick(form, QStringLiteral("Bob"));
  pick(form, QStringLiteral("Ann"));
  VERIFY_SCRIPT(f.platform);
  // A right answer is not remembered.
  f.platform.expectInput(question("Bob"), texts::Norvane, QStringLiteral("pw"), true);
  pick(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  // Book.dat changed behind the window's back: the next selection sees it.
  writeUsers({{QStringLiteral("Ann"), hashed(QStringLiteral("annpw"))}, {QStringLiteral("Bob")}});
  f.platform.expectInput(question("Ann"), texts::Norvane, QStringLiteral("annpw"), true);
  pick(form, QStringLiteral("Ann"));
  pick(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.ViewList, list({1, 2, 4, 5}));
}

// A wrong answer is tried both by picking and by typing, since the two reach the form with
// different texts.
void TestPasswords::nameLongerThanAnAddresseeIsStillGuarded_data() {
  QTest::addColumn<bool>("picked");  // from the list, or typed
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("shown");
  QTest::newRow("picked, right password") << true << "pw" << true;
  QTest::newRow("picked, wrong password") << true << "nope" << false;
  QTest::newRow("typed, wrong password") << false << "nope" << false;
}

void TestPasswords::nameLongerThanAnAddresseeIsStillGuarded() {
  QFETCH(bool, picked);
  QFETCH(QString, answer);
  QFETCH(bool, shown);
  // A name from a file of another program: longer than the 25 characters a
  // memo's addressee and the user box hold. Its memos are addressed to its first 25.
  const QString longName = QStringLiteral("Bartholomew Featherstonehaugh");
  const QString addressee = longName.left(25);
  FormFixture f;
  writeMemos({{QStringLiteral("All"), {}, QStringLiteral("12/1/26 9:00:00 AM"), QStringLiteral("for all")},
              {addressee, {}, QStringLiteral("12/2/26 9:00:00 AM"), QStringLiteral("private")}});
  writeUsers({{longName, QStringLiteral("pw")}});
  NotePad &form = f.start();
  form.Command2->click();
  f.platform.expectInput(question(addressee), texts::Norvane, answer, true);
  if (!shown) f.platform.expectOk(texts::InvalidPassword);
  if (picked)
    pick(form, longName);
  else
    typeUser(form, addressee);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), shown ? addressee : QStringLiteral("All"));
  QCOMPARE(form.ViewList, shown ? list({1, 2}) : list({1}));
  QCOMPARE(form.Text1->text(), shown ? QStringLiteral("private") : QStringLiteral("for all"));
}

void TestPasswords::otherModesAskNothing_data() {
  QTest::addColumn<bool>("adding");
  QTest::newRow("idle") << false;
  QTest::newRow("new memo") << true;
}

// With no prompt queued, the script holds only if none comes. In these modes the name shows no
// memos that would need guarding.
void TestPasswords::otherModesAskNothing() {
  QFETCH(bool, adding);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Bob"), QStringLiteral("pw")}});
  NotePad &form = f.start();
  if (adding) form.Command1->click();
  const QString label = form.Label1->text();
  // The same name is chosen both ways, by a pick and by typing, as each has its own path into the
  // form.
  pick(form, QStringLiteral("Bob"));
  typeUser(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QVERIFY(form.ViewList.isEmpty());
  QCOMPARE(form.Label1->text(), label);
}

// Each letter changes the text, and each text is looked up as a name. "Bobby" therefore passes
// through "Bob", which asks, and ends at a name that is no user's, which shows the memos for All.
void TestPasswords::typingLetterByLetter_data() {
  QTest::addColumn<QList<UserFields>>("users");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("asked");  // the names asked for, in order; each answered rightly
  QTest::addColumn<QList<qint32>>("seen");
  const QList<qint32> bobs = list({1, 2, 4, 5}), alls = list({2, 4});
  // clang-format off
  QTest::newRow("longer name than the protected one") << QList<UserFields>{{"Bob", "pw"}} << "Bobby" << QStringList{"Bob"} << alls;
  // Both "Bo" and "Bob" are users, so two questions come on the way, in the order in which the
  // letters complete the names.
  QTest::newRow("two protected prefixes") << QList<UserFields>{{"Bo", "pw"}, {"Bob", "pw"}} << "Bob" << QStringList{"Bo", "Bob"} << bobs;
  QTest::newRow("other case asks nothing") << QList<UserFields>{{"Bob", "pw"}} << "bobby" << QStringList{} << alls;
  // The comparison trims the text, but the question shows it as typed. " Bob" matches once, and
  // the blank typed after it makes a new text that matches again.
  QTest::newRow("blanks around the typed name") << QList<UserFields>{{"Bob", "pw"}} << " Bob " << QStringList{" Bob", " Bob "} << bobs;
  // Names from the file are trimmed for the comparison too, so "  Bob " is found when the text
  // reaches "Bob".
  QTest::newRow("name stored with blanks") << QList<UserFields>{{"  Bob ", "pw"}} << "Bobby" << QStringList{"Bob"} << alls;
  // clang-format on
}

void TestPasswords::typingLetterByLetter() {
  QFETCH(QList<UserFields>, users);
  QFETCH(QString, typed);
  QFETCH(QStringList, asked);
  QFETCH(QList<qint32>, seen);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers(users);
  NotePad &form = f.start();
  form.Command2->click();
  for (const QString &name : asked) f.platform.expectInput(question(name), texts::Norvane, QStringLiteral("pw"), true);
  typeUser(form, typed);
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), typed);
  QCOMPARE(form.ViewList, seen);
}

void TestPasswords::arrowsChooseOnceTaken_data() {
  QTest::addColumn<bool>("viewing");
  QTest::addColumn<QString>("keys");   // into the user box, which has the focus; "pick Ann": from the open list
  QTest::addColumn<int>("asked");      // Bob's password questions, each answered rightly
  QTest::addColumn<QString>("text");   // the user box's text at the end
  QTest::addColumn<QString>("label");  // the message-number line: whose view is shown
  const QString all = QStringLiteral("Memo No.  2 0f  2 For All");
  const QString ann = QStringLiteral("Memo No.  3 0f  3 For Ann (To All)");
  const QString bob = QStringLiteral("Memo No.  4 0f  4 For Bob");
  // The list is All, Ann, Bob (whose memos need his password), Cy.
  // clang-format off
  QTest::newRow("Down steps, chooses nothing") << true << "Down" << 0 << "Ann" << all;
  QTest::newRow("Enter takes the entry stepped to") << true << "Down Return" << 0 << "Ann" << ann;
  QTest::newRow("Tab takes it") << true << "Down Tab" << 0 << "Ann" << ann;
  QTest::newRow("past Bob asks nothing") << true << "Down Down Down" << 0 << "Cy" << all;
  QTest::newRow("past Bob and back") << true << "Down Down Down Up Up Return" << 0 << "Ann" << ann;
  QTest::newRow("Bob taken by Enter asks once") << true << "Down Down Return" << 1 << "Bob" << bob;
  QTest::newRow("a second Enter takes nothing more") << true << "Down Down Return Return" << 1 << "Bob" << bob;
  QTest::newRow("Bob taken by Tab asks once") << true << "Down Down Tab" << 1 << "Bob" << bob;
  QTest::newRow("Page Down steps as Down does") << true << "PageDown PageDown Return" << 1 << "Bob" << bob;
  QTest::newRow("Up past the first stays") << true << "Up Up Return" << 0 << "All" << all;
  QTest::newRow("a pick from the open list is taken at once") << true << "Down Down pick Ann" << 0 << "Ann" << ann;
  QTest::newRow("idle mode asks nothing, taken or not") << false << "Down Down Return" << 0 << "Bob" << texts::AddMemoMode;
  // clang-format on
}

void TestPasswords::arrowsChooseOnceTaken() {
  QFETCH(bool, viewing);
  QFETCH(QString, keys);
  QFETCH(int, asked);
  QFETCH(QString, text);
  QFETCH(QString, label);
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), QStringLiteral("pw")}, {QStringLiteral("Cy")}});
  NotePad &form = f.start();
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  if (viewing) form.Command2->click();
  form.Combo1->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < asked; ++i)
    f.platform.expectInput(question(QStringLiteral("Bob")), texts::Norvane, QStringLiteral("pw"), true);
  const QStringList steps = keys.split(u' ');
  for (qsizetype i = 0; i < steps.size(); ++i) {
    if (steps[i] == u"pick") {
      pick(form, steps[++i]);
      continue;
    }
    const QHash<QString, Qt::Key> named{{"Down", Qt::Key_Down},
                                        {"Up", Qt::Key_Up},
                                        {"PageDown", Qt::Key_PageDown},
                                        {"Return", Qt::Key_Return},
                                        {"Tab", Qt::Key_Tab}};
    QTest::keyClick(QApplication::focusWidget(), named.value(steps[i]));
    // Tab takes the choice once the focus has reached the next control.
    runPostedEvents();
  }
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), text);
  QCOMPARE(form.Label1->text(), label);
}

void TestPasswords::aCommandTakesTheStepFirst() {
  // The edit text is what every command reads; a step not yet taken is taken
  // before the command, as Enter would take it.
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), QStringLiteral("pw")}});
  NotePad &form = f.start();
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form, WaitMs));
  form.Command2->click();
  form.Combo1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form.Combo1, Qt::Key_Down);
  QTest::keyClick(form.Combo1, Qt::Key_Down);
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  2 0f  2 For All"));
  f.platform.expectInput(question(QStringLiteral("Bob")), texts::Norvane, QStringLiteral("pw"), true)
      .expectMessage(texts::SureToDeleteMemo, texts::DeleteQuestion, Platform::Buttons::YesNo, Platform::Icon::None,
                     A::No);
  QTest::keySequence(form.Combo1, QKeySequence(Qt::CTRL | Qt::Key_D));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Label1->text(), QStringLiteral("Memo No.  4 0f  4 For Bob"));
}

void TestPasswords::unreadableBookRefuses() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Ann")}, {QStringLiteral("Bob"), QStringLiteral("pw")}});
  NotePad &form = f.start();
  form.Command2->click();
  // Cut short behind the window's back: whether Bob is protected can no longer be known.
  QVERIFY(QFile::resize(QStringLiteral("Book.dat"), 0));
  f.platform.expectMessage(
      texts::UsersUnreadable + QStringLiteral("Book.dat: record 1 cannot be read (the file ends before it)"),
      texts::Norvane, Platform::Buttons::OK, Platform::Icon::Critical, A::OK);
  pick(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  QCOMPARE(form.ViewList, list({2, 4}));
}

void TestPasswords::setPassword_data() {
  QTest::addColumn<QString>("field");        // Bob's password field before
  QTest::addColumn<bool>("existing");        // Bob has a password, so it is asked for first
  QTest::addColumn<QStringList>("answers");  // to the prompts that come, in order
  QTest::addColumn<std::optional<Box>>("refusal");
  QTest::addColumn<std::optional<QString>>("after");  // the password Bob has afterwards; none: no password
  const std::optional<Box> done, notSet(Box{QStringLiteral("Verification Failed, Password not set!"), texts::Norvane}),
      notChanged(Box{QStringLiteral("Verification Failed, Password not changed!"), texts::Norvane}),
      denied(Box{texts::AccessDenied, texts::AccessDeniedTitle});
  const std::optional<QString> newPass(QStringLiteral("n3wPass")), old(QStringLiteral("old")), none;
  const QString hashedOld = hashed(QStringLiteral("old"));
  // clang-format off
  QTest::newRow("first set") << QString() << false << QStringList{"n3wPass", "n3wPass"} << done << newPass;
  QTest::newRow("first set, blanks trimmed") << QString() << false << QStringList{" n3wPass", "n3wPass  "} << done << newPass;
  QTest::newRow("first set, mismatch") << QString() << false << QStringList{"n3wPass", "N3wPass"} << notSet << none;
  QTest::newRow("first set, repeat cancelled") << QString() << false << QStringList{"n3wPass", ""} << notSet << none;
  QTest::newRow("first set, both empty") << QString() << false << QStringList{"", ""} << done << none;
  QTest::newRow("change") << hashedOld << true << QStringList{"old", "n3wPass", "n3wPass"} << done << newPass;
  QTest::newRow("change, existing with blanks") << hashedOld << true << QStringList{" old ", "n3wPass", "n3wPass"} << done << newPass;
  QTest::newRow("change, existing in other case") << hashedOld << true << QStringList{"OLD"} << denied << old;
  QTest::newRow("change, existing cancelled") << hashedOld << true << QStringList{""} << denied << old;
  QTest::newRow("change, mismatch") << hashedOld << true << QStringList{"old", "n3wPass", "n3wPas"} << notChanged << old;
  QTest::newRow("change, only new empty") << hashedOld << true << QStringList{"old", "", "n3wPass"} << notChanged << old;
  QTest::newRow("change, only repeat empty") << hashedOld << true << QStringList{"old", "n3wPass", ""} << notChanged << old;
  QTest::newRow("remove") << hashedOld << true << QStringList{"old", "", ""} << done << none;
  QTest::newRow("clear field accepted and hashed on change") << QStringLiteral("old") << true << QStringList{"old", "n3wPass", "n3wPass"} << done << newPass;
  QTest::newRow("clear field, wrong existing") << QStringLiteral("old") << true << QStringList{"ol"} << denied << old;
  // clang-format on
}

void TestPasswords::setPassword() {
  QFETCH(QString, field);
  QFETCH(bool, existing);
  QFETCH(QStringList, answers);
  QFETCH(std::optional<Box>, refusal);
  QFETCH(std::optional<QString>, after);
  FormFixture f;
  writeMemos(fiveMemos());
  // A second Bob further down: only the first record of a name is asked and set.
  writeUsers({{QStringLiteral("Ann"), QStringLiteral("annpw")},
              {QStringLiteral("Bob"), field},
              {QStringLiteral(" Bob"), QStringLiteral("second")}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  // In viewing mode with Bob shown: the command changes neither the selection nor the view.
  form.Command2->click();
  if (existing) f.platform.expectInput(question("Bob"), texts::Norvane, QStringLiteral("old"), true);
  pick(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  const QString label = form.Label1->text();
  const QStringList prompts =
      existing ? QStringList{texts::EnterExistingPassword, texts::EnterNewPassword, texts::ReEnterPassword}
               : QStringList{texts::EnterNewPassword, texts::ReEnterPassword};
  for (int i = 0; i < answers.size(); ++i) f.platform.expectInput(prompts[i], texts::Norvane, answers[i], true);
  if (refusal) f.platform.expectOk(refusal->text, refusal->title);
  form.pwordmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.Label1->text(), label);
  QCOMPARE(form.ViewList, list({1, 2, 4, 5}));

  const QList<UserRecord> users = readUsers();
  QCOMPARE(users.size(), 3);
  QCOMPARE(QByteArray(users[0].data(), 40), before.left(40));
  QCOMPARE(QByteArray(users[1].data(), 30), before.mid(40, 30));
  QCOMPARE(QByteArray(users[2].data(), 40), before.mid(80, 40));
  const QString now = users[1].raw(UserRecord::UserPassword);
  if (after)
    QVERIFY(password::matches(now, *after));
  else
    QCOMPARE(now, QString(10, u' '));
  if (refusal) {
    QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
  } else if (after) {
    QVERIFY(password::isHashed(now));
    QVERIFY(!password::matches(now, QStringLiteral("old")));
    QVERIFY(!fileBytes(QStringLiteral("Book.dat")).contains(after->toLatin1()));
  }
}

void TestPasswords::setRefused_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("title");
  const QString forAll = QStringLiteral("Can't set a password for 'All'");
  const QString forAllTitle = QStringLiteral("No Password for 'All'");
  const QString notFound = texts::UserNotFound;
  const QString notFoundTitle = texts::PasswordCancelled;
  QTest::newRow("All") << "All" << forAll << forAllTitle;
  QTest::newRow("All with blanks") << "  All " << forAll << forAllTitle;
  QTest::newRow("not a user") << "Cy" << notFound << notFoundTitle;
  QTest::newRow("other case") << "bob" << notFound << notFoundTitle;
  QTest::newRow("all in lower case") << "all" << notFound << notFoundTitle;
}

void TestPasswords::setRefused() {
  QFETCH(QString, entry);
  QFETCH(QString, message);
  QFETCH(QString, title);
  FormFixture f;
  writeUsers({{QStringLiteral("Bob"), QStringLiteral("pw")}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  // The form is idle here, so typing the name asks nothing and the box queued next can only come
  // from the command.
  typeUser(form, entry);
  f.platform.expectOk(message, title);
  form.pwordmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
}

void TestPasswords::twelveCharactersKeepTen() {
  FormFixture f;
  writeMemos(fiveMemos());
  writeUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  typeUser(form, QStringLiteral("  Bob "));
  f.platform.expectInput(texts::EnterNewPassword, texts::Norvane, QStringLiteral("abcdefghijkl"), true);
  f.platform.expectInput(texts::ReEnterPassword, texts::Norvane, QStringLiteral("abcdefghijkl"), true);
  form.pwordmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QVERIFY(password::isHashed(passwordField(0)));

  form.Command2->click();
  f.platform.expectInput(question("Bob"), texts::Norvane, QStringLiteral("abcdefghijkl"), true);
  f.platform.expectOk(texts::InvalidPassword);
  pick(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("All"));
  f.platform.expectInput(question("Bob"), texts::Norvane, QStringLiteral("abcdefghij"), true);
  pick(form, QStringLiteral("Bob"));
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Bob"));
  QCOMPARE(form.ViewList, list({1, 2, 4, 5}));
}

void TestPasswords::failedWriteIsSaid() {
  FormFixture f;
  writeUnwritableUsers({{QStringLiteral("Bob")}});
  NotePad &form = f.start();
  const QByteArray before = fileBytes(QStringLiteral("Book.dat"));
  typeUser(form, QStringLiteral("Bob"));
  f.platform.expectInput(texts::EnterNewPassword, texts::Norvane, QStringLiteral("new"), true);
  f.platform.expectInput(texts::ReEnterPassword, texts::Norvane, QStringLiteral("new"), true);
  f.platform.expectMessage(QStringLiteral("The password was not changed; Book.dat is as it was.\r\n"
                                          "Book.dat: cannot be written (Operation not permitted)"),
                           texts::Norvane, Platform::Buttons::OK, Platform::Icon::Critical, A::OK);
  form.pwordmnu->trigger();
  VERIFY_SCRIPT(f.platform);
  QCOMPARE(fileBytes(QStringLiteral("Book.dat")), before);
}

// The generated file has to be included after the class, because a class with Q_OBJECT declared in
// a source file gets its meta-object code that way.
NORVANE_TEST_MAIN(TestPasswords)
#include "test_passwords.moc"
