#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The desktop side of bench/run-page's press to painted results: runs the
desktop program on a desktop of the test harness (an Xvfb without a window
manager or buses, as bench/startup runs it) with
bench/press_to_paint_probe.cpp preloaded, which presses "Berechnen" COUNT
times and ends the program; prints the median milliseconds.

Usage: desktop_presses.py PROGRAM PROBE COUNT
"""

import os
import subprocess
import sys
import tempfile

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPOSITORY, "tests", "harness"))

from desktop_session import DesktopSession  # noqa: E402
from waiting import wait_until  # noqa: E402

# Start-up and the presses on a loaded machine.
DEADLINE_SECONDS = 300


def main(program, probe, count):
    with DesktopSession("1280x1024x24", window_manager=False, buses=False) as desktop, \
            tempfile.TemporaryDirectory() as scratch:
        runtime_dir = os.path.join(scratch, "runtime")
        os.mkdir(runtime_dir, 0o700)
        report = os.path.join(scratch, "report")
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/"),
            "DISPLAY": desktop.env["DISPLAY"],
            "XAUTHORITY": desktop.env["XAUTHORITY"],
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": runtime_dir,
            # The page's benchmark presses in a German browser.
            "LC_ALL": "de_DE.UTF-8",
            "LD_PRELOAD": probe,
            "PRESS_TO_PAINT_PROBE_COUNT": count,
            "PRESS_TO_PAINT_PROBE_REPORT": report,
        }
        process = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL)
        try:
            wait_until(lambda: process.poll() is not None, DEADLINE_SECONDS, "the desktop program's presses",
                       interval=0.05)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        if process.returncode != 0 or not os.path.exists(report):
            sys.exit(f"{program} ended with exit code {process.returncode} before its presses were timed")
        with open(report) as lines:
            print(lines.read().strip())


if __name__ == "__main__":
    main(*sys.argv[1:])
