#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QWidget>

// The check that a picture button stands by its word of a caption strip: the
// word is in the strip and whole within it, and its middle stands over the
// picture, give or take one blank of the strip's face. The strip is laid out
// by blanks, so one blank is the closest its words can be brought.
// Returns what is wrong, or nothing.
inline QString pictureStripFault(const QLabel *strip, const QWidget *picture, const QString &word) {
  const QString words = strip->text();
  const int at = words.indexOf(word);
  if (at < 0) return QStringLiteral("\"%1\" is not in the strip \"%2\"").arg(word, words);
  const QFontMetrics metrics = strip->fontMetrics();
  const int left = strip->x() + strip->contentsRect().left();
  const int middle = left + metrics.horizontalAdvance(words.left(at) + word.left(word.size() / 2));
  const int end = left + metrics.horizontalAdvance(words.left(at) + word);
  const int tolerance = metrics.horizontalAdvance(u' ');
  if (middle < picture->x() - tolerance || middle > picture->x() + picture->width() + tolerance)
    return QStringLiteral("\"%1\" centred at %2, its picture from %3 to %4")
        .arg(word)
        .arg(middle)
        .arg(picture->x())
        .arg(picture->x() + picture->width());
  if (end > strip->x() + strip->contentsRect().right() + 1)
    return QStringLiteral("\"%1\" ends at %2, past the strip's end at %3")
        .arg(word)
        .arg(end)
        .arg(strip->x() + strip->contentsRect().right() + 1);
  return {};
}
