# SPDX-License-Identifier: MIT
"""What Orca, the screen reader, speaks, read from its debug log: the desktop
harness starts it (DesktopSession.start_screen_reader) and names the log.

  speech = SpokenOutput(log)
  speech.mark()
  ...                          # a key, a click
  speech.wait_for(lambda said: "Berechnen push button." in said, "Berechnen")
"""

import re

from waiting import wait_until

# Orca logs an utterance as SPEECH OUTPUT: 'text' followed by its voice; the
# echo of a key or a single character has a blank before the voice.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'( ?)\{'", re.DOTALL)
# Orca reads every application on the bus when it starts, and it may lag far
# behind the program on a loaded machine.
ORCA_DEADLINE = 60.0
# The end of Orca's work on an event, all it says of the event logged before it.
EVENT_DONE = "^^^^^ PROCESS OBJECT EVENT"


class SpokenOutput:
    """Orca's utterances, read from its debug log, leaving out key echo."""

    def __init__(self, log):
        self._log = log
        self._mark = 0

    def _read(self, start):
        try:
            with open(self._log, "rb") as log:
                log.seek(start)
                return log.read()
        except FileNotFoundError:
            return b""

    def another_reader(self):
        """A second reader of the same log, with a mark of its own."""
        return SpokenOutput(self._log)

    def mark(self):
        """What Orca logs from now on is what the next wait looks at."""
        self._mark += len(self._read(self._mark))

    def log_since_mark(self):
        return self._read(self._mark).decode(errors="replace")

    def since_mark(self):
        return [match.group(1) for match in UTTERANCE.finditer(self.log_since_mark()) if not match.group(2)]

    def readings_since_mark(self):
        """What Orca read from the program, single characters included: all
        but the echo of keys, which Orca speaks as the key's name and a blank
        ("left control ")."""
        return [match.group(1) for match in UTTERANCE.finditer(self.log_since_mark())
                if not match.group(1).endswith(" ")]

    def wait_until_handled(self, event):
        """Waits until Orca is done with an event it logs as `event`."""

        def handled():
            log = self.log_since_mark()
            start = log.find(f"OBJECT EVENT: {event}")
            return start >= 0 and log.find(EVENT_DONE, start) >= 0

        try:
            wait_until(handled, ORCA_DEADLINE, f"Orca to handle {event}", interval=0.2)
        except TimeoutError:
            raise AssertionError(f"Orca never handled {event}; it said {self.since_mark()}") from None

    def read(self, allowed, what):
        """Waits until Orca reads one of `allowed`; returns all it read."""
        return self.wait_for(lambda _: set(self.readings_since_mark()) & set(allowed)
                             and self.readings_since_mark(), what)

    def wait_for(self, condition, what):
        """Waits until condition(utterances since the mark) holds; fails
        with what was spoken when the deadline passes."""
        try:
            return wait_until(lambda: condition(self.since_mark()), ORCA_DEADLINE, what, interval=0.2)
        except TimeoutError:
            raise AssertionError(f"Orca never spoke {what}; it said {self.since_mark()}") from None

    def announcement_of(self, name):
        """Waits until Orca has announced the text field by its name and is
        done with that event; returns all it said of it, in one line."""

        def announced():
            log = self.log_since_mark()
            start = log.find(f"SPEECH OUTPUT: '{name} text.")
            end = log.find(EVENT_DONE, start)
            return start >= 0 and end >= 0 and log[start:end]

        try:
            said = wait_until(announced, ORCA_DEADLINE, f"Orca to announce {name!r}", interval=0.2)
        except TimeoutError:
            raise AssertionError(f"Orca never announced {name!r}; it said {self.since_mark()}") from None
        return " ".join(match.group(1) for match in UTTERANCE.finditer(said) if not match.group(2))
