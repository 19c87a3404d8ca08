# SPDX-License-Identifier: MIT
"""What a user of Orca hears after a press of Berechnen, the focus staying on
the button: the outcome in the window's words and numbers, once a press and
again for the same entries; for an error, the dialog and nothing else.

Orca and speech-dispatcher run in the private session with settings of
their own; Orca's debug log records each utterance and each event it took."""

import unittest

import program_under_test as put
from program_under_test import SOLVE_BUTTON, ProgramTestCase
from test_screen_reader_speech import MESSAGE, start_orca

# Coefficients and the outcome heard for them.
OUTCOMES = [
    (("1", "-1000000", "10000"), "x1 = 1.000.000,00, x2 = 0,01"),
    (("1", "0", "1"), "keine reelle Lösung"),
    (("0", "2", "-3"), "x = 1,50"),
    (("1", "-2", "1"), "x1/2 = 1,00"),
]
# Orca logs each notification it takes.
NOTIFICATION_EVENT = "OBJECT EVENT: object:state-changed:showing (1, 0, [notification"


def heard_as(outcome):
    """Orca ends a phrase that ends in a letter or digit with a full stop."""
    return {outcome, outcome + "."}


class OutcomeHeardByOrca(ProgramTestCase):
    def test_each_press_of_berechnen_tells_its_outcome_once(self):
        speech = start_orca(self, "orca-outcome-debug.out")
        program = self.start_program()
        speech.announcement_of("Koeffizient A")
        speech.mark()
        put.screen_reader.grab_focus(program.control(SOLVE_BUTTON))
        speech.wait_for(lambda said: "Berechnen push button." in said, "Berechnen")
        # Everything said from here on, for the count at the end.
        whole = speech.another_reader()
        whole.mark()

        for coefficients, outcome in OUTCOMES:
            program.enter(*coefficients)
            for key in ("space", "Return"):
                with self.subTest(coefficients=coefficients, key=key):
                    speech.mark()
                    self.session.press_keys(key)
                    said = speech.read(heard_as(outcome), f"{outcome!r} after {key}")
                    print(f"{';'.join(coefficients)}, {key}: {said}")
                    program.focus(SOLVE_BUTTON)

        with self.subTest("an error is told by its dialog alone"):
            program.enter("x", "0", "0")
            speech.mark()
            self.session.press_keys("space")
            speech.wait_for(lambda said: any(MESSAGE in text for text in said), "the alert")
            self.session.press_keys("Return")
            program.wait_for_dialog_to_close()
            speech.wait_for(lambda said: "Berechnen push button." in said, "Berechnen after the dialog")
            print(f"x;0;0, space, Return: {speech.since_mark()}")
            self.assertNotIn(NOTIFICATION_EVENT, speech.log_since_mark(), "an outcome was told for the error")

        # Orca has caught up once it reads Close; then count what it said.
        speech.mark()
        self.session.press_keys("Tab")
        speech.wait_for(lambda said: "Close push button." in said, "Close")
        said = whole.readings_since_mark()
        for _, outcome in OUTCOMES:
            self.assertEqual(len([text for text in said if text in heard_as(outcome)]), 2,
                             f"{outcome!r} not heard once a press: {said}")
        self.session.press_keys("alt+c")
        self.assertEqual(program.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()
