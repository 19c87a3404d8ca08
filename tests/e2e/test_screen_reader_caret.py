# SPDX-License-Identifier: MIT
"""What a user of Orca hears while moving the caret through a typed number:
every move is read, the program keeps answering, Tab is heard and Alt+C ends
the program. Orca asks the field for the character, word or line at the
caret after each move; a question that is not answered freezes the program.

Orca and speech-dispatcher run in the private session with settings of
their own; Orca's debug log records each utterance and each event it took."""

import unittest

import program_under_test as put
from program_under_test import ProgramTestCase
from test_screen_reader_speech import start_orca

FIELD = "Koeffizient A"


# After -3 is typed into A: each key with the modifiers held, the caret it
# leaves, and what Orca may read there: the word, the piece the move passed
# over, or the character after the caret ("blank" at the end).
CARET_MOVES = [
    ("Left", ["ctrl"], 1, {"3", "-3"}),
    ("Right", ["ctrl"], 2, {"3", "-3", "blank"}),
    ("Home", [], 0, {"-", "-3"}),
    ("End", [], 2, {"blank", "-3"}),
    ("Left", ["shift", "ctrl"], 1, {"3", "-3"}),
]


class CaretMovesHeardByOrca(ProgramTestCase):
    def test_every_caret_move_is_heard_and_alt_c_ends_the_program(self):
        speech = start_orca(self, "orca-caret-debug.out")
        program = self.start_program()
        field = program.control(FIELD)
        speech.announcement_of(FIELD)
        speech.mark()
        self.session.type_text("-3")
        put.wait_until(lambda: put.screen_reader.text_of(field) == "-3", put.STEP_DEADLINE, "A to read -3")
        # Orca takes a move for one only once it is done with the typing,
        # whose last event moves the caret behind the 3.
        speech.wait_until_handled("object:text-caret-moved (2, 0, 0)")

        for key, modifiers, caret, allowed in CARET_MOVES:
            keys = "+".join([*modifiers, key])
            with self.subTest(keys):
                speech.mark()
                # Held as a person holds them, until Orca has read the move:
                # it takes a move by word for one only while Ctrl is down.
                if modifiers:
                    self.session.xdotool("keydown", *modifiers)
                try:
                    self.session.press_keys(key)
                    put.wait_until(lambda: put.screen_reader.caret_of(field) == caret, put.STEP_DEADLINE,
                                   f"the caret at {caret}")
                    said = speech.read(allowed, f"what lies at {caret} after {keys}")
                finally:
                    if modifiers:
                        self.session.xdotool("keyup", *reversed(modifiers))
                print(f"{keys}: {said}")
        speech.mark()
        self.session.press_keys("BackSpace")
        put.wait_until(lambda: put.screen_reader.text_of(field) == "-", put.STEP_DEADLINE, "the 3 deleted")
        print(f"BackSpace: {speech.read({'Selection deleted.'}, 'the deletion')}")

        speech.mark()
        self.session.press_keys("Tab")
        print(f"Tab: {speech.announcement_of('Koeffizient B')}")
        self.session.press_keys("alt+c")
        self.assertEqual(program.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()
