"""A private desktop for one run: an X server, a session bus with the
accessibility bus behind it, a window manager, Orca and the program.

Nothing here touches the desktop of whoever runs the tests: the display is
a new Xvfb one, the buses live in a private runtime folder, and HOME and the
XDG folders point into the run's own folder, where Orca keeps its settings.

This process makes itself a subreaper, so that what the bus starts on demand
(the accessibility bus launcher, its bus and the registry), which leaves its
parent, stays under this process. stop() ends every process under this one
by its pid, and the processes this one starts directly die with it even if
it is killed outright.
"""

import ctypes
import json
import os
import secrets
import select
import signal
import struct
import subprocess
import time

HERE = os.path.dirname(os.path.abspath(__file__))

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class SessionError(Exception):
    pass


def die_with_parent():
    """Run in a child as it starts: it is killed when this process ends."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _descendants(root):
    """The pids of every living process under root, deepest first."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name may hold blanks and parentheses; the fields after it do not.
        ppid = int(stat[stat.rindex(")") + 2 :].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    found = []

    def walk(pid):
        for child in children.get(pid, []):
            walk(child)
            found.append(child)

    walk(root)
    return found


def become_subreaper():
    """Orphans under this process are handed to it, not to init."""
    _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_descendants():
    """Ends every process under this one, by its pid: politely, then not."""
    me = os.getpid()
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in _descendants(me):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        end = time.monotonic() + 3
        while time.monotonic() < end:
            _reap()
            if not _descendants(me):
                return
            time.sleep(0.05)
    _reap()
    left = _descendants(me)
    if left:
        raise SessionError(f"processes {left} would not end")


def _write_cookie(path):
    """An X authority file whose one cookie is good for any display number,
    since Xvfb picks its number only as it starts."""
    name = b"MIT-MAGIC-COOKIE-1"
    cookie = secrets.token_bytes(16)

    def counted(b):
        return struct.pack(">H", len(b)) + b

    family_wild = 0xFFFF
    with open(path, "wb") as f:
        f.write(struct.pack(">H", family_wild) + counted(b"") + counted(b"") + counted(name) + counted(cookie))
    os.chmod(path, 0o600)


class Session:
    def __init__(self, folder, log):
        self.folder = folder
        self.log = log  # a function taking one line of progress
        self.run = os.path.join(folder, "run")
        self.home = os.path.join(folder, "home")
        self.logs = os.path.join(folder, "logs")
        for d in (self.run, self.home, self.logs):
            os.makedirs(d, mode=0o700, exist_ok=True)
        self.orca_log = os.path.join(self.logs, "orca-debug.log")
        self.env = self._environment()
        self.program = None
        self._started = []
        become_subreaper()

    def _environment(self):
        # Nothing of the caller's desktop, language or Python is passed on.
        dropped = ("DBUS_", "XDG_", "QT_", "LC_", "WAYLAND", "AT_SPI", "GTK_", "SESSION_MANAGER", "PYTHON")
        env = {
            k: v
            for k, v in os.environ.items()
            if not k.startswith(dropped) and k not in ("DISPLAY", "XAUTHORITY", "LANGUAGE", "HOME", "DESKTOP_SESSION")
        }
        env.update(
            HOME=self.home,
            XDG_RUNTIME_DIR=self.run,
            XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
            XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
            XAUTHORITY=os.path.join(self.run, "Xauthority"),
            # Orca and the program speak and are spoken in English.
            LANG="C.UTF-8",
            # GSettings in memory: no dconf service is started, nothing is kept.
            GSETTINGS_BACKEND="memory",
        )
        return env

    def _spawn(self, name, argv, **kw):
        out = open(os.path.join(self.logs, name + ".log"), "wb")
        proc = subprocess.Popen(
            argv, env=kw.pop("env", self.env), stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
            preexec_fn=die_with_parent, **kw)
        out.close()
        self._started.append((name, proc))
        return proc

    def _read_line(self, fd, what, timeout=20):
        got = b""
        end = time.monotonic() + timeout
        while not got.endswith(b"\n"):
            left = end - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise SessionError(f"{what} did not start within {timeout} s")
            chunk = os.read(fd, 256)
            if not chunk:
                raise SessionError(f"{what} ended as it started; see {self.logs}")
            got += chunk
        return got.decode().strip()

    def start_display(self):
        _write_cookie(self.env["XAUTHORITY"])
        r, w = os.pipe()
        # A key held while Orca reads (test_screenreader.py) must not repeat.
        self._spawn("xvfb", ["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                             "-ardelay", "10000", "-noreset", "-auth", self.env["XAUTHORITY"]], pass_fds=(w,))
        os.close(w)
        try:
            self.env["DISPLAY"] = ":" + self._read_line(r, "Xvfb")
        finally:
            os.close(r)
        self.log(f"display {self.env['DISPLAY']}")

    def start_bus(self):
        # The session bus listens in the private runtime folder; the
        # accessibility bus launcher is started by it when Qt or Orca asks
        # for org.a11y.Bus, with this environment (DISPLAY included).
        r, w = os.pipe()
        self._spawn("session-bus", ["dbus-daemon", "--session", "--nofork", f"--print-address={w}",
                                    "--address=unix:path=" + os.path.join(self.run, "bus")], pass_fds=(w,))
        os.close(w)
        try:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(r, "The session bus")
        finally:
            os.close(r)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]
        self.log("session bus up")

    def start_window_manager(self):
        self._spawn("openbox", ["openbox", "--sm-disable"])

    def start_orca(self):
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs, exist_ok=True)
        _write_orca_settings(os.path.join(prefs, "user-settings.conf"))
        self._spawn("orca", ["/usr/bin/python3", os.path.join(HERE, "runorca.py"), self.orca_log, prefs])

    def start_program(self, program, data):
        env = dict(self.env)
        env.update(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   # No print server answers here, whatever the machine has: the
                   # Print picture finds no printer and offers a PDF file.
                   CUPS_SERVER=os.path.join(self.run, "no-print-server"))
        if "ASAN_OPTIONS" in env:
            # Under AddressSanitizer's strict string checks, libxkbcommon-x11's
            # strndup of a name in an X reply is taken for an overflow, and Qt's
            # xcb platform cannot start at all. The option that follows wins.
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        self.program = self._spawn("norvane", [program], cwd=data, env=env)
        return self.program

    def check_alive(self):
        for name, proc in self._started:
            if proc.poll() is not None and proc is not self.program:
                raise SessionError(f"{name} ended (status {proc.returncode}); see {self.logs}/{name}.log")

    def xdotool(self, *args):
        try:
            r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=15)
        except subprocess.TimeoutExpired:
            raise SessionError(f"xdotool {' '.join(args)} did not finish within 15 s")
        if r.returncode != 0:
            raise SessionError(f"xdotool {' '.join(args)}: {r.stderr.strip()}")

    def stop(self):
        for _, proc in self._started:
            proc.poll()
        end_descendants()


def _write_orca_settings(path):
    # Orca's defaults, except: no speech server (what it would speak still
    # goes to the debug log, which is all this harness reads, and the machine
    # needs no sound device), and no braille display to look for.
    settings = {
        "general": {"speechServerFactory": "", "enableSpeech": True, "enableBraille": False},
        "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
        "pronunciations": {},
        "keybindings": {},
    }
    with open(path, "w") as f:
        json.dump(settings, f, indent=4)
