# SPDX-License-Identifier: MIT
"""A failed calculation opens the modal error dialog with the desktop's texts;
OK returns to the page as the command left it, Abort starts the page anew.
What was typed shows as typed, never as markup."""

import unittest

from page_under_test import (DIALOG_CAPTION, ENTRY_FIELDS, FIELD_IDS, FIXED_LINES, RESULT_FIELDS, STEP_DEADLINE,
                             PageTestCase, results, user_texts, wait_until)
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

OVERFLOW = "Floating point overflow."
INVALID = "Invalid floating point operation."


def press_ok(page):
    page.dialog_buttons()[0].click()


def enter_on_ok(page):
    page.driver.switch_to.active_element.send_keys(Keys.ENTER)


def space_on_ok(page):
    page.driver.switch_to.active_element.send_keys(Keys.SPACE)


def alt_o(page):
    # OK's access key, with chromium's modifier for access keys on Linux.
    ActionChains(page.driver).key_down(Keys.ALT).send_keys("o").key_up(Keys.ALT).perform()


def escape(page):
    page.driver.switch_to.active_element.send_keys(Keys.ESCAPE)


# Entries under German settings, the dialog's first line, and how the user
# leaves the dialog; every way back must leave the page working.
FAILURES = [
    ("text that is no number", ("abc", "0", "0"), '"abc" is an invalid float.', press_ok),
    ("overflow inside the computation", ("1", "1E20", "1"), OVERFLOW, enter_on_ok),
    ("first bad entry is reported", ("1", "x", "y"), '"x" is an invalid float.', space_on_ok),
    ("markup is shown literally", ("<b>1</b>", "<img src=x>", "0"), '"<b>1</b>" is an invalid float.', escape),
    ("coefficient beyond single precision", ("1E39", "0", "0"), OVERFLOW, press_ok),
    ("not a number", ("Nan", "0", "0"), INVALID, alt_o),
    ("a thousands separator in an entry", ("1.000", "0", "0"), '"1.000" is an invalid float.', press_ok),
]


class ErrorDialog(PageTestCase):
    def assert_dialog_as_read(self, dialog, first_line):
        page = self.page
        self.assertEqual(dialog.accessible_name, DIALOG_CAPTION)
        self.assertEqual(dialog.aria_role, "alertdialog")
        self.assertTrue(page.js("return arguments[0].matches(':modal')", dialog))
        self.assertEqual(page.message_lines(), [first_line, *FIXED_LINES])
        buttons = page.dialog_buttons()
        self.assertEqual([b.accessible_name for b in buttons], ["OK", "Abort"])
        self.assertLess(buttons[0].rect["x"], buttons[1].rect["x"])
        self.assertEqual(page.focused(), "OK", "OK is the default button")
        self.assertEqual(page.js("return arguments[0].querySelector('img').alt", dialog), "Error")

    def test_each_failure_is_reported_and_ok_returns_to_the_page(self):
        page = self.page
        for number, (case, entries, first_line, leave) in enumerate(FAILURES):
            with self.subTest(case, entries=entries):
                page.enter(*entries)
                page.overwrite_results("alt")
                page.record_announcements()
                page.press_solve()
                dialog = page.wait_for_dialog()
                if number == 0:
                    page.screenshot("page-1280-error-dialog.png")
                try:
                    self.assert_dialog_as_read(dialog, first_line)
                    self.assertEqual(page.js("return document.querySelectorAll('b, img:not([alt=Error])').length"), 0)
                finally:
                    leave(page)
                    page.wait_for_dialog_to_close()
                self.assertEqual(page.texts(RESULT_FIELDS), dict.fromkeys(RESULT_FIELDS, "-"))
                self.assertEqual(page.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, entries)))
                self.assertEqual(page.focused(), "Berechnen")
                self.assertEqual(page.announcements(), [], "an error is announced by the dialog alone")
        # The page works on: the corrected equation solves at once.
        page.enter("1", "-3", "2")
        page.press_solve()
        page.wait_for_results(results(x1="2,00", x2="1,00"))

    def test_the_page_takes_no_input_while_the_dialog_is_open(self):
        page = self.page
        page.enter("abc", "0", "0")
        page.press_solve()
        page.wait_for_dialog()
        # A click on A or on Berechnen behind the dialog reaches neither.
        for name in ("Koeffizient A", "Berechnen"):
            # Behind a modal dialog the page has no accessible names: found by id.
            rect = page.driver.find_element("id", FIELD_IDS[name]).rect
            actions = ActionBuilder(page.driver)
            actions.pointer_action.move_to_location(int(rect["x"] + rect["width"] / 2),
                                                    int(rect["y"] + rect["height"] / 2)).click()
            actions.perform()
            self.assertTrue(page.js("return document.querySelector('dialog').contains(document.activeElement)"))
        # Tab goes through the dialog's buttons and never into the page behind it.
        for _ in range(4):
            page.driver.switch_to.active_element.send_keys(Keys.TAB)
            self.assertFalse(page.js("return document.querySelector('main').contains(document.activeElement)"))
        escape(page)
        page.wait_for_dialog_to_close()
        self.assertEqual(page.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, ("abc", "0", "0"))))
        self.assertEqual(page.texts(RESULT_FIELDS), dict.fromkeys(RESULT_FIELDS, "-"))

    def test_typed_entries_in_the_message_read_as_on_the_desktop(self):
        """Control characters made visible, a right-to-left entry isolated so
        that the sentence reads left to right, a long entry shortened in its
        middle: the first lines of the table of what the user reads, for the
        entries a text field can hold (it drops line breaks)."""
        page = self.page
        rows = dict(user_texts.user_texts("entry", 2) + user_texts.user_texts("long_entry", 2))
        for case in ("tab", "escape and delete", "Hebrew", "a right-to-left override", "shortened in its middle",
                     "counted in characters, not bytes", "not isolated where the right-to-left part is cut away"):
            entry, first_line = rows[case]
            with self.subTest(case):
                page.enter(entry, "0", "0")
                page.press_solve()
                page.wait_for_dialog()
                try:
                    self.assertEqual(page.message_lines(), [first_line, *FIXED_LINES])
                finally:
                    press_ok(page)
                    page.wait_for_dialog_to_close()

    def test_abort_starts_the_page_anew(self):
        page = self.page
        page.enter("abc", "2", "3")
        page.press_solve()
        page.wait_for_dialog()
        page.js("window.beforeAbort = true")
        page.dialog_buttons()[1].click()
        wait_until(page.driver, lambda d: page.js("return window.beforeAbort === undefined"), STEP_DEADLINE,
                   "the page to load anew")
        page.wait_until_ready()
        self.assertEqual(page.texts(ENTRY_FIELDS), dict.fromkeys(ENTRY_FIELDS, "0"))
        self.assertEqual(page.texts(RESULT_FIELDS), results("0", "0", "0", "0", "-"))
        self.assertFalse(page.js("return arguments[0].open", page.dialog()))


if __name__ == "__main__":
    unittest.main()
