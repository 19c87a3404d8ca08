# SPDX-License-Identifier: MIT
"""On an 800 × 600 screen, and scaled by 1.5 and 2, the window opens with its
whole frame on the screen where it fits, and at the top-left corner where it
cannot; the error dialog for a long entry stays on the screen."""

import unittest

import program_under_test as put
from program_under_test import DIALOG_CAPTION, SOLVE_BUTTON, WINDOW_TITLE, ProgramTestCase, assert_on_screen

LONG_ENTRY = "1" + "2" * 4998 + "x"
STORED_CLIENT_TOP = 155


class SmallScreen(ProgramTestCase):
    screen_size = "800x600x24"

    def test_window_and_dialog_stay_on_the_screen_at_each_scale(self):
        for scale in ("1", "1.5", "2"):
            with self.subTest(scale=scale):
                program = self.start_program(extra_env={"QT_SCALE_FACTOR": scale})
                window = self.session.active_window(WINDOW_TITLE)
                x, y, width, height = self.session.work_area()
                frame, client = put.wait_until(lambda: self.placed(window, (x, y, width, height)),
                                               put.STEP_DEADLINE, "the window placed on the screen")
                if frame[2] <= width and frame[3] <= height:
                    assert_on_screen(self, self.session, window)
                else:
                    # Too large for the screen: the frame's top-left corner at the
                    # area's, give or take the rounding of half a scaled pixel.
                    self.assertTrue(0 <= frame[0] - x <= 1 and 0 <= frame[1] - y <= 1,
                                    f"frame {frame}, work area {(x, y, width, height)}")
                if scale == "1":
                    # Moved left by the least distance; its height fits where it was.
                    self.assertEqual(frame[0] + frame[2], x + width)
                    self.assertEqual(client[1], STORED_CLIENT_TOP)
                self.screenshot(f"pzelvo-800x600-scale-{scale}.png")

                # The button may lie beyond the screen's edge: the keyboard reaches it.
                program.enter(LONG_ENTRY, "0", "0")
                put.screen_reader.grab_focus(program.control(SOLVE_BUTTON))
                program.focus(SOLVE_BUTTON)
                self.session.press_keys("Return")
                program.wait_for_dialog()
                assert_on_screen(self, self.session, self.session.active_window(DIALOG_CAPTION))
                program.stop()

    def placed(self, window, area):
        """The window's geometry once the program has placed it: its whole
        frame within the work area where it fits, its frame's top-left corner
        at the area's where it cannot (give or take half a scaled pixel)."""
        frame, client = self.session.frame_geometry(window)
        x, y, width, height = area
        fx, fy, fwidth, fheight = frame
        if fwidth <= width and fheight <= height:
            placed = x <= fx and y <= fy and fx + fwidth <= x + width and fy + fheight <= y + height
        else:
            placed = 0 <= fx - x <= 1 and 0 <= fy - y <= 1
        return (frame, client) if placed else None


if __name__ == "__main__":
    unittest.main()
