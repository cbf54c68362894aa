"""The program's controls as AT-SPI shows them to any assistive tool, asked
directly rather than through what Orca makes of them.

Import this only once DBUS_SESSION_BUS_ADDRESS names the session's bus:
the AT-SPI library finds the accessibility bus through it when first used.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class Control:
    """A snapshot of one accessible object: what a screen reader can ask of it."""

    def __init__(self, obj):
        self.name = obj.get_name() or ""
        self.role = obj.get_role_name() or ""
        self.description = obj.get_description() or ""
        # The text as any tool reads it out, for a control that has text.
        self.text = None
        if obj.get_text_iface() is not None:
            self.text = Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))

    def __repr__(self):
        shown = f" text {self.text!r}" if self.text is not None else ""
        return f"{self.role} {self.name!r}{shown}"


class Program:
    def __init__(self, pid):
        self.pid = pid
        self.events = []
        self._listeners = []

    def application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except GLib.Error:
                continue  # an application that has just gone
        return None

    def _walk(self, obj, depth=0):
        yield obj
        if depth > 40:
            return
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is not None:
                yield from self._walk(child, depth + 1)

    def focused(self):
        """The control that has the keyboard focus, or None. The window's
        status line (a status bar) says it has the focus while its news is
        being read; the keyboard focus is still on the control."""
        try:
            app = self.application()
            if app is None:
                return None
            for obj in self._walk(app):
                if obj.get_state_set().contains(Atspi.StateType.FOCUSED) \
                        and obj.get_role() != Atspi.Role.STATUS_BAR:
                    return Control(obj)
        except GLib.Error:
            pass  # the control or the program went as it was asked
        return None

    def listen(self, *event_types):
        """Keeps every event of these types that comes from the program."""

        def heard(event):
            try:
                if event.source.get_process_id() != self.pid:
                    return
                source = Control(event.source)
            except GLib.Error:
                return
            data = event.any_data if isinstance(event.any_data, str) else None
            self.events.append((event.type, source, data))

        listener = Atspi.EventListener.new(heard)
        for t in event_types:
            listener.register(t)
        self._listeners.append(listener)

    @staticmethod
    def pump():
        """Takes the events that have come in; the listeners see them now."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
