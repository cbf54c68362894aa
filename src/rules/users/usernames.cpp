#include "rules/users/usernames.h"

#include "rules/mainwindow/captions.h"
#include "rules/users/listorder.h"
#include "storage/cp1252.h"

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
  if (!counted) return {0, {caption::All}, RecordFile::Scan::Failed};
  UserList list{*counted, {}, RecordFile::Scan::Whole};
  ListOrder order;
  order.reserve(list.count + 1, qsizetype(list.count) * UserRecord::UserName.width + caption::All.size());
  // "All" first, as if added first.
  order.add(cp1252::encode(caption::All));
  list.scanned = book.scan(1, list.count, [&order](qint32, const char *record) {
    const char *name = record + UserRecord::UserName.offset;
    qsizetype first = 0, last = UserRecord::UserName.width;
    while (first < last && name[first] == ' ') ++first;
    while (last > first && name[last - 1] == ' ') --last;
    order.add(QByteArrayView(name + first, last - first));
    return true;
  });
  order.sort();
  list.names.reserve(order.size());
  for (qsizetype i = 0; i < order.size(); ++i) list.names << cp1252::decode(order.at(i));
  return list;
}
