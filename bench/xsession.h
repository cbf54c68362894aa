#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QString>

#include "benchtiming.h"
#include "xwatch.h"

struct _XDisplay;  // Xlib's, whose header's macros Qt's headers must not meet

// The real program on the X display, driven from outside: keys and clicks
// sent with XTest, and the first pixels its main window puts on the server
// after each seen through the DAMAGE extension, so the program runs as it
// always does. Expects no window manager: the program's first window mapped
// is its main window, which keeps the place it asks for.
class XSession {
 public:
  // The damaged area of the main window, in its own pixels.
  struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    void unite(const Area &other);
    int width() const { return right - left; }
    int height() const { return bottom - top; }
  };

  XSession();
  ~XSession();
  XSession(const XSession &) = delete;
  XSession &operator=(const XSession &) = delete;

  // Whether the display can be driven and watched; if not, why.
  bool ok() const { return m_x.problem.isEmpty(); }
  QString problem() const { return m_x.problem; }

  // Starts program in folder and waits until its main window has been
  // painted and has then been still for a while. False when it did not come up.
  bool start(const QString &program, const QString &folder);
  // Ends the program, if it runs.
  void stop();

  // The client area's height below the menu bar, for placing clicks by the window's table.
  int clientTop() const { return m_height - m_clientHeight; }
  void setClientHeight(int pixels) { m_clientHeight = pixels; }

  // Input, sent at once. A key is an X keysym name ("a", "Return", "BackSpace"),
  // with the modifiers held down around it ("Control_L", "Alt_L").
  void key(const char *name, const char *modifier = nullptr);
  void type(const QString &text);
  // A click of the left button at x, y of the client area.
  void click(int x, int y);
  // The area asked to be drawn again from what the program holds, as the
  // server asks when a window above it goes away: the bare repaint.
  void expose(const Area &area);

  // Milliseconds from start to the first pixels the main window drew since
  // the last forget(), or -1 when nothing came within timeoutMs.
  double firstPaint(bench::Clock::time_point start, int timeoutMs = 3000);
  // What the main window drew since the last forget().
  Area drawn() const { return m_area; }
  // Waits until the main window has drawn nothing for quietMs; returns what it drew meanwhile.
  Area settle(int quietMs);
  // Forgets what the main window drew so far.
  void forget();
  // Waits up to timeoutMs for the next drawing of the main window, as a text
  // cursor's blink: true when one came. Drawings right after it are the
  // input's, the next blink being half a second away.
  bool nextDrawing(int timeoutMs);
  // Waits for another of the program's windows (a box) to be mapped, or
  // unmapped; the keyboard then goes to it, or back to the main window, as a
  // window manager would have it.
  // Counted from the last expectBox(), so a box that came while the input's
  // first paint was awaited is not missed.
  void expectBox() { m_boxesSeen = m_boxesMapped, m_boxesGone = m_boxesUnmapped; }
  bool boxMapped(int timeoutMs);
  bool boxUnmapped(int timeoutMs);
  // The title of the box mapped last.
  QString boxTitle();

 private:
  // Handles what the server sent, waiting at most timeoutMs for the first event.
  void pump(int timeoutMs);

  XWatch m_x;                    // the connection, and why nothing can be timed
  _XDisplay *m_input = nullptr;  // XTest goes through Xlib

  pid_t m_pid = 0;
  xcb_window_t m_window = 0;
  quint32 m_clientBase = 0;  // the program's windows share their id's base
  quint32 m_damage = 0;
  int m_width = 0, m_height = 0, m_clientHeight = 0;
  int m_rootX = 0, m_rootY = 0;

  // What the events said since they were last looked at.
  bool m_drawn = false;
  bench::Clock::time_point m_drawnAt;
  Area m_area;
  int m_boxesMapped = 0, m_boxesUnmapped = 0, m_boxesSeen = 0, m_boxesGone = 0;
  xcb_window_t m_lastBox = 0;
};
