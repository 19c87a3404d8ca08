# SPDX-License-Identifier: MIT
"""Every way of closing the window ends the program with exit code 0."""

import unittest

import program_under_test as put
from program_under_test import CLOSE_BUTTON, WINDOW_TITLE, ProgramTestCase


def click_close_button(test, program):
    program.click(CLOSE_BUTTON)


def press_close_button_as_screen_reader(test, program):
    put.screen_reader.press(program.control(CLOSE_BUTTON))


def alt_c(test, program):
    test.session.press_keys("alt+c")


def focus_close_button_backwards(test, program):
    # Shift+Tab from the first field wraps round to the last control.
    program.focus("Koeffizient A")
    test.session.press_keys("shift+Tab")
    program.focus(CLOSE_BUTTON)


def enter_on_close_button(test, program):
    focus_close_button_backwards(test, program)
    test.session.press_keys("Return")


def space_on_close_button(test, program):
    focus_close_button_backwards(test, program)
    test.session.press_keys("space")


def close_box(test, program):
    window = test.session.active_window(WINDOW_TITLE)
    test.session.click_close_box(window, program.on_screen(put.screen_reader.extents(program.window)))


def alt_f4(test, program):
    test.session.press_keys("alt+F4")


CLOSE_PATHS = [
    ("mouse click on Close", click_close_button),
    ("screen reader presses Close", press_close_button_as_screen_reader),
    ("Alt+C", alt_c),
    ("Enter on the focused Close", enter_on_close_button),
    ("Space on the focused Close", space_on_close_button),
    ("close box of the title bar", close_box),
    ("Alt+F4", alt_f4),
]


class ClosePaths(ProgramTestCase):
    def test_every_close_path_exits_with_code_0(self):
        for case, close in CLOSE_PATHS:
            with self.subTest(case):
                program = self.start_program()
                close(self, program)
                self.assertEqual(program.wait_for_exit(), 0, program.output())


if __name__ == "__main__":
    unittest.main()
