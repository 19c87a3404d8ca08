// SPDX-License-Identifier: MIT
#pragma once

namespace zelvo::app {

// What a screen reader is told beyond what Qt tells it:
// - the main window is a frame (AT-SPI "frame") and the error dialog an alert
//   (AT-SPI "alert"), whose text a screen reader reads as soon as it opens;
//   Qt would expose a plain top-level widget as a filler and the dialog as a
//   dialog;
// - an edit field's text is one run of text attributes, and it answers every
//   question for the text at an offset itself (AccessibleEditField);
// - an Announcement is a status bar that is not drawn, its text a
//   notification (AccessibleAnnouncement).
void InstallAccessibility();

}  // namespace zelvo::app
