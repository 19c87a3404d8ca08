# SPDX-License-Identifier: MIT
"""The built page as a user meets it: served on 127.0.0.1 by a server the test
starts and stops, in Debian's chromium, headless, driven through chromedriver.

PZELVO_SITE_DIR names the built site, PZELVO_AXE the axe-core script and
PZELVO_WEB_OUTPUT_DIR where screenshots go.
"""

import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import sys
import threading
import unittest

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

import waiting

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "texts"))
import user_texts  # noqa: E402

SITE_DIR = os.environ.get("PZELVO_SITE_DIR", "")
AXE_SCRIPT = os.environ.get("PZELVO_AXE", "")
OUTPUT_DIR = os.environ.get("PZELVO_WEB_OUTPUT_DIR", tempfile.gettempdir())
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

TITLE = "Quadratische Gleichungen"
DIALOG_CAPTION = "pzelvo"
ENTRY_FIELDS = ("Koeffizient A", "Koeffizient B", "Koeffizient C")
# The result fields by accessible name, in the window's order, and their ids.
RESULT_IDS = {name: field_id for field_id, [name] in user_texts.user_texts("result_field", 1)}
RESULT_FIELDS = tuple(RESULT_IDS)
SOLVE_BUTTON = "Berechnen"
FIXED_LINES = user_texts.fixed_lines()

GERMAN = "de-DE"
ENGLISH = "en-US"
SWISS = "de-CH"

START_DEADLINE = 60.0  # chromium's start and the core's first compile on a loaded machine
STEP_DEADLINE = 10.0  # one press, one dialog, one reload

# Root needs --no-sandbox; the rest keeps the browser from reaching past the
# test's own server and from work of its own in the background.
CHROMIUM_SWITCHES = ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     # a desktop screen; the narrow screen is emulated where a test asks for it
                     "--window-size=1280,800")

# Records, from before the page's first script, every script or resource
# that the Content-Security-Policy refused.
RECORD_POLICY_VIOLATIONS = """
window.policyViolations = [];
document.addEventListener("securitypolicyviolation",
  (e) => window.policyViolations.push(e.violatedDirective + " " + e.blockedURI));
"""

# Every element's name as the page's field or button ids, by accessible name.
FIELD_IDS = {"Koeffizient A": "eA", "Koeffizient B": "eB", "Koeffizient C": "eC", **RESULT_IDS,
             SOLVE_BUTTON: "b_berechnen"}


def results(x1="-", x2="-", x12="-", x="-", remark="-"):
    return dict(zip(RESULT_FIELDS, (x1, x2, x12, x, remark)))


class SiteServer:
    """The built site (or another folder) over HTTP on 127.0.0.1, on a port of
    its own; stop() cuts the network for the page. `requests` lists each
    request answered, as (path, status)."""

    def __init__(self, directory=SITE_DIR):
        self.requests = []
        handler = functools.partial(RecordingHandler, self.requests, directory=directory)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        if self._thread is not None:
            self._server.shutdown()
            self._server.server_close()
            self._thread.join()
            self._thread = None


class RecordingHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, requests, *args, **kwargs):
        self.recorded = requests
        super().__init__(*args, **kwargs)

    def log_request(self, code="-", size="-"):
        self.recorded.append((self.path, int(code)))

    def log_message(self, format, *args):
        pass


def wait_until(driver, condition, deadline, what):
    """Waits until condition(driver) is true, or fails naming `what` (a text,
    or a function that gives one then) and leaves a screenshot of the page."""
    try:
        return waiting.wait_until(lambda: condition(driver), deadline, what)
    except TimeoutError:
        path = os.path.join(OUTPUT_DIR, "timed-out.png")
        with contextlib.suppress(WebDriverException, OSError):
            os.makedirs(OUTPUT_DIR, exist_ok=True)
            driver.save_screenshot(path)
        description = what() if callable(what) else what
        raise AssertionError(f"no {description} within {deadline} s (screenshot: {path})") from None


class Browser:
    """One headless chromium with a fresh profile, its languages set at start."""

    def __init__(self, language=GERMAN):
        self.profile = tempfile.mkdtemp(prefix="pzelvo-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for switch in (*CHROMIUM_SWITCHES, f"--user-data-dir={self.profile}", f"--lang={language}"):
            options.add_argument(switch)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # chromedriver gives chromium a minute to start; a loaded machine may take longer.
        options.add_experimental_option("browserStartupTimeout", int(START_DEADLINE * 2 * 1000))
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except WebDriverException:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(START_DEADLINE)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_POLICY_VIOLATIONS})

    def quit(self):
        with contextlib.suppress(WebDriverException):
            self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """The page in a browser: its controls by accessible name, and waits."""

    def __init__(self, driver):
        self.driver = driver

    def open(self, url):
        self.driver.get(url)
        self.wait_until_ready()

    def wait_until_ready(self):
        # The page is ready when its title is there and the focus is in A.
        wait_until(self.driver, lambda d: d.title == TITLE and self.focused() == "Koeffizient A", START_DEADLINE,
                   "the page with the focus in Koeffizient A")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def control(self, name):
        element = self.driver.find_element("id", FIELD_IDS[name])
        assert element.accessible_name == name, (name, element.accessible_name)
        return element

    def focused(self):
        return self.driver.switch_to.active_element.accessible_name

    def texts(self, names):
        return {name: self.js("return arguments[0].value", self.control(name)) for name in names}

    def enter(self, a, b, c):
        """Sets the entries' texts as a screen reader sets a field's text; the
        keyboard test types."""
        for name, text in zip(ENTRY_FIELDS, (a, b, c)):
            self.js("arguments[0].value = arguments[1];", self.control(name), text)

    def overwrite_results(self, text):
        """Puts a marker into every result field, so a wait sees the next press."""
        for name in RESULT_FIELDS:
            self.js("arguments[0].value = arguments[1];", self.control(name), text)

    def press_solve(self):
        self.control(SOLVE_BUTTON).click()

    def wait_for_results(self, expected):
        wait_until(self.driver, lambda d: self.texts(expected) == expected, STEP_DEADLINE,
                   lambda: f"the results {expected} (last seen {self.texts(expected)})")

    def announcements(self):
        """Every text a polite live region was given since record_announcements,
        in order, as (text, the region's number)."""
        return [tuple(a) for a in self.js("return window.announced")]

    def record_announcements(self):
        self.js("""
            window.announcementObserver?.disconnect();
            window.announced = [];
            const regions = [...document.querySelectorAll("[role=status], [aria-live=polite]")];
            const observer = window.announcementObserver = new MutationObserver((mutations) => {
              for (const m of mutations) {
                const region = regions.find((r) => r.contains(m.target));
                if (region.textContent !== "") window.announced.push([region.textContent, regions.indexOf(region)]);
              }
            });
            for (const region of regions) {
              observer.observe(region, { childList: true, characterData: true, subtree: true });
            }""")

    def wait_for_announcements(self, expected):
        """Waits until the texts announced are `expected`; returns them with
        their regions."""
        wait_until(self.driver, lambda d: [text for text, _ in self.announcements()] == expected, STEP_DEADLINE,
                   lambda: f"the announcements {expected} (heard {self.announcements()})")
        return self.announcements()

    # -- the error dialog -------------------------------------------------------

    def dialog(self):
        return self.driver.find_element("css selector", "dialog")

    def wait_for_dialog(self):
        wait_until(self.driver, lambda d: self.js("return arguments[0].open", self.dialog()), STEP_DEADLINE,
                   "the error dialog")
        return self.dialog()

    def wait_for_dialog_to_close(self):
        wait_until(self.driver, lambda d: not self.js("return arguments[0].open", self.dialog()), STEP_DEADLINE,
                   "the error dialog to close")

    def message_lines(self):
        return self.js("return arguments[0].querySelector('p').innerText", self.dialog()).split("\n")

    def dialog_buttons(self):
        return self.dialog().find_elements("css selector", "button")

    def policy_violations(self):
        return self.js("return window.policyViolations")

    def console_errors(self):
        """What the page logged as errors since the last call."""
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def screenshot(self, name):
        os.makedirs(OUTPUT_DIR, exist_ok=True)
        self.driver.save_screenshot(os.path.join(OUTPUT_DIR, name))


class PageTestCase(unittest.TestCase):
    """One server and one browser for a test class; each test opens the page."""

    language = GERMAN

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(SITE_DIR, "index.html")):
            raise RuntimeError(f"no built site in PZELVO_SITE_DIR ({SITE_DIR!r})")
        cls.server = SiteServer()
        cls.addClassCleanup(cls.server.stop)
        cls.browser = Browser(cls.language)
        cls.addClassCleanup(cls.browser.quit)

    def setUp(self):
        self.page = Page(self.browser.driver)
        self.page.open(self.server.url)


def viewport(driver, width, height):
    """Shows the page as on a screen of width × height CSS pixels."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
