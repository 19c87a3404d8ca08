# SPDX-License-Identifier: MIT
"""The core paths on a 2560 × 1600 screen with Qt's scale factor 2, with
mouse and keyboard; a screenshot of the solved window shows whether any
text is clipped (tests/app's high_dpi_text_test measures it)."""

import unittest

from core_paths import CorePaths
from program_under_test import ProgramTestCase


class OnScaledScreen(CorePaths, ProgramTestCase):
    scale_factor = 2
    screen_size = "2560x1600x24"
    desktop_name = "scaled"


if __name__ == "__main__":
    unittest.main()
