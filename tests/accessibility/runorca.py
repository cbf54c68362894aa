#!/usr/bin/python3
"""Starts the installed Orca through its own command-line entry point.

    runorca.py DEBUG_LOG PREFS_DIR

Two things differ from typing `orca --debug-file=DEBUG_LOG -u PREFS_DIR`:

- The debug log is written a line at a time. Orca opens it block-buffered,
  so what it has just spoken could sit unwritten for a long time, and the
  harness reads the log while Orca runs.
- Orca refuses to start while any other process named orca runs for this
  user id, anywhere on the machine. This Orca lives on a private display and
  a private bus, so another user's or another test's Orca is no concern of
  it; the check is skipped, and this process keeps the interpreter's name so
  that it does not stop another Orca from starting either.
"""

import importlib.machinery
import importlib.util
import sys

# Loading the command as a module would otherwise leave its compiled form in /usr/bin.
sys.dont_write_bytecode = True

debug_log, prefs_dir = sys.argv[1:3]

loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
spec = importlib.util.spec_from_loader("orca_command", loader)
command = importlib.util.module_from_spec(spec)
loader.exec_module(command)

from orca import debug  # noqa: E402 (the command above sets Orca's module path)

# What the command does for --debug-file, with line buffering.
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(debug_log, "w", buffering=1, encoding="utf-8")

command.otherOrcas = lambda: []
command.setProcessName = lambda name: False
sys.argv = ["orca", "--user-prefs", prefs_dir]
sys.exit(command.main())
