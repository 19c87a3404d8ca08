# SPDX-License-Identifier: MIT
"""Typed equations give the window's results, read back as a screen reader does."""

import unittest

import program_under_test as put
from program_under_test import ENGLISH, ENTRY_FIELDS, RESULT_FIELDS, SOLVE_BUTTON, WINDOW_TITLE, ProgramTestCase


def results(x1="-", x2="-", x12="-", x="-", remark="-"):
    return dict(zip(RESULT_FIELDS, (x1, x2, x12, x, remark)))


ALL = "unendlich viele Lösungen"
NONE = "keine reelle Lösung"

# Entries as typed under German settings and what the five result fields show.
# The values are the core's to test; here each result field is read once by
# its accessible name with a value in it.
GERMAN_CASES = [
    ("initial entries", "0", "0", "0", results(remark=ALL)),
    ("two roots", "1", "-3", "2", results(x1="2,00", x2="1,00")),
    ("double root", "1", "2", "1", results(x12="-1,00")),
    ("no real root", "1", "0", "1", results(remark=NONE)),
    ("linear equation", "0", "2", "-4", results(x="2,00")),
    ("thousands separators in the roots", "1", "-3000", "2000000", results(x1="2.000,00", x2="1.000,00")),
]

MARKER = "alt"


class TypedEquations(ProgramTestCase):
    def test_start_shows_the_initial_texts_with_the_focus_in_A(self):
        program = self.start_program()
        self.screenshot("pzelvo-start.png")
        self.assertEqual(program.window.name, WINDOW_TITLE)
        self.assertEqual(program.window.getRole(), put.screen_reader.FRAME)
        self.assertEqual(put.screen_reader.extents(program.window), (284, 155, 588, 385))
        self.assertEqual(program.texts(ENTRY_FIELDS), dict.fromkeys(ENTRY_FIELDS, "0"))
        self.assertEqual(program.texts(RESULT_FIELDS), results("0", "0", "0", "0", "-"))
        program.focus("Koeffizient A")
        self.assertEqual(put.screen_reader.selection_of(program.control("Koeffizient A")), [(0, 1)])

    def test_each_equation_shows_its_roots_or_remark(self):
        # One program run for the whole table: a run keeps nothing from the last.
        program = self.start_program()
        for case, a, b, c, expected in GERMAN_CASES:
            if program.process.poll() is not None:
                self.fail(f"the program ended (exit code {program.process.returncode}); cases left untried")
            with self.subTest(case, entries=(a, b, c)):
                program.enter(a, b, c)
                program.overwrite_results(MARKER)
                put.screen_reader.press(program.control(SOLVE_BUTTON))
                program.wait_for_results(expected)
                self.assertEqual(program.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, (a, b, c))))
        program.enter("1", "-3", "2")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results(results(x1="2,00", x2="1,00"))
        self.screenshot("pzelvo-solved.png")

    def test_a_user_types_tabs_to_the_button_and_presses_enter(self):
        program = self.start_program()
        program.focus("Koeffizient A")
        # The selected "0" is replaced by what is typed; Enter in a field does nothing.
        self.session.type_text("2")
        self.session.press_keys("Return", "Tab")
        self.session.type_text("-7")
        self.session.press_keys("Tab")
        self.session.type_text("3")
        program.focus("Koeffizient C")
        self.assertEqual(program.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, ("2", "-7", "3"))))
        self.assertEqual(program.texts(RESULT_FIELDS), results("0", "0", "0", "0", "-"))
        # Past the result fields in their order to the button.
        for name in ("x1", "x2", "x1/2", "Bemerkungen", "x", SOLVE_BUTTON):
            self.session.press_keys("Tab")
            program.focus(name)
        self.session.press_keys("Return")
        program.wait_for_results(results(x1="3,00", x2="0,50"))
        program.overwrite_results(MARKER)
        self.session.press_keys("space")
        program.wait_for_results(results(x1="3,00", x2="0,50"))

    def test_a_result_wider_than_its_field_shows_its_start(self):
        program = self.start_program()
        for (a, b, c), field, text in [
            (("0", "1", "1234567"), "x", "-1.234.567,00"),
            (("1", "0", "-1e30"), "x1", "999.999.987.000.000,00"),
            (("1", "0", "-1e30"), "x2", "-999.999.987.000.000,00"),
        ]:
            with self.subTest(entries=(a, b, c), field=field):
                program.enter(a, b, c)
                put.screen_reader.press(program.control(SOLVE_BUTTON))
                program.wait_for_results({field: text})
                self.assertEqual(put.screen_reader.caret_of(program.control(field)), 0)

    def test_each_field_gives_its_whole_text_as_one_attribute_run(self):
        # A screen reader speaks a field's text run by run: a run that ends
        # short of the text loses the rest ("0,0" for "0,01").
        program = self.start_program()
        program.enter("1", "-1000000", "10000")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results(results(x1="1.000.000,00", x2="0,01"))
        for name, text in program.texts(ENTRY_FIELDS + RESULT_FIELDS).items():
            with self.subTest(name, text=text):
                self.assertEqual(put.screen_reader.attribute_runs(program.control(name)),
                                 [(0, len(text))] * len(text))

    def test_separators_follow_the_locale(self):
        program = self.start_program(locale=ENGLISH)
        program.enter("1", "-3000", "2000000")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results(results(x1="2,000.00", x2="1,000.00"))
        program.enter("1", "-0.5", "0")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results(results(x1="0.50", x2="0.00"))


if __name__ == "__main__":
    unittest.main()
