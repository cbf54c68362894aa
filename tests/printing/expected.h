#pragma once

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "support/form.h"
#include "support/texts.h"

// What the printing tests expect: the documents the text print makes of their
// memos, and the boxes, prompts and dialogs of printing on the scripted double.
namespace expected {

// A text print: the header lines, the body lines, and the closing lines.
inline QStringList document(const QString &to, const QString &from, const QString &stamp, const QStringList &body,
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
  return document(QStringLiteral("All"), QStringLiteral("Bob"), storedStamp(QStringLiteral("12/4/26 9:00:00 AM")),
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

// The Print picture's prompt, answered.
inline ScriptedPlatform &copiesPrompt(ScriptedPlatform &platform, const QString &answer) {
  return platform.expectInput(texts::HowManyCopies, QStringLiteral("Print"), answer, false, QStringLiteral("1"));
}

// The menu prints' offer when there is no printer, answered.
inline ScriptedPlatform &noPrinterOffer(ScriptedPlatform &platform, Platform::Answer answer) {
  return platform.expectMessage(QStringLiteral("No printer is available.\r\nSave the print as a PDF file instead?"),
                                texts::Norvane, Platform::Buttons::YesNo, Platform::Icon::Warning, answer);
}

// The save-file dialog of that offer, opened on Memo.pdf in the user's
// documents folder, never the data folder; chosen is the file picked, empty
// for Cancel.
inline ScriptedPlatform &pdfDialog(ScriptedPlatform &platform, const FreshHome &home, const QString &chosen) {
  return platform.expectSaveFile(texts::SaveAsPdfFile, QDir(home.documents()).filePath(texts::MemoPdf), chosen);
}

// The box of a menu print that failed on printer (or on a PDF file) for reason.
inline ScriptedPlatform &failureBox(ScriptedPlatform &platform, const QString &printer, const QString &reason) {
  return platform.expectMessage(QStringLiteral("Printing to \"%1\" failed.\r\n%2").arg(printer, reason), texts::Norvane,
                                Platform::Buttons::OK, Platform::Icon::Warning, Platform::Answer::OK);
}

}  // namespace expected
