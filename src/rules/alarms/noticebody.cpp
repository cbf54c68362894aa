#include "rules/alarms/noticebody.h"

#include <QStringList>

QString alarmNoticeBody(const MemoRecord &memo, Addressee addressee) {
  if (addressee == Addressee::Guarded) return {};
  QString body = memo.trimmed(MemoRecord::MemoText);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList parts{memo.trimmed(MemoRecord::MemoFrom), body.left(NoticeBodyLength)};
  parts.removeAll(QString());
  return parts.join(u'\n');
}
