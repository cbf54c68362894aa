#pragma once

#include <QString>
#include <QStringList>

#include "storage/recordfile.h"
#include "storage/records.h"

// Whether a user's record answers to a name as the user box holds it
// (trimmed): by its stored name, trimmed, or, for a name longer than a memo's
// addressee (from an older file), by its first 25 characters, which is how
// it is typed, picked and addressed.
bool answersTo(const UserRecord &user, const QString &name);

// The user list's order: regardless of case, and upper case first among
// entries that differ only in case.
bool listedBefore(const QString &entry, const QString &other);

// The user list as the users' file holds it now.
struct UserList {
  qint32 count;              // the records the file held, as counted for the scan
  QStringList names;         // "All" and each user's name, trimmed, in the list's order
  RecordFile::Scan scanned;  // how the scan ended: short of Whole, names holds those read, and errorString() says why
};

// Reads the list in one scan and sorts it once (ListOrder, on the names as
// the file holds them): a read and a sorted insert per user would cost more.
// Equal names keep their order, "All" first among them, as if each were added
// to the list in turn.
UserList loadUserList(RecordFile &book);
