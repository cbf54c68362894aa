"""What Orca speaks, read from its debug log.

Orca writes each utterance to its debug log as it hands it to the speech
server (whether or not there is one), one entry per utterance:

    04:41:31.158062 - SPEECH OUTPUT: 'Norvane frame.'{'established': False}

An entry that spans lines goes on with lines indented by 18 blanks. The log
also holds everything else Orca does, which is what tells when it has
finished with a key: once the log stops growing, Orca is idle.
"""

import os
import re
import time

_ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ", re.M)
_CONTINUED = "\n" + " " * 18
# The words, then an optional voice name and the voice's settings.
_SPEECH = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$", re.S)


def utterances(text):
    """The utterances in a stretch of the log, in order."""
    found = []
    starts = [m.end() for m in _ENTRY.finditer(text)]
    ends = [m.start() for m in _ENTRY.finditer(text)][1:] + [len(text)]
    for start, end in zip(starts, ends):
        entry = text[start:end].rstrip("\n").replace(_CONTINUED, "\n")
        m = _SPEECH.match(entry)
        if m:
            found.append(m.group(1).strip())
    return found


class SpeechLog:
    def __init__(self, path):
        self.path = path

    def size(self):
        try:
            return os.path.getsize(self.path)
        except FileNotFoundError:
            return 0

    def since(self, offset):
        """The utterances written after offset (a size() taken earlier)."""
        with open(self.path, "rb") as f:
            f.seek(offset)
            return utterances(f.read().decode("utf-8", "replace"))

    def settle(self, quiet=0.8, least=0.4, most=15.0, idle=None):
        """Waits until the log has not grown for `quiet` seconds, but at
        least `least` seconds in all; gives up after `most`. idle() runs in
        between (the AT-SPI events are taken then). Returns False on giving up."""
        start = time.monotonic()
        last_size, last_change = self.size(), start
        while True:
            if idle:
                idle()
            time.sleep(0.05)
            now = time.monotonic()
            size = self.size()
            if size != last_size:
                last_size, last_change = size, now
            if now - start >= least and now - last_change >= quiet:
                return True
            if now - start >= most:
                return False

    def wait_for(self, phrase, offset=0, most=30.0, idle=None, alive=None):
        """Waits until an utterance holding phrase appears after offset."""
        end = time.monotonic() + most
        while time.monotonic() < end:
            if idle:
                idle()
            if alive:
                alive()
            if self.size() > offset and any(phrase in u for u in self.since(offset)):
                return True
            time.sleep(0.1)
        return False
