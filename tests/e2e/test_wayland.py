# SPDX-License-Identifier: MIT
"""The core paths with pzelvo as a native Wayland client of a headless
weston. A Wayland client cannot place its own window, and the compositor has
no mouse or keyboard: everything goes through the accessibility bus."""

import unittest

from core_paths import CorePaths
from program_under_test import ProgramTestCase


class OnWayland(CorePaths, ProgramTestCase):
    wayland = True
    desktop_name = "wayland"


if __name__ == "__main__":
    unittest.main()
