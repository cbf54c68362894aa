#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "platform/windowup.h"

class Printer;
class QDialog;
class QWidget;

// Everything the forms need that blocks or comes from outside: modal boxes,
// prompts, modal dialogs, the save-file dialog, the beep, the clock and the
// printer. The program passes the Qt implementation; tests pass a scripted double.
class Platform {
 public:
  enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
  enum class Icon { None, Information, Question, Warning, Critical };
  enum class Answer { OK, Cancel, Yes, No };

  // What a box closed without a button answers (its window's close box,
  // Escape): Cancel where there is one, otherwise No, otherwise OK. The way
  // out that changes least, for a box nobody answers too.
  static Answer wayOut(Buttons buttons) {
    switch (buttons) {
      case Buttons::OK: return Answer::OK;
      case Buttons::YesNo: return Answer::No;
      default: return Answer::Cancel;
    }
  }

  virtual ~Platform() = default;

  // What a box offers beyond what it shows: the answer Enter gives (the
  // first of its buttons, OK or Yes, when none is named), and a description
  // that assistive technology reads out with the box's text.
  struct BoxExtras {
    std::optional<Answer> defaultAnswer;
    QString description;
  };

  // A modal message box exactly as the user sees it; returns the button pressed.
  virtual Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                         const BoxExtras &extras = {}) = 0;

  // A modal input prompt with OK and Cancel; Cancel returns an empty text.
  // maxLength 0 leaves the entry unlimited; masked hides what is typed. The
  // entry takes only characters the record files can hold.
  virtual QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                        int maxLength = 0) = 0;

  // Shows a dialog modally and returns when it has closed.
  virtual void runModal(QDialog &dialog) = 0;

  // The save-file dialog, opened on suggested (a folder and a file name) and
  // showing the files filter names; returns the file chosen, or empty on Cancel.
  virtual QString saveFileName(const QString &title, const QString &suggested, const QString &filter) = 0;

  virtual void beep() = 0;
  virtual QDateTime now() = 0;
  // The same clock as now(), as milliseconds since the epoch: far cheaper on
  // the real clock, which must convert to local time for now().
  virtual qint64 msecsSinceEpoch() { return now().toMSecsSinceEpoch(); }

  // The default printer.
  virtual Printer &printer() = 0;

  // The desktop's notice that an alarm memo has come up, given as its boxes
  // begin: summary and body as the desktop shows them; show runs when the
  // user takes the notice's default action, with the activation token the
  // desktop sent with it (empty when none; see activationtoken.h). Where the
  // desktop has no such notices, or refuses one, nothing happens and nothing is said.
  using Show = std::function<void(const QByteArray &activationToken)>;
  // NOLINTNEXTLINE(performance-unnecessary-value-param): show is taken by value because the adapters keep it.
  virtual void notifyAlarm(const QString & /*summary*/, const QString & /*body*/, Show /*show*/) {}
  // Takes that notice back, once the alarm's last box has closed.
  virtual void withdrawAlarm() {}
  // While memo is set, boxes and prompts open beside memo's window, on its
  // screen, and never over memo itself; nullptr gives them their usual place.
  virtual void keepClear(const QWidget * /*memo*/) {}
  // Whether window is up where the user sees it, once asked to come forward
  // (see windowup.h); the desktop has the last word on that.
  virtual bool isUpFront(const QWidget &window) { return windowIsUp(window); }
};
