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

 private:
  QByteArray m_key;        // the text as the case classes of its characters
  bool m_possible = true;  // false when some character of the text folds like no byte
};
