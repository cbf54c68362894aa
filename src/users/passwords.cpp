// The user box's selection handler with its password question, and setting a password.

#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "users/passwordhash.h"
#include "widgets/userbox.h"

namespace {

const QString AccessDenied = QStringLiteral("Incorrect Password, Access Denied");
const QString AccessDeniedTitle = QStringLiteral("Incorrect Password");

QString passwordQuestion(const QString &u) { return QStringLiteral("Input Password for '") + u + u'\''; }

}  // namespace

void NotePad::Combo1_Change() {
  const QString u = Combo1->currentText();
  if (u.isEmpty()) return;
  if (addrec == 1) return;
  if (!isViewing()) return;
  if (u == caption::All) {
    BuildViewList();
    return;
  }
  const qint32 found = findUser(trimBlanks(u));
  if (found == 0) {
    BuildViewList();
    return;
  }
  if (found > 0) {
    if (passwordGiven(UserRec, u)) {
      BuildViewList();
      return;
    }
    say(QStringLiteral("Invalid Password"));
  }
  // Refused. An unreadable Book.dat cannot tell whether u is protected, so it is refused too.
  setCombo1Text(caption::All);
  if (ComboGuard == 1) return;
  BuildViewList();
}

void NotePad::Combo1_Click() { Combo1_Change(); }

qint32 NotePad::findUser(const QString &name, QList<qint32> *everyMatch) {
  qint32 first = 0;
  UserRecord firstRec;
  for (qint32 i = 1; i <= UserCount; ++i) {
    if (!BookFile.read(i, UserRec)) {
      say(QStringLiteral("The list of users cannot be read.\r\n") + BookFile.errorString(), caption::AppTitle,
          Platform::Buttons::OK, Platform::Icon::Critical);
      return -1;
    }
    // A name longer than an addressee (from an older file) receives, and is
    // typed and picked as, its first 25 characters; it is found by them too,
    // so its password still guards its memos.
    const QString stored = UserRec.trimmed(UserRecord::UserName);
    if (stored != name && trimBlanks(stored.left(MemoRecord::MemoTo.width)) != name) continue;
    if (!everyMatch) return i;
    if (first == 0) {
      first = i;
      firstRec = UserRec;
    }
    everyMatch->append(i);
  }
  if (first > 0) UserRec = firstRec;
  return first;
}

bool NotePad::passwordGiven(const UserRecord &user, const QString &u) {
  // Taken before asking: the alarm scan may run during the prompt and reuse UserRec.
  const QString stored = user.raw(UserRecord::UserPassword);
  return !password::isSet(stored) ||
         password::matches(stored, platform.input(passwordQuestion(u), caption::AppTitle, QString(), true));
}

bool NotePad::userMayBeDeleted(const QString &u) {
  const qint32 found = findUser(trimBlanks(u));
  if (found < 0) return false;
  if (found == 0 || passwordGiven(UserRec, u)) return true;
  say(AccessDenied, AccessDeniedTitle);
  return false;
}

void NotePad::pwordmnu_Click() {
  const QString name = trimBlanks(Combo1->currentText());
  if (name == caption::All) {
    say(QStringLiteral("Can't set a password for 'All'"), QStringLiteral("No Password for 'All'"));
    return;
  }
  const qint32 n = findUser(name);
  if (n < 0) return;
  if (n == 0) {
    say(QStringLiteral("User not found, can't set password!"),
        QStringLiteral("Password Cancelled. User not registered!"));
    return;
  }
  // The prompts are modal but the alarm scan still runs during them and reuses UserRec.
  UserRecord user = UserRec;
  auto ask = [this](const QString &prompt) { return platform.input(prompt, caption::AppTitle, QString(), true); };
  const QString stored = user.raw(UserRecord::UserPassword);
  QString mismatch;
  if (!password::isSet(stored)) {
    mismatch = QStringLiteral("Verification Failed, Password not set!");
  } else {
    if (!password::matches(stored, ask(QStringLiteral("Enter Existing Password")))) {
      say(AccessDenied, AccessDeniedTitle);
      return;
    }
    mismatch = QStringLiteral("Verification Failed, Password not changed!");
  }
  const QString chosen = trimBlanks(ask(QStringLiteral("Enter New Password")));
  if (chosen != trimBlanks(ask(QStringLiteral("ReEnter Password to Verify")))) {
    say(mismatch);
    return;
  }
  const std::optional<QString> field = password::fieldFor(chosen);
  if (field) {
    user.store(UserRecord::UserPassword, *field);
    if (BookFile.write(n, user)) {
      UserRec = user;
      tellResult((chosen.isEmpty() ? QStringLiteral("Password removed for %1") : QStringLiteral("Password set for %1"))
                     .arg(name));
      return;
    }
  }
  say(QStringLiteral("The password was not changed; Book.dat is as it was.\r\n") +
          (field ? BookFile.errorString() : QStringLiteral("Hashing it failed, most likely for want of memory.")),
      caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
}
