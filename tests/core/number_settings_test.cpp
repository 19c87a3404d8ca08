// SPDX-License-Identifier: MIT
#include "number_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace zelvo {
namespace {

struct SeparatorCase {
    const char* name;
    // nullopt stands for a query that failed, which is distinct from a locale that answers with an
    // empty string; both lead to the default.
    std::optional<std::u16string_view> localeValue;
    // Each value is tried against two defaults. Where this byte and the next are equal, the
    // locale's value decided; where they are '.' and ',', the default was taken.
    char decimal;    // chosen for the decimal separator (default ".")
    char thousands;  // chosen for the thousands separator (default ",")
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SeparatorCase; a failure then prints the row's name.
void PrintTo(const SeparatorCase& row, std::ostream* out) { *out << row.name; }

class ChoosesSeparatorByte : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ChoosesSeparatorByte, WithEachDefault) {
    const auto& c = GetParam();
    EXPECT_EQ(ChooseSeparator(c.localeValue, '.'), c.decimal);
    EXPECT_EQ(ChooseSeparator(c.localeValue, ','), c.thousands);
}

// Length counts UTF-16 units: a space, U+2009 and a dot are three and give '.', but three spaces
// and a dot are four and give the default. Leading spaces are skipped up to the last character, so
// two spaces still give ' '. The row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Mapping, ChoosesSeparatorByte,
    testing::Values(SeparatorCase{"failed_query", std::nullopt, '.', ','},
                    SeparatorCase{"empty_value", u"", '.', ','},
                    SeparatorCase{"ascii_comma", u",", ',', ','},
                    SeparatorCase{"ascii_dot", u".", '.', '.'},
                    SeparatorCase{"ascii_apostrophe", u"'", '\'', '\''},
                    SeparatorCase{"no_break_space", u"\u00a0", ' ', ' '},
                    SeparatorCase{"narrow_no_break_space", u"\u202f", ' ', ' '},
                    SeparatorCase{"en_space", u"\u2002", ' ', ' '},
                    SeparatorCase{"em_space", u"\u2003", ' ', ' '},
                    SeparatorCase{"thin_space", u"\u2009", ' ', ' '},
                    SeparatorCase{"middle_dot", u"\u00b7", '.', '.'},
                    SeparatorCase{"arabic_decimal_separator", u"\u066b", ',', ','},
                    SeparatorCase{"arabic_thousands_separator", u"\u066c", '\'', '\''},
                    SeparatorCase{"dot_above", u"\u02d9", '\'', '\''},
                    SeparatorCase{"decimal_separator_key_sign", u"\u2396", '\'', '\''},
                    SeparatorCase{"em_dash", u"\u2014", '-', '-'},
                    SeparatorCase{"right_single_quote_falls_back", u"\u2019", '.', ','},
                    SeparatorCase{"non_bmp_falls_back", u"\U0001D7CE", '.', ','},
                    SeparatorCase{"leading_spaces_skipped", u"\u00a0 ,", ',', ','},
                    SeparatorCase{"last_character_never_skipped", u"  ", ' ', ' '},
                    SeparatorCase{"first_non_space_of_several", u"ab", 'a', 'a'},
                    SeparatorCase{"three_units_still_fit", u" \u2009.", '.', '.'},
                    SeparatorCase{"four_units_do_not_fit", u"   .", '.', ','}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ChooseNumberSettings, UsesEachSeparatorsOwnDefault) {
    EXPECT_EQ(ChooseNumberSettings(u",", u"."), kGermanSettings);
    // A failed decimal query gives '.', and U+2019 has no byte here, so the thousands separator
    // falls back to ','.
    EXPECT_EQ(ChooseNumberSettings(std::nullopt, u"\u2019"), NumberSettings{});
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(ChooseNumberSettings(u",", u"\u202f"), (NumberSettings{',', ' '}));
}

}  // namespace
}  // namespace zelvo
