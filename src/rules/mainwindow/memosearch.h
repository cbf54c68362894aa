#pragma once

#include <QString>

#include "rules/mainwindow/fieldsearch.h"
#include "storage/records.h"

// What Find looks for in a memo: a text in its addressee, its sender, its
// stamp or its body, each field as FieldSearch finds it there. The alarm's
// fields are not searched.
class MemoSearch {
 public:
  explicit MemoSearch(const QString &text) : m_field(text) {}

  // Whether the memo record holds the text in one of the four fields.
  bool foundIn(const char *record) const;

  // Of count memo records back to back from records, the first from the
  // from-th (counted from 0) on that holds the text; count when none does.
  // The fields are looked at only in records where the text may begin.
  qint32 nextIn(const char *records, qint32 from, qint32 count) const;

 private:
  FieldSearch m_field;
};
