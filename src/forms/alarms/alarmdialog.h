#pragma once

#include <QDialog>

#include "platform/platform.h"

class PictureButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The alarm dialog: sets, changes or removes the alarm of the memo in hand,
// which is all it knows of the main window (its alarm time and date texts).
// It is made anew for each opening and loads itself as it is made.
class Alarm : public QDialog {
  Q_OBJECT

 public:
  Alarm(Platform &platform, QString &altime, QString &aldate, QWidget *parent = nullptr);

  PictureButton *Image2;  // OK
  PictureButton *Image1;  // No Alarm
  PictureButton *Image4;  // Help
  PictureButton *Image3;  // Exit
  QLabel *Label4;         // the words under the pictures
  QLabel *Label2;         // the clock line
  QLabel *Label1;         // "Alarm Time"
  QLineEdit *Text1;       // the time box
  QGroupBox *Frame1;      // "Alarm Date"
  QRadioButton *Option1;  // Today/Next occurrence
  QRadioButton *Option2;  // Everyday
  QRadioButton *Option3;  // Other (Specify Below)
  QLineEdit *Text2;       // the date box

  void Form_Load();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void Text1_LostFocus();
  void Image2_Click();
  void Image1_Click();
  void Image3_Click();
  void Image4_Click();

 private:
  void createControls();
  void wireEvents();
  // Today's date, or tomorrow's when the time box's minute has passed today.
  void showNextOccurrence();
  // The time box read as a time of day; invalid when it reads as none.
  QTime typedTime();
  // A box refused a character: the desktop's beep.
  void inputRefused();

  Platform &platform;
  QString &altime;
  QString &aldate;
};
