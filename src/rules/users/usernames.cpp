#include "rules/users/usernames.h"

bool answersTo(const UserRecord &user, const QString &name) {
  const QString stored = user.trimmed(UserRecord::UserName);
  return stored == name || trimBlanks(stored.left(MemoRecord::MemoTo.width)) == name;
}
