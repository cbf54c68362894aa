#pragma once

#include <QString>

#include "storage/recordfile.h"

// One of the program's data files in the current folder: its name, the length
// of its records and the copy a compaction of it writes. Every handler opens
// and compacts a data file through this, so all of them agree on the three.
struct DataFile {
  QString name;
  int recordLength;
  QString tempName;

  bool open(RecordFile &file) const { return file.open(name, recordLength, tempName); }
  // RecordFile::compactIf on this file.
  RecordFile::Checked compactIf(const RecordFile::Check &check, const RecordFile::Keep &keep, QString *error,
                                const RecordFile::LockWait &wait = {}) const {
    return RecordFile::compactIf(name, tempName, recordLength, check, keep, error, wait);
  }
};

namespace datafiles {

inline const DataFile Memos{QStringLiteral("Memos.dat"), MemoRecord::Length, QStringLiteral("memo.tem")};
inline const DataFile Book{QStringLiteral("Book.dat"), UserRecord::Length, QStringLiteral("Book.del")};

}  // namespace datafiles
