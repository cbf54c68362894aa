// Adding and deleting users.
#include <cstring>

#include "forms/mainwindow/notepad.h"
#include "rules/mainwindow/captions.h"
#include "rules/users/usernames.h"
#include "storage/datafiles.h"
#include "widgets/userbox.h"

void NotePad::addusermnu_Click() {
  QString text;
  for (;;) {
    // A memo's addressee holds 25 characters, so a longer name could never receive one.
    text = platform.input(tr("What name do you wish to Add?"), tr("User Name"), QString(), false,
                          MemoRecord::MemoTo.width);
    if (text.isEmpty()) return;
    const QString name = trimBlanks(text);
    if (name == caption::All) {
      say(tr("There is already 'All' can't add another 'All'"), tr("Can't add 'All'"));
      return;
    }
    const qint32 found = findUser(name);
    if (found < 0) return;
    if (found == 0) break;
    if (say(tr("There is already a User with this name, try another name or push cancel to exit!"),
            tr("Name already exists!"), Platform::Buttons::OKCancel) == Platform::Answer::Cancel)
      return;
  }
  UserRec.store(UserRecord::UserPassword, QString());
  UserRec.store(UserRecord::UserName, text);
  // Counted and listed only once the record is on disk, so a failed write changes nothing.
  const qint32 n = BookFile.appendRecord(UserRec);
  if (n == 0) {
    say(failedOn(BookFile, tr("The user was not added; Book.dat is as it was.\r\n")), caption::AppTitle,
        Platform::Buttons::OK, Platform::Icon::Critical);
    return;
  }
  // Another copy may have added users meanwhile: they are listed too.
  if (n != UserCount + 1) {
    takeInUsers();
    return;
  }
  UserCount = n;
  Combo1->addSorted(text);
  tellResult(tr("User %1 added").arg(text));
}

void NotePad::delusermnu_Click() {
  const QString u = Combo1->currentText();
  const QString name = trimBlanks(u);
  if (name == caption::All) {
    say(tr("Can't delete 'All' from User list!"), tr("Can't delete'All'"));
    return;
  }
  // Otherwise anyone could delete a protected user, add the name again and read its memos.
  bool listed = false;
  if (!userMayBeDeleted(u, &listed)) return;
  if (say(tr("Are you sure you want to delete user '%1'?").arg(u), tr("Delete User?"), Platform::Buttons::OKCancel) ==
      Platform::Answer::Cancel)
    return;

  // What other copies changed meanwhile is remembered: the handles opened afresh know nothing of it.
  const bool usersChanged = BookFile.changedElsewhere(), memosChanged = MemoFile.changedElsewhere();
  // Decided under the compaction's lock, after the last question: every
  // record of the name goes, whatever other copies did to the file meanwhile;
  // and if the user was listed but none is left, another copy has deleted it already.
  MemoFile.close();
  BookFile.close();
  QString why, unreadable;
  auto named = [&name](const char *bytes) {
    UserRecord rec;
    std::memcpy(rec.data(), bytes, UserRecord::Length);
    return answersTo(rec, name);
  };
  const RecordFile::Checked compacted = datafiles::Book.compactIf(
      [&](RecordFile &book) {
        using C = RecordFile::Checked;
        if (!listed) return C::Done;
        bool found = false;
        const RecordFile::Scan scanned = book.scan([&](qint32, const char *bytes) {
          found = named(bytes);
          return !found;
        });
        // Past a record that cannot be read the user may still be there: not another copy's deletion.
        if (scanned == RecordFile::Scan::Failed) {
          unreadable = book.errorString();
          return C::Failed;
        }
        return found ? C::Done : C::Changed;
      },
      [&named](qint32, const char *bytes) { return !named(bytes); }, &why, lockWait());
  if (compacted != RecordFile::Checked::Done) {
    if (!unreadable.isEmpty())
      say(caption::UsersUnreadable + unreadable, caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
    else if (compacted == RecordFile::Checked::Failed)
      say(tr("The user was not deleted; Book.dat is as it was.\r\n") + why, caption::AppTitle, Platform::Buttons::OK,
          Platform::Icon::Critical);
    else if (compacted == RecordFile::Checked::InUse)
      say(why, caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
    // Book.dat keeps every record, so the counts hold but for other copies'
    // changes, which are taken in; the handles come back.
    const bool bookOpened = datafiles::Book.open(BookFile);
    if (bookOpened && compacted == RecordFile::Checked::Failed && (usersChanged || BookFile.count() != UserCount))
      takeInUsers();
    if (!bookOpened) {
      say(tr("The user file cannot be opened again; no users can be listed.\r\n") + BookFile.errorString(),
          caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
      // The list shows "All" alone. UserCount stays: every look-up of a name
      // now fails and is refused, so no protected user's memos show unasked.
      const QString shown = Combo1->currentText();
      Combo1->clear();
      Combo1->addSorted(caption::All);
      Combo1->setEditText(shown);
    }
    if (!datafiles::Memos.open(MemoFile))
      memoFileLost();
    else if (compacted == RecordFile::Checked::Failed && (memosChanged || MemoFile.count() != MemoCount))
      takeInMemos();
    if (compacted == RecordFile::Checked::Changed) changedByAnotherCopy(caption::UserChangedElsewhere);
    return;
  }
  // Deleted, but a power cut before the disk keeps the new file could bring the user back.
  if (!why.isEmpty())
    say(tr("The user was deleted, but the disk did not confirm it.\r\n") + why, caption::AppTitle,
        Platform::Buttons::OK, Platform::Icon::Warning);

  Combo1->clear();
  setCombo1Text(QString());
  Form_Load();
  tellResult(tr("User %1 deleted").arg(u));
}
