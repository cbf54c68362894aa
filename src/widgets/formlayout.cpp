#include "widgets/formlayout.h"

#include <QLabel>

#include "widgets/picturebutton.h"

namespace formlayout {

QFont sansSerif(qreal points) {
  // A face with the narrow metrics the layout was drawn for, where installed.
  QFont font;
  // Qt tries these in order; the style hint guides the choice when none is installed.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  return font;
}

void colour(QWidget *widget, QPalette::ColorRole role, QColor colour) {
  // Changes a copy of the widget's palette, so its other roles keep their colours.
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void fill(QWidget *widget, QColor background) {
  // One table for every fill: all of the forms' backgrounds are light, so
  // their text is black and a selection is white on dark blue, in every
  // state of the control. A control's buttons (the user box's arrow) keep
  // the theme's own pair.
  static constexpr struct {
    QPalette::ColorRole role;
    QColor colour;
  } Ink[] = {
      {QPalette::WindowText, QColor(0, 0, 0)},
      {QPalette::Text, QColor(0, 0, 0)},
      {QPalette::PlaceholderText, QColor(96, 96, 96)},
      {QPalette::Highlight, QColor(0, 0, 128)},
      {QPalette::HighlightedText, QColor(255, 255, 255)},
  };
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, background);
    palette.setColor(group, QPalette::Base, background);
    for (const auto &ink : Ink) palette.setColor(group, ink.role, ink.colour);
  }
  widget->setPalette(palette);
}

QLabel *label(QWidget *parent, const char *name, QRect at, const QString &text, bool border, Qt::Alignment align) {
  auto *l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(at);
  l->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
  l->setFrameShadow(QFrame::Plain);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLabel *label(QWidget *parent, const char *name, QRect at, const QString &text, QColor background, bool border,
              Qt::Alignment align) {
  QLabel *l = label(parent, name, at, text, border, align);
  l->setAutoFillBackground(true);
  fill(l, background);
  return l;
}

PictureButton *picture(QWidget *parent, const char *name, QRect at, const char *file, bool border, const QString &word,
                       const QString &does, const QList<QKeySequence> &keys) {
  auto *b = new PictureButton(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(file)), border, parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(at);
  b->setKeys(keys);
  // Only the first key is shown: Ctrl+N and F2 give " (Ctrl+N)". With an empty list, value(0)
  // yields an empty sequence instead of reading out of range.
  const QString key = QStringLiteral(" (%1)").arg(keys.value(0).toString(QKeySequence::NativeText));
  b->setAccessibleName(word);
  b->setAccessibleDescription(does + key);
  b->setToolTip(word + key);
  return b;
}

}  // namespace formlayout
