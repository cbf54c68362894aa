#include "rules/printing/bodylines.h"

namespace printing {

namespace {

constexpr qsizetype LineLimit = 75;
// The break window: characters 66 to 75, the last ten of a full line.
constexpr qsizetype WindowStart = 65;
constexpr qsizetype WindowLength = 10;
const QString LineBreak = QStringLiteral("\r\n");

}  // namespace

QStringList bodyLines(const QString &body) {
  QStringList lines;
  QStringView rest(body);
  // A rest of exactly 75 characters already fits the line limit, so it prints
  // whole like a shorter one: no hyphen, and no empty line after it.
  while (rest.size() > LineLimit) {
    const QStringView head = rest.left(LineLimit);
    qsizetype cut = head.indexOf(LineBreak);
    if (cut >= 0) {
      lines << head.left(cut).toString();
      rest = rest.mid(cut + LineBreak.size());
      continue;
    }
    cut = head.mid(WindowStart, WindowLength).indexOf(u' ');
    if (cut >= 0) {
      const qsizetype length = WindowStart + cut + 1;  // the line ends with its blank
      lines << head.left(length).toString();
      rest = rest.mid(length);
      continue;
    }
    lines << head.toString() + u'-';
    rest = rest.mid(LineLimit);
  }
  lines << rest.toString().split(LineBreak);
  return lines;
}

}  // namespace printing
