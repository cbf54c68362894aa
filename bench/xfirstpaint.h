#pragma once

#include <xcb/xcb.h>

#include <QByteArrayList>
#include <QString>

#include "xwatch.h"

// Times a program from its start to the first pixels its window puts on an X
// server, watched from outside through the DAMAGE extension, so the program
// itself runs as it always does. Windows that stood on the screen before the
// program started, a window manager's frames among them, are not watched.
class XFirstPaint {
 public:
  // Connects to the server DISPLAY names; ok() says whether it can time anything.
  XFirstPaint();
  ~XFirstPaint();
  XFirstPaint(const XFirstPaint &) = delete;
  XFirstPaint &operator=(const XFirstPaint &) = delete;

  bool ok() const { return m_x.damageEvent != 0; }
  // The display and its window manager, if one runs, or why nothing can be timed.
  QString describe() const;

  // Starts program in folder, waits for the first paint of a window it makes
  // and ends it. Milliseconds from the start, or -1 when nothing was painted
  // within 10 s.
  double run(const QString &program, const QString &folder);
  // The shared libraries the program last run had mapped at its first paint.
  int librariesAtFirstPaint() const { return m_libraries; }

 private:
  XWatch m_x;  // the connection, and why nothing can be timed
  QByteArrayList m_environment;
  int m_libraries = 0;  // the programs', without the benchmark's own platform
};
