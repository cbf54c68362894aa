#include "sharing/ledger.h"

#include <QMap>
#include <cstring>
#include <map>
#include <optional>

#include "rules/users/passwordhash.h"
#include "storage/records.h"

namespace sharing {
namespace {

// How far the journals prove that something happened. Maybe comes from an operation in flight, and
// the final checks accept either result for it.
enum class Known { No, Maybe, Yes };

// Refused and Failed both give No: the operation must have left nothing behind.
Known known(Outcome o) { return o == Outcome::Done ? Known::Yes : o == Outcome::InFlight ? Known::Maybe : Known::No; }

QString who(const Entry &e) {
  return QStringLiteral("copy %1's operation %2 (%3)").arg(e.copy).arg(e.seq).arg(kindName(e.kind));
}

// Lays raw bytes out as a record so its fields can be read by name. Bytes beyond L are cut off;
// with fewer, the rest stays as the buffer was constructed.
template <int L>
RecordBuffer<L> recordOf(const QByteArray &bytes) {
  RecordBuffer<L> rec;
  std::memcpy(rec.data(), bytes.constData(), size_t(qMin<qsizetype>(bytes.size(), L)));
  return rec;
}

QString bodyOf(const QByteArray &memo) { return recordOf<MemoRecord::Length>(memo).trimmed(MemoRecord::MemoText); }
QString nameOf(const QByteArray &user) { return recordOf<UserRecord::Length>(user).trimmed(UserRecord::UserName); }
// The record expected of a newly added user: the name stored, everything else as a new UserRecord
// has it.
QByteArray userBytes(const QString &name) {
  UserRecord rec;
  rec.store(UserRecord::UserName, name);
  return QByteArray(rec.data(), UserRecord::Length);
}
QByteArray fieldOf(const QByteArray &user) {
  return user.mid(UserRecord::UserPassword.offset, UserRecord::UserPassword.width);
}

QString quoted(const QString &text) {
  return u'"' + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + u'"';
}

// The whole records of a file. A tail shorter than a record is what an
// append killed half-way leaves: allowed when it begins a record an append in
// flight wrote.
QList<QByteArray> wholeRecords(const QByteArray &bytes, int length, const QList<QByteArray> &inFlight,
                               const QString &file, QStringList &problems) {
  QList<QByteArray> records;
  // Integer division rounds down to whole records: with a length of 100, 250 bytes give 200 here
  // and a tail of 50.
  const qsizetype whole = bytes.size() / length * length;
  for (qsizetype at = 0; at < whole; at += length) records << bytes.mid(at, length);
  const QByteArray tail = bytes.mid(whole);
  bool begun = tail.isEmpty();
  for (const QByteArray &r : inFlight) begun = begun || r.startsWith(tail);
  if (!begun)
    problems << QStringLiteral("%1 ends in %2 bytes that are no whole record nor the start of one in flight")
                    .arg(file)
                    .arg(tail.size());
  return records;
}

// What is known of one memo or user: created and consumed come from the journals, present and
// found from the file. The maps key it by memo body or user name.
struct Life {
  QByteArray bytes;  // as written
  QString creator;
  Known created = Known::No;
  Known consumed = Known::No;
  QStringList confirmedBy{};  // confirmed changes that removed it: updates and deletions
  int present = 0;
  // Users: the field the fixture held, and the password changes in the order the owner made them.
  QByteArray field{};
  QList<const Entry *> passwords{};
  QByteArray found{};  // the password field in the file
};

// The copies' own words: boxes at their starts or between operations, an
// operation's failure, what a copy found wrong.
void judgeJournals(const QList<Journal> &journals, QStringList &problems) {
  for (const Journal &j : journals) {
    for (const Start &s : j.starts)
      for (const QString &box : s.boxes) problems << QStringLiteral("copy %1's start showed: %2").arg(s.copy).arg(box);
    // A journal without a start has no copy number to give, so 0 stands in the message.
    for (const QString &box : j.boxesBetween)
      problems << QStringLiteral("copy %1 showed between operations: %2")
                      .arg(j.starts.isEmpty() ? 0 : j.starts.first().copy)
                      .arg(box);
    for (const Entry &e : j.entries) {
      for (const QString &t : e.trouble) problems << who(e) + QStringLiteral(": ") + t;
      if (e.outcome == Outcome::Failed)
        problems << who(e) + QStringLiteral(" failed: ") + e.boxes.join(QStringLiteral(" | "));
    }
  }
}

void judgeMemos(const Fixture &fixture, const QList<Journal> &journals, const QByteArray &file, QStringList &problems) {
  // The body alone identifies a memo, so a record with the right body and other bytes is still
  // found, and reported as altered.
  std::map<QString, Life> memos;
  // A body met a second time is reported and the first Life kept, so later checks still run
  // against one record.
  auto create = [&](const QByteArray &bytes, const QString &by, Known created) {
    const QString body = bodyOf(bytes);
    if (memos.count(body)) {
      problems << by + QStringLiteral(" wrote the body of another memo: ") + quoted(body);
      return;
    }
    memos[body] = Life{bytes, by, created};
  };
  for (const QByteArray &m : fixture.memos) create(m, QStringLiteral("the fixture"), Known::Yes);
  QList<QByteArray> appendsInFlight;
  for (const Journal &j : journals)
    for (const Entry &e : j.entries) {
      if (e.kind != Kind::Append && e.kind != Kind::Update) continue;
      create(e.record, who(e), known(e.outcome));
      // Only these may explain a torn tail in the file. The new record of an update in flight is
      // not accepted as one.
      if (e.kind == Kind::Append && e.outcome == Outcome::InFlight) appendsInFlight << e.record;
    }

  QList<const Entry *> updatesInFlight;
  // A second round over all the journals, because the memo shown may have been written by a copy
  // whose journal comes later in the list.
  for (const Journal &j : journals)
    for (const Entry &e : j.entries) {
      if (e.kind != Kind::Update && e.kind != Kind::Delete) continue;
      const QByteArray &shown = e.kind == Kind::Update ? e.shown : e.record;
      const auto life = memos.find(bodyOf(shown));
      if (life == memos.end()) {
        problems << who(e) + QStringLiteral(" showed a memo no copy wrote: ") + quoted(bodyOf(shown));
        continue;
      }
      if (life->second.bytes != shown)
        problems << who(e) + QStringLiteral(" showed memo %1 other than it was written").arg(quoted(life->first));
      if (e.outcome == Outcome::Done) {
        life->second.consumed = Known::Yes;
        // Settles an append or update left in flight. If copy 1 was killed while appending and
        // copy 2's deletion of that memo is confirmed, the memo did exist and must now be gone.
        life->second.created = Known::Yes;  // it was there to be changed
        life->second.confirmedBy << who(e);
      } else if (e.outcome == Outcome::InFlight) {
        // Only No is raised to Maybe, so a confirmed removal by another operation is not weakened.
        if (life->second.consumed == Known::No) life->second.consumed = Known::Maybe;
        if (e.kind == Kind::Update) updatesInFlight << &e;
      }
    }

  for (const QByteArray &r :
       wholeRecords(file, MemoRecord::Length, appendsInFlight, QStringLiteral("Memos.dat"), problems)) {
    const auto life = memos.find(bodyOf(r));
    if (life == memos.end()) {
      problems << QStringLiteral("Memos.dat holds a memo no copy wrote: ") + quoted(bodyOf(r));
      continue;
    }
    if (life->second.bytes != r)
      problems << QStringLiteral("Memos.dat holds memo %1 other than it was written").arg(quoted(life->first));
    ++life->second.present;
  }

  // An update in flight happened when what it made is there, or was there for a confirmed change.
  for (const Entry *u : updatesInFlight) {
    // Both lookups find existing entries: the first round entered the new record, and the old one
    // was found before the update was listed.
    const Life &made = memos[bodyOf(u->record)];
    // This is what rules out half an update: with the new memo in the file, the old one turns from
    // Maybe to Yes, and finding it there too is a problem. Without such proof it stays Maybe.
    if (made.present > 0 || made.created == Known::Yes) memos[bodyOf(u->shown)].consumed = Known::Yes;
  }

  // The checks on created and consumed ask for Yes or No, so a Maybe passes them. An append in
  // flight, for example, may be present once or absent, but twice is reported whatever the
  // journals say.
  for (const auto &[body, life] : memos) {
    const QString memo = quoted(body);
    if (life.present > 1) problems << QStringLiteral("memo %1 stands %2 times").arg(memo).arg(life.present);
    if (life.confirmedBy.size() > 1)
      problems << QStringLiteral("memo %1 was changed by %2, each confirmed")
                      .arg(memo, life.confirmedBy.join(QStringLiteral(" and ")));
    if (life.consumed == Known::Yes && life.present > 0)
      problems << QStringLiteral("memo %1 is still there after it was deleted or replaced").arg(memo);
    if (life.created == Known::Yes && life.consumed == Known::No && life.present == 0)
      problems << QStringLiteral("memo %1 of %2 was confirmed and is gone").arg(memo, life.creator);
    if (life.created == Known::No && life.present > 0)
      problems << QStringLiteral("memo %1 is there although %2 was not done").arg(memo, life.creator);
  }
}

void judgeUsers(const Fixture &fixture, const QList<Journal> &journals, const QByteArray &file, QStringList &problems) {
  std::map<QString, Life> users;
  for (const QByteArray &u : fixture.users)
    users[nameOf(u)] = Life{u, QStringLiteral("the fixture"), Known::Yes, Known::No, {}, 0, fieldOf(u)};
  QList<QByteArray> addsInFlight;
  for (const Journal &j : journals)
    for (const Entry &e : j.entries) {
      if (e.kind == Kind::AddUser) {
        // A repeated name is reported, and the later addition then replaces the earlier Life.
        if (users.count(e.name)) problems << who(e) + QStringLiteral(" added a name already given: ") + e.name;
        const QByteArray bytes = userBytes(e.name);
        users[e.name] = Life{bytes, who(e), known(e.outcome), Known::No, {}, 0, fieldOf(bytes)};
        if (e.outcome == Outcome::InFlight) addsInFlight << bytes;
      }
    }
  for (const Journal &j : journals)
    for (const Entry &e : j.entries) {
      if (e.kind != Kind::DeleteUser && e.kind != Kind::Password) continue;
      const auto life = users.find(e.name);
      if (life == users.end()) {
        problems << who(e) + QStringLiteral(" acted on a user no copy added: ") + e.name;
        continue;
      }
      if (e.kind == Kind::Password) {
        // Kept whatever the outcome. The check at the end picks out the done and in-flight ones,
        // and needs them in journal order.
        life->second.passwords << &e;
        // A confirmed password change proves that the user existed, even if the addition was left
        // in flight.
        if (e.outcome == Outcome::Done) life->second.created = Known::Yes;
      } else if (e.outcome == Outcome::Done) {
        life->second.consumed = Known::Yes;
        life->second.created = Known::Yes;
        life->second.confirmedBy << who(e);
      } else if (e.outcome == Outcome::InFlight && life->second.consumed == Known::No) {
        life->second.consumed = Known::Maybe;
      }
    }

  for (const QByteArray &r :
       wholeRecords(file, UserRecord::Length, addsInFlight, QStringLiteral("Book.dat"), problems)) {
    const auto life = users.find(nameOf(r));
    if (life == users.end()) {
      problems << QStringLiteral("Book.dat holds a user no copy added: ") + quoted(nameOf(r));
      continue;
    }
    // Only the name's width is compared, since the password field may rightly have changed. That
    // field is kept in found and judged below.
    if (r.left(UserRecord::UserName.width) != life->second.bytes.left(UserRecord::UserName.width))
      problems << QStringLiteral("Book.dat holds user %1 other than it was written").arg(quoted(life->first));
    ++life->second.present;
    life->second.found = fieldOf(r);
  }

  for (const auto &[name, life] : users) {
    const QString user = quoted(name);
    if (life.present > 1) problems << QStringLiteral("user %1 stands %2 times").arg(user).arg(life.present);
    if (life.consumed == Known::Yes && life.present > 0)
      problems << QStringLiteral("user %1 is still there after %2")
                      .arg(user, life.confirmedBy.join(QStringLiteral(" and ")));
    if (life.created == Known::Yes && life.consumed == Known::No && life.present == 0)
      problems << QStringLiteral("user %1 of %2 was confirmed and is gone").arg(user, life.creator);
    if (life.created == Known::No && life.present > 0)
      problems << QStringLiteral("user %1 is there although %2 was not done").arg(user, life.creator);
    // A user who is not in the file has no password field to judge.
    if (life.present == 0) continue;
    // The last confirmed password, or one a change in flight after it chose.
    QByteArray expected = life.field;
    std::optional<QString> inFlight;
    // A confirmed change sets the expected field and clears an earlier change in flight. Done A,
    // then B in flight, accepts either; A in flight, then B done, accepts B alone.
    for (const Entry *p : life.passwords) {
      if (p->outcome == Outcome::Done) {
        expected = p->field;
        inFlight.reset();
      } else if (p->outcome == Outcome::InFlight) {
        inFlight = p->password;
      }
    }
    // The field is put behind as many spaces as its offset, so it lies where a full record has it
    // and raw() can read it.
    const QString stored = recordOf<UserRecord::Length>(QByteArray(UserRecord::UserPassword.offset, ' ') + life.found)
                               .raw(UserRecord::UserPassword);
    // A change in flight left no field in the journal, only the password it chose, so the stored
    // value is checked against that password instead of byte for byte.
    if (life.found != expected && !(inFlight && password::matches(stored, *inFlight)))
      problems << QStringLiteral("user %1 has a password field other than the last one confirmed").arg(user);
  }
}

}  // namespace

QStringList judge(const Fixture &fixture, const QList<Journal> &journals, const Files &files) {
  QStringList problems;
  judgeJournals(journals, problems);
  judgeMemos(fixture, journals, files.memos, problems);
  judgeUsers(fixture, journals, files.users, problems);
  return problems;
}

QString tally(const QList<Journal> &journals) {
  QMap<QString, QMap<QString, int>> counts;
  // Indexed by the number of the Outcome, so the order must follow that enum.
  const QStringList outcomes{QStringLiteral("in flight"), QStringLiteral("done"), QStringLiteral("refused"),
                             QStringLiteral("failed")};
  for (const Journal &j : journals)
    for (const Entry &e : j.entries) ++counts[kindName(e.kind)][outcomes[int(e.outcome)]];
  QStringList parts;
  // The maps sort by name and hold only what occurred, so a count of zero is left out. A result
  // may read "append: 3 done, 1 in flight; delete: 2 done".
  for (auto kind = counts.cbegin(); kind != counts.cend(); ++kind) {
    QStringList each;
    for (auto o = kind->cbegin(); o != kind->cend(); ++o) each << QStringLiteral("%1 %2").arg(*o).arg(o.key());
    parts << kind.key() + QStringLiteral(": ") + each.join(QStringLiteral(", "));
  }
  return parts.join(QStringLiteral("; "));
}

}  // namespace sharing
