#include "crash/judging.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "crash/childrun.h"
#include "crash/operations.h"
#include "forms/mainwindow/notepad.h"
#include "rules/users/passwordhash.h"
#include "storage/recordfile.h"
#include "storage/records.h"

namespace crash {

const QString Memos = QStringLiteral("Memos.dat");
const QString Book = QStringLiteral("Book.dat");
const QStringList DataFiles{Book, Memos};
const QMap<QString, QString> CompactionCopies{{Memos, QStringLiteral("memo.tem")}, {Book, QStringLiteral("Book.del")}};

int recordLength(const QString &file) { return file == Memos ? MemoRecord::Length : UserRecord::Length; }

Files snapshot(const QString &folder) {
  Files files;
  for (const QString &name : DataFiles) {
    QFile f(folder + u'/' + name);
    // A file that cannot be opened counts as absent, which is not the same as an empty file, a
    // state of zero bytes.
    files[name] = f.open(QIODevice::ReadOnly) ? FileState(f.readAll()) : std::nullopt;
  }
  return files;
}

FileState wholeRecords(const QString &file, const FileState &state) {
  if (!state) return state;
  const int length = recordLength(file);
  qsizetype whole = state->size() / length;
  // Its first sector is enough: an append whose first sector was lost is no record, whatever came of the rest.
  const qsizetype looked = whole ? qMin<qsizetype>(length, 512) : 0;
  const QByteArrayView last = QByteArrayView(*state).sliced(qMax<qsizetype>(0, whole - 1) * length, looked);
  if (whole > 0 && std::all_of(last.begin(), last.end(), [](char c) { return c == 0; })) --whole;
  return state->left(whole * length);
}

Outcomes::Outcomes(const Operation &op, Files before, Files after)
    : m_op(op), m_old(std::move(before)), m_new(std::move(after)) {}

bool Outcomes::isOld(const QString &file, const FileState &state) const {
  return wholeRecords(file, state) == wholeRecords(file, m_old.value(file));
}

bool Outcomes::isNew(const QString &file, const FileState &state) {
  const FileState mine = wholeRecords(file, state), theirs = wholeRecords(file, m_new.value(file));
  if (mine == theirs) return true;
  if (m_op.passwordRecord == 0 || file != Book || !mine || !theirs || mine->size() != theirs->size()) return false;
  // Record numbers start at 1, so record 3 begins at twice the record length.
  const qsizetype at = qsizetype(m_op.passwordRecord - 1) * UserRecord::Length;
  const int field = UserRecord::UserPassword.offset;
  QByteArray a = *mine, b = *theirs;
  const QByteArray stored = a.mid(at + field, UserRecord::UserPassword.width);
  // With blanks over the password field on both sides, the rest must match byte for byte, while
  // the field itself passes if it holds the new password.
  a.replace(at + field, stored.size(), QByteArray(stored.size(), ' '));
  b.replace(at + field, stored.size(), QByteArray(stored.size(), ' '));
  return a == b && holdsNewPassword(stored);
}

bool Outcomes::holdsNewPassword(const QByteArray &stored) {
  // Held through the check too, so threads asking about the same bytes wait and find the first
  // answer kept.
  const std::lock_guard<std::mutex> guard(m_mutex);
  if (!m_matches.contains(stored)) {
    UserRecord rec;
    std::copy_n(stored.constData(), stored.size(), rec.bytes.begin() + UserRecord::UserPassword.offset);
    const QString field = rec.raw(UserRecord::UserPassword);
    m_matches[stored] = password::isHashed(field) && password::matches(field, m_op.newPassword);
  }
  return m_matches[stored];
}

bool applies(const QString &kind, const Call &call) {
  if (kind == u"kill-cut") return call.writes && call.crossesPage;
  if (kind == u"kill-sector") return call.crossesSector;
  if (kind == u"short" || kind == u"short-full") return call.writes;
  // No disk says it is full when a name goes or a mode changes.
  if (kind == u"enospc") return call.name != u"unlink" && !call.name.startsWith(QStringLiteral("fch"));
  return true;
}

Writes::Writes(const QList<Call> &calls, const Outcomes &outcomes) {
  for (const QString &f : DataFiles) {
    const FileState before = outcomes.oldFiles().value(f), after = outcomes.newFiles().value(f);
    appends = appends || (before && after && after->size() > before->size());
  }
  for (const Call &c : calls) {
    rewrites = rewrites || c.file.endsWith(QStringLiteral(".chg"));
    for (const QString &copy : CompactionCopies)
      if (c.file == copy && !copies.contains(copy)) copies << copy;
  }
}

QList<AnsweringPlatform::Box> startIn(const QString &folder) {
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder);
  // The form is destroyed before the current folder is put back, so its closing work also runs in
  // folder.
  AnsweringPlatform platform;
  { NotePad form(platform); }
  QDir::setCurrent(previous);
  return platform.boxes;
}

bool containsAny(const QString &text, const QStringList &parts) {
  for (const QString &p : parts)
    if (text.contains(p)) return true;
  return false;
}

QStringList filesOf(const Operation &op, const QString &text) {
  QStringList named;
  for (const QString &f : op.files)
    if (text.contains(f)) named << f;
  return named.isEmpty() ? op.files : named;
}

QStringList compactionProblems(const QString &folder, const Files &started) {
  QStringList problems;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder);
  for (const auto &[file, temp] : CompactionCopies.asKeyValueRange()) {
    const FileState before = wholeRecords(file, started.value(file));
    if (!before) continue;
    QString why;
    const bool compacted = RecordFile::compact(
        file, temp, recordLength(file), [](qint32 n) { return n != 1; }, &why);
    const FileState after = snapshot(folder)[file];
    // Compared byte for byte, not in whole records: three records and a torn fourth must become
    // exactly the second and third, with the temporary copy gone.
    if (!compacted || !why.isEmpty() || after != FileState(before->mid(recordLength(file))) || QFile::exists(temp))
      problems << file + QStringLiteral(": ") + why;
  }
  QDir::setCurrent(previous);
  return problems;
}

void makeMaster(const Operation &op, const QString &folder) {
  QDir().mkpath(folder);
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder);
  op.writeFixture();
  if (QFile::exists(Book)) QFile::setPermissions(Book, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QDir::setCurrent(previous);
}

// QFile::copy does not overwrite, so folder must hold no data files from an earlier run.
void copyMaster(const QString &master, const QString &folder) {
  QDir().mkpath(folder + QStringLiteral("/data"));
  for (const QString &f : DataFiles)
    if (QFile::exists(master + u'/' + f)) QFile::copy(master + u'/' + f, folder + QStringLiteral("/data/") + f);
}

}  // namespace crash
