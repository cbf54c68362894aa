#include "rules/printing/copies.h"

#include <QLocale>
#include <cmath>

namespace printing {

int copiesAsked(const QString &answer) {
  QLocale reader = QLocale::c();
  reader.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double number = std::round(reader.toDouble(answer.trimmed(), &ok));
  if (!ok || !std::isfinite(number) || number < -32768 || number > 32767) return 0;
  return int(number);
}

}  // namespace printing
