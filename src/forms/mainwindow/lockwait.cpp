// Waiting for a data file another program holds.
#include <QCoreApplication>
#include <QTimer>

#include "forms/mainwindow/notepad.h"

RecordFile::LockWait NotePad::lockWait() {
  return {RecordFile::LockWaitLimit, [this] {
            // What is typed is being stored as the program ends: nothing else is to be done.
            if (storingForSessionEnd) return true;
            if (sessionEnding) return false;
            ++lockWaits;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            --lockWaits;
            // Once the wait is over (this runs in the loop's first turn
            // outside it): what it held back goes on.
            QTimer::singleShot(0, this, [this] {
              if (lockWaits > 0) return;
              heldTick.release();
              catchUpIfWaiting();
              if (MemoFile.isOpen()) buildAlarmList();
            });
            return !sessionEnding;
          }};
}

QString NotePad::failedOn(const RecordFile &file, const QString &what) {
  return file.inUse() ? file.errorString() : what + file.errorString();
}
