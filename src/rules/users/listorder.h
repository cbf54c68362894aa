#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <array>
#include <vector>

// The user list's order (listedBefore, rules/users/usernames.h) on names as
// Book.dat holds them, in Windows-1252, where each byte is one character of
// the 16-bit range: two tables of 256 ranks, one of each character's case
// folded and one of the character itself, order the names as the strings
// would be ordered, without building a string or comparing two regardless of
// case. The names added are sorted by the first eight ranks of each at once;
// only names that share them are compared further.
class ListOrder {
 public:
  ListOrder();

  // Room for names names of bytes bytes in all, so that adding them moves nothing.
  void reserve(qsizetype names, qsizetype bytes);
  // A copy of name goes into the list.
  void add(QByteArrayView name);
  // Puts the names added in the list's order; equal names keep the order they came in.
  void sort();
  qsizetype size() const { return qsizetype(m_entries.size()); }
  // The name at place i, in the order added or, once sorted, in the list's order.
  QByteArrayView at(qsizetype i) const {
    const Entry &e = m_entries[size_t(i)];
    return {m_bytes.constData() + e.offset, e.length};
  }

  // Whether a comes before b.
  bool before(QByteArrayView a, QByteArrayView b) const;

 private:
  struct Entry {
    quint64 key;  // the folded ranks of the first eight characters, the first highest, 0 past the end
    qint32 offset;
    qint32 length;
  };
  // Whether a comes before b, where their first from characters are equal regardless of case.
  bool beforeFrom(QByteArrayView a, QByteArrayView b, qsizetype from) const;

  std::array<quint8, 256> m_folded{};  // from 1; 0 stands past a name's end
  std::array<quint16, 256> m_exact{};
  QByteArray m_bytes;  // the names, one after the other
  std::vector<Entry> m_entries;
};
