#include "rules/mainwindow/memosearch.h"

bool MemoSearch::foundIn(const char *record) const {
  return m_field.foundIn(record, MemoRecord::MemoTo) || m_field.foundIn(record, MemoRecord::MemoFrom) ||
         m_field.foundIn(record, MemoRecord::MemoStamp) || m_field.foundIn(record, MemoRecord::MemoText);
}

qint32 MemoSearch::nextIn(const char *records, qint32 from, qint32 count) const {
  constexpr qsizetype L = MemoRecord::Length;
  const char *end = records + count * L;
  for (const char *at = records + from * L; at < end;) {
    at = m_field.mayBeginAt(at, end);
    if (at == end) break;
    // A record where the text may begin is decided by its fields, once.
    const qint32 k = qint32((at - records) / L);
    if (foundIn(records + k * L)) return k;
    at = records + (k + 1) * L;
  }
  return count;
}
