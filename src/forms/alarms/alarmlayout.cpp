// The alarm dialog as it is made: controls, pictures, fonts, and its wiring.
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>

#include "forms/alarms/alarmdialog.h"
#include "forms/alarms/focusleave.h"
#include "platform/cp1252validator.h"
#include "widgets/formlayout.h"
#include "widgets/picturebutton.h"

using formlayout::label;
using formlayout::sansSerif;
using formlayout::twips;

namespace {

// The pictures of the main window's toolbar, in a row along the top.
PictureButton *picture(QWidget *parent, const char *name, int left, const char *file, bool border, const QString &word,
                       const QString &does, const QList<QKeySequence> &keys) {
  return formlayout::picture(parent, name, twips(left, 0, 375, 375), file, border, word, does, keys);
}

QLineEdit *box(QWidget *parent, const char *name, QRect at, const QString &accessibleName) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(at);
  edit->setFont(sansSerif(12));
  edit->setAccessibleName(accessibleName);
  Cp1252Validator::install(edit);
  return edit;
}

QRadioButton *option(QWidget *frame, const char *name, int top, const QString &text, const QFont &font) {
  auto *o = new QRadioButton(text, frame);
  o->setObjectName(QLatin1String(name));
  o->setGeometry(twips(120, top, 2175, 195));
  o->setFont(font);
  return o;
}

}  // namespace

void Alarm::createControls() {
  setObjectName(QStringLiteral("Alarm"));
  setWindowTitle(tr("Set Alarm"));
  setWindowIcon(QIcon(QStringLiteral(":/pictures/alarm.svg")));
  setFont(sansSerif(8));
  // The client area stands at 3195, 1590 twips on the screen, always, and keeps its size.
  setGeometry(twips(3195, 1590, 2475, 3165));
  setFixedSize(size());

  // Enter on the main keyboard and on the keypad; the first is what the tooltip names.
  Image2 = picture(this, "Image2", 240, "alarm", false, tr("OK"), tr("Set the alarm shown and close"),
                   {Qt::Key_Enter, Qt::Key_Return});
  Image1 = picture(this, "Image1", 840, "delete", true, tr("No Alarm"), tr("Remove the alarm and close"),
                   {QKeySequence(Qt::CTRL | Qt::Key_D)});
  Image4 = picture(this, "Image4", 1440, "help", true, tr("Help"), tr("Show help"), {Qt::Key_F1});
  Image3 =
      picture(this, "Image3", 2040, "exit", true, tr("Exit"), tr("Close without changing the alarm"), {Qt::Key_Escape});

  Label4 = label(this, "Label4", twips(0, 360, 2415, 255), tr("       OK   No Alarm   Help       Exit"), false,
                 Qt::AlignLeft);
  // The face in use runs a little wider than the one the blanks were counted
  // for; closer letters keep "Exit" whole and each word under its picture.
  QFont words = font();
  words.setLetterSpacing(QFont::PercentageSpacing, 98);
  Label4->setFont(words);
  Label2 = label(this, "Label2", twips(0, 600, 2415, 375), tr("Now:"), true, Qt::AlignLeft);
  // The clock line's widest times (two-digit month, day and hour) run past the
  // frame at the face's own spacing: closer letters, and the line's leading
  // blank in place of the frame's indent, keep them whole.
  QFont clock = sansSerif(9.75);
  clock.setLetterSpacing(QFont::PercentageSpacing, 96);
  Label2->setFont(clock);
  Label2->setIndent(0);
  Label1 = label(this, "Label1", twips(0, 960, 2415, 255), tr("Alarm Time"), false, Qt::AlignLeft);
  Label1->setFont(sansSerif(12));

  Text1 = box(this, "Text1", twips(0, 1200, 2415, 420), Label1->text());
  Label1->setBuddy(Text1);

  Frame1 = new QGroupBox(tr("Alarm Date"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(twips(0, 1680, 2415, 1455));
  Frame1->setFont(sansSerif(12));
  // Same parent, so the three are one group: selecting one clears the others.
  Option1 = option(Frame1, "Option1", 240, tr("Today/Next occurrence"), font());
  Option2 = option(Frame1, "Option2", 480, tr("Everyday"), font());
  Option3 = option(Frame1, "Option3", 720, tr("Other (Specify Below)"), font());
  Option1->setChecked(true);
  Text2 = box(Frame1, "Text2", twips(120, 960, 2175, 420), Frame1->title());

  // The order the controls stand in, top to bottom.
  setTabOrder(Text1, Option1);
  setTabOrder(Option1, Option2);
  setTabOrder(Option2, Option3);
  setTabOrder(Option3, Text2);
  Text1->setFocus();
}

void Alarm::wireEvents() {
  connect(Option1, &QRadioButton::clicked, this, &Alarm::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &Alarm::Option2_Click);
  connect(Option3, &QRadioButton::clicked, this, &Alarm::Option3_Click);
  connect(new FocusLeave(Text1), &FocusLeave::left, this, &Alarm::Text1_LostFocus);
  connect(Image2, &PictureButton::clicked, this, &Alarm::Image2_Click);
  connect(Image1, &PictureButton::clicked, this, &Alarm::Image1_Click);
  connect(Image4, &PictureButton::clicked, this, &Alarm::Image4_Click);
  connect(Image3, &PictureButton::clicked, this, &Alarm::Image3_Click);
  connect(Image2->key(), &QShortcut::activated, this, &Alarm::Image2_Click);
  connect(Image1->key(), &QShortcut::activated, this, &Alarm::Image1_Click);
  connect(Image4->key(), &QShortcut::activated, this, &Alarm::Image4_Click);
  connect(Image3->key(), &QShortcut::activated, this, &Alarm::Image3_Click);
  connect(Cp1252Validator::of(Text1), &Cp1252Validator::refused, this, &Alarm::inputRefused);
  connect(Cp1252Validator::of(Text2), &Cp1252Validator::refused, this, &Alarm::inputRefused);
}
