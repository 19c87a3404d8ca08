// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

namespace zelvo::app {

// Where a window's frame goes so that it lies wholly within `available`, the
// screen's area less its panels: moved by the least distance, axis by axis.
// Along an axis on which the frame is larger than the area it starts at the
// area's edge, so a frame that fits nowhere goes to the area's top-left corner.
//
//   frame (280,135 596×414), area (0,0 800×600)   -> (204,135)
//   frame (280,135 596×414), area (0,0 1280×800)  -> (280,135), unchanged
//   frame (280,135 596×414), area (0,0 400×300)   -> (0,0)
[[nodiscard]] QPoint FittedFrameTopLeft(const QRect& frame, const QRect& available);

}  // namespace zelvo::app
