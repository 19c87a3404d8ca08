// SPDX-License-Identifier: MIT
#pragma once

namespace zelvo::app {

// Tells a screen reader what the program's two kinds of window are: the main
// window a frame (AT-SPI "frame"), the error dialog an alert (AT-SPI "alert"),
// whose text a screen reader reads as soon as it opens. Qt would expose a
// plain top-level widget as a filler and the dialog as a dialog.
void InstallAccessibleRoles();

}  // namespace zelvo::app
