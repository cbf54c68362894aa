#include "rules/users/usernames.h"

#include <algorithm>
#include <cstring>

#include "rules/mainwindow/captions.h"

bool answersTo(const UserRecord &user, const QString &name) {
  const QString stored = user.trimmed(UserRecord::UserName);
  return stored == name || trimBlanks(stored.left(MemoRecord::MemoTo.width)) == name;
}

bool listedBefore(const QString &entry, const QString &other) {
  const int order = entry.compare(other, Qt::CaseInsensitive);
  return order < 0 || (order == 0 && entry.compare(other, Qt::CaseSensitive) < 0);
}

UserList loadUserList(RecordFile &book) {
  // A shut file lists nobody, as it was said when it shut; one open that
  // cannot be counted lists nobody either, and says so as a scan that failed.
  if (!book.isOpen()) return {0, {caption::All}, RecordFile::Scan::Whole};
  const std::optional<qint32> counted = book.checkedCount();
  UserList list{counted.value_or(0), {caption::All}, counted ? RecordFile::Scan::Whole : RecordFile::Scan::Failed};
  if (!counted) return list;
  list.names.reserve(list.count + 1);
  UserRecord rec;
  list.scanned = book.scan(1, list.count, [&](qint32, const char *bytes) {
    std::memcpy(rec.data(), bytes, UserRecord::Length);
    list.names << rec.trimmed(UserRecord::UserName);
    return true;
  });
  std::stable_sort(list.names.begin(), list.names.end(), listedBefore);
  return list;
}
