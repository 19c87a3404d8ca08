// SPDX-License-Identifier: MIT
#pragma once

namespace zelvo::app {

// What a screen reader is told beyond what Qt tells it:
// - the main window is a frame (AT-SPI "frame") and the error dialog an alert
//   (AT-SPI "alert"), whose text a screen reader reads as soon as it opens;
//   Qt would expose a plain top-level widget as a filler and the dialog as a
//   dialog;
// - an edit field's text is one run of text attributes (AccessibleEditField).
void InstallAccessibility();

}  // namespace zelvo::app
