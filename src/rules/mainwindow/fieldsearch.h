#pragma once

#include <QByteArray>
#include <QString>

#include "storage/records.h"

// A text looked for in the raw fields of records, upper and lower case not
// distinguished: a field holds it exactly when its Windows-1252 decoding
// contains it as QString::contains(text, Qt::CaseInsensitive) finds it, with
// Qt's case folding of every letter (é finds É, ÿ finds Ÿ, µ finds Greek mu).
// Fields are compared as bytes, so a search through a whole file decodes none.
class FieldSearch {
 public:
  explicit FieldSearch(const QString &text);
  bool foundIn(const char *record, Field field) const;

  // The first place from from on where the text may begin, with all of it
  // before end: where the bytes that would hold its first and its last
  // character could be of their case classes. end when there is none. Every
  // place a field holds the text at is such a place, fields and records not
  // told apart; foundIn decides. A whole block is looked through many bytes
  // at a time, so that a search applies the rule of the fields only where
  // the text may be.
  const char *mayBeginAt(const char *from, const char *end) const;

 private:
  // The bytes of one case class, and some others, are those that OR'd with
  // mask give value: a test many bytes at a time can make.
  struct Likely {
    uchar mask = 0;
    uchar value = 0;
    bool operator()(uchar byte) const { return uchar(byte | mask) == value; }
  };

  QByteArray m_key;        // the text as the case classes of its characters
  bool m_possible = true;  // false when some character of the text folds like no byte
  Likely m_first, m_last;  // of the text's first and last characters
};
