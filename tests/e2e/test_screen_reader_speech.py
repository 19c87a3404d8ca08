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
from spoken_output import SpokenOutput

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
