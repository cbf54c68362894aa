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
  UserList list{book.count(), {caption::All}, RecordFile::Scan::Whole};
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
