# SPDX-License-Identifier: MIT
"""The Debian package as a user meets it: installed with apt-get, started
from its desktop entry, closed, removed without a trace."""

import configparser
import os
import shlex
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "harness"))

from desktop_session import DesktopSession  # noqa: E402
from waiting import wait_until  # noqa: E402

PACKAGE_FILE = os.path.abspath(os.environ.get("PZELVO_DEB", ""))
DESKTOP_ENTRY = "/usr/share/applications/de.pzelvo.pzelvo.desktop"
WINDOW_TITLE = "Quadratische Gleichungen"
DEADLINE = 30.0


def run(*argv):
    return subprocess.run(argv, check=True, capture_output=True, text=True).stdout


def package_status():
    """dpkg's status of the package; empty once dpkg has forgotten it."""
    return subprocess.run(["dpkg-query", "-W", "-f=${Status}", "pzelvo"],
                          capture_output=True, text=True).stdout


def exec_line(desktop_entry):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_entry, encoding="utf-8")
    # Field codes (%f, %U, ...) stand for files and URLs; the program takes none.
    return [word for word in shlex.split(entry["Desktop Entry"]["Exec"]) if not word.startswith("%")]


class InstalledPackage(unittest.TestCase):
    def test_install_start_close_remove(self):
        self.assertTrue(os.path.isfile(PACKAGE_FILE), f"PZELVO_DEB names no file: {PACKAGE_FILE!r}")
        if package_status() == "install ok installed":
            self.fail("pzelvo is installed on this machine already; remove it before this test")
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", PACKAGE_FILE],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        try:
            files = [path for path in run("dpkg-query", "-L", "pzelvo").splitlines()
                     if os.path.isfile(path)]
            self.assertIn("/usr/bin/pzelvo", files)
            self.assertIn(DESKTOP_ENTRY, files)
            self.start_from_desktop_entry_and_close()
        finally:
            subprocess.run(["apt-get", "remove", "-y", "-qq", "pzelvo"], check=True, env=env,
                           stdout=subprocess.DEVNULL)
        # Without configuration files, removing the package purges it.
        self.assertIn(package_status(), ("", "unknown ok not-installed"))
        self.assertEqual([path for path in files if os.path.lexists(path)], [])

    def start_from_desktop_entry_and_close(self):
        with DesktopSession() as session:
            os.environ.update(session.env)
            import screen_reader

            argv = exec_line(DESKTOP_ENTRY)
            self.assertEqual(argv, ["pzelvo"])
            process = session.launch(argv, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                            "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"})
            self.assertEqual(os.readlink(f"/proc/{process.pid}/exe"), "/usr/bin/pzelvo")
            app = screen_reader.find_application(process.pid, DEADLINE)
            window = wait_until(lambda: next((w for w in screen_reader.windows(app)
                                              if w.name == WINDOW_TITLE), None),
                                DEADLINE, "the main window")
            screen_reader.press(screen_reader.find(window, "Close"))
            self.assertEqual(process.wait(timeout=DEADLINE), 0, session.program_output(process))


if __name__ == "__main__":
    unittest.main()
