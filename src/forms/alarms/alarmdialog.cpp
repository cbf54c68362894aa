// The alarm dialog's handlers: loading, the options, leaving the time box and the four pictures.
#include "forms/alarms/alarmdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "rules/platform/datetimeforms.h"
#include "rules/platform/storedforms.h"

namespace {

QString InvalidTime() { return Alarm::tr("Invalid time setting, try again!"); }
QString NotSetYet() { return Alarm::tr("Alarm not set yet!"); }

}  // namespace

Alarm::Alarm(Platform &platform, QString &altime, QString &aldate, QWidget *parent)
    : QDialog(parent), platform(platform), altime(altime), aldate(aldate) {
  createControls();
  Form_Load();
  // Wired after loading: the load's own choice of option is no click.
  wireEvents();
}

void Alarm::Form_Load() {
  const QDateTime now = platform.now();
  Label2->setText(tr(" Now: %1").arg(forms::generalDate(now)));
  // The boxes show the stored alarm in the copy's forms.
  if (altime.isEmpty()) {
    Text1->setText(forms::mediumTime(now.time()));
  } else {
    QTime time = stored::readTime(altime);
    if (!time.isValid()) time = forms::readTime(altime, now.date());
    Text1->setText(time.isValid() ? forms::mediumTime(time) : altime);
  }
  if (aldate.isEmpty() && altime.isEmpty()) {
    Text2->setText(forms::shortDate(now.date()));
  } else if (aldate.isEmpty()) {
    Option2->setChecked(true);
    Text2->clear();
  } else {
    const QDate date = stored::readDate(aldate, now.date());
    if (date != now.date()) Option3->setChecked(true);
    Text2->setText(date.isValid() ? forms::shortDate(date) : aldate);
  }
}

void Alarm::Option1_Click() { showNextOccurrence(); }

void Alarm::Option2_Click() { Text2->clear(); }

void Alarm::Option3_Click() { Text2->setText(forms::shortDate(platform.now().date())); }

void Alarm::Text1_LostFocus() {
  if (!Option1->isChecked()) return;
  showNextOccurrence();
}

QTime Alarm::typedTime() {
  const QTime time = forms::readTime(Text1->text(), platform.now().date());
  // Seconds are no part of an alarm.
  return time.isValid() ? QTime(time.hour(), time.minute()) : time;
}

void Alarm::showNextOccurrence() {
  const QTime alarm = typedTime();
  if (!alarm.isValid()) {
    platform.message(InvalidTime(), tr("Invalid time!"), Platform::Buttons::OK, Platform::Icon::None);
    return;
  }
  const QDateTime now = platform.now();
  // The current minute has not passed yet; its seconds do not count.
  const bool passed = alarm.hour() * 60 + alarm.minute() < now.time().hour() * 60 + now.time().minute();
  Text2->setText(forms::shortDate(passed ? now.date().addDays(1) : now.date()));
}

void Alarm::inputRefused() { platform.beep(); }

void Alarm::Image2_Click() {
  const QDate today = platform.now().date();
  QDate date;
  if (!Option2->isChecked()) {
    date = forms::readDate(Text2->text(), today);
    if (!date.isValid()) {
      platform.message(tr("Invalid date setting, try again!"), NotSetYet(), Platform::Buttons::OK,
                       Platform::Icon::None);
      return;
    }
  }
  const QTime time = typedTime();
  if (!time.isValid()) {
    platform.message(InvalidTime(), NotSetYet(), Platform::Buttons::OK, Platform::Icon::None);
    return;
  }
  // In the files' form whatever the notation typed and the copy's locale, so
  // that every copy on the folder reads the alarm alike.
  aldate = Option2->isChecked() ? QString() : stored::date(date);
  altime = stored::time(time);
  accept();
}

void Alarm::Image1_Click() {
  altime.clear();
  aldate.clear();
  accept();
}

void Alarm::Image3_Click() { reject(); }

void Alarm::Image4_Click() {
  const QString crlf = QStringLiteral("\r\n");
  const QString help = tr("Use this form to set an alarm for a memo.") + crlf + crlf +
                       tr("OK: Accepts the displayed alarm time and date settings.") + crlf +
                       tr("No Alarm: Remove or set no alarm for the current memo.") + crlf +
                       tr("Exit: Leaves the Set Alarm form,  no changes will be made.") + crlf +
                       tr("Now: Displays the current date & time for the computer.") + crlf +
                       tr("Alarm Time: Shows the time for the alarm.") + crlf +
                       tr("Alarm Date: Date options for the alarm.") + crlf +
                       tr("Today/Next Occurrence: The alarm memo will appear the next time the 'Alarm Time' happens.") +
                       crlf + tr("Everyday: The alarm memo will display every day at the 'Alarm Time'.") + crlf +
                       tr("Other: Enter the desired date in the box on the bottom, the present "
                          "date will be displayed as the default.  Use the same format.");
  platform.message(help, tr("Set Alarm Help"), Platform::Buttons::OK, Platform::Icon::Information);
}
