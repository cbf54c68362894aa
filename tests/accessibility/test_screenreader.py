#!/usr/bin/python3
"""Drives the real Norvane window with the keyboard alone, as a blind user
would, under Orca 43 on a private desktop, and checks what Orca says after
each step of steps.STEPS and what AT-SPI shows of the focused control.

    test_screenreader.py NORVANE [--report FILE] [--logs FOLDER]

Prints, for every step, the keys, every utterance and the focused control,
with what was wrong, and writes the same report to FILE. On a failure the
logs of the run (Orca's debug log among them) are copied to FOLDER. Each
attempt runs in a child process with a desktop of its own; a desktop that
does not come up is started again, twice at most. Ends with status 0 when
every step holds.
"""

import argparse
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # the source folder stays as it is

import session as desktop  # noqa: E402
import steps  # noqa: E402
from speech import SpeechLog  # noqa: E402

ATTEMPTS = 3
START_AGAIN = 75  # an attempt's status when its desktop did not come up
RUN_MOST = 300.0  # seconds for all the steps of one attempt, the wait for the alarm among them
ATTEMPT_MOST = 600.0  # seconds for one attempt in all, its desktop's start and end with its steps
# Keys that open a box on their press (Enter, and Space on a box's button).
HELD = {"Return", "space"}
# The window's timer first ticks 56 seconds after the window is made, which
# is a few seconds at most after the program starts.
FIRST_TICK = 56
START_TIME = 8

# What the harness runs, and the Debian package each comes from.
COMMANDS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "/usr/bin/orca": "orca",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/libexec/at-spi2-registryd": "at-spi2-core",
}
MODULES = {"gi": "python3-gi", "orca": "orca"}


def missing_packages():
    lacking = set()
    for command, package in COMMANDS.items():
        if not shutil.which(command):
            lacking.add(package)
    for module, package in MODULES.items():
        if importlib.util.find_spec(module) is None:
            lacking.add(package)
    if "gi" not in lacking:
        import gi

        try:
            gi.require_version("Atspi", "2.0")
        except ValueError:
            lacking.add("gir1.2-atspi-2.0")
    return sorted(lacking)


def orca_version():
    from orca.orca_platform import version

    return version


class StartFailed(Exception):
    pass


class Attempt:
    def __init__(self, program, folder, out):
        self.program = program
        self.out = out
        self.data = os.path.join(folder, "data")
        os.makedirs(self.data)
        self.started = time.monotonic()
        self.session = desktop.Session(folder, self.progress)
        self.speech = SpeechLog(self.session.orca_log)
        self.results = []

    def progress(self, line):
        print(f"[{time.monotonic() - self.started:6.2f} s] {line}", file=self.out, flush=True)

    def start(self):
        s = self.session
        try:
            s.start_display()
            s.start_bus()
        except desktop.SessionError as e:
            raise StartFailed(str(e))
        s.start_window_manager()
        s.start_orca()
        if not self.speech.wait_for("Screen reader on", most=30, alive=s.check_alive):
            raise StartFailed("Orca did not say 'Screen reader on' within 30 s")
        self.speech.settle(quiet=0.5, least=0.5)
        self.progress("Orca is up")
        # AT-SPI is first used here, with the session's bus in the environment.
        import accessible

        self.offset = self.speech.size()
        alarm = self.write_fixtures()
        proc = s.start_program(self.program, self.data)
        self.progress(f"Norvane started, pid {proc.pid}; the alarm memo is due at {alarm}")
        self.target = accessible.Program(proc.pid)
        # Everything that can carry text, for the masked prompts' check.
        self.target.listen("object:text-changed", "object:property-change:accessible-name",
                           "object:property-change:accessible-description",
                           "object:property-change:accessible-value", "object:text-selection-changed")

    def write_fixtures(self):
        """Writes the data files with the alarm memo due at the first tick, and
        returns its time. The program is started once that tick is bound to
        fall well inside a minute: a tick near the minute's end could fall in
        the next one, and one near its start be followed by a second tick in
        the same minute, which would bring the memo up again."""
        while not 4 <= (time.time() + FIRST_TICK) % 60 <= 58 - START_TIME:
            time.sleep(0.2)
        # The program writes times as United States English does, as the harness's C locale does.
        alarm = time.strftime("%I:%M %p", time.localtime(time.time() + FIRST_TICK + START_TIME / 2))
        for name, content in steps.fixtures(alarm).items():
            with open(os.path.join(self.data, name), "wb") as f:
                f.write(content)
        return alarm

    def send(self, step):
        for key in step.keys:
            if key in HELD:
                # Held until Orca has done with what the press set off: Orca
                # 43 takes a key's release for the window it comes from, and a
                # box that opened at the press and is not yet read by then is
                # never read (the X server's repeat waits longer than this).
                self.session.xdotool("keydown", key)
                self.speech.settle(quiet=0.3, least=0.2, most=3.0, idle=self.target.pump)
                self.session.xdotool("keyup", key)
            else:
                self.session.xdotool("key", "--delay", "100", key)
        if step.typed:
            self.session.xdotool("type", "--delay", "150", step.typed)

    def outcome(self, step):
        """Waits for what the step must say and for the focus it must leave,
        then for Orca to go quiet; returns the utterances and the focus."""
        end = time.monotonic() + step.most
        next_look = 0
        focus = None
        while time.monotonic() < end:
            self.target.pump()
            spoken = self.speech.since(self.offset)
            if all(_heard(p, spoken) for p in step.says):
                if step.focus is None or step.ends:
                    break
                if time.monotonic() >= next_look:
                    focus = self.target.focused()
                    if _focus_matches(step.focus, focus):
                        break
                    next_look = time.monotonic() + 0.3
            if step.ends and self.session.program.poll() is not None:
                break
            time.sleep(0.05)
        self.speech.settle(quiet=0.8, least=0.2, idle=self.target.pump)
        spoken = self.speech.since(self.offset)
        self.offset = self.speech.size()
        if step.focus is not None:
            focus = self.target.focused()
        return spoken, focus

    def run_step(self, number, step, start_up):
        if not start_up:
            self.target.events.clear()
            self.offset = self.speech.size()
            self.send(step)
        spoken, focus = self.outcome(step)
        result = Result(number, step, spoken, focus)
        for phrase in step.says:
            if not _heard(phrase, spoken):
                result.wrong.append(f"not said: {phrase!r}")
        for phrase in step.quiet:
            if _heard(phrase, spoken):
                result.wrong.append(f"said, and must not be: {phrase!r}")
        if step.focus is not None and not _focus_matches(step.focus, focus):
            result.wrong.append(f"focus should be {step.focus[0]} {step.focus[1]!r}, is {focus!r}")
        if step.masked:
            self.check_masked(step, spoken, focus, result)
        else:
            # Opening or closing a prompt as much as typing into it: no event of a password field holds a
            # character of the password.
            password = set(steps.PASSWORD.casefold())
            leaked = [(kind, data) for kind, source, data in self.target.events
                      if source.role == "password text" and data and set(data.casefold()) & password]
            if leaked:
                result.wrong.append(f"AT-SPI events of a password field carried its characters: {leaked}")
        for fault in step.faults:
            if fault.unspoken:
                seen = not _heard(fault.unspoken, spoken)
                result.faults.append((fault.what, seen, f"{fault.unspoken!r} not said" if seen else ""))
        if step.ends:
            self.check_end(result)
        return result

    def check_masked(self, step, spoken, focus, result):
        typed = set(step.typed.casefold())
        seen = []
        # Asked directly, the prompt gives nothing typed back: not its text, its name or its description.
        if focus is not None:
            for what, value in (("text", focus.text), ("name", focus.name), ("description", focus.description)):
                if set((value or "").casefold()) & typed:
                    seen.append(f"the masked field's {what} gives typed characters: {value!r}")
        # Nor does any event of the step (an inserted text, a name or value changed).
        carried = [(kind, data) for kind, _, data in self.target.events if data and set(data.casefold()) & typed]
        if carried:
            seen.append(f"AT-SPI events carried typed characters: {carried}")
        heard = [u for u in spoken if u.casefold() in typed or step.typed.casefold() in u.casefold()]
        if heard:
            seen.append(f"Orca said the typed characters: {heard}")
        for fault in step.faults:
            if fault.what == steps.PASSWORD_SPOKEN:
                result.faults.append((fault.what, bool(seen), "; ".join(seen)))
        if not any(f.what == steps.PASSWORD_SPOKEN for f in step.faults):
            result.wrong.extend(seen)

    def check_end(self, result):
        try:
            status = self.session.program.wait(timeout=60)
        except subprocess.TimeoutExpired:
            result.wrong.append("the program did not end within 60 s")
            return
        if status != 0:
            result.wrong.append(f"the program ended with status {status}; see its log")

    def program_output(self, lines=20):
        """The end of what the program wrote, for a run that went wrong."""
        with open(os.path.join(self.session.logs, "norvane.log"), errors="replace") as f:
            return "".join(f.readlines()[-lines:])

    def run(self):
        for number, step in enumerate(steps.STEPS, 1):
            if time.monotonic() - self.started > RUN_MOST:
                self.progress(f"out of time at step {number}")
                return False
            self.session.check_alive()
            if self.session.program.poll() is not None:
                self.progress(f"Norvane ended (status {self.session.program.returncode}) before step {number}")
                return False
            result = self.run_step(number, step, start_up=number == 1)
            if number == 1 and result.wrong:
                if self.session.program.poll() is not None:
                    self.progress(f"Norvane ended (status {self.session.program.returncode}) as it started")
                    return False
                raise StartFailed("start-up: " + "; ".join(result.wrong) + f"; Orca said {result.spoken}")
            self.results.append(result)
            result.report(self.out)
        return all(not r.wrong for r in self.results)


class Result:
    def __init__(self, number, step, spoken, focus):
        self.number, self.step, self.spoken, self.focus = number, step, spoken, focus
        self.wrong = []
        self.faults = []  # (what, still seen, detail)

    def report(self, out):
        s = self.step
        keys = " ".join(s.keys) + (f" type {s.typed!r}" if s.typed else "")
        print(f"{'PASS' if not self.wrong else 'FAIL'} {self.number:2}. {s.name} [{keys or 'none'}]", file=out)
        print(f"         said:  {' | '.join(self.spoken) if self.spoken else '(nothing)'}", file=out)
        if self.focus is not None:
            print(f"         focus: {self.focus!r}", file=out)
        for w in self.wrong:
            print(f"         WRONG: {w}", file=out)
        for what, seen, detail in self.faults:
            state = "still seen" if seen else "NOT SEEN (put right? then make it a check)"
            print(f"         known fault {state}: {what}" + (f": {detail}" if detail else ""), file=out)
        out.flush()


def _heard(phrase, spoken):
    return any(phrase in u for u in spoken)


def _focus_matches(expected, control):
    role, name = expected
    return control is not None and control.role == role and name in control.name


def attempt(number, program, report_path):
    """One attempt in this process: the status for the supervisor."""
    desktop.become_subreaper()
    folder = tempfile.mkdtemp(prefix="norvane-screenreader-")
    keep = os.environ.get("NORVANE_SCREENREADER_LOGS")
    status = 1
    with open(report_path, "a") as out:

        class Tee:
            def write(self, text):
                out.write(text)
                sys.stdout.write(text)

            def flush(self):
                out.flush()
                sys.stdout.flush()

        tee = Tee()
        print(f"Attempt {number} of {ATTEMPTS}", file=tee)
        run = None
        try:
            run = Attempt(program, folder, tee)
            run.start()
            status = 0 if run.run() else 1
            if status and run.session.program.poll():
                print("Norvane's output ended with:\n" + run.program_output(), file=tee)
        except StartFailed as e:
            print(f"The desktop did not come up: {e}", file=tee)
            status = START_AGAIN
        except desktop.SessionError as e:
            print(f"The session broke: {e}", file=tee)
        finally:
            try:
                if run is not None:
                    run.session.stop()
                else:
                    desktop.end_descendants()
            except desktop.SessionError as e:
                print(str(e), file=tee)
                status = 1
            if run is not None:
                _summary(run.results, tee)
            if status != 0 and keep:
                shutil.rmtree(keep, ignore_errors=True)
                shutil.copytree(os.path.join(folder, "logs"), keep)
                print(f"The logs of this attempt are in {keep}", file=tee)
            shutil.rmtree(folder, ignore_errors=True)
    return status


def _summary(results, out):
    if not results:
        return
    failed = [r for r in results if r.wrong]
    faults = {}
    for r in results:
        for what, seen, _ in r.faults:
            faults.setdefault(what, []).append((r.number, seen))
    print(f"\n{len(results)} steps, {len(results) - len(failed)} passed, {len(failed)} failed", file=out)
    for what, where in faults.items():
        seen = [n for n, s in where if s]
        gone = [n for n, s in where if not s]
        line = f"known fault: {what}: seen at steps {seen}" if seen else f"known fault: {what}: seen at no step"
        print(line + (f", not seen at steps {gone}" if gone else ""), file=out)


def supervise(args):
    lacking = missing_packages()
    if lacking:
        print("FAILED: the screen-reader test needs the Debian packages " + ", ".join(lacking) +
              "; scripts/test installs them from scripts/packages.txt.")
        return 1
    version = orca_version()
    if not version.startswith("43."):
        print(f"FAILED: the expected words are those of Orca 43; this is Orca {version}.")
        return 1
    print(f"Orca {version}")
    desktop.become_subreaper()
    started = time.monotonic()
    open(args.report, "w").close()  # the attempts add to it
    env = dict(os.environ)
    if args.logs:
        # Logs left by an earlier failure would be taken for this run's.
        shutil.rmtree(args.logs, ignore_errors=True)
        env["NORVANE_SCREENREADER_LOGS"] = os.path.abspath(args.logs)
    for number in range(1, ATTEMPTS + 1):
        child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--attempt", str(number), args.program,
                                  "--report", args.report], env=env, preexec_fn=desktop.die_with_parent)
        try:
            status = child.wait(timeout=ATTEMPT_MOST)
        except subprocess.TimeoutExpired:
            print(f"FAILED: attempt {number} did not end within {ATTEMPT_MOST:.0f} s.")
            status = 1
        finally:
            desktop.end_descendants()
        if status != START_AGAIN:
            break
    else:
        print(f"FAILED: the desktop did not come up in {ATTEMPTS} attempts.")
    print(f"Run time: {time.monotonic() - started:.1f} s")
    return status


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--report", default="screenreader-report.txt")
    parser.add_argument("--logs", help="where the logs of a failed attempt go")
    parser.add_argument("--attempt", type=int, help=argparse.SUPPRESS)
    args = parser.parse_args()
    # A polite end (ctest's, or Ctrl+C) still ends every process started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if args.attempt:
        return attempt(args.attempt, args.program, args.report)
    return supervise(args)


if __name__ == "__main__":
    sys.exit(main())
