// Adding and deleting users.
#include <vector>

#include "mainwindow/captions.h"
#include "mainwindow/notepad.h"
#include "widgets/userbox.h"

void NotePad::addusermnu_Click() {
  QString text;
  for (;;) {
    // A memo's addressee holds 25 characters, so a longer name could never receive one.
    text = platform.input(QStringLiteral("What name do you wish to Add?"), QStringLiteral("User Name"), QString(),
                          false, MemoRecord::MemoTo.width);
    if (text.isEmpty()) return;
    const QString name = trimBlanks(text);
    if (name == caption::All) {
      say(QStringLiteral("There is already 'All' can't add another 'All'"), QStringLiteral("Can't add 'All'"));
      return;
    }
    const qint32 found = findUser(name);
    if (found < 0) return;
    if (found == 0) break;
    if (say(QStringLiteral("There is already a User with this name, try another name or push cancel to exit!"),
            QStringLiteral("Name already exists!"), Platform::Buttons::OKCancel) == Platform::Answer::Cancel)
      return;
  }
  UserRec.store(UserRecord::UserPassword, QString());
  UserRec.store(UserRecord::UserName, text);
  // Counted and listed only once the record is on disk, so a failed write changes nothing.
  if (!BookFile.write(UserCount + 1, UserRec)) {
    say(QStringLiteral("The user was not added; Book.dat is as it was.\r\n") + BookFile.errorString(),
        caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
    return;
  }
  UserCount = UserCount + 1;
  Combo1->addSorted(text);
  tellResult(QStringLiteral("User %1 added").arg(text));
}

void NotePad::delusermnu_Click() {
  const QString u = Combo1->currentText();
  const QString name = trimBlanks(u);
  if (name == caption::All) {
    say(QStringLiteral("Can't delete 'All' from User list!"), QStringLiteral("Can't delete'All'"));
    return;
  }
  // Otherwise anyone could delete a protected user, add the name again and read its memos.
  if (!userMayBeDeleted(u)) return;
  if (say(QStringLiteral("Are you sure you want to delete user '") + u + QStringLiteral("'?"),
          QStringLiteral("Delete User?"), Platform::Buttons::OKCancel) == Platform::Answer::Cancel)
    return;

  // Decided on the open file after the last question; the compaction reads Book.dat on its own handle.
  QList<qint32> named;
  if (findUser(name, &named) < 0) return;
  std::vector<bool> drop(size_t(UserCount) + 1, false);
  for (qint32 n : named) drop[size_t(n)] = true;

  MemoFile.close();
  BookFile.close();
  QString why;
  const bool compacted = RecordFile::compact(
      caption::BookName, caption::BookTempName, UserRecord::Length,
      [&](qint32 n) { return n > UserCount || !drop[size_t(n)]; }, &why);
  if (!compacted) {
    say(QStringLiteral("The user was not deleted; Book.dat is as it was.\r\n") + why, caption::AppTitle,
        Platform::Buttons::OK, Platform::Icon::Critical);
    // Book.dat keeps every record, so the counts still hold; only the handles come back.
    if (!BookFile.open(caption::BookName, UserRecord::Length)) {
      say(QStringLiteral("The user file cannot be opened again; no users can be listed.\r\n") + BookFile.errorString(),
          caption::AppTitle, Platform::Buttons::OK, Platform::Icon::Critical);
      // The list shows "All" alone. UserCount stays: every look-up of a name
      // now fails and is refused, so no protected user's memos show unasked.
      const QString shown = Combo1->currentText();
      Combo1->clear();
      Combo1->addSorted(caption::All);
      Combo1->setEditText(shown);
    }
    if (!MemoFile.open(caption::MemosName, MemoRecord::Length)) memoFileLost();
    return;
  }
  // Deleted, but a power cut before the disk keeps the new file could bring the user back.
  if (!why.isEmpty())
    say(QStringLiteral("The user was deleted, but the disk did not confirm it.\r\n") + why, caption::AppTitle,
        Platform::Buttons::OK, Platform::Icon::Warning);

  Combo1->clear();
  setCombo1Text(QString());
  Form_Load();
  tellResult(QStringLiteral("User %1 deleted").arg(u));
}
