// Leaving the program as the desktop session ends: nothing typed is lost, and nobody is asked.
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "forms/mainwindow/notepad.h"
#include "platform/sessionend.h"

void NotePad::followSession(SessionEnd &session) {
  connect(&session, &SessionEnd::ended, this, &NotePad::endSession);
#if QT_CONFIG(sessionmanager)
  // An X11 session manager asks before a logout; the logout may still be cancelled, so the program goes on.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &NotePad::commitSession);
#endif
  connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &NotePad::closeForSessionEnd);
  // A signal that came while the window was being made ended a box of its start-up, not the program.
  if (session.hasEnded()) QTimer::singleShot(0, this, &NotePad::endSession);
}

void NotePad::commitSession() { storeForSessionEnd(); }

void NotePad::endSession() {
  if (sessionEnding) return;
  sessionEnding = true;
  // Nobody is left to answer: the loop of every box open returns, its box
  // closing with its way out, and the handler that opened it ends with that
  // answer; a box it opens after answers so unseen.
  platform.refuseBoxes(true);
  QCoreApplication::exit(0);
}

void NotePad::closeForSessionEnd() {
  // Exit and the window's close box have dealt with the memo and the files themselves.
  if (!sessionEnding) return;
  storingForSessionEnd = true;
  memoLost = !storeForSessionEnd();
  storingForSessionEnd = false;
  MemoFile.close();
  BookFile.close();
}

bool NotePad::storeForSessionEnd() {
  platform.refuseBoxes(true);
  const bool stored = finishMemoInProgress();
  platform.refuseBoxes(sessionEnding);
  // Its box was refused; the line is all that can still tell of it. The files are as they were.
  if (!stored)
    std::fprintf(stderr, "%s\n",
                 qPrintable(tr("Norvane could not store the memo being written: %1").arg(MemoFile.errorString())));
  return stored;
}

int NotePad::exitStatus(int loopStatus) const { return memoLost ? 1 : loopStatus; }
