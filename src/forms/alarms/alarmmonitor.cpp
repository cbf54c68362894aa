// The alarm dialog's button and the scan for due alarms.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "forms/alarms/alarmdialog.h"
#include "forms/mainwindow/notepad.h"
#include "platform/alarmnotice.h"
#include "rules/alarms/alarmdue.h"
#include "rules/alarms/alarmline.h"
#include "rules/alarms/noticebody.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

void NotePad::Image7_Click() {
  if (!isAdding() && !isViewing()) {
    say(tr("Not Entering a Memo or Viewing Memos, thus can not attach an alarm!"), tr("Alarm not settable!"));
    return;
  }
  {
    Alarm dialog(platform, altime, aldate, this);
    platform.runModal(dialog);
  }
  // However the dialog closed: a viewed memo is written back with the alarm it now has.
  if (isViewing())
    Image2_Click();
  else
    Label6->setText(alarmLine(aldate, altime, platform.now().date()));
}

void NotePad::Timer1_Timer() {
  // Unless the window is idle, a tick comes inside the event loop of an open
  // box, in the middle of the handler that opened it (a scan among them). It
  // waits until the window is idle, so an alarm due meanwhile still comes up.
  heldTick.tick(platform.now());
}

void NotePad::alarmScan(const QDateTime &from) {
  // Exit and the window's close box close the memo file; a tick held during
  // their question must not bring anything up over a window that has gone.
  if (!MemoFile.isOpen()) return;
  alarmdue::Span span(from, platform.now());
  // Built before the loop, so that nothing in it reads the file for the list
  // or opens a box of the build's; a box of the build's may close the file.
  buildAlarmList();
  if (!MemoFile.isOpen()) return;
  // Memos saved while the scan runs are not examined in it.
  const qint32 last = MemoCount;
  // From one memo with an alarm to the next: the others have nothing to bring up.
  for (qint32 n = AlarmList.nextAlarm(0); n <= last; n = AlarmList.nextAlarm(n)) {
    // Entry n mirrors record n; a list out of step with the file is a failure like an unreadable record.
    bool failed = n >= AlarmList.size();
    if (!failed) {
      const alarmdue::Alarm &alarm = AlarmList.alarmAt(n);
      if (!span.reached(alarm)) continue;
      // The span is made again only when the clock has left its last minute:
      // the clock's local time for every memo would cost more than all the rest of the scan.
      if (!span.holds(platform.msecsSinceEpoch())) span = alarmdue::Span(from, platform.now());
      if (!span.due(alarm)) continue;
      failed = !bringUpAlarm(n);
    }
    if (failed) {
      say(tr("There is an invalid alarm in memo number %1 fix as soon as possible!").arg(n), tr("Invalid Alarm"));
      break;
    }
  }
}

void NotePad::buildAlarmList() {
  // Not from inside a wait for a lock: the file waited for is not to be read
  // meanwhile. The wait's end builds it.
  if (!AlarmList.waiting() || lockWaits > 0) return;
  const AlarmEntries::Outcome built = AlarmList.build();
  // A shut memo file has nothing to read: every entry reads empty until it is open again.
  if (built.result == AlarmEntries::Outcome::Shut) return;
  // Told as any failed scan of the file is, once; the file's errorString() is built.why.
  scanEnded(MemoFile,
            built.result == AlarmEntries::Outcome::Failed ? RecordFile::Scan::Failed : RecordFile::Scan::Whole);
}

bool NotePad::bringUpAlarm(qint32 n) {
  raiseForAlarm();
  // A memo that could not be stored stays in the window; viewing would throw it away.
  if (!finishMemoInProgress()) return true;
  if (!isViewing()) Command2_Click();
  if (!MemoFile.read(n, MemoRec)) return false;
  const QString name = MemoRec.trimmed(MemoRecord::MemoTo);
  const QString incoming = tr("There is an Alarm Memo for %1!").arg(name);
  // From here to the last box: the desktop's notice, and boxes beside the memo, not over it.
  // The notice outlasts the password question: for a guarded addressee it says no more than the first box.
  const Addressee addressee = viewingGuarded(name) ? Addressee::Guarded : Addressee::Open;
  const AlarmNotice notice(platform, incoming, alarmNoticeBody(MemoRec, addressee), Text1,
                           [this](const QByteArray &token) { raiseForAlarm(token); });
  platform.beep();
  say(incoming, tr("Incoming Alarm Memo!"));
  // Under the guard the selection handler, refusing a password, falls back to All and stops there.
  ComboGuard = 1;
  setCombo1Text(name);
  ComboGuard = 0;
  // A refused password is told by the selection reading All again.
  if (Combo1->currentText() != name) {
    ComboGuard = 1;
    const bool read = MemoFile.read(n, MemoRec);
    if (read) {
      say(tr("Incorrect password, Click OK then enter the correct password when prompted"), tr("Incorrect password"));
      setCombo1Text(MemoRec.trimmed(MemoRecord::MemoTo));
    }
    ComboGuard = 0;
    if (!read) return false;
    if (Combo1->currentText() != name) {
      say(tr("The Alarm Memo for %1 can not be shown because of an incorrect password!\r\n  Switching back to "
             "Memo Input Mode.")
              .arg(name),
          tr("Alarm memo not shown!"));
      Command2_Click();
      return true;
    }
  }
  const qsizetype j = ViewList.indexOf(n);
  if (j < 0) return true;
  ViewPos = qint32(j) + 1;
  ShowMemo();
  // Whether the raise asked for above took: a desktop that refuses it (a
  // Wayland one, without a token) leaves the window behind or minimised,
  // and the notice is what brings it up.
  say(platform.isUpFront(*this)
          ? tr("The Alarm Memo is displayed, Click OK when done viewing")
          : tr("The Alarm Memo is in the Norvane window; click the alarm's notice to bring it up. "
               "Click OK when done viewing"),
      tr("Alarm Memo Displayed!"));
  focusOnMemo();
  return true;
}

void NotePad::raiseForAlarm(const QByteArray &activationToken) {
  // A minimised window or one behind others would keep the alarm's message out of sight.
  if (!isVisible()) return;
  comeForward(activationToken);
  QApplication::alert(this);
}
