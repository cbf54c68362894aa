#include "platform/cp1252validator.h"

#include <QLineEdit>

#include "storage/cp1252.h"

Cp1252Validator *Cp1252Validator::install(QLineEdit *edit, int limit) {
  auto *guard = new Cp1252Validator(edit, limit);
  edit->setValidator(guard);
  return guard;
}

const Cp1252Validator *Cp1252Validator::of(const QLineEdit *edit) {
  return qobject_cast<const Cp1252Validator *>(edit->validator());
}

Cp1252Validator::Cp1252Validator(QLineEdit *edit, int limit) : QValidator(edit), m_edit(edit), m_limit(limit) {}

QValidator::State Cp1252Validator::validate(QString &input, int &pos) const {
  // A character outside the Basic Multilingual Plane comes as two halves,
  // neither of which Windows-1252 has, so both go.
  QString kept;
  kept.reserve(input.size());
  int cursor = pos;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (cp1252::canEncode(input[i]))
      kept += input[i];
    else if (i < pos)
      --cursor;
  }
  // The characters just put in stand before the cursor: past the limit, the
  // last of them go, so a paste keeps its start, as the memo body does.
  if (m_limit > 0 && kept.size() > m_limit) {
    const qsizetype excess = kept.size() - m_limit;
    const qsizetype from = qMax<qsizetype>(0, cursor - excess);
    kept.remove(from, excess);
    cursor = int(from);
  }
  if (kept.size() == input.size()) return Acceptable;
  input = kept;
  pos = cursor;
  // The line edit counts the user's edit as a modification before it asks
  // here; setText() clears the count.
  if (m_edit->isModified()) emit refused();
  return Acceptable;
}
