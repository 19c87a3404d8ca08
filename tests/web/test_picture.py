# SPDX-License-Identifier: MIT
"""The picture of the solved equation below the form: the roots marked with
the result fields' texts, every mark inside it, its text alternative, nothing
after an error, and the page without sideways scrolling at 360 pixels; and
every result shown whole, the longest ones the core writes included."""

from page_under_test import RESULT_FIELDS, STEP_DEADLINE, PageTestCase, viewport, wait_until

FAR = "Die Nullstellen liegen zu weit auseinander"

# Entries, the result fields that hold a root, and the words a screen reader
# reads for the picture (None: no picture).
CASES = [
    ("two-roots", "1", "-3", "2", ("x2", "x1"),
     "Parabel, nach oben geöffnet, Scheitel bei 1,50 | -0,25, schneidet die x-Achse bei 1,00 und 2,00"),
    ("double-root", "1", "-2", "1", ("x1/2",),
     "Parabel, nach oben geöffnet, Scheitel bei 1,00 | 0,00, berührt die x-Achse bei 1,00"),
    ("no-real-root", "1", "0", "1", (),
     "Parabel, nach oben geöffnet, Scheitel bei 0,00 | 1,00, erreicht die x-Achse nicht"),
    ("linear", "0", "2", "-3", ("x",), "Gerade, steigend, schneidet die x-Achse bei 1,50"),
    ("horizontal", "0", "0", "5", (), "Waagerechte Gerade bei y = 5,00, erreicht die x-Achse nicht"),
    ("on-the-axis", "0", "0", "0", (), "Waagerechte Gerade auf der x-Achse: jedes x ist eine Lösung"),
    ("far-apart", "1", "-1000000", "10000", ("x2", "x1"),
     "Parabel, nach oben geöffnet, Scheitel bei 500.000,00 | -249.999.982.600,00, "
     "schneidet die x-Achse bei 0,01 und 1.000.000,00"),
    ("huge", "1e-19", "-1", "0", ("x2", "x1"), None),
    ("too-far-apart", "1e10", "1,5e29", "0", ("x2", "x1"), None),
    ("error", "abc", "0", "0", (), None),
]

FIELD_NAMES = {"ex1": "x1", "ex2": "x2", "ex12": "x1/2", "exlin": "x"}

# What the picture shows, as the page's own nodes give it.
PICTURE = """
const figure = document.getElementById("picture");
const svg = figure.querySelector("svg");
if (figure.hidden || svg === null) return null;
const box = svg.getBoundingClientRect();
const inside = (r) => r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom;
const fieldText = (id) => document.getElementById(id).value;
return {
  alternative: svg.getAttribute("aria-label"),
  role: svg.getAttribute("role"),
  focusable: [...figure.querySelectorAll("*")].some((e) => e.tabIndex >= 0 && e.matches("a, [tabindex]")),
  marks: [...svg.querySelectorAll("circle.root")].map((c) => c.dataset.field),
  labels: [...svg.querySelectorAll("text.root-label")].map((t) => [t.dataset.field, t.textContent,
                                                                 fieldText(t.dataset.field)]),
  outside: [...svg.querySelectorAll("circle, text")].filter((e) => !inside(e.getBoundingClientRect()))
    .map((e) => e.outerHTML.slice(0, 120)),
  message: [...svg.querySelectorAll("text.message")].map((t) => t.textContent).join(" "),
  pageWidth: document.documentElement.scrollWidth,
};
"""

# Each result field against its text: how far it scrolls either way, and
# whether it reaches past the page's right edge.
RESULTS_WHOLE = """
return [...arguments].map((f) => [f.id, f.value, f.scrollWidth - f.clientWidth, f.scrollHeight - f.clientHeight,
                                  f.getBoundingClientRect().right <= document.documentElement.clientWidth]);
"""

# The longest results the core writes: the largest single-precision value,
# a root near it, and the rows that showed cut before.
LONGEST = [
    ("1", "-1000000", "10000"),
    ("1e-19", "-1", "0"),
    ("0", "1e-30", "-1e8"),
    ("1", "0", "-1,1e38"),
    ("0", "-1", "-3,4028234e38"),
]


class Picture(PageTestCase):
    def solve(self, a, b, c):
        page = self.page
        if page.js("return document.getElementById('error-dialog').open"):
            page.js("document.getElementById('error-ok').click()")
            page.wait_for_dialog_to_close()
        page.overwrite_results("?")
        page.enter(a, b, c)
        page.press_solve()
        wait_until(page.driver, lambda d: page.js("return document.getElementById('ex1').value") != "?",
                   STEP_DEADLINE, f"the results of {a}; {b}; {c}")

    def check_cases(self, width):
        page = self.page
        viewport(page.driver, width, 900)
        self.addCleanup(page.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        for name, a, b, c, roots, alternative in CASES:
            with self.subTest(name, width=width):
                self.solve(a, b, c)
                picture = page.js(PICTURE)
                page.screenshot(f"picture-{width}-{name}.png")
                if name == "error":
                    page.wait_for_dialog()
                    self.assertIsNone(picture, "a picture after an error")
                    continue
                self.assertIsNotNone(picture)
                self.assertEqual(picture["role"], "img")
                self.assertFalse(picture["focusable"])
                self.assertLessEqual(picture["pageWidth"], width, "the page scrolls sideways")
                if alternative is not None:
                    self.assertEqual(picture["alternative"], alternative)
                if name == "too-far-apart":
                    self.assertIn(FAR, picture["message"])
                    self.assertIn("zu weit auseinander", picture["alternative"])
                    self.assertEqual(picture["marks"], [])
                    continue
                self.assertEqual([FIELD_NAMES[m] for m in picture["marks"]], list(roots))
                for field, label, shown in picture["labels"]:
                    self.assertEqual(label, shown, field)
                self.assertEqual(picture["outside"], [])

    def test_the_picture_at_1280_pixels(self):
        self.check_cases(1280)

    def test_the_picture_at_360_pixels(self):
        self.check_cases(360)

    def test_a_press_adds_no_announcement_and_no_tab_stop(self):
        page = self.page
        page.record_announcements()
        self.solve("1", "-3", "2")
        page.wait_for_announcements(["x1 = 2,00, x2 = 1,00"])
        tab_stops = page.js("return [...document.querySelectorAll('#picture *')].filter((e) => e.tabIndex >= 0)"
                            ".map((e) => e.tagName)")
        self.assertEqual(tab_stops, [])


class WholeResults(PageTestCase):
    def test_every_result_shows_whole_at_360_and_1280_pixels(self):
        page = self.page
        fields = [page.control(name) for name in RESULT_FIELDS]
        for width in (1280, 360):
            viewport(page.driver, width, 900)
            for a, b, c in LONGEST:
                with self.subTest(width=width, entries=(a, b, c)):
                    Picture.solve(self, a, b, c)
                    for field, text, wider, taller, within in page.js(RESULTS_WHOLE, *fields):
                        self.assertLessEqual(wider, 0, f"{field} cuts {text!r}")
                        self.assertLessEqual(taller, 0, f"{field} cuts {text!r}")
                        self.assertTrue(within, f"{field} leaves the page")
                    page.screenshot(f"results-{width}-{a}_{b}_{c}.png")
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        # Where the texts fit, the window's arrangement stays.
        Picture.solve(self, "1", "-3", "2")
        self.assertEqual(page.js("return document.getElementById('fzelvo').className"), "")
        self.assertEqual(page.control("x1").rect["width"], 92)
