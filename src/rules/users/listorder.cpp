#include "rules/users/listorder.h"

#include <QString>
#include <algorithm>

#include "storage/cp1252.h"

namespace {

// Each value's place among the distinct values, counted from 1.
template <typename Rank>
std::array<Rank, 256> ranks(const std::array<char32_t, 256> &values) {
  std::array<char32_t, 256> distinct = values;
  std::sort(distinct.begin(), distinct.end());
  auto *const end = std::unique(distinct.begin(), distinct.end());
  std::array<Rank, 256> out{};
  for (size_t b = 0; b < values.size(); ++b)
    out[b] = Rank(1 + (std::lower_bound(distinct.begin(), end, values[b]) - distinct.begin()));
  return out;
}

// Places past this many characters of a name the entries do not hold.
constexpr qsizetype KeyLength = 8;

}  // namespace

ListOrder::ListOrder() {
  // Compared regardless of case, two strings of the 16-bit range differ where
  // their first characters with different case folds do; otherwise the shorter
  // goes first, and names of one length by their first different character.
  std::array<char, 256> bytes{};
  for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = char(b);
  const QString characters = cp1252::decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  std::array<char32_t, 256> exact{}, folded{};
  for (size_t b = 0; b < bytes.size(); ++b) {
    exact[b] = characters.at(qsizetype(b)).unicode();
    folded[b] = QChar::toCaseFolded(exact[b]);
  }
  // Upper and lower case letters share their folds, so fewer than 256 ranks fit a byte.
  m_folded = ranks<quint8>(folded);
  m_exact = ranks<quint16>(exact);
}

void ListOrder::reserve(qsizetype names, qsizetype bytes) {
  m_entries.reserve(size_t(names));
  m_bytes.reserve(bytes);
}

void ListOrder::add(QByteArrayView name) {
  quint64 key = 0;
  for (qsizetype i = 0; i < KeyLength; ++i) key = key << 8 | (i < name.size() ? m_folded[quint8(name[i])] : 0);
  m_entries.push_back({key, qint32(m_bytes.size()), qint32(name.size())});
  m_bytes.append(name);
}

bool ListOrder::before(QByteArrayView a, QByteArrayView b) const { return beforeFrom(a, b, 0); }

bool ListOrder::beforeFrom(QByteArrayView a, QByteArrayView b, qsizetype from) const {
  const qsizetype common = std::min(a.size(), b.size());
  for (qsizetype i = from; i < common; ++i)
    if (m_folded[quint8(a[i])] != m_folded[quint8(b[i])]) return m_folded[quint8(a[i])] < m_folded[quint8(b[i])];
  if (a.size() != b.size()) return a.size() < b.size();
  for (qsizetype i = 0; i < common; ++i)
    if (m_exact[quint8(a[i])] != m_exact[quint8(b[i])]) return m_exact[quint8(a[i])] < m_exact[quint8(b[i])];
  return false;
}

void ListOrder::sort() {
  // By the keys, a byte at a time from the last, each pass keeping the order
  // of the one before; a byte that is the same in every key is passed over.
  std::vector<Entry> spare(m_entries.size());
  for (int shift = 0; shift < 64 && !m_entries.empty(); shift += 8) {
    std::array<size_t, 257> start{};
    for (const Entry &e : m_entries) ++start[((e.key >> shift) & 0xFF) + 1];
    if (start[((m_entries.front().key >> shift) & 0xFF) + 1] == m_entries.size()) continue;
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const Entry &e : m_entries) spare[start[(e.key >> shift) & 0xFF]++] = e;
    m_entries.swap(spare);
  }
  // Names with the same key in full, each moved only past those it goes
  // before, so that equal names keep their order. Most runs are a few names
  // long; a long one (a thousand names with one beginning) is merged.
  auto goesBefore = [this](const Entry &a, const Entry &b) {
    return beforeFrom({m_bytes.constData() + a.offset, a.length}, {m_bytes.constData() + b.offset, b.length},
                      KeyLength);
  };
  for (auto run = m_entries.begin(); run != m_entries.end();) {
    const auto end = std::find_if(run, m_entries.end(), [&](const Entry &e) { return e.key != run->key; });
    if (end - run > 16)
      std::stable_sort(run, end, goesBefore);
    else
      for (auto i = run + 1; i < end; ++i)
        for (auto j = i; j > run && goesBefore(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    run = end;
  }
}
