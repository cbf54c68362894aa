#pragma once

#include <QString>

#include "storage/records.h"

// Which memos a user's view list holds: those addressed to the name in the
// user box (trimmed) and those addressed to All. For All itself, the memos to
// All alone. The view list is these memos in record order.
class ViewSelection {
 public:
  explicit ViewSelection(const QString &userBoxText);
  // Compares MemoTo in place: it runs on every record at every keystroke in the user box.
  bool holds(const char *memoRecordBytes) const {
    return m_toAll(memoRecordBytes) || (!m_all && m_toName(memoRecordBytes));
  }

 private:
  bool m_all;
  MemoToMatcher m_toAll, m_toName;
};
