// Start-up on hostile Memos.dat, Book.dat and change descriptions, then
// viewing, scrolling, finding and selecting each user, which must write
// nothing, then deleting a memo and a user, which must remove exactly those.
//
// The input: byte 0 holds flags, byte 1 the sizes, bytes 2-3 and 4-5
// (little-endian) the lengths of the Book.dat part and of the change
// description part, which follow; the rest is Memos.dat. Flags: bit 0 puts
// the description beside Book.dat instead of Memos.dat; bit 1 makes Memos.dat
// a link to a file that does not exist; bit 7 lets the sizes make large
// files. Sizes: its low four bits 1 to 4 make Memos.dat a sparse file of
// 32,767, 32,768, 2^27 or 2^31 records where its bytes end, its high four
// bits 1 to 3 make Book.dat one of 32,767, 32,768 or 2^27 records; any other
// value leaves the file as it is. Large files take a second each under the
// sanitizers, so they are the exception.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "forms/mainwindow/notepad.h"
#include "fuzzcheck.h"
#include "rules/users/passwordhash.h"
#include "storage/records.h"
#include "support/answeringplatform.h"
#include "support/texts.h"
#include "widgets/browserbar.h"
#include "widgets/userbox.h"

namespace {

constexpr int MostPositions = 40;  // positions shown from each end of the view list
constexpr int MostUsers = 8;       // distinct names selected
constexpr int MostLargeUsers = 2;  // the same in a large Book.dat, where each selection reads it whole
constexpr int MostFound = 20;      // memos found before the search is stopped

QString folder;

[[noreturn]] void fault(const char *what) { fuzz::fault("fuzz_startup", what); }

void check(bool ok, const char *what) {
  if (!ok) fault(what);
}

// Answers as a user who wants to see everything and delete what is asked,
// but knows no password: Find goes on to the next memo until MostFound.
struct Visitor {
  AnsweringPlatform platform;
  int found = 0;

  explicit Visitor(const QString &findText) {
    platform.answerPrompt(texts::EnterTextToSearch, findText);
    platform.answerWith([this](const AnsweringPlatform::Box &box) {
      if (box.title == texts::MemoFoundFindNext)
        return ++found < MostFound ? Platform::Answer::Yes : Platform::Answer::No;
      if (box.title == texts::DeleteQuestion) return Platform::Answer::Yes;
      if (box.title == texts::NotYourMemoDeleteAnyway || box.title == texts::DeleteUserQuestion)
        return Platform::Answer::OK;
      return Platform::wayOut(box.buttons);
    });
  }
  Visitor(const Visitor &) = delete;
  Visitor &operator=(const Visitor &) = delete;

  // The boxes that said something went wrong.
  qsizetype critical() const {
    return std::count_if(platform.boxes.cbegin(), platform.boxes.cend(),
                         [](const AnsweringPlatform::Box &box) { return box.icon == Platform::Icon::Critical; });
  }
};

struct Part {
  const uint8_t *data = nullptr;
  size_t size = 0;
};

void writeFile(const char *name, Part part, qint64 sparseRecords, int recordLength) {
  FILE *f = std::fopen(name, "wb");
  check(f, "cannot write an input file");
  if (part.size) std::fwrite(part.data, 1, part.size, f);
  std::fclose(f);
  if (sparseRecords > 0 && qint64(part.size) < sparseRecords * recordLength)
    check(::truncate(name, sparseRecords * recordLength) == 0, "cannot make a sparse file");
}

void emptyFolder() {
  DIR *dir = ::opendir(".");
  check(dir, "cannot list the folder");
  while (dirent *e = ::readdir(dir))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) ::unlink(e->d_name);
  ::closedir(dir);
}

// What says whether a file was written: its identity, length and time of change.
using Snapshot = QMap<QString, std::tuple<ino_t, off_t, long, long>>;

Snapshot snapshot() {
  Snapshot shot;
  for (const QString &name : QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0)
      shot[name] = {st.st_ino, st.st_size, long(st.st_mtim.tv_sec), long(st.st_mtim.tv_nsec)};
  }
  return shot;
}

qint64 records(const char *name, int recordLength) {
  struct stat st {};
  return ::stat(name, &st) == 0 ? st.st_size / recordLength : -1;
}

void checkState(NotePad &form) {
  form.buildAlarmList();
  check(form.alarmList().size() == form.MemoCount + 1, "the alarm list does not mirror the memo file");
  check(form.MemoCount == form.MemoFile.count(), "MemoCount is not the memo file's count");
  check(form.UserCount == form.BookFile.count(), "UserCount is not the user file's count");
  check(form.MemoCount <= 32767 && form.UserCount <= 32767, "a count past 32,767");
  check(form.ViewCount == form.ViewList.size(), "ViewCount is not the view list's length");
  check(form.ViewPos >= 0 && form.ViewPos <= form.ViewCount, "ViewPos outside the view list");
  for (qint32 n : form.ViewList) check(n >= 1 && n <= form.MemoCount, "a view list entry outside the file");
}

// The names of Book.dat in file order, and for every name a record answers
// to whether the first record it finds has a password. As the window looks a
// name up, a record answers to its whole name and, when that is longer than
// an addressee, to its first 25 characters too.
struct Users {
  QStringList names;
  QMap<QString, bool> guarded;
};

Users usersOf(NotePad &form) {
  Users users;
  QSet<QString> listed;
  QString previous;
  const RecordFile::Scan scanned = form.BookFile.scan([&](qint32 n, const char *bytes) {
    UserRecord rec;
    std::copy_n(bytes, UserRecord::Length, rec.bytes.begin());
    const QString name = rec.trimmed(UserRecord::UserName);
    // A large file repeats one record: its names are known after the first.
    if (n > 1 && name == previous) return true;
    previous = name;
    if (!listed.contains(name)) {
      listed.insert(name);
      users.names << name;
    }
    const bool isSet = password::isSet(rec.raw(UserRecord::UserPassword));
    for (const QString &key : {name, trimBlanks(name.left(MemoRecord::MemoTo.width))})
      if (!users.guarded.contains(key)) users.guarded[key] = isSet;
    return true;
  });
  check(scanned == RecordFile::Scan::Whole, "the user file cannot be read whole");
  return users;
}

// Puts in the user box the first name that, as the box holds it, finds a
// record without a password; false when there is none. The box keeps no
// control characters.
bool typeUnguardedUser(NotePad &form) {
  const Users users = usersOf(form);
  for (const QString &name : users.names) {
    form.Combo1->setEditText(name);
    const QString held = trimBlanks(form.Combo1->currentText());
    if (held != u"All" && users.guarded.contains(held) && !users.guarded.value(held)) return true;
  }
  return false;
}

void viewEverything(NotePad &form, Visitor &visitor) {
  form.Command2_Click();
  checkState(form);
  for (int p = 1; p <= form.ViewCount; ++p) {
    if (p > MostPositions && p <= form.ViewCount - MostPositions) p = form.ViewCount - MostPositions + 1;
    form.HScroll1->setValue(p);
    checkState(form);
  }
  form.Image6_Click();
  checkState(form);
  QStringList names;
  const int most = form.UserCount > 1000 ? MostLargeUsers : MostUsers;
  for (int i = 0; i < form.Combo1->count() && names.size() < most; ++i)
    if (!names.contains(form.Combo1->itemText(i))) names << form.Combo1->itemText(i);
  for (const QString &name : names) {
    form.Combo1->setEditText(name);
    form.Combo1_Click();
    checkState(form);
  }
  visitor.found = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  new QApplication(*argc, *argv);
  char made[] = "/tmp/norvane-fuzz-XXXXXX";
  check(::mkdtemp(made), "no temporary folder");
  folder = QString::fromLocal8Bit(made);
  std::atexit([] {
    if (QDir::setCurrent(folder)) emptyFolder();
    ::rmdir(QFile::encodeName(folder).constData());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 6) return 0;
  const uint8_t flags = data[0], sizes = data[1];
  const size_t bookSize = qMin<size_t>(data[2] | (data[3] << 8), size - 6);
  const size_t changeSize = qMin<size_t>(data[4] | (data[5] << 8), size - 6 - bookSize);
  const Part book{data + 6, bookSize}, change{book.data + bookSize, changeSize};
  const Part memos{change.data + changeSize, size - 6 - bookSize - changeSize};
  const qint64 large[] = {0, 32767, 32768, qint64(1) << 27, qint64(1) << 31};
  const bool mayBeLarge = flags & 0x80;
  const qint64 memoRecords = mayBeLarge && (sizes & 15) <= 4 ? large[sizes & 15] : 0;
  const qint64 bookRecords = mayBeLarge && (sizes >> 4) <= 3 ? large[sizes >> 4] : 0;

  // The folder is current for this input only: the fuzzer's own paths may be relative.
  const QString previous = QDir::currentPath();
  check(QDir::setCurrent(folder), "cannot enter the temporary folder");
  emptyFolder();
  writeFile("Book.dat", book, bookRecords, UserRecord::Length);
  if (flags & 2)
    check(::symlink("gone/Memos.dat", "Memos.dat") == 0, "cannot make the link");
  else
    writeFile("Memos.dat", memos, memoRecords, MemoRecord::Length);
  if (change.size) writeFile(flags & 1 ? "Book.chg" : "Memos.chg", change, 0, 1);

  QString findText =
      trimBlanks(QString::fromLatin1(reinterpret_cast<const char *>(memos.data), qMin<qsizetype>(memos.size, 3)));
  if (findText.isEmpty()) findText = QStringLiteral("e");
  Visitor visitor(findText);
  {
    NotePad form(visitor.platform);
    checkState(form);
    check(form.Combo1->count() == form.UserCount + 1, "the user list is not All and every user");

    // Viewing, scrolling, finding and selecting read and never write.
    const Snapshot before = snapshot();
    viewEverything(form, visitor);
    check(snapshot() == before, "a read-only handler wrote to the folder");

    // Deleting the memo shown leaves exactly the records counted but one, unless it says why not.
    const qint64 memosBefore = form.MemoCount;
    if (form.ViewCount > 0) {
      const qsizetype criticalBefore = visitor.critical();
      form.Image1_Click();
      checkState(form);
      if (visitor.critical() == criticalBefore)
        check(records("Memos.dat", MemoRecord::Length) == memosBefore - 1, "a memo deletion removed no record");
      check(!QFile::exists(QStringLiteral("memo.tem")), "a memo deletion left its temporary file");
    }

    // Deleting a user without a password removes every record of that name.
    const qint64 usersBefore = records("Book.dat", UserRecord::Length);
    if (typeUnguardedUser(form)) {
      const qsizetype criticalBefore = visitor.critical();
      form.delusermnu_Click();
      checkState(form);
      if (visitor.critical() == criticalBefore)
        check(records("Book.dat", UserRecord::Length) < usersBefore, "a user deletion removed no record");
      check(!QFile::exists(QStringLiteral("Book.del")), "a user deletion left its temporary file");
    }
  }
  QDir::setCurrent(previous);
  return 0;
}
