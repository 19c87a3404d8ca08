# SPDX-License-Identifier: MIT
"""The paths that every desktop must carry: start, a few solves, the error
dialog answered with OK and with Abort, and closing with its exit code. They
read and drive the program through the accessibility bus, so they run on a
Wayland compositor without input devices as on a scaled X screen; where the
desktop has a mouse and a keyboard, the close paths use them too."""

import program_under_test as put
from program_under_test import (ABORT_EXIT_CODE, CLOSE_BUTTON, DIALOG_CAPTION, ENTRY_FIELDS,
                                RESULT_FIELDS, SOLVE_BUTTON, WINDOW_TITLE)
from test_closing import CLOSE_PATHS
from test_solving import GERMAN_CASES, results
from waiting import wait_until

WINDOW_SIZE = (588, 385)
SOME_CASES = ("two roots", "double root", "no real root", "linear equation",
              "thousands separators in the roots")


def named(dialog, role):
    return [a.name for a in put.screen_reader.descendants(dialog) if a.getRole() == role]


class CorePaths:
    """Mixed into a ProgramTestCase that sets up the desktop."""

    def test_start_shows_a_frame_with_the_initial_texts(self):
        program = self.start_program()
        self.assertEqual(program.window.name, WINDOW_TITLE)
        self.assertEqual(program.window.getRole(), put.screen_reader.FRAME)
        self.assertEqual(put.screen_reader.extents(program.window)[2:], WINDOW_SIZE)
        self.assertEqual(program.texts(ENTRY_FIELDS), dict.fromkeys(ENTRY_FIELDS, "0"))
        self.assertEqual(program.texts(RESULT_FIELDS), results("0", "0", "0", "0", "-"))
        if self.session.has_input:
            # Qt's own texts in German: a person compares the screenshot
            # (tests/app's qt_translations_test checks the texts).
            self.session.click_at(*program.on_screen(put.screen_reader.center_of(
                program.control("Koeffizient A"))), button="3")
            # The menu is a window of its own beside the program's main window.
            wait_until(lambda: len(self.session.shown_windows(pid=program.process.pid)) > 1, put.STEP_DEADLINE,
                       "the entry's context menu")
            self.screenshot(f"pzelvo-context-menu-{self.desktop_name}.png")
            self.session.press_keys("Escape")

    def test_a_few_equations_solve(self):
        cases = {case: row for case, *row in GERMAN_CASES}
        unknown = [case for case in SOME_CASES if case not in cases]
        self.assertEqual(unknown, [], "cases missing from GERMAN_CASES")
        program = self.start_program()
        for case in SOME_CASES:
            a, b, c, expected = cases[case]
            with self.subTest(case, entries=(a, b, c)):
                program.enter(a, b, c)
                program.overwrite_results("alt")
                put.screen_reader.press(program.control(SOLVE_BUTTON))
                program.wait_for_results(expected)
        if self.session.has_input:
            self.screenshot(f"pzelvo-solved-{self.desktop_name}.png")

    def test_error_dialog_is_an_alert_and_ok_returns_to_the_window(self):
        program = self.start_program()
        program.enter("abc", "0", "0")
        program.overwrite_results("alt")
        program.click(SOLVE_BUTTON)
        dialog = program.wait_for_dialog()
        self.assertEqual(dialog.name, DIALOG_CAPTION)
        self.assertEqual(dialog.getRole(), put.screen_reader.ALERT)
        self.assertEqual(named(dialog, put.screen_reader.IMAGE), ["Error"])
        message = named(dialog, put.screen_reader.LABEL)
        self.assertEqual(message[0].split("\n")[0], '"abc" is an invalid float.')
        ok = next(b for b in put.screen_reader.descendants(dialog) if b.name in ("&OK", "OK"))
        put.screen_reader.press(ok)
        program.wait_for_dialog_to_close()
        self.assertEqual(program.texts(RESULT_FIELDS), dict.fromkeys(RESULT_FIELDS, "-"))
        program.enter("1", "-3", "2")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results(results(x1="2,00", x2="1,00"))

    def test_abort_in_the_error_dialog_ends_the_program(self):
        program = self.start_program()
        program.enter("1E39", "0", "0")
        program.click(SOLVE_BUTTON)
        dialog = program.wait_for_dialog()
        abort = next(b for b in put.screen_reader.descendants(dialog) if b.name == "Abort")
        put.screen_reader.press_and_go_on(abort)
        self.assertEqual(program.wait_for_exit(), ABORT_EXIT_CODE, program.output())

    def test_close_paths_exit_with_code_0(self):
        def press_close(test, program):
            put.screen_reader.press(program.control(CLOSE_BUTTON))

        paths = CLOSE_PATHS if self.session.has_input else [("screen reader presses Close", press_close)]
        for case, close in paths:
            with self.subTest(case):
                program = self.start_program()
                close(self, program)
                self.assertEqual(program.wait_for_exit(), 0, program.output())
