#pragma once

#include <xcb/xcb.h>

#include <QString>

// A connection to the X server that DISPLAY names, made ready to watch other
// programs' windows from outside: the DAMAGE extension set up, and the root's
// structure watched, so that top-level windows announce their mapping.
struct XWatch {
  xcb_connection_t *connection = nullptr;  // the caller's to disconnect, even when problem is set
  xcb_window_t root = 0;
  quint32 idMask = 0;      // a window's id less its client's base
  quint8 damageEvent = 0;  // set only when the watch is ready
  QString problem;         // why it cannot watch; empty when it can

  static XWatch connect();
};

// Throws away the events left from a run before, once the server has sent all it had.
void drainEvents(xcb_connection_t *connection);
