# SPDX-License-Identifier: MIT
"""Typed equations give the desktop window's results, and a screen reader
hears each outcome in the window's words."""

import unittest

from page_under_test import (ENGLISH, ENTRY_FIELDS, GERMAN, RESULT_FIELDS, SOLVE_BUTTON, SWISS, TITLE,
                             Browser, Page, PageTestCase, SiteServer, results)
from selenium.webdriver.common.keys import Keys

ALL = "unendlich viele Lösungen"
NONE = "keine reelle Lösung"

# Entries as typed under German settings, what the five result fields show,
# and what the live region announces. The first rows are the desktop's
# end-to-end table; 1; -1000000; 10000 needs single precision throughout
# (doubles give 999.999,99).
GERMAN_CASES = [
    ("initial entries", "0", "0", "0", results(remark=ALL), ALL),
    ("two roots", "1", "-3", "2", results(x1="2,00", x2="1,00"), "x1 = 2,00, x2 = 1,00"),
    ("double root", "1", "2", "1", results(x12="-1,00"), "x1/2 = -1,00"),
    ("no real root", "1", "0", "1", results(remark=NONE), NONE),
    ("linear equation", "0", "2", "-4", results(x="2,00"), "x = 2,00"),
    ("thousands separators in the roots", "1", "-3000", "2000000", results(x1="2.000,00", x2="1.000,00"),
     "x1 = 2.000,00, x2 = 1.000,00"),
    ("single precision throughout", "1", "-1000000", "10000", results(x1="1.000.000,00", x2="0,01"),
     "x1 = 1.000.000,00, x2 = 0,01"),
    ("decimal comma read", "0", "2", "-3", results(x="1,50"), "x = 1,50"),
    ("no equation", "0", "0", "1", results(remark=NONE), NONE),
]

MARKER = "alt"


class TypedEquations(PageTestCase):
    def test_start_shows_the_window_with_the_focus_in_A(self):
        page = self.page
        self.assertEqual(self.browser.driver.title, TITLE)
        self.assertEqual(page.texts(ENTRY_FIELDS), dict.fromkeys(ENTRY_FIELDS, "0"))
        self.assertEqual(page.texts(RESULT_FIELDS), results("0", "0", "0", "0", "-"))
        self.assertEqual(page.focused(), "Koeffizient A")
        self.assertEqual(page.js("const a = document.activeElement; return [a.selectionStart, a.selectionEnd]"), [0, 1])
        self.assertEqual(page.control(SOLVE_BUTTON).aria_role, "button")
        self.assertEqual(page.control(SOLVE_BUTTON).text, "Berechnen")
        # The window's texts, in its order.
        lines = page.js("return document.querySelector('main').innerText").split("\n")
        self.assertEqual([line for line in lines if line], [
            "Lösen quadratischer Gleichungen der Form 0 = A x² + B x + C",
            "Eingabe der Koeffizienten A, B, C",
            "Lösungen: (falls A <> 0 )", "x1 =", "x2 =", "x1/2 =", "Bemerkungen:",
            "Lösung: (falls A = 0)", "x =", "Berechnen"])
        self.assertEqual(page.js("return document.getElementById('Label3').textContent"), "x1 = ")
        page.screenshot("page-1280-start.png")

    def test_each_equation_shows_its_roots_and_is_announced(self):
        page = self.page
        for case, a, b, c, expected, announced in GERMAN_CASES:
            with self.subTest(case, entries=(a, b, c)):
                page.enter(a, b, c)
                page.overwrite_results(MARKER)
                page.record_announcements()
                page.press_solve()
                page.wait_for_results(expected)
                page.wait_for_announcements([announced])
                self.assertEqual(page.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, (a, b, c))))
                self.assertEqual(page.focused(), SOLVE_BUTTON)

    def test_the_same_outcome_twice_is_announced_twice(self):
        # A live region speaks when its text changes: the second, equal
        # outcome must reach a region that did not hold it.
        page = self.page
        page.record_announcements()
        page.enter("1", "-2", "1")
        page.press_solve()
        page.wait_for_announcements(["x1/2 = 1,00"])
        page.press_solve()
        (first, region1), (second, region2) = page.wait_for_announcements(["x1/2 = 1,00"] * 2)
        self.assertNotEqual(region1, region2)

    def test_a_result_wider_than_the_windows_field_shows_whole(self):
        page = self.page
        page.enter("1", "0", "-1e30")
        page.press_solve()
        page.wait_for_results(results(x1="999.999.987.000.000,00", x2="-999.999.987.000.000,00"))
        for name in ("x1", "x2"):
            field = page.control(name)
            self.assertGreater(field.rect["width"], 92)
            self.assertLessEqual(page.js("return arguments[0].scrollWidth - arguments[0].clientWidth", field), 0)
            self.assertEqual(page.js("return arguments[0].scrollLeft", field), 0)
        page.screenshot("page-1280-solved-wide-results.png")


class Keyboard(PageTestCase):
    def test_a_user_types_tabs_to_the_button_and_presses_enter_and_space(self):
        page = self.page
        active = self.browser.driver.switch_to.active_element
        # The selected "0" is replaced by what is typed; Enter in a field does nothing.
        active.send_keys("2", Keys.ENTER, Keys.TAB)
        self.browser.driver.switch_to.active_element.send_keys("-7", Keys.TAB)
        self.browser.driver.switch_to.active_element.send_keys("3")
        self.assertEqual(page.focused(), "Koeffizient C")
        self.assertEqual(page.texts(ENTRY_FIELDS), dict(zip(ENTRY_FIELDS, ("2", "-7", "3"))))
        self.assertEqual(page.texts(RESULT_FIELDS), results("0", "0", "0", "0", "-"))
        # Past the result fields in the window's tab order to the button.
        for name in ("x1", "x2", "x1/2", "Bemerkungen", "x", SOLVE_BUTTON):
            self.browser.driver.switch_to.active_element.send_keys(Keys.TAB)
            self.assertEqual(page.focused(), name)
        page.record_announcements()
        self.browser.driver.switch_to.active_element.send_keys(Keys.ENTER)
        page.wait_for_results(results(x1="3,00", x2="0,50"))
        page.overwrite_results("alt")
        self.browser.driver.switch_to.active_element.send_keys(Keys.SPACE)
        page.wait_for_results(results(x1="3,00", x2="0,50"))
        page.wait_for_announcements(["x1 = 3,00, x2 = 0,50"] * 2)
        self.assertEqual(page.focused(), SOLVE_BUTTON)
        # Shift+Tab goes back the same way.
        for name in ("x", "Bemerkungen", "x1/2"):
            self.browser.driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
            self.assertEqual(page.focused(), name)


# Each browser language: the results written with the separators that the
# core chooses from the browser's way of writing numbers there, and a decimal
# read with them. Chromium writes Swiss numbers as 1'234'567.5.
LANGUAGES = [
    (GERMAN, ("1", "-3000", "2000000"), results(x1="2.000,00", x2="1.000,00"),
     ("1", "-0,5", "0"), results(x1="0,50", x2="0,00")),
    (ENGLISH, ("1", "-3000", "2000000"), results(x1="2,000.00", x2="1,000.00"),
     ("1", "-0.5", "0"), results(x1="0.50", x2="0.00")),
    (SWISS, ("1", "-3000", "2000000"), results(x1="2'000.00", x2="1'000.00"),
     ("1", "-0.5", "0"), results(x1="0.50", x2="0.00")),
]


class BrowserLanguages(unittest.TestCase):
    def test_separators_follow_the_browsers_language(self):
        server = SiteServer()
        self.addCleanup(server.stop)
        for language, grouped, grouped_results, decimal, decimal_results in LANGUAGES:
            with self.subTest(language):
                browser = Browser(language)
                try:
                    page = Page(browser.driver)
                    page.open(server.url)
                    self.assertEqual(page.js("return navigator.languages"), [language])
                    for entries, expected in ((grouped, grouped_results), (decimal, decimal_results)):
                        page.enter(*entries)
                        page.overwrite_results("alt")
                        page.press_solve()
                        page.wait_for_results(expected)
                finally:
                    browser.quit()

    def test_a_change_of_the_browsers_languages_takes_effect_at_the_next_press(self):
        server = SiteServer()
        self.addCleanup(server.stop)
        browser = Browser(GERMAN)
        self.addCleanup(browser.quit)
        page = Page(browser.driver)
        page.open(server.url)
        page.enter("1", "-3000", "2000000")
        page.press_solve()
        page.wait_for_results(results(x1="2.000,00", x2="1.000,00"))
        # The browser changes its languages; chromium sends languagechange
        # only for a change in its settings, which no protocol call reaches,
        # so the test sends it as the browser would.
        browser.driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {
            "userAgent": page.js("return navigator.userAgent"), "acceptLanguage": ENGLISH})
        self.assertEqual(page.js("return navigator.languages"), [ENGLISH])
        page.js("window.dispatchEvent(new Event('languagechange'))")
        page.overwrite_results("alt")
        page.press_solve()
        page.wait_for_results(results(x1="2,000.00", x2="1,000.00"))


if __name__ == "__main__":
    unittest.main()
