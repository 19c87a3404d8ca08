# SPDX-License-Identifier: MIT
"""After the first visit the page opens and solves with the network cut, and
a browser offers to install it; on a 360 pixel wide screen nothing needs
sideways scrolling or is cut; axe-core finds no accessibility violation; the
Content-Security-Policy refuses nothing the page needs."""

import os
import unittest
import urllib.error
import urllib.request

from page_under_test import (AXE_SCRIPT, ENTRY_FIELDS, RESULT_FIELDS, SOLVE_BUTTON, STEP_DEADLINE, PageTestCase,
                             results, viewport, wait_until)


class Offline(PageTestCase):
    def test_a_reload_with_the_network_cut_still_solves(self):
        page = self.page
        wait_until(page.driver, lambda d: page.js("return navigator.serviceWorker.controller !== null"),
                   STEP_DEADLINE, "the service worker to control the page")
        self.server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(self.server.url, timeout=STEP_DEADLINE)
        page.driver.refresh()
        page.wait_until_ready()
        page.enter("1", "-1000000", "10000")
        page.press_solve()
        page.wait_for_results(results(x1="1.000.000,00", x2="0,01"))

    def test_a_browser_offers_to_install_it(self):
        page = self.page
        wait_until(page.driver, lambda d: page.js("return navigator.serviceWorker.controller !== null"),
                   STEP_DEADLINE, "the service worker to control the page")
        self.assertEqual(page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                         {"installabilityErrors": []})
        manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertIn('"name": "Quadratische Gleichungen"', manifest["data"])


# The outer edges of every visible control and caption, and how far the page
# and each of them scrolls sideways.
LAYOUT = """
const viewportWidth = document.documentElement.clientWidth;
const boxes = [...document.querySelectorAll("main > *:not(.outcome), main input")]
  .filter((e) => getComputedStyle(e).display !== "contents")
  .map((e) => {
    const r = e.getBoundingClientRect();
    return {id: e.id, left: r.left, right: r.right, clipped: e.tagName !== "INPUT" && e.scrollWidth > e.clientWidth};
  });
return {viewportWidth, pageWidth: document.documentElement.scrollWidth, boxes};
"""


class NarrowScreen(PageTestCase):
    def test_at_360_pixels_it_reflows_without_sideways_scrolling(self):
        page = self.page
        viewport(page.driver, 360, 740)
        self.addCleanup(page.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        page.enter("1", "-1000000", "10000")
        page.press_solve()
        page.wait_for_results(results(x1="1.000.000,00", x2="0,01"))
        layout = page.js(LAYOUT)
        self.assertEqual(layout["viewportWidth"], 360)
        self.assertLessEqual(layout["pageWidth"], 360, "the page scrolls sideways")
        for box in layout["boxes"]:
            with self.subTest(box["id"]):
                self.assertGreaterEqual(box["left"], 0)
                self.assertLessEqual(box["right"], 360)
                self.assertFalse(box["clipped"], "its text is cut")
        # Every result shows whole.
        for name in RESULT_FIELDS:
            field = page.control(name)
            self.assertLessEqual(page.js("return arguments[0].scrollWidth - arguments[0].clientWidth", field), 0)
        # The visual order top to bottom: entries, then the results, then the button.
        tops = [page.control(name).rect["y"] for name in
                (*ENTRY_FIELDS[:1], "x1", "x2", "x1/2", "x", "Bemerkungen", SOLVE_BUTTON)]
        self.assertEqual(tops, sorted(tops))
        page.screenshot("page-360-solved.png")
        page.enter("1" + "2" * 300 + "x", "0", "0")
        page.press_solve()
        dialog = page.wait_for_dialog()
        rect = dialog.rect
        self.assertGreaterEqual(rect["x"], 0)
        self.assertLessEqual(rect["x"] + rect["width"], 360)
        self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), 360)
        page.screenshot("page-360-error-dialog.png")


class Accessibility(PageTestCase):
    def run_axe(self):
        page = self.page
        if not page.js("return typeof axe !== 'undefined'"):
            with open(AXE_SCRIPT, encoding="utf-8") as script:
                page.js(script.read())
        return page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then((r) => done(r.violations.map((v) => [v.id, v.nodes.map((n) => n.target)])),"
            " (e) => done([['axe failed', String(e)]]));")

    def test_axe_finds_no_violation_at_start_after_a_solve_and_in_the_dialog(self):
        page = self.page
        page.driver.set_script_timeout(STEP_DEADLINE * 3)
        self.assertTrue(os.path.isfile(AXE_SCRIPT), f"no axe-core script at PZELVO_AXE ({AXE_SCRIPT!r})")
        self.assertEqual(self.run_axe(), [], "at start")
        page.enter("1", "-3", "2")
        page.press_solve()
        page.wait_for_results(results(x1="2,00", x2="1,00"))
        self.assertEqual(self.run_axe(), [], "after a solve")
        page.enter("abc", "0", "0")
        page.press_solve()
        page.wait_for_dialog()
        self.assertEqual(self.run_axe(), [], "with the error dialog open")
        page.screenshot("page-1280-axe-dialog.png")

    def test_the_content_security_policy_refuses_nothing_the_page_does(self):
        page = self.page
        page.console_errors()
        page.driver.refresh()
        page.wait_until_ready()
        policy = page.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("script-src 'self' 'wasm-unsafe-eval';", policy)
        self.assertNotIn("unsafe-inline", policy)
        page.enter("1", "2", "1")
        page.press_solve()
        page.wait_for_results(results(x12="-1,00"))
        page.enter("x", "0", "0")
        page.press_solve()
        page.wait_for_dialog()
        self.assertEqual(page.policy_violations(), [])
        self.assertEqual(page.console_errors(), [])


if __name__ == "__main__":
    unittest.main()
