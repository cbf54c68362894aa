#include "rules/mainwindow/fieldsearch.h"

#include <array>
#include <cstring>

#include "storage/cp1252.h"

namespace {

// Every byte as its case class: the least byte whose character folds to the
// same character as its own. A text and a field match where their classes do.
struct CaseClasses {
  std::array<char16_t, 256> folded{};  // each byte's character, folded as Qt folds it to compare
  std::array<char, 256> of{};

  CaseClasses() {
    QByteArray every(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b) every[b] = char(b);
    const QString decoded = cp1252::decode(every);
    for (int b = 0; b < 256; ++b) {
      folded[size_t(b)] = decoded[b].toCaseFolded().unicode();
      int least = 0;
      while (folded[size_t(least)] != folded[size_t(b)]) ++least;
      of[size_t(b)] = char(least);
    }
  }
};

const CaseClasses &caseClasses() {
  static const CaseClasses classes;
  return classes;
}

// The case class of an ASCII byte, as the table gives it: a lower-case letter
// folds alike with its capital, the lesser byte, and every other ASCII
// character only with itself. Without the table the loop that classes a
// field runs many bytes at a time.
inline char asciiClass(uchar c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); }

// Whether the text may begin at one of the Width places from at on: a loop
// of fixed length with no early way out, which the compiler vectorizes.
template <int Width, typename Likely>
inline bool mayBeginWithin(const uchar *at, qsizetype tail, Likely first, Likely last) {
  uchar any = 0;
  for (int k = 0; k < Width; ++k) any |= uchar(first(at[k]) & last(at[k + tail]));
  return any != 0;
}

}  // namespace

FieldSearch::FieldSearch(const QString &text) {
  const CaseClasses &classes = caseClasses();
  m_key.reserve(text.size());
  for (QChar c : text) {
    // A surrogate folds like no byte's character: no field can hold the text.
    const char16_t f = c.toCaseFolded().unicode();
    int b = 0;
    while (b < 256 && classes.folded[size_t(b)] != f) ++b;
    if (b == 256) {
      m_possible = false;
      return;
    }
    m_key.append(classes.of[size_t(b)]);
  }
  // Each byte differs from its class in bits of the mask, so OR'd with it
  // gives what the class gives.
  auto likely = [&](char key) {
    Likely l;
    for (int b = 0; b < 256; ++b)
      if (classes.of[size_t(b)] == key) l.mask |= uchar(b ^ uchar(key));
    l.value = uchar(key) | l.mask;
    return l;
  };
  if (!m_key.isEmpty()) {
    m_first = likely(m_key.front());
    m_last = likely(m_key.back());
  }
}

const char *FieldSearch::mayBeginAt(const char *from, const char *end) const {
  const qsizetype tail = m_key.size() - 1;
  if (!m_possible || end - from <= tail) return end;
  if (tail < 0) return from;
  const auto *at = reinterpret_cast<const uchar *>(from);
  const auto *last = reinterpret_cast<const uchar *>(end) - m_key.size();  // the last place it may begin
  // Wide steps over what cannot hold it, narrower ones to the place that may.
  while (last - at >= 255 && !mayBeginWithin<256>(at, tail, m_first, m_last)) at += 256;
  while (last - at >= 15 && !mayBeginWithin<16>(at, tail, m_first, m_last)) at += 16;
  for (; at <= last; ++at)
    if (m_first(at[0]) && m_last(at[tail])) return reinterpret_cast<const char *>(at);
  return end;
}

bool FieldSearch::foundIn(const char *record, Field field) const {
  if (!m_possible || m_key.size() > field.width) return false;
  // A field lies within one memo record.
  Q_ASSERT(field.width <= MemoRecord::Length);
  char classes[MemoRecord::Length];
  const auto *bytes = reinterpret_cast<const uchar *>(record + field.offset);
  uchar high = 0;
  for (int i = 0; i < field.width; ++i) {
    high |= bytes[i];
    classes[i] = asciiClass(bytes[i]);
  }
  if (high & 0x80) {
    const CaseClasses &table = caseClasses();
    for (int i = 0; i < field.width; ++i)
      if (bytes[i] & 0x80) classes[i] = table.of[bytes[i]];
  }
  return memmem(classes, size_t(field.width), m_key.constData(), size_t(m_key.size())) != nullptr;
}
