# SPDX-License-Identifier: MIT
"""The real pzelvo binary as a user and a screen reader meet it.

One test module runs in one process with one desktop session: the AT-SPI
client library binds itself to the first accessibility bus it sees.
"""

import os
import signal
import subprocess
import sys
import tempfile
import unittest

from desktop_session import DesktopSession
from waiting import wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "texts"))
import user_texts  # noqa: E402

PROGRAM = os.environ.get("PZELVO_BINARY", "")
# Screenshots for a person to compare with the window's description.
OUTPUT_DIR = os.environ.get("PZELVO_E2E_OUTPUT_DIR", tempfile.gettempdir())

GERMAN = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}
ENGLISH = {"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"}

WINDOW_TITLE = "Quadratische Gleichungen"
# The dialog's caption is the program file's name without folder and extension.
DIALOG_CAPTION = os.path.splitext(os.path.basename(PROGRAM))[0]
ENTRY_FIELDS = ("Koeffizient A", "Koeffizient B", "Koeffizient C")
# The result fields by accessible name, in the window's order.
RESULT_FIELDS = tuple(name for _, [name] in user_texts.user_texts("result_field", 1))
SOLVE_BUTTON = "Berechnen"
CLOSE_BUTTON = "Close"
ABORT_EXIT_CODE = 217

START_DEADLINE = 30.0  # a cold start of Qt on a loaded machine
STEP_DEADLINE = 10.0  # one click, one dialog, one exit

screen_reader = None  # imported once the session's buses exist


class UnexpectedDialog(AssertionError):
    pass


class RunningProgram:
    def __init__(self, session, process, app, scale_factor=None):
        self.session = session
        self.process = process
        self.app = app
        # Qt 6.4 tells the accessibility bus where controls are in its own
        # device-independent pixels, which the scale factor maps to the screen's.
        self.scale = scale_factor or 1
        self.window = wait_until(lambda: self._window_titled(WINDOW_TITLE), STEP_DEADLINE, "the main window")
        self._found = {}

    def _window_titled(self, title):
        return next((w for w in screen_reader.windows(self.app) if w.name == title), None)

    # -- controls -------------------------------------------------------------

    def control(self, name):
        if name not in self._found:
            self._found[name] = screen_reader.find(self.window, name)
        return self._found[name]

    def texts(self, names):
        try:
            return {name: screen_reader.text_of(self.control(name)) for name in names}
        except Exception:
            self.assert_still_running()
            raise

    def assert_still_running(self):
        try:
            code = self.process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            return
        raise AssertionError(f"the program ended with exit code {code}")

    def enter(self, a, b, c):
        """Puts the coefficients into the entry fields as a screen reader does."""
        for name, text in zip(ENTRY_FIELDS, (a, b, c)):
            screen_reader.set_text(self.control(name), text)
        wait_until(lambda: tuple(self.texts(ENTRY_FIELDS).values()) == (a, b, c), STEP_DEADLINE,
                   f"the entries {a!r}, {b!r}, {c!r}")

    def overwrite_results(self, text):
        """Result fields are editable: a marker shows which ones a run rewrote."""
        for name in RESULT_FIELDS:
            screen_reader.set_text(self.control(name), text)

    def click(self, name):
        """A mouse click on the control, which returns at once even when the
        click opens a modal dialog; without a mouse, the press of a screen
        reader that does not wait for its answer."""
        if self.session.has_input:
            self.session.click_at(*self.on_screen(screen_reader.center_of(self.control(name))))
        else:
            screen_reader.press_and_go_on(self.control(name))

    def on_screen(self, coordinates):
        """Coordinates from the accessibility bus in the screen's pixels."""
        return tuple(round(value * self.scale) for value in coordinates)

    def focus(self, name):
        wait_until(lambda: screen_reader.is_focused(self.control(name)), STEP_DEADLINE,
                   f"the focus on {name!r}")

    def wait_for_active_window(self):
        wait_until(lambda: screen_reader.is_active(self.window), STEP_DEADLINE, "the main window to be active")

    def other_windows(self):
        return [w for w in screen_reader.windows(self.app) if w.name != WINDOW_TITLE]

    def wait_for_results(self, expected):
        """Waits until the result fields read as expected (a dict of some of them).

        Fails at once, naming its text, when a dialog opens instead.
        """

        def arrived():
            dialogs = self.other_windows()
            if dialogs:
                seen = describe(dialogs[0])
                self.dismiss(dialogs[0])  # so that the next case starts from the window
                raise UnexpectedDialog(f"a dialog opened: {seen!r}")
            seen = self.texts(expected)
            return seen == expected

        try:
            wait_until(arrived, STEP_DEADLINE, f"results {expected}")
        except TimeoutError:
            raise AssertionError(f"results {self.texts(RESULT_FIELDS)} never became {expected}") from None

    def wait_for_dialog(self):
        return wait_until(lambda: next(iter(self.other_windows()), None), STEP_DEADLINE, "a dialog")

    def dismiss(self, dialog):
        """Presses the dialog's first button as a screen reader does."""
        screen_reader.press(push_buttons(dialog)[0])
        self.wait_for_dialog_to_close()

    def wait_for_dialog_to_close(self):
        """Waits until the main window is the only one again, and fails when
        the program ends instead."""

        def back_to_window():
            if self.process.poll() is not None:
                self.assert_still_running()
            return not self.other_windows()

        wait_until(back_to_window, STEP_DEADLINE, "the dialog to close")

    # -- ending ---------------------------------------------------------------

    def wait_for_exit(self):
        try:
            return self.process.wait(timeout=STEP_DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program is still running") from None

    def output(self):
        return self.session.program_output(self.process)

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


# -- the error dialog as a screen reader reads it ---------------------------------

# The dialog's text after its first line, the message.
FIXED_LINES = user_texts.fixed_lines()


def push_buttons(dialog):
    return [a for a in screen_reader.descendants(dialog) if a.getRole() == screen_reader.PUSH_BUTTON]


def ok_button(dialog):
    return next(b for b in push_buttons(dialog) if b.name in ("&OK", "OK"))


def message_lines(dialog):
    labels = [a.name for a in screen_reader.descendants(dialog)
              if a.getRole() == screen_reader.LABEL and a.name]
    if len(labels) != 1:
        raise AssertionError(f"expected the message in one label, found {labels!r}")
    return labels[0].replace("\r\n", "\n").split("\n")


def describe(window):
    """What a screen reader reads of a window: its caption and its texts."""
    parts = [window.name]
    parts += [a.name for a in screen_reader.descendants(window) if a.name]
    return " | ".join(parts)


def assert_on_screen(test, session, window):
    """The X window, frame and all, lies within the screen's work area."""
    frame, _ = session.frame_geometry(window)
    x, y, width, height = session.work_area()
    fx, fy, fwidth, fheight = frame
    test.assertTrue(x <= fx and y <= fy and fx + fwidth <= x + width and fy + fheight <= y + height,
                    f"frame {frame} is not within the work area {(x, y, width, height)}")


class ProgramTestCase(unittest.TestCase):
    """Starts a private desktop once for the module's tests; each test starts
    the program itself, once per scenario.

    A subclass may run the program on Wayland (wayland), with Qt's scale
    factor for every start (scale_factor) or on another screen (screen_size)."""

    session = None
    screen_size = "1280x800x24"
    wayland = False
    scale_factor = None

    @classmethod
    def setUpClass(cls):
        global screen_reader
        if not os.access(PROGRAM, os.X_OK):
            raise RuntimeError(f"PZELVO_BINARY does not name the program: {PROGRAM!r}")
        cls.session = DesktopSession(cls.screen_size, wayland=cls.wayland).__enter__()
        os.environ.update(cls.session.env)
        import screen_reader as module

        screen_reader = module

    @classmethod
    def tearDownClass(cls):
        if cls.session is not None:
            cls.session.close()

    def start_program(self, locale=GERMAN, program_file=PROGRAM, extra_env=None):
        env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
               "QT_QPA_PLATFORM": "wayland" if self.wayland else "xcb"}
        if self.scale_factor is not None:
            env["QT_SCALE_FACTOR"] = str(self.scale_factor)
        env.update(locale)
        env.update(extra_env or {})
        process = self.session.launch([program_file], env)
        program = None
        try:
            app = screen_reader.find_application(process.pid, START_DEADLINE)
            program = RunningProgram(self.session, process, app, self.scale_factor)
            if self.session.has_input:  # without a keyboard no window is active
                program.wait_for_active_window()
        except BaseException:
            print(self.session.program_output(process), file=sys.stderr)
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise
        self.addCleanup(program.stop)
        return program

    def screenshot(self, name):
        path = os.path.join(OUTPUT_DIR, name)
        self.session.screenshot(path)
        return path
