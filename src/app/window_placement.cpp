// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include <algorithm>

namespace zelvo::app {

namespace {

// Fits each axis of a frame into the available span by itself, leaving a start that already fits
// where it is.
int FittedStart(int start, int length, int areaStart, int areaLength) {
    // Past this return the upper bound below cannot fall under areaStart, which std::clamp
    // requires.
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint FittedFrameTopLeft(const QRect& frame, const QRect& available) {
    return {FittedStart(frame.x(), frame.width(), available.x(), available.width()),
            FittedStart(frame.y(), frame.height(), available.y(), available.height())};
}

}  // namespace zelvo::app
