# SPDX-License-Identifier: MIT
"""What a user of Orca hears of the page in Debian's chromium: the outcome of
each press of Berechnen once, the same outcome again on the next press, and
the error dialog as the desktop's is heard.

Unlike the other page tests, this one needs a real desktop: chromium runs
with a window on the harness's virtual display, Orca started before it, and
both reach each other over the session's accessibility bus. The page is
driven with the keyboard; Orca's debug log tells what it spoke.

PZELVO_SITE_DIR names the built site, PZELVO_WEB_OUTPUT_DIR where Orca's log
is kept (orca-page-debug.out)."""

import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import unittest

from desktop_session import DesktopSession
from spoken_output import SpokenOutput
from waiting import wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "texts"))
import user_texts  # noqa: E402

SITE_DIR = os.environ.get("PZELVO_SITE_DIR", "")
OUTPUT_DIR = os.environ.get("PZELVO_WEB_OUTPUT_DIR", tempfile.gettempdir())


def one_line(text):
    """The log indents each further line of a text; blanks stand for line breaks here."""
    return " ".join(text.split())


TITLE = "Quadratische Gleichungen"
DIALOG_CAPTION = "pzelvo"
MESSAGE = '"x" is an invalid float.'
FIXED_LINES = user_texts.fixed_lines()
# What Orca reads of the desktop's error dialog, each text once.
DESKTOP_READING = [f"alert {DIALOG_CAPTION}.", one_line(" ".join([MESSAGE, *FIXED_LINES])), "OK push button."]
ENTRY_FIELDS = ("Koeffizient A", "Koeffizient B", "Koeffizient C")
ENTRIES = ("1", "-1000000", "10000")
OUTCOME = "x1 = 1.000.000,00, x2 = 0,01"

# Root needs --no-sandbox; the rest keeps chromium from reaching past the
# test's own server, and from putting a bar or a bubble of its own between
# the page and the keyboard. Without --force-renderer-accessibility chromium
# builds the page's accessibility tree only once it notices a screen reader.
CHROMIUM_SWITCHES = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--no-default-browser-check", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--password-store=basic",
                     "--disable-features=Translate", "--force-renderer-accessibility",
                     "--window-size=1280,800"]
# What Orca says of its own state, not of the page.
ORCA_MODES = {"Browse mode", "Focus mode"}
START_DEADLINE = 60.0  # chromium's start and the core's first compile on a loaded machine
STEP_DEADLINE = 10.0

screen_reader = None  # imported once the session's buses exist


def heard_as(text):
    """Orca ends a phrase that ends in a letter or digit with a full stop."""
    return {text, text + "."}


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageHeardByOrca(unittest.TestCase):
    """One desktop, one Orca and one chromium for the module: the AT-SPI
    client library binds itself to the first accessibility bus it sees."""

    @classmethod
    def setUpClass(cls):
        global screen_reader
        if not os.path.isfile(os.path.join(SITE_DIR, "index.html")):
            raise RuntimeError(f"PZELVO_SITE_DIR does not name the built site: {SITE_DIR!r}")
        cls.session = DesktopSession()
        cls.addClassCleanup(cls.session.close)
        cls.session.__enter__()
        os.environ.update(cls.session.env)
        import screen_reader as module

        screen_reader = module
        log = cls.session.start_screen_reader()
        cls.addClassCleanup(cls._keep_log, log)
        cls.speech = SpokenOutput(log)
        cls.speech.wait_for(lambda said: "Screen reader on." in said, "that it is on")
        cls.speech.mark()

        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(_QuietHandler, directory=SITE_DIR))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        cls.addClassCleanup(server.server_close)
        cls.addClassCleanup(server.shutdown)
        cls.browser = cls._start_chromium(f"http://127.0.0.1:{server.server_address[1]}/")
        cls.page = wait_until(cls._page_document, START_DEADLINE, f"chromium to show {TITLE!r}")
        # The focus starts in A, its text selected; Berechnen waits for the core.
        cls.speech.wait_for(lambda said: "Koeffizient A entry 0 selected." in said, "A at the start")
        wait_until(lambda: cls.control("Berechnen").getState().contains(screen_reader.pyatspi.STATE_ENABLED),
                   START_DEADLINE, "the core to load")

    @staticmethod
    def _keep_log(log):
        """For a person to read what Orca made of each event."""
        if os.path.exists(log):
            os.makedirs(OUTPUT_DIR, exist_ok=True)
            shutil.copy(log, os.path.join(OUTPUT_DIR, "orca-page-debug.out"))

    @classmethod
    def _start_chromium(cls, url):
        """A fresh profile whose languages are German only, so that the page
        writes German separators."""
        profile = os.path.join(cls.session.scratch_dir(), "chromium")
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w") as out:
            json.dump({"intl": {"accept_languages": "de-DE,de"}}, out)
        return cls.session.launch(["chromium", *CHROMIUM_SWITCHES, f"--user-data-dir={profile}", url], {})

    @classmethod
    def _page_document(cls):
        if cls.browser.poll() is not None:
            raise AssertionError(f"chromium ended: {cls.session.program_output(cls.browser)}")
        app = screen_reader.find_application(cls.browser.pid, STEP_DEADLINE)
        return next(node for node in screen_reader.descendants(app)
                    if node.getRole() == screen_reader.pyatspi.ROLE_DOCUMENT_WEB and node.name == TITLE)

    @classmethod
    def control(cls, name):
        return screen_reader.find(cls.page, name)

    def focus(self, name):
        """Moves the focus as a screen reader does and waits until Orca has read the control."""
        control = self.control(name)
        if screen_reader.is_focused(control):
            return
        self.speech.mark()
        screen_reader.grab_focus(control)
        wait_until(lambda: screen_reader.is_focused(control), STEP_DEADLINE, f"the focus on {name!r}")
        self.speech.wait_for(lambda said: any(text.startswith(f"{name} ") for text in said), f"{name!r}")

    def enter(self, *entries):
        """Types each coefficient over the whole text of its field."""
        for name, text in zip(ENTRY_FIELDS, entries):
            self.focus(name)
            self.session.press_keys("ctrl+a")
            self.session.type_text(text)
            wait_until(lambda: screen_reader.text_of(self.control(name)) == text, STEP_DEADLINE,
                       f"{text!r} in {name!r}")

    def test_each_press_tells_its_outcome_once_the_same_outcome_again(self):
        self.enter(*ENTRIES)
        self.focus("Berechnen")
        whole = self.speech.another_reader()
        whole.mark()
        # The first press also shows the picture, after which Orca forgets what
        # it announced last; the presses after it are the ones at risk.
        presses = ("space", "Return", "space")
        for key in presses:
            with self.subTest(key=key):
                self.speech.mark()
                self.session.press_keys(key)
                self.speech.read(heard_as(OUTCOME), f"{OUTCOME!r} after {key}")
        # Orca has caught up once it reads the field before Berechnen; then count.
        self.speech.mark()
        self.session.press_keys("shift+Tab")
        self.speech.wait_for(lambda said: any(text.startswith("x entry") for text in said), "the field x")
        said = whole.readings_since_mark()
        self.assertEqual(len([text for text in said if text in heard_as(OUTCOME)]), len(presses),
                         f"{OUTCOME!r} not heard once a press: {said}")

    def error_dialog_heard(self):
        """Opens the error dialog from Berechnen and closes it with OK; returns
        all Orca read from the press until the focus was back on Berechnen."""
        self.enter("x", "0", "0")
        self.focus("Berechnen")
        self.speech.mark()
        self.session.press_keys("space")
        self.speech.wait_for(lambda said: "OK push button." in said, "the dialog's OK")
        # OK returns the focus to Berechnen; all Orca said of the dialog comes before.
        self.session.press_keys("Return")
        said = self.speech.wait_for(lambda said: "Berechnen push button." in said and said, "Berechnen again")
        return [one_line(text) for text in said[:said.index("Berechnen push button.")] if text not in ORCA_MODES]

    def test_the_error_dialog_is_heard_as_on_the_desktop(self):
        said = self.error_dialog_heard()
        # The caption as the alert's name, the message with its fixed lines, the
        # focused button: in a row, and the caption nowhere else.
        self.assertIn(DESKTOP_READING[0], said)
        start = said.index(DESKTOP_READING[0])
        self.assertEqual(said[start:start + len(DESKTOP_READING)], DESKTOP_READING, f"Orca read {said}")
        self.assertEqual([text for text in said if DIALOG_CAPTION in text], [DESKTOP_READING[0]], f"Orca read {said}")

    # Orca reads in full every alert that a browser adds to a page, and the
    # move of the focus to OK reads it again. Only the move may be heard:
    # the alert arrives inside a region whose live updates are off, and the
    # reading point Orca takes when the page behind leaves must lie outside
    # the alert, or the move reads OK alone.
    def test_nothing_of_the_error_dialog_is_heard_twice(self):
        self.assertEqual(self.error_dialog_heard(), DESKTOP_READING)


if __name__ == "__main__":
    unittest.main()
