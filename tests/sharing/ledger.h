#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "sharing/journal.h"

namespace sharing {

// The records the folder held before any copy started.
struct Fixture {
  QList<QByteArray> memos, users;
};

// The two data files as the copies left them.
struct Files {
  QByteArray memos, users;
};

// Everything wrong with the files, given what the copies' journals say they
// did; empty when all is as it must be:
// - every change the program confirmed is there, once, with its bytes, unless
//   a later confirmed change undid it: a memo appended, or what an update made
//   of it, is there unless confirmed deleted or updated since; a memo deleted or
//   updated is gone; likewise a user added or deleted, and a user's password
//   field is the last one confirmed;
// - an operation in flight when its copy was killed may have happened or not,
//   but not half: an update's old memo and its new one are never both there;
// - nothing is there that no copy wrote and the fixture did not hold, and no
//   record is torn: each is, byte for byte, one that was written or held;
// - no two operations each confirmed a change of the same memo;
// - every memo a copy showed for an update or a deletion is one that was written;
// - both files are whole records (but for the start of an append in flight),
//   and no memo body or user name stands twice;
// - no copy's start showed a box, no operation a box but its own, and none
//   failed.
QStringList judge(const Fixture &fixture, const QList<Journal> &journals, const Files &files);

// How many operations of each kind were done, refused and in flight.
QString tally(const QList<Journal> &journals);

}  // namespace sharing
