// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace zelvo::app {

// The program's icon in the sizes that title bars, taskbars and window
// switchers ask a running program for: 16, 32, 48 and 64 pixels. Docks and
// launchers take the larger sizes from the installed icon theme through the
// desktop entry, and the Windows executable carries all sizes in MAINICON, so
// the running program need not decode and send them.
[[nodiscard]] QIcon MainIcon();

// The close button's glyph, 16 pixels, with its 24 and 32 pixel variants for
// 150 % and 200 % scaling.
[[nodiscard]] QIcon CloseGlyph();

}  // namespace zelvo::app
