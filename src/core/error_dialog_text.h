// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zelvo {

// What the error dialog says, on every shell: the error's message with a full
// stop, an empty line and two fixed lines that say what the buttons do. Like
// every error message, the dialog stays English.
//
//   "Floating point overflow"  -> "Floating point overflow.\n\nPress OK to ignore ..."
//   "\"a\tb\" is an invalid float" -> "\"a␉b\" is an invalid float.\n\n..."
//
// Texts are UTF-8. The quoted text of a message is what lies between its first
// and its last double quote (the entry the user typed); a message with fewer
// than two has none.

// The dialog's text after its message: an empty line and the two fixed lines.
inline constexpr std::string_view kErrorDialogFixedLines =
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
// The longer fixed line: no line of the dialog needs to be narrower.
inline constexpr std::string_view kErrorDialogLongestFixedLine =
    "Press OK to ignore and risk data corruption.";

// How many characters of a quoted entry a dialog shows where it has no
// measure of pixels (the web page): about three of its lines.
inline constexpr std::size_t kQuotedCharactersShown = 150;

// The message with "." appended where it does not end with one; an empty
// message stays empty.
//
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done."
[[nodiscard]] std::string MessageWithFullStop(std::string_view message);

// Control characters (C0 and DEL) as their visible symbols of the U+2400
// block, so that a quoted NUL, tab or line break neither cuts the message nor
// adds a line to it.
//
//   "a\tb" -> "a␉b",  "1\r\n" -> "1␍␊",  "\x7f" -> "␡"
[[nodiscard]] std::string WithVisibleControls(std::string_view text);

// Wraps the quoted text in U+2068 FIRST STRONG ISOLATE and U+2069 POP
// DIRECTIONAL ISOLATE where it holds right-to-left text or direction marks,
// so that the English sentence around it still reads left to right.
//
//   "\"abc\" is an invalid float." -> unchanged
//   "\"שלום\" is an invalid float." -> "\"\u2068שלום\u2069\" is an invalid float."
[[nodiscard]] std::string WithQuotedTextIsolated(std::string_view message);

// Gives what a dialog shows of a quoted text: the text itself where it fits.
using QuotedTextShortener = std::function<std::string(std::string_view quoted)>;

// The text shortened in its middle to `maxCharacters` characters (code
// points), its start and end kept and "…" between them; a text that fits,
// and a limit under 2, leave it as it is.
//
//   ("abcdefgh", 5) -> "ab…gh"
//   ("abcdefgh", 4) -> "ab…h"
[[nodiscard]] std::string ShortenedInTheMiddle(std::string_view text, std::size_t maxCharacters);

// The dialog's text as shown, and whole: what a copy takes.
struct ErrorDialogText {
    std::string shown;
    std::string whole;
};

// The dialog's text for an error's message: the full stop, control
// characters made visible, the quoted text as `shorten` gives it in `shown`
// and unshortened in `whole`, each then isolated where it needs to be, and
// the fixed lines.
[[nodiscard]] ErrorDialogText ComposeErrorDialogText(std::string_view message,
                                                     const QuotedTextShortener& shorten);

}  // namespace zelvo
