// SPDX-License-Identifier: MIT
#include "error_dialog_text.h"

#include <optional>

#include "text_direction.h"
#include "utf8.h"

namespace zelvo {

namespace {

// Turns an error message into the two texts of an error dialog, one with its quoted part shortened
// by the caller's function and one with it whole. ComposeErrorDialogText runs the steps in order:
// full stop, visible control characters, shortening, directional isolation, fixed closing lines.
// The quoted part is found afresh by the steps that change it, and a message without one passes
// through them unchanged. Cuts are placed by UTF-8 character, not by byte.
constexpr char32_t kSymbolForNul = U'\u2400';
constexpr char32_t kSymbolForDelete = U'\u2421';
constexpr char kDelete = 0x7f;
constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";
constexpr std::string_view kEllipsis = "…";

struct QuotedSpan {
    std::size_t begin;  // the first byte after the opening quote
    std::size_t end;    // the closing quote
};

// Searches from both ends, so quotes inside the quoted text belong to it: in "a"b" the span covers
// a"b. A lone quote is found by both searches at the same place and counts as none; "" gives an
// empty span.
std::optional<QuotedSpan> FindQuoted(std::string_view message) {
    const std::size_t open = message.find('"');
    const std::size_t close = message.rfind('"');
    if (open == std::string_view::npos || close <= open) {
        return std::nullopt;
    }
    return QuotedSpan{open + 1, close};
}

// Both quotes survive: the part before span.begin ends with the opening one, the part from
// span.end starts with the closing one.
std::string WithQuotedReplaced(std::string_view message, QuotedSpan span, std::string_view quoted) {
    std::string replaced(message.substr(0, span.begin));
    replaced += quoted;
    replaced += message.substr(span.end);
    return replaced;
}

// Three bytes of UTF-8 for a character of the Basic Multilingual Plane from
// U+0800 on, which every symbol of the U+2400 block is.
void AppendThreeByteUtf8(std::string& text, char32_t character) {
    // For example, U+2409 becomes the bytes E2 90 89.
    text += static_cast<char>(0xe0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (character & 0x3f));
}

bool NeedsIsolation(std::string_view text) {
    bool needed = false;
    ForEachCharacter(text, [&](char32_t c) { needed = needed || CanTurnReadingOrder(c); });
    return needed;
}

// The byte offset where the character numbered `count` (from 0) begins.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size(); ++offset) {
        // `seen` advances on lead bytes only, since the test before it short-circuits. A count
        // past the last character runs the loop out and gives text.size().
        if (!IsContinuationByte(text[offset]) && seen++ == count) {
            break;
        }
    }
    return offset;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if (!IsContinuationByte(byte)) {
            ++count;
        }
    }
    return count;
}

std::string WithQuotedTextShortened(std::string_view message, const QuotedTextShortener& shorten) {
    const std::optional<QuotedSpan> span = FindQuoted(message);
    if (!span) {
        return std::string(message);
    }
    return WithQuotedReplaced(message, *span,
                              shorten(message.substr(span->begin, span->end - span->begin)));
}

}  // namespace

std::string MessageWithFullStop(std::string_view message) {
    std::string withFullStop(message);
    // An empty message stays empty, and back() needs the check for emptiness first.
    if (!withFullStop.empty() && withFullStop.back() != '.') {
        withFullStop += '.';
    }
    return withFullStop;
}

std::string WithVisibleControls(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (const char byte : text) {
        // No byte of a multi-byte UTF-8 character is below 0x80, so a control
        // byte is always a control character.
        if (static_cast<unsigned char>(byte) < 0x20) {
            // The symbols follow the order of the control codes, so a tab (0x09) becomes U+2409.
            AppendThreeByteUtf8(visible, kSymbolForNul + static_cast<unsigned char>(byte));
        } else if (byte == kDelete) {
            AppendThreeByteUtf8(visible, kSymbolForDelete);
        } else {
            visible += byte;
        }
    }
    return visible;
}

std::string WithQuotedTextIsolated(std::string_view message) {
    const std::optional<QuotedSpan> span = FindQuoted(message);
    if (!span) {
        return std::string(message);
    }
    const std::string_view quoted = message.substr(span->begin, span->end - span->begin);
    if (!NeedsIsolation(quoted)) {
        return std::string(message);
    }
    std::string isolated(kFirstStrongIsolate);
    isolated += quoted;
    isolated += kPopDirectionalIsolate;
    return WithQuotedReplaced(message, *span, isolated);
}

// With at most 6 characters, "abcdefghij" keeps 3 at the head and 2 at the tail: "abc…ij". A limit
// below 2 leaves no room for a character beside the ellipsis, so the text comes back whole.
std::string ShortenedInTheMiddle(std::string_view text, std::size_t maxCharacters) {
    const std::size_t count = CharacterCount(text);
    if (count <= maxCharacters || maxCharacters < 2) {
        return std::string(text);
    }
    // The start keeps the odd character: it is what a reader looks at first.
    const std::size_t kept = maxCharacters - 1;
    const std::size_t tail = kept / 2;
    const std::size_t head = kept - tail;
    std::string shortened(text.substr(0, OffsetOfCharacter(text, head)));
    shortened += kEllipsis;
    // With a limit of 2 the tail is 0; the offset is then text.size() and nothing is appended.
    shortened += text.substr(OffsetOfCharacter(text, count - tail));
    return shortened;
}

ErrorDialogText ComposeErrorDialogText(std::string_view message,
                                       const QuotedTextShortener& shorten) {
    const std::string visible = WithVisibleControls(MessageWithFullStop(message));
    // Isolation comes after shortening, so the shortener neither counts nor cuts the isolate
    // characters, and only text that is still shown decides whether they are needed.
    ErrorDialogText text{WithQuotedTextIsolated(WithQuotedTextShortened(visible, shorten)),
                         WithQuotedTextIsolated(visible)};
    // Appended last, the fixed lines take no part in the search for quotes.
    text.shown += kErrorDialogFixedLines;
    text.whole += kErrorDialogFixedLines;
    return text;
}

}  // namespace zelvo
