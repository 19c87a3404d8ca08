# SPDX-License-Identifier: MIT
"""What a user of Orca, the desktop's screen reader, hears: each field's whole
value after its name when the focus lands in it, and the error dialog's
alert before anything else when it opens.

Orca and speech-dispatcher run in the private session with settings of
their own; Orca's debug log records each utterance it sends to the voice."""

import os
import re
import shutil
import unittest

import program_under_test as put
from program_under_test import (CLOSE_BUTTON, DIALOG_CAPTION, ENTRY_FIELDS, FIXED_LINES, OUTPUT_DIR,
                                RESULT_FIELDS, SOLVE_BUTTON, ProgramTestCase)

# Orca logs an utterance as SPEECH OUTPUT: 'text' followed by its voice; the
# echo of a key or a single character has a blank before the voice.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'( ?)\{'", re.DOTALL)
# Orca reads every application on the bus when it starts, and it may lag far
# behind the program on a loaded machine.
ORCA_DEADLINE = 60.0
# The end of Orca's work on an event, all it says of the event logged before it.
EVENT_DONE = "^^^^^ PROCESS OBJECT EVENT"

# After 1; -1000000; 10000 and Berechnen, Tab from Close visits these fields.
TABBED_FIELDS = [
    ("Koeffizient A", "1"),
    ("Koeffizient B", "-1000000"),
    ("Koeffizient C", "10000"),
    ("x1", "1.000.000,00"),
    ("x2", "0,01"),
    ("x1/2", "-"),
]

MESSAGE = '"x" is an invalid float.'
# Orca logs each event it receives; this one says that a control gained the focus.
FOCUS_GAINED = re.compile(r"EVENT MANAGER: object:state-changed:focused for \[[^]|]*\| ([^]]*)\] in \[application "
                          r"\| [^]]*\] \(1,")
WINDOW_CONTROLS = (*ENTRY_FIELDS, *RESULT_FIELDS, SOLVE_BUTTON, CLOSE_BUTTON)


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
            put.wait_until(handled, ORCA_DEADLINE, f"Orca to handle {event}", interval=0.2)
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
            return put.wait_until(lambda: condition(self.since_mark()), ORCA_DEADLINE, what, interval=0.2)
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
            said = put.wait_until(announced, ORCA_DEADLINE, f"Orca to announce {name!r}", interval=0.2)
        except TimeoutError:
            raise AssertionError(f"Orca never announced {name!r}; it said {self.since_mark()}") from None
        return " ".join(match.group(1) for match in UTTERANCE.finditer(said) if not match.group(2))


def start_orca(test, kept_as):
    """Starts Orca in the test's session and waits until it is on; its log is
    copied to `kept_as` in the output folder at the end, for a person to read
    what it made of each event. Returns what it speaks from then on."""
    log = test.session.start_screen_reader()

    def keep():
        if os.path.exists(log):
            shutil.copy(log, os.path.join(OUTPUT_DIR, kept_as))

    test.addCleanup(keep)
    speech = SpokenOutput(log)
    speech.wait_for(lambda said: "Screen reader on." in said, "that it is on")
    speech.mark()
    return speech


class SpokenByOrca(ProgramTestCase):
    def assert_heard_whole(self, said, name, value):
        """The field's name and role, then its whole value."""
        heard = "^" + re.escape(f"{name} text. {value}") + r"(?=[ .]|$)"
        self.assertRegex(said, heard, f"Orca did not speak {value!r} whole after {name!r}")

    def test_values_are_heard_whole_and_the_alert_first(self):
        speech = start_orca(self, "orca-debug.out")
        program = self.start_program()
        with self.subTest("the focus starts in A, its one character selected"):
            self.assert_heard_whole(speech.announcement_of("Koeffizient A"), "Koeffizient A", "0")

        program.enter("1", "-1000000", "10000")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results({name: value for name, value in TABBED_FIELDS[3:]})
        # Orca works through the events of the entries and results first: one
        # that it reads late, when the focus is already in that field, would
        # make it take the field as announced.
        speech.mark()
        put.screen_reader.grab_focus(program.control(SOLVE_BUTTON))
        speech.wait_for(lambda said: "Berechnen push button." in said, "Berechnen")
        speech.mark()
        self.session.press_keys("Tab")
        speech.wait_for(lambda said: "Close push button." in said, "Close")
        for name, value in TABBED_FIELDS:
            with self.subTest(name, value=value):
                speech.mark()
                self.session.press_keys("Tab")
                program.focus(name)
                self.assert_heard_whole(speech.announcement_of(name), name, value)

        # The error dialog: its alert is heard first, before any control of the window.
        program.enter("x", "0", "0")
        speech.mark()
        put.screen_reader.grab_focus(program.control(SOLVE_BUTTON))
        speech.wait_for(lambda said: "Berechnen push button." in said, "Berechnen")
        speech.mark()
        self.session.press_keys("space")
        with self.subTest("the alert is heard first"):
            said = speech.wait_for(lambda said: [text for text in said if MESSAGE in text] and said,
                                   "the alert's message")
            heard_first = said[:next(i for i, text in enumerate(said) if MESSAGE in text) + 1]
            # The log indents each further line of a text; blanks stand for line breaks here.
            self.assertEqual([" ".join(text.split()) for text in heard_first],
                             [f"alert {DIALOG_CAPTION}.", " ".join(" ".join([MESSAGE, *FIXED_LINES]).split())])
            # Whether Orca speaks a control that gains the focus on the way
            # depends on how far it lags behind: none may.
            before_alert = speech.log_since_mark().split(f"SPEECH OUTPUT: 'alert {DIALOG_CAPTION}.'")[0]
            self.assertEqual([name for name in FOCUS_GAINED.findall(before_alert) if name in WINDOW_CONTROLS], [],
                             "controls of the window Orca was told gained the focus before the alert")
        program.wait_for_dialog()

        # OK returns the focus to Berechnen.
        speech.mark()
        self.session.press_keys("Return")
        program.wait_for_dialog_to_close()
        speech.wait_for(lambda said: "Berechnen push button." in said, "Berechnen again")


if __name__ == "__main__":
    unittest.main()
