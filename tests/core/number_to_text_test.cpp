// SPDX-License-Identifier: MIT
#include "number_to_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace zelvo {
namespace {

constexpr NumberSettings kDotSettings{'.', ','};

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

struct WriteCase {
    const char* name;
    float value;
    std::string_view dot;
    std::string_view german;
};

void PrintTo(const WriteCase& row, std::ostream* out) { *out << row.name; }

class WritesTwoDecimals : public testing::TestWithParam<WriteCase> {};

TEST_P(WritesTwoDecimals, UnderDotAndGermanSettings) {
    const auto& c = GetParam();
    EXPECT_EQ(NumberToText(c.value, kDotSettings), c.dot) << std::hexfloat << c.value;
    EXPECT_EQ(NumberToText(c.value, kGermanSettings), c.german) << std::hexfloat << c.value;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, WritesTwoDecimals,
    testing::Values(
        WriteCase{"integer", 2.0f, "2.00", "2,00"}, WriteCase{"half", 0.5f, "0.50", "0,50"},
        WriteCase{"negative_half", -0.5f, "-0.50", "-0,50"},
        WriteCase{"one_group", 1234.5f, "1,234.50", "1.234,50"},
        WriteCase{"negative_one_group", -1234.5f, "-1,234.50", "-1.234,50"},
        WriteCase{"no_separator_after_sign", -123456.0f, "-123,456.00", "-123.456,00"},
        WriteCase{"separator_after_first_digit", -1234567.0f, "-1,234,567.00", "-1.234.567,00"},
        WriteCase{"three_digits", -123.5f, "-123.50", "-123,50"},
        WriteCase{"zero", 0.0f, "0.00", "0,00"},
        WriteCase{"negative_zero_has_no_sign", -0.0f, "0.00", "0,00"},
        WriteCase{"negative_value_rounding_to_zero_has_no_sign", -0.001f, "0.00", "0,00"},
        WriteCase{"tiny_subnormal", FromBits(1), "0.00", "0,00"},
        WriteCase{"halves_round_away_from_zero", 0.125f, "0.13", "0,13"},
        WriteCase{"negative_halves_round_away_from_zero", -0.125f, "-0.13", "-0,13"},
        WriteCase{"carry_into_new_leading_digit", 0.995f, "1.00", "1,00"},
        WriteCase{"carry_through_nines", 9.999f, "10.00", "10,00"},
        WriteCase{"below_half_by_a_hair_stays_down", 2.675f, "2.67", "2,67"},
        WriteCase{"below_half_with_next_to_last_5_stays_down", 999.995f, "999.99", "999,99"},
        WriteCase{"ten_million", 1e7f, "10,000,000.00", "10.000.000,00"},
        WriteCase{"nine_digits_stored_exactly", 123456789.0f, "123,456,792.00", "123.456.792,00"},
        WriteCase{"digits_beyond_the_tenth_show_as_zeros", 17179869184.0f, "17,179,869,180.00",
                  "17.179.869.180,00"},
        WriteCase{"ten_to_the_ten", 1e10f, "10,000,000,000.00", "10.000.000.000,00"},
        WriteCase{"ten_to_the_twenty", 1e20f, "100,000,002,000,000,000,000.00",
                  "100.000.002.000.000.000.000,00"},
        WriteCase{"largest_finite", std::numeric_limits<float>::max(),
                  "340,282,346,600,000,000,000,000,000,000,000,000,000.00",
                  "340.282.346.600.000.000.000.000.000.000.000.000.000,00"},
        WriteCase{"tiny_normal", 1e-10f, "0.00", "0,00"},
        WriteCase{"plus_infinity", kInf, "+Inf", "+Inf"},
        WriteCase{"minus_infinity", -kInf, "-Inf", "-Inf"},
        WriteCase{"nan", std::numeric_limits<float>::quiet_NaN(), "Nan", "Nan"},
        WriteCase{"negative_nan", -std::numeric_limits<float>::quiet_NaN(), "Nan", "Nan"}),
    [](const auto& row) { return std::string(row.param.name); });

// A value typed with a 5 in the third decimal is often stored a hair below it:
// a first dropped 4, then nines, then an 8 or 9 as the digit before the last
// (W4). Those round up; a digit other than 9 in between, or too few digits
// after the 4, keeps them down.
INSTANTIATE_TEST_SUITE_P(
    StoredBelowHalf, WritesTwoDecimals,
    testing::Values(
        // 1.00499999523162841796875 -> ten digits 1004999995, next-to-last 9
        WriteCase{"four_then_nines_rounds_up", 1.005f, "1.01", "1,01"},
        // 0.004999999888241291046142578125 -> 4999999888: an 8 among the nines
        WriteCase{"eight_before_next_to_last_keeps_down", 0.005f, "0.00", "0,00"},
        // 0.17499999701976776123046875 -> 1749999970: the ten digits keep the
        // trailing zero, so the next-to-last digit is 7 and it stays 0.17
        WriteCase{"ten_digits_keep_trailing_zero", 0.175f, "0.17", "0,17"},
        // 0.014999999664723873138427734375 -> 1499999966, k = 1 (W4): next-to-last digit 6
        WriteCase{"only_first_digit_kept", 0.015f, "0.01", "0,01"},
        // 0.00449999980628490447998046875 -> 4499999806: k = 0 (W4), first dropped is 4
        WriteCase{"nothing_kept_and_rounds_down", 0.0045f, "0.00", "0,00"},
        // 0.00999999977648258209228515625 -> 9999999776, k = 0 (W4), first dropped 9:
        // the carry makes a new digit in the second decimal
        WriteCase{"nothing_kept_and_rounds_up", 0.01f, "0.01", "0,01"},
        // 123.404998779296875 -> ten digits 1234049988 (rounded up from ...87|79):
        // 4, then 99, then the next-to-last 8
        WriteCase{"nines_then_eight_at_next_to_last_rounds_up", 123.405f, "123.41", "123,41"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Grouping, UsesWhateverBytesTheSettingsHold) {
    EXPECT_EQ(NumberToText(1234567.5f, NumberSettings{',', ' '}), "1 234 567,50");
    EXPECT_EQ(NumberToText(-1234.5f, NumberSettings{'.', '\''}), "-1'234.50");
}

TEST(Grouping, NeverMarksAZeroWithASignEvenWithOddSeparators) {
    EXPECT_EQ(NumberToText(-0.004f, NumberSettings{',', '.'}), "0,00");
    EXPECT_EQ(NumberToText(-0.004f, NumberSettings{'.', '.'}), "0.00");
}

}  // namespace
}  // namespace zelvo
