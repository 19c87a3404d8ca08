// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFontMetrics;

namespace zelvo::app {

// Control characters (C0 and DEL) as their visible symbols of the U+2400
// block, so that a quoted NUL, tab or line break neither cuts the message nor
// adds a line to it.
//
//   "a\tb"  -> "a␉b"
//   "1\r\n" -> "1␍␊"
//   "\x7f"  -> "␡"
[[nodiscard]] QString WithVisibleControls(QString text);

// The quoted text of a message is what lies between its first and its last
// double quote; a message with fewer than two has none.

// Shortens the quoted text in its middle with "…" where it is wider than
// `maxWidth` pixels, so that its start and its end stay visible. Anything
// else, and a quoted text that fits, is left as it is.
[[nodiscard]] QString WithQuotedTextShortened(const QString& message, const QFontMetrics& metrics,
                                              int maxWidth);

// Wraps the quoted text in U+2068 FIRST STRONG ISOLATE and U+2069 POP
// DIRECTIONAL ISOLATE where it holds right-to-left text or direction marks,
// so that the English sentence around it still reads left to right.
//
//   "\"abc\" is an invalid float." -> unchanged
//   "\"שלום\" is an invalid float." -> "\"\u2068שלום\u2069\" is an invalid float."
[[nodiscard]] QString WithQuotedTextIsolated(const QString& message);

}  // namespace zelvo::app
