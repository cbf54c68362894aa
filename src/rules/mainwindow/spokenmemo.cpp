#include "rules/mainwindow/spokenmemo.h"

#include <QCoreApplication>
#include <QStringList>

namespace spoken {

QString position(qint32 position, qint32 count) {
  if (count < 1 || position < 1) return QCoreApplication::translate("spoken", "No memo shown");
  return QCoreApplication::translate("spoken", "Memo %1 of %2").arg(position).arg(count);
}

QString bodyStart(const QString &body) {
  QString flat = body.simplified();
  if (flat.size() <= BodyStartLength) return flat;
  const qsizetype blank = flat.lastIndexOf(u' ', BodyStartLength);
  return flat.left(blank > 0 ? blank : BodyStartLength) + QStringLiteral(" ...");
}

QString memo(const Memo &m) {
  QStringList heading{position(m.position, m.count)};
  const QString selection = m.selection.trimmed();
  if (!selection.isEmpty()) heading << QCoreApplication::translate("spoken", "for %1").arg(selection);
  if (m.toAll) heading << QCoreApplication::translate("spoken", "to All");
  if (!m.from.trimmed().isEmpty()) heading << QCoreApplication::translate("spoken", "from %1").arg(m.from.trimmed());
  if (!m.stamp.trimmed().isEmpty()) heading << m.stamp.trimmed();
  QString sentence = heading.join(QStringLiteral(", "));
  const QString start = bodyStart(m.body);
  if (!start.isEmpty()) sentence += QStringLiteral(": ") + start;
  if (!m.alarm.isEmpty()) sentence += (sentence.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) + m.alarm;
  return sentence;
}

}  // namespace spoken
