# SPDX-License-Identifier: MIT
"""A failed calculation shows the error dialog as a screen reader reads it;
"OK" returns to the window as the command left it, "Abort" ends the program
with exit code 217. While the dialog is open the window takes no input."""

import os
import shutil
import unittest

import program_under_test as put
from program_under_test import (CLOSE_BUTTON, DIALOG_CAPTION, ENTRY_FIELDS, FIXED_LINES, PROGRAM, RESULT_FIELDS,
                                SOLVE_BUTTON, STEP_DEADLINE, WINDOW_TITLE, ProgramTestCase, assert_on_screen,
                                message_lines, ok_button, push_buttons)

OVERFLOW = "Floating point overflow."


def press_ok_as_screen_reader(test, program, dialog):
    put.screen_reader.press(ok_button(dialog))


def enter_on_default_button(test, program, dialog):
    test.session.press_keys("Return")


def alt_o(test, program, dialog):
    test.session.press_keys("alt+o")


def escape(test, program, dialog):
    test.session.press_keys("Escape")


def dialog_close_box(test, program, dialog):
    window = test.session.active_window(DIALOG_CAPTION)
    test.session.click_close_box(window, put.screen_reader.extents(dialog))


# Entries under German settings, the dialog's first line, and how the user
# leaves the dialog; every way back must keep the program going. Which entry
# fails with which message is the core's to test; here each way out once.
FAILURES = [
    ("text that is no number", ("abc", "0", "0"), '"abc" is an invalid float.', press_ok_as_screen_reader),
    ("overflow inside the computation", ("1", "1E20", "1"), OVERFLOW, enter_on_default_button),
    ("first bad entry is reported", ("1", "x", "y"), '"x" is an invalid float.', alt_o),
    ("markup is shown literally", ("<b>1</b>", "0", "0"), '"<b>1</b>" is an invalid float.', escape),
    ("coefficient beyond single precision", ("1E39", "0", "0"), OVERFLOW, dialog_close_box),
]

LONG_ENTRY = "1" + "2" * 4998 + "x"


def space_on_berechnen(test, program):
    test.session.press_keys("space")


def screen_reader_presses_berechnen(test, program):
    put.screen_reader.press_and_go_on(program.control(SOLVE_BUTTON))


# Where the focus is when Berechnen is pressed, and how it is pressed.
FOCUS_PATHS = [
    ("Space on the focused Berechnen", SOLVE_BUTTON, space_on_berechnen),
    ("a screen reader presses Berechnen while the focus is in A", "Koeffizient A",
     screen_reader_presses_berechnen),
]


class ErrorDialog(ProgramTestCase):
    def assert_dialog_as_read(self, dialog, first_line):
        self.assertEqual(dialog.name, DIALOG_CAPTION)
        self.assertEqual(dialog.getRole(), put.screen_reader.ALERT)
        self.assertEqual(message_lines(dialog), [first_line, *FIXED_LINES])
        buttons = push_buttons(dialog)
        self.assertIn(buttons[0].name if buttons else None, ("&OK", "OK"))
        self.assertEqual([b.name for b in buttons[1:]], ["Abort"])
        left_to_right = sorted(buttons, key=lambda b: put.screen_reader.extents(b)[0])
        self.assertEqual(left_to_right, buttons)
        self.assertTrue(put.screen_reader.is_default(buttons[0]), "OK is the default button")

    def test_each_failure_is_reported_and_ok_returns_to_the_window(self):
        program = self.start_program()
        for number, (case, entries, first_line, leave) in enumerate(FAILURES):
            if program.process.poll() is not None:
                self.fail(f"the program ended (exit code {program.process.returncode}); cases left untried")
            with self.subTest(case, entries=entries):
                program.enter(*entries)
                program.overwrite_results("alt")
                program.click(SOLVE_BUTTON)
                dialog = program.wait_for_dialog()
                if number == 0:
                    self.screenshot("pzelvo-error-dialog.png")
                try:
                    self.assert_dialog_as_read(dialog, first_line)
                finally:
                    leave(self, program, dialog)
                    program.wait_for_dialog_to_close()
                self.assertEqual(program.texts(RESULT_FIELDS), dict.fromkeys(RESULT_FIELDS, "-"))
                self.assertEqual(program.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, entries)))
        # The window works on: the corrected equation solves at once.
        program.enter("1", "-3", "2")
        program.click(SOLVE_BUTTON)
        program.wait_for_results({"x1": "2,00", "x2": "1,00"})

    def test_the_window_takes_no_input_while_the_dialog_is_open(self):
        program = self.start_program()
        program.enter("abc", "0", "0")
        program.click(SOLVE_BUTTON)
        dialog = program.wait_for_dialog()
        # A screen reader presses Berechnen and types into the fields behind the dialog.
        put.screen_reader.try_press(program.control(SOLVE_BUTTON))
        put.screen_reader.try_set_text(program.control("Koeffizient A"), "1")
        put.screen_reader.try_set_text(program.control("x1"), "typed")
        program.click(SOLVE_BUTTON)
        self.session.press_keys("alt+c")
        # A pressed button clicks only as it lets go, a moment after the press.
        buttons = [program.control(name) for name in (SOLVE_BUTTON, CLOSE_BUTTON)]
        put.wait_until(lambda: not any(put.screen_reader.is_pressed(b) for b in buttons), STEP_DEADLINE,
                       "Berechnen and Close to be let go")
        program.assert_still_running()
        self.assertEqual([w.name for w in program.other_windows()], [DIALOG_CAPTION])
        self.assertEqual(program.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, ("abc", "0", "0"))))
        self.assertEqual(program.texts(RESULT_FIELDS), dict.fromkeys(RESULT_FIELDS, "-"))
        program.dismiss(dialog)
        program.enter("1", "-3", "2")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results({"x1": "2,00", "x2": "1,00"})

    def test_the_focus_goes_straight_into_the_dialog_and_back(self):
        # A screen reader speaks each control that gains the focus: on the way
        # into the dialog none of the window's may, or the alert is heard late.
        events = put.screen_reader.FocusEvents()
        self.addCleanup(events.close)
        for case, focused, press in FOCUS_PATHS:
            with self.subTest(case):
                events.clear()
                program = self.start_program()
                program.enter("x", "0", "0")
                put.screen_reader.grab_focus(program.control(focused))
                put.wait_until(lambda: (WINDOW_TITLE, focused) in events.take(), STEP_DEADLINE,
                               f"the focus event of {focused!r}")
                events.clear()
                press(self, program)
                dialog = program.wait_for_dialog()
                gained = put.wait_until(lambda: events.take(), STEP_DEADLINE, "the focus to move")
                self.assertEqual(gained[0][0], DIALOG_CAPTION, f"controls that gained the focus: {gained}")
                put.wait_until(lambda: put.screen_reader.is_focused(ok_button(dialog)), STEP_DEADLINE,
                               "the focus on OK")
                events.clear()
                self.session.press_keys("Return")
                program.wait_for_dialog_to_close()
                gained = put.wait_until(lambda: events.take(), STEP_DEADLINE, "the focus to return")
                self.assertEqual(gained[0], (WINDOW_TITLE, focused), f"controls that gained the focus: {gained}")
                program.focus(focused)
                program.stop()

    def test_a_long_entry_keeps_the_dialog_on_the_screen(self):
        program = self.start_program()
        program.enter(LONG_ENTRY, "0", "0")
        program.click(SOLVE_BUTTON)
        dialog = program.wait_for_dialog()
        self.screenshot("pzelvo-long-entry-dialog.png")
        assert_on_screen(self, self.session, self.session.active_window(DIALOG_CAPTION))
        first_line = message_lines(dialog)[0]
        self.assertIn("…", first_line)
        self.assertTrue(first_line.startswith('"' + LONG_ENTRY[:10]), first_line)
        self.assertTrue(first_line.endswith(LONG_ENTRY[-10:] + '" is an invalid float.'), first_line)
        program.dismiss(dialog)

    def test_renamed_program_names_the_dialog_and_abort_exits_with_code_217(self):
        # The caption is the file's name without folder and last extension.
        renamed = os.path.join(self.session.scratch_dir(), "zelvo.kopie.bin")
        try:
            os.link(PROGRAM, renamed)
        except OSError:
            shutil.copy2(PROGRAM, renamed)
        program = self.start_program(program_file=renamed)
        program.enter("abc", "0", "0")
        program.click(SOLVE_BUTTON)
        dialog = program.wait_for_dialog()
        self.assertEqual(dialog.name, "zelvo.kopie")
        abort = next(b for b in push_buttons(dialog) if b.name == "Abort")
        self.session.click_at(*put.screen_reader.center_of(abort))
        self.assertEqual(program.wait_for_exit(), 217, program.output())


if __name__ == "__main__":
    unittest.main()
