// SPDX-License-Identifier: MIT
#pragma once

#include "error_dialog_text.h"

class QFontMetrics;

namespace zelvo::app {

// What the desktop's error dialog shows of a quoted entry: the entry itself
// where it is at most `maxWidth` pixels wide, otherwise the entry shortened in
// its middle with "…" to that width, so that its start and its end stay
// visible. The rest of the dialog's text is the core's (error_dialog_text.h).
[[nodiscard]] zelvo::QuotedTextShortener ShortenedToWidth(const QFontMetrics& metrics,
                                                          int maxWidth);

}  // namespace zelvo::app
