#include "xsession.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>

#include <QByteArrayList>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Xlib's macros (Bool, Status, True) after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char **environ;

void XSession::Area::unite(const Area &other) {
  // An empty area is skipped because its zeros would pull left and top to the origin. Uniting
  // 10,10,20,20 with 15,5,30,12 gives 10,5,30,20.
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

XSession::XSession() : m_x(XWatch::connect()) {
  if (!m_x.problem.isEmpty()) return;
  m_input = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!m_input) {
    m_x.problem =
        QStringLiteral("the X display %1 cannot be reached through Xlib").arg(qEnvironmentVariable("DISPLAY"));
  } else if (!XTestQueryExtension(m_input, &event, &error, &major, &minor)) {
    m_x.problem = QStringLiteral("the X server has no XTEST extension");
  }
}

XSession::~XSession() {
  stop();
  if (m_input) XCloseDisplay(m_input);
  if (m_x.connection) xcb_disconnect(m_x.connection);
}

bool XSession::start(const QString &program, const QString &folder) {
  stop();
  drainEvents(m_x.connection);

  QByteArrayList environment;
  for (char **e = environ; *e; ++e)
    if (!QByteArray(*e).startsWith("QT_QPA_PLATFORM=")) environment << QByteArray(*e);
  std::vector<char *> envp;
  for (QByteArray &e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const QByteArray path = QFile::encodeName(program), where = QFile::encodeName(folder);
  std::vector<char *> argv{const_cast<char *>(path.constData()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, where.constData());
  const int spawned = posix_spawn(&m_pid, path.constData(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    m_pid = 0;
    return false;
  }

  // The first window it maps that is no menu or tooltip is the main window.
  const bench::Clock::time_point begun = bench::Clock::now();
  const int fd = xcb_get_file_descriptor(m_x.connection);
  while (!m_window && bench::msSince(begun) < 20000) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 100);
    while (xcb_generic_event_t *e = xcb_poll_for_event(m_x.connection)) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && !m_window) {
        const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
        if (!map->override_redirect) m_window = map->window;
      }
      std::free(e);
    }
  }
  if (!m_window) return false;
  m_clientBase = m_window & ~m_x.idMask;
  m_damage = xcb_generate_id(m_x.connection);
  xcb_damage_create(m_x.connection, m_damage, m_window, XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
  using Geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>;
  const Geometry g(xcb_get_geometry_reply(m_x.connection, xcb_get_geometry(m_x.connection, m_window), nullptr),
                   &std::free);
  using Place = std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>;
  const Place at(xcb_translate_coordinates_reply(
                     m_x.connection, xcb_translate_coordinates(m_x.connection, m_window, m_x.root, 0, 0), nullptr),
                 &std::free);
  if (!g || !at) return false;
  m_width = g->width;
  m_height = g->height;
  m_rootX = at->dst_x;
  m_rootY = at->dst_y;
  // Without a window manager the keyboard goes where the server is told.
  xcb_set_input_focus(m_x.connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
  xcb_flush(m_x.connection);
  forget();
  if (firstPaint(begun, 20000) < 0) return false;
  settle(500);
  return true;
}

void XSession::stop() {
  // kill() with pid 0 would signal this process's whole group.
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  m_pid = 0;
  // start() looks for a main window only while this is zero.
  m_window = 0;
  m_damage = 0;
}

// A keycode stands for a key and not for a letter's case, so a capital needs Shift_L as the
// modifier. XFlush() sends the whole group at the end.
void XSession::key(const char *name, const char *modifier) {
  const KeyCode code = XKeysymToKeycode(m_input, XStringToKeysym(name));
  const KeyCode held = modifier ? XKeysymToKeycode(m_input, XStringToKeysym(modifier)) : 0;
  if (held) XTestFakeKeyEvent(m_input, held, True, CurrentTime);
  XTestFakeKeyEvent(m_input, code, True, CurrentTime);
  XTestFakeKeyEvent(m_input, code, False, CurrentTime);
  if (held) XTestFakeKeyEvent(m_input, held, False, CurrentTime);
  XFlush(m_input);
}

void XSession::type(const QString &text) {
  for (const QChar c : text) {
    // Letters and digits are their own keysym names, but a space has to be spelled out.
    const QByteArray name = c == u' ' ? QByteArray("space") : QString(c).toLatin1();
    key(name.constData());
  }
}

// Needs setClientHeight() first. With a window at root y 50, 600 high and a client height of 570,
// y 10 lands at 50 + 30 + 10 = 90.
void XSession::click(int x, int y) {
  XTestFakeMotionEvent(m_input, -1, m_rootX + x, m_rootY + clientTop() + y, CurrentTime);
  XTestFakeButtonEvent(m_input, 1, True, CurrentTime);
  XTestFakeButtonEvent(m_input, 1, False, CurrentTime);
  XFlush(m_input);
}

// The 1 asks for Expose events. In the X protocol a width or height of 0 reaches to the window's
// edge, so a default area covers the whole window.
void XSession::expose(const Area &area) {
  xcb_clear_area(m_x.connection, 1, m_window, qint16(area.left), qint16(area.top), quint16(area.width()),
                 quint16(area.height()));
  xcb_flush(m_x.connection);
}

void XSession::forget() {
  m_drawn = false;
  m_area = {};
}

// Handles the queued events and waits just once, when the queue is first found empty. Events other
// than drawings end the wait too, so callers loop on their own condition.
void XSession::pump(int timeoutMs) {
  bool waited = false;
  for (;;) {
    xcb_generic_event_t *e = xcb_poll_for_event(m_x.connection);
    if (!e) {
      if (waited || xcb_connection_has_error(m_x.connection)) return;
      pollfd p{xcb_get_file_descriptor(m_x.connection), POLLIN, 0};
      ::poll(&p, 1, std::max(0, timeoutMs));
      waited = true;
      continue;
    }
    const quint8 type = e->response_type & 0x7f;
    if (type == m_x.damageEvent) {
      const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(e);
      if (d->damage == m_damage) {
        // Just the first drawing since forget() sets the time; later ones only widen the area.
        if (!m_drawn) m_drawnAt = bench::Clock::now();
        m_drawn = true;
        m_area.unite({d->area.x, d->area.y, d->area.x + d->area.width, d->area.y + d->area.height});
        // Repaired at once, so that the next drawing is told again.
        xcb_damage_subtract(m_x.connection, m_damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_x.connection);
      }
    } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
      // A window of the program's own other than the main window and its menus: a box.
      const bool mapped = type == XCB_MAP_NOTIFY;
      const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(e)->window
                                    : reinterpret_cast<xcb_unmap_notify_event_t *>(e)->window;
      const bool menu = mapped && reinterpret_cast<xcb_map_notify_event_t *>(e)->override_redirect;
      if (w != m_window && (w & ~m_x.idMask) == m_clientBase && !menu) {
        ++(mapped ? m_boxesMapped : m_boxesUnmapped);
        if (mapped) m_lastBox = w;
      }
    }
    std::free(e);
  }
}

// Returns at once if pump() has already seen a drawing. The + 1 makes up for the cut to whole
// milliseconds: with 0.4 ms left, pump(0) would not wait and the loop would spin.
double XSession::firstPaint(bench::Clock::time_point start, int timeoutMs) {
  while (!m_drawn && bench::msSince(start) < timeoutMs) pump(int(timeoutMs - bench::msSince(start)) + 1);
  return m_drawn ? std::chrono::duration<double, std::milli>(m_drawnAt - start).count() : -1;
}

// Each drawing starts the quiet time anew: with quietMs 500 and drawings at 100 and 300 ms it
// returns at about 800 ms. There is no overall limit, so a window that draws more often than
// quietMs keeps it waiting.
XSession::Area XSession::settle(int quietMs) {
  Area all;
  for (;;) {
    forget();
    const bench::Clock::time_point since = bench::Clock::now();
    while (!m_drawn && bench::msSince(since) < quietMs) pump(int(quietMs - bench::msSince(since)) + 1);
    all.unite(m_area);
    if (!m_drawn) return all;
  }
}

bool XSession::nextDrawing(int timeoutMs) {
  forget();
  const bench::Clock::time_point since = bench::Clock::now();
  while (!m_drawn && bench::msSince(since) < timeoutMs) pump(int(timeoutMs - bench::msSince(since)) + 1);
  const bool drawn = m_drawn;
  // So that this drawing is not taken for the answer to the next input.
  forget();
  return drawn;
}

// A box that pump() counted during an earlier wait makes the counters differ, so this returns
// without waiting. Several boxes mapped by then count as one, and the last gets the keyboard.
bool XSession::boxMapped(int timeoutMs) {
  const bench::Clock::time_point since = bench::Clock::now();
  while (m_boxesMapped == m_boxesSeen && bench::msSince(since) < timeoutMs)
    pump(int(timeoutMs - bench::msSince(since)) + 1);
  if (m_boxesMapped == m_boxesSeen) return false;
  m_boxesSeen = m_boxesMapped;
  xcb_set_input_focus(m_x.connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_lastBox, XCB_CURRENT_TIME);
  xcb_flush(m_x.connection);
  return true;
}

bool XSession::boxUnmapped(int timeoutMs) {
  const bench::Clock::time_point since = bench::Clock::now();
  while (m_boxesUnmapped == m_boxesGone && bench::msSince(since) < timeoutMs)
    pump(int(timeoutMs - bench::msSince(since)) + 1);
  if (m_boxesUnmapped == m_boxesGone) return false;
  m_boxesGone = m_boxesUnmapped;
  xcb_set_input_focus(m_x.connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
  xcb_flush(m_x.connection);
  return true;
}

QString XSession::boxTitle() {
  const auto atom = [this](const char *name) {
    using Reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>;
    const Reply r(
        xcb_intern_atom_reply(m_x.connection, xcb_intern_atom(m_x.connection, 1, quint16(strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;
  const Reply r(
      xcb_get_property_reply(
          m_x.connection,
          xcb_get_property(m_x.connection, 0, m_lastBox, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256), nullptr),
      &std::free);
  if (!r) return {};
  return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r.get())),
                           xcb_get_property_value_length(r.get()));
}
