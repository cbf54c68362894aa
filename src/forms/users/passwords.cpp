// The user box's selection handler with its password question, and setting a password.

#include <cstring>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "rules/users/passwordhash.h"
#include "rules/users/usernames.h"
#include "widgets/userbox.h"

namespace {

QString AccessDenied() { return NotePad::tr("Incorrect Password, Access Denied"); }
QString AccessDeniedTitle() { return NotePad::tr("Incorrect Password"); }

QString passwordQuestion(const QString &u) { return NotePad::tr("Input Password for '%1'").arg(u); }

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
    say(tr("Invalid Password"));
  }
  // Refused. An unreadable Book.dat cannot tell whether u is protected, so it is refused too.
  setCombo1Text(caption::All);
  if (ComboGuard == 1) return;
  BuildViewList();
}

void NotePad::Combo1_Click() { Combo1_Change(); }

qint32 NotePad::findUser(const QString &name, QList<qint32> *everyMatch) {
  // One walk under one lock, in blocks: another copy's deletion cannot move
  // the records in the middle of it. It goes as far as the file holds now,
  // so that a user another copy has just added, with a password, is found
  // before this copy has caught up; and as far as this copy counted, so that
  // a file cut short behind the window's back is refused rather than taken
  // for one without the user. Records past the end of a file another copy's
  // deletion put in place are gone, not unreadable; one such a file holds and
  // the disk cannot read is unreadable.
  const qint32 counted = BookFile.isOpen() ? BookFile.count() : 0;
  if (BookFile.isOpen() && BookFile.inUse()) {
    say(BookFile.errorString(), caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
    return -1;
  }
  qint32 first = 0;
  UserRecord rec, firstRec;
  const RecordFile::Scan scanned = BookFile.scanCounted(qMax(UserCount, counted), [&](qint32 i, const char *bytes) {
    std::memcpy(rec.data(), bytes, UserRecord::Length);
    // A name longer than an addressee is found by its first 25 characters
    // too, so its password still guards its memos.
    if (!answersTo(rec, name)) return true;
    if (first == 0) {
      first = i;
      firstRec = rec;
    }
    if (everyMatch) everyMatch->append(i);
    return everyMatch != nullptr;
  });
  if (scanned == RecordFile::Scan::Failed) {
    say(failedOn(BookFile, caption::UsersUnreadable), caption::AppTitle, Platform::Buttons::OK,
        Platform::Icon::Critical);
    return -1;
  }
  // The list this copy shows is of the file another copy's deletion replaced.
  if (BookFile.replacedElsewhere()) takeInLater();
  if (first > 0) UserRec = firstRec;
  return first;
}

bool NotePad::passwordGiven(const UserRecord &user, const QString &u) {
  // Taken before asking: the alarm scan may run during the prompt and reuse UserRec.
  const QString stored = user.raw(UserRecord::UserPassword);
  return !password::isSet(stored) ||
         password::matches(stored, platform.input(passwordQuestion(u), caption::AppTitle, QString(), true));
}

bool NotePad::viewingGuarded(const QString &name) {
  if (name == caption::All) return false;
  // The first record that answers to the name holds the password, as for the selection handler.
  const qint32 total = BookFile.isOpen() ? qMax(UserCount, BookFile.count()) : UserCount;
  bool found = false, guarded = false;
  UserRecord rec;
  const RecordFile::Scan scanned = BookFile.scan(1, total, [&](qint32, const char *bytes) {
    std::memcpy(rec.data(), bytes, UserRecord::Length);
    if (!answersTo(rec, name)) return true;
    found = true;
    guarded = password::isSet(rec.raw(UserRecord::UserPassword));
    return false;
  });
  return guarded || (scanned == RecordFile::Scan::Failed && !found);
}

bool NotePad::userMayBeDeleted(const QString &u, bool *listed) {
  const qint32 found = findUser(trimBlanks(u));
  if (found < 0) return false;
  *listed = found > 0;
  if (found == 0 || passwordGiven(UserRec, u)) return true;
  say(AccessDenied(), AccessDeniedTitle());
  return false;
}

void NotePad::pwordmnu_Click() {
  const QString name = trimBlanks(Combo1->currentText());
  if (name == caption::All) {
    say(tr("Can't set a password for 'All'"), tr("No Password for 'All'"));
    return;
  }
  const qint32 n = findUser(name);
  if (n < 0) return;
  if (n == 0) {
    say(tr("User not found, can't set password!"), tr("Password Cancelled. User not registered!"));
    return;
  }
  // The prompts are modal but the alarm scan still runs during them and reuses UserRec.
  UserRecord user = UserRec;
  auto ask = [this](const QString &prompt) { return platform.input(prompt, caption::AppTitle, QString(), true); };
  const QString stored = user.raw(UserRecord::UserPassword);
  QString mismatch;
  if (!password::isSet(stored)) {
    mismatch = tr("Verification Failed, Password not set!");
  } else {
    if (!password::matches(stored, ask(tr("Enter Existing Password")))) {
      say(AccessDenied(), AccessDeniedTitle());
      return;
    }
    mismatch = tr("Verification Failed, Password not changed!");
  }
  const QString chosen = trimBlanks(ask(tr("Enter New Password")));
  if (chosen != trimBlanks(ask(tr("ReEnter Password to Verify")))) {
    say(mismatch);
    return;
  }
  const std::optional<QString> field = password::fieldFor(chosen);
  if (field) {
    // Only over the record the existing password was checked against: another
    // copy may have changed it, or moved it by a deletion, since.
    const UserRecord found = user;
    user.store(UserRecord::UserPassword, *field);
    switch (BookFile.rewriteIf(
        n, user, [&found](const char *now) { return std::memcmp(now, found.data(), UserRecord::Length) == 0; })) {
      case RecordFile::Checked::Done:
        UserRec = user;
        tellResult((chosen.isEmpty() ? tr("Password removed for %1") : tr("Password set for %1")).arg(name));
        return;
      case RecordFile::Checked::Changed: changedByAnotherCopy(caption::UserChangedElsewhere); return;
      case RecordFile::Checked::Failed:
      case RecordFile::Checked::InUse: break;
    }
  }
  const QString notChanged = tr("The password was not changed; Book.dat is as it was.\r\n");
  say(field ? failedOn(BookFile, notChanged) : notChanged + tr("Hashing it failed, most likely for want of memory."),
      caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
}
