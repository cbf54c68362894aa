#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>

class PictureButton;
class QLabel;
class QWidget;

// What both forms are built from: positions in twips, the fonts, bordered
// labels and picture buttons.
namespace formlayout {

// Positions are laid out in twips, 15 to a pixel at 96 dots per inch; Qt
// scales the pixels on denser screens.
constexpr int TwipsPerPixel = 15;
inline QRect twips(int left, int top, int width, int height) {
  return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

// The sans-serif face the forms were drawn for, at the given size.
QFont sansSerif(qreal points);

void colour(QWidget *widget, QPalette::ColorRole role, QColor colour);

// Fills a control with one of the forms' own light backgrounds, and gives it
// the text and selection colours that go with it, whatever the desktop's
// theme: a dark theme's near-white text would otherwise stand on the cream.
// Every background the forms set goes through here.
void fill(QWidget *widget, QColor background);

// A plain-text label in the system's colours, with or without a single-line border.
QLabel *label(QWidget *parent, const char *name, QRect at, const QString &text, bool border, Qt::Alignment align);
// The same filled with its own background colour (see fill).
QLabel *label(QWidget *parent, const char *name, QRect at, const QString &text, QColor background, bool border,
              Qt::Alignment align);

// A picture button from one of the compiled-in pictures (":/pictures/<file>.svg"),
// named for screen readers by the word under it, with its keys; its tooltip
// and description name the first of them.
PictureButton *picture(QWidget *parent, const char *name, QRect at, const char *file, bool border, const QString &word,
                       const QString &does, const QList<QKeySequence> &keys);

}  // namespace formlayout
