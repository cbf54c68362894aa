#include "xfirstpaint.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>

#include <QFile>
#include <QSet>
#include <QtGlobal>
#include <cstring>
#include <memory>
#include <vector>

#include "benchtiming.h"

extern char **environ;

namespace {

// xcb hands each reply to the caller as malloc'ed memory, so free() is the deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
  // The 1 asks only for an atom that exists already, so an unknown name gives XCB_ATOM_NONE
  // instead of being created.
  Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(strlen(name)), name), nullptr), &std::free);
  return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's bytes, empty when the window has none.
QByteArray property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr),
                                    &std::free);
  if (!r) return {};
  return QByteArray(static_cast<const char *>(xcb_get_property_value(r.get())), xcb_get_property_value_length(r.get()));
}

// The clients whose windows stand on the screen now, by the base of their ids.
QSet<quint32> clientsOnScreen(xcb_connection_t *c, xcb_window_t root, quint32 idMask) {
  QSet<quint32> bases;
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
  if (!tree) return bases;
  const xcb_window_t *children = xcb_query_tree_children(tree.get());
  // Clearing the bits a client picks itself leaves its base: with a mask of 0x1fffff, window
  // 0x2400007 gives 0x2400000.
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) bases.insert(children[i] & ~idMask);
  return bases;
}

// The shared libraries process pid has mapped, each counted once.
int mappedLibraries(pid_t pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  QSet<QByteArray> files;
  for (const QByteArray &line : maps.readAll().split('\n')) {
    const qsizetype at = line.indexOf('/');
    // A library has a line for each mapped segment; the path from the first slash on is the same
    // in them, so the set keeps one.
    if (at >= 0 && line.contains(".so")) files.insert(line.mid(at));
  }
  return int(files.size());
}

}  // namespace

XFirstPaint::XFirstPaint() : m_x(XWatch::connect()) {
  // The prefix ends in the equals sign, so a variable like QT_QPA_PLATFORMTHEME is still passed
  // on.
  for (char **e = environ; *e; ++e)
    if (!QByteArray(*e).startsWith("QT_QPA_PLATFORM=")) m_environment << QByteArray(*e);
}

XFirstPaint::~XFirstPaint() {
  if (m_x.connection) xcb_disconnect(m_x.connection);
}

QString XFirstPaint::describe() const {
  if (!ok()) return m_x.problem;
  const QString display = QStringLiteral("X display %1").arg(qEnvironmentVariable("DISPLAY"));
  const QByteArray check =
      property(m_x.connection, m_x.root, atom(m_x.connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() < int(sizeof(xcb_window_t))) return display + QStringLiteral(", no window manager");
  xcb_window_t wm = 0;
  memcpy(&wm, check.constData(), sizeof wm);
  const QByteArray name =
      property(m_x.connection, wm, atom(m_x.connection, "_NET_WM_NAME"), atom(m_x.connection, "UTF8_STRING"));
  return display + QStringLiteral(", window manager %1").arg(QString::fromUtf8(name));
}

double XFirstPaint::run(const QString &program, const QString &folder) {
  if (!ok()) return -1;
  drainEvents(m_x.connection);
  // Taken before the spawn, or the program's own windows could count as old and go unwatched.
  const QSet<quint32> before = clientsOnScreen(m_x.connection, m_x.root, m_x.idMask);

  const QByteArray path = QFile::encodeName(program), where = QFile::encodeName(folder);
  std::vector<char *> argv{const_cast<char *>(path.constData()), nullptr};
  std::vector<char *> envp;
  for (const QByteArray &e : m_environment) envp.push_back(const_cast<char *>(e.constData()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, where.constData());

  const bench::Clock::time_point start = bench::Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;

  QSet<quint32> watched;  // the damage objects on the program's windows
  double ms = -1;
  const int fd = xcb_get_file_descriptor(m_x.connection);
  while (ms < 0 && bench::msSince(start) < 10000 && !xcb_connection_has_error(m_x.connection)) {
    // Wakes after 100 ms at the latest, so the time limit is checked even when no event comes.
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 100);
    while (xcb_generic_event_t *e = xcb_poll_for_event(m_x.connection)) {
      const quint8 type = e->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t *>(e)->window;
        if (!before.contains(w & ~m_x.idMask)) {
          const xcb_damage_damage_t damage = xcb_generate_id(m_x.connection);
          // Reports once, when the damage stops being empty; it is not subtracted here, as one
          // report is enough.
          xcb_damage_create(m_x.connection, damage, w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          // xcb_poll_for_event() does not flush, so the request could otherwise stay in the
          // buffer.
          xcb_flush(m_x.connection);
          watched.insert(damage);
        }
      } else if (type == m_x.damageEvent && ms < 0 &&
                 watched.contains(reinterpret_cast<xcb_damage_notify_event_t *>(e)->damage)) {
        // The clock is read first, so that going through /proc does not add to the figure.
        ms = bench::msSince(start);
        m_libraries = mappedLibraries(pid);
      }
      std::free(e);
    }
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  return ms;
}
