#pragma once

#include <QValidator>

#include "storage/cp1252.h"

// Refuses an edit that would put a character into a box that the record
// files cannot store, so what the box shows is what is stored.
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString &input, int &) const override { return cp1252::canEncode(input) ? Acceptable : Invalid; }
};
