// SPDX-License-Identifier: MIT
// The error dialog's text as every shell shows it, row by row from the table
// of what the user reads, which the desktop's and the page's tests read too.
#include "error_dialog_text.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "text_direction.h"
#include "user_texts.h"

namespace zelvo {
namespace {

using test::UserTexts;

std::string FirstLine(const std::string& dialogText) {
    EXPECT_TRUE(dialogText.ends_with(kErrorDialogFixedLines)) << dialogText;
    return dialogText.substr(0, dialogText.size() - kErrorDialogFixedLines.size());
}

std::string Unshortened(std::string_view quoted) { return std::string(quoted); }

std::string ShortenedForThePage(std::string_view quoted) {
    return ShortenedInTheMiddle(quoted, kQuotedCharactersShown);
}

TEST(ErrorDialogText, the_fixed_lines_follow_the_message) {
    EXPECT_EQ(kErrorDialogFixedLines, test::OnlyUserText("fixed_lines"));
    EXPECT_TRUE(kErrorDialogFixedLines.ends_with(std::string(kErrorDialogLongestFixedLine) +
                                                 "\nPress Abort to kill the program."));
}

TEST(ErrorDialogText, the_full_stop_is_appended_only_where_missing) {
    for (const auto& [name, cells] : UserTexts("full_stop", 2)) {
        const ErrorDialogText text = ComposeErrorDialogText(cells[0], Unshortened);
        EXPECT_EQ(FirstLine(text.shown), cells[1]) << name;
        EXPECT_EQ(text.whole, text.shown) << name;
    }
}

// Control characters show as symbols, so the dialog keeps its four lines; a
// right-to-left entry is isolated, so the sentence reads left to right.
TEST(ErrorDialogText, a_short_entry_is_shown_as_typed_made_visible_and_isolated) {
    for (const auto& [name, cells] : UserTexts("entry", 2)) {
        for (const QuotedTextShortener& shorten :
             {QuotedTextShortener(Unshortened), QuotedTextShortener(ShortenedForThePage)}) {
            const ErrorDialogText text =
                ComposeErrorDialogText(EConvertError(cells[0]).message(), shorten);
            EXPECT_EQ(FirstLine(text.shown), cells[1]) << name;
            EXPECT_EQ(text.whole, text.shown) << name;
        }
    }
}

// The page shortens by characters; a copy still takes the whole entry.
TEST(ErrorDialogText, a_long_entry_is_shortened_in_its_middle_where_no_pixels_count) {
    for (const auto& [name, cells] : UserTexts("long_entry", 2)) {
        const std::string message = std::string(EConvertError(cells[0]).message());
        const ErrorDialogText text = ComposeErrorDialogText(message, ShortenedForThePage);
        EXPECT_EQ(FirstLine(text.shown), cells[1]) << name;
        EXPECT_EQ(FirstLine(text.whole), WithQuotedTextIsolated(message + ".")) << name;
    }
}

// The desktop measures pixels instead: whatever its shortener gives stands
// between the quotes, and isolation follows what is shown.
TEST(ErrorDialogText, the_shells_shortener_decides_what_is_shown_of_the_entry) {
    const ErrorDialogText text =
        ComposeErrorDialogText("\"\u05d0bc\" is an invalid float", [](std::string_view quoted) {
            EXPECT_EQ(quoted, "\u05d0bc");
            return std::string("…c");
        });
    EXPECT_EQ(FirstLine(text.shown), "\"…c\" is an invalid float.");
    EXPECT_EQ(FirstLine(text.whole), "\"\u2068\u05d0bc\u2069\" is an invalid float.");
}

TEST(ErrorDialogText, shortening_keeps_whole_characters_at_both_ends) {
    const struct {
        std::string_view text;
        std::size_t maxCharacters;
        std::string_view shortened;
    } rows[] = {
        {"abcdefgh", 5, "ab…gh"}, {"abcdefgh", 4, "ab…h"}, {"abcdefgh", 8, "abcdefgh"},
        {"äöüßäöü", 4, "äö…ü"},   {"a😀b😀c", 4, "a😀…c"},    {"", 0, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ShortenedInTheMiddle(row.text, row.maxCharacters), row.shortened) << row.text;
    }
}

TEST(ErrorDialogText, only_right_to_left_text_and_direction_marks_can_turn_the_reading_order) {
    for (const char32_t c : {U'\u05d0', U'\u0627', U'\u0661', U'\u200f', U'\u202e', U'\u2067',
                             U'\u2069', U'\U0001e900', U'\u05ff', U'\ufefc'}) {
        EXPECT_TRUE(CanTurnReadingOrder(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U'1', U'a', U'"', U'\u00e4', U'\u06f1', U'\u200e', U'\u2400',
                             U'\ufffd', U'\U0001f600', U'\u0000'}) {
        EXPECT_FALSE(CanTurnReadingOrder(c)) << std::hex << static_cast<unsigned>(c);
    }
}

// Bytes that are no UTF-8 turn nothing, even where their bits would spell a
// right-to-left letter; a well-formed one beside them still does.
TEST(ErrorDialogText, malformed_text_turns_no_reading_order) {
    const struct {
        std::string_view message;
        std::string_view isolated;
    } rows[] = {
        {"\"\xd7\"", "\"\xd7\""},
        {"\"\xe0\x97\x90\"", "\"\xe0\x97\x90\""},
        {"\"\xed\xa0\x80\"", "\"\xed\xa0\x80\""},
        {"\"\xd7\x90\x90\"", "\"\u2068\xd7\x90\x90\u2069\""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WithQuotedTextIsolated(row.message), row.isolated);
    }
}

}  // namespace
}  // namespace zelvo
