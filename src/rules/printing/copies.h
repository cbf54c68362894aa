#pragma once

#include <QString>

namespace printing {

// The number of copies an answer to the copies prompt asks for. The answer is
// read as a decimal number (a point before any fraction, no digit grouping,
// blanks around ignored) and rounded to the nearest whole number, halves away
// from zero: 2.5 is 3 and -0.5 is -1. Anything else, and any number outside
// -32768 to 32767 once rounded, counts as 0.
int copiesAsked(const QString &answer);

}  // namespace printing
