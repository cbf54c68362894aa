#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "support/form.h"

// The documents the text print makes of the memos the printing tests use.
namespace documents {

// A text print: the header lines, the body lines, and the closing lines.
inline QStringList text(const QString &to, const QString &from, const QString &stamp, const QStringList &body,
                        const QString &number) {
  return QStringList{QString(),
                     QString(),
                     QStringLiteral("Message to: ") + to,
                     QString(),
                     QStringLiteral("From/About: ") + from,
                     QString(),
                     stamp,
                     QString()} +
         body + QStringList{QString(), number, QString(), QStringLiteral("Printed with Norvane v2")};
}

// Label4 shows the stamp field as stored, filled out with blanks to its 30 characters.
inline QString storedStamp(const QString &stamp) { return stamp.leftJustified(MemoRecord::MemoStamp.width); }

// Memo 4 of fiveMemos, the newest to All, as viewing shows it first.
inline QStringList fourForAll() {
  return text(QStringLiteral("All"), QStringLiteral("Bob"), storedStamp(QStringLiteral("12/4/26 9:00:00 AM")),
              {QStringLiteral("four for all")}, QStringLiteral("Memo No.  2 0f  2 For All"));
}

// The form on fiveMemos, viewing the memos to All.
inline NotePad &startViewingAll(FormFixture &f) {
  writeMemos(fiveMemos());
  NotePad &form = f.start();
  form.Command2->click();
  return form;
}

// A document as text read back from paper shows it: runs of blanks are one
// blank, none at the ends, and no empty lines before the first text or after the last.
inline QStringList asReadBack(const QStringList &document) {
  QStringList lines;
  for (const QString &line : document) lines << line.simplified();
  while (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace documents
