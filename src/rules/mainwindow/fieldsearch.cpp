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
