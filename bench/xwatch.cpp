/*
 * Opens the X connection that a watcher of other programs' windows needs, and empties its event
 * queue between runs. connect() goes step by step and returns at the first failure with problem
 * set, so read problem before relying on the other fields.
 */
#include "xwatch.h"

#include <xcb/damage.h>

#include <cstdlib>

XWatch XWatch::connect() {
  XWatch w;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    w.problem = QStringLiteral("no X display (DISPLAY is empty)");
    return w;
  }
  w.connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(w.connection)) {
    w.problem = QStringLiteral("the X display %1 cannot be reached").arg(qEnvironmentVariable("DISPLAY"));
    return w;
  }
  const xcb_setup_t *setup = xcb_get_setup(w.connection);
  w.root = xcb_setup_roots_iterator(setup).data->root;
  w.idMask = setup->resource_id_mask;
  const xcb_query_extension_reply_t *damage = xcb_get_extension_data(w.connection, &xcb_damage_id);
  if (!damage || !damage->present) {
    w.problem = QStringLiteral("the X server has no DAMAGE extension");
    return w;
  }
  std::free(xcb_damage_query_version_reply(
      w.connection, xcb_damage_query_version(w.connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(w.connection, w.root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(w.connection);
  // The server hands out extension event codes at run time, so the notify's offset is added to the
  // base it reported.
  w.damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
  return w;
}

void drainEvents(xcb_connection_t *connection) {
  // The focus itself is not wanted: the reply arrives after the events the server sent before it,
  // so the loop finds them queued.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  while (xcb_generic_event_t *e = xcb_poll_for_event(connection)) std::free(e);
}
