// SPDX-License-Identifier: MIT
#include "text_to_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "errors.h"

namespace zelvo {
namespace {

// The mirror image of kGermanSettings: each pair's decimal point is the other's thousands
// separator, so 1,5 reads as 1.5 under one and is refused under the other.
constexpr NumberSettings kDotSettings{'.', ','};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::optional<double> kFails = std::nullopt;

// The value read, as bits so that -0 and NaN payloads count; or "fails".
std::string Read(std::string_view text, NumberSettings settings) {
    try {
        // Comparing doubles with == would take -0.0 for 0.0 and would never match two NaNs. As
        // bits, -0.0 becomes 9223372036854775808 and 0.0 becomes 0, and a digit string can't be
        // mistaken for "fails".
        return std::to_string(std::bit_cast<std::uint64_t>(TextToNumber(text, settings)));
    } catch (const EConvertError&) {
        return "fails";
    }
}

std::string Expected(std::optional<double> value) {
    // The test is whether a value is present, not whether it is non-zero, so an expected 0 stays
    // distinct from a failure.
    return value ? std::to_string(std::bit_cast<std::uint64_t>(*value)) : "fails";
}

// One text with two outcomes, since the settings alone can decide whether it is a number. A
// negative zero has to be written -0.0 in the table: the integer -0 has no sign to convert.
struct BothSettingsCase {
    const char* name;
    std::string_view text;
    std::optional<double> german;
    std::optional<double> dot;
};

void PrintTo(const BothSettingsCase& row, std::ostream* out) { *out << row.name; }

class ReadsUnderGermanAndDotSettings : public testing::TestWithParam<BothSettingsCase> {};

TEST_P(ReadsUnderGermanAndDotSettings, GivesTheValueOrFails) {
    const auto& c = GetParam();
    EXPECT_EQ(Read(c.text, kGermanSettings), Expected(c.german)) << "German: " << c.text;
    EXPECT_EQ(Read(c.text, kDotSettings), Expected(c.dot)) << "dot: " << c.text;
}

// A quiet NaN with its sign bit set. The reader returns this one pattern whatever sign was typed,
// and the bit comparison would reject a NaN with a clear sign bit.
const double kNaN = std::bit_cast<double>(std::uint64_t{0xfff8000000000000});

// A mantissa without digits counts as zero when a separator or a complete exponent stands there
// (e5 is 0). A signed exponent without digits counts as exponent 0 (1e+ is 1), but a bare e with
// nothing after it fails. Trimming takes blanks and control characters at the ends, not the
// two-byte non-breaking space; that literal is split because the digit 1 would otherwise be read
// as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadsUnderGermanAndDotSettings,
    testing::Values(BothSettingsCase{"comma_fraction", "1,5", 1.5, kFails},
                    BothSettingsCase{"dot_fraction", "1.5", kFails, 1.5},
                    BothSettingsCase{"blank_before_tab_after", " 1,5\t", 1.5, kFails},
                    BothSettingsCase{"signed_exponent", "-1,5e3", -1500, kFails},
                    BothSettingsCase{"dot_is_grouping_or_point", "1.000", kFails, 1},
                    BothSettingsCase{"comma_is_point_or_grouping", "1,000", 1, kFails},
                    BothSettingsCase{"second_decimal_separator", "1,5,3", kFails, kFails},
                    BothSettingsCase{"no_integer_digits", ",5", 0.5, kFails},
                    BothSettingsCase{"no_integer_digits_dot", ".5", kFails, 0.5},
                    BothSettingsCase{"no_fraction_digits", "5,", 5, kFails},
                    BothSettingsCase{"lone_comma_is_zero", ",", 0, kFails},
                    BothSettingsCase{"lone_dot_is_zero", ".", kFails, 0},
                    BothSettingsCase{"signed_lone_separator_is_negative_zero", "-,", -0.0, kFails},
                    BothSettingsCase{"exponent_without_mantissa", "e5", 0, 0},
                    BothSettingsCase{"exponent_sign_without_digits", "1e+", 1, 1},
                    BothSettingsCase{"exponent_minus_without_digits", "1E-", 1, 1},
                    BothSettingsCase{"exponent_letter_alone_after_digit", "1e", kFails, kFails},
                    BothSettingsCase{"exponent_letter_alone", "E", kFails, kFails},
                    BothSettingsCase{"two_signs", "+-1", kFails, kFails},
                    BothSettingsCase{"blank_after_sign", "- 1", kFails, kFails},
                    BothSettingsCase{"blank_inside", "1 000", kFails, kFails},
                    BothSettingsCase{"empty", "", kFails, kFails},
                    BothSettingsCase{"only_blanks", "   ", kFails, kFails},
                    BothSettingsCase{"only_a_sign", "-", kFails, kFails},
                    BothSettingsCase{"inf_lowercase", "inf", kInf, kInf},
                    BothSettingsCase{"inf_signed", "+Inf", kInf, kInf},
                    BothSettingsCase{"inf_negative_uppercase", "-INF", -kInf, -kInf},
                    BothSettingsCase{"nan_mixed_case", "NaN", kNaN, kNaN},
                    BothSettingsCase{"nan_sign_ignored", "-nan", kNaN, kNaN},
                    BothSettingsCase{"positive_nan_still_has_sign_bit", "+nAn", kNaN, kNaN},
                    BothSettingsCase{"no_longer_words", "Infinity", kFails, kFails},
                    BothSettingsCase{"no_hex_prefix", "0x10", kFails, kFails},
                    BothSettingsCase{"no_other_exponent_letter", "1d5", kFails, kFails},
                    BothSettingsCase{"trailing_garbage", "12a", kFails, kFails},
                    BothSettingsCase{"non_ascii_space_not_trimmed",
                                     "\xc2\xa0"
                                     "1",
                                     kFails, kFails},
                    BothSettingsCase{"control_characters_trimmed", "\r\n\x01 7 \x1f", 7, 7}),
    [](const auto& row) { return std::string(row.param.name); });

// Size is no syntax error: a value past the double range becomes infinity, and one too small
// becomes a zero that keeps its sign. This must hold even for exponents too large for a signed
// 64-bit integer, while leading zeros in an exponent add nothing: ,1e00002 is 0.1 * 100 = 10. The
// subnormal rows mark both ends of that range, from 2^-1074 to a zero exponent field with an
// all-one fraction.
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, ReadsUnderGermanAndDotSettings,
    testing::Values(
        BothSettingsCase{"overflow_is_infinity", "1e400", kInf, kInf},
        BothSettingsCase{"underflow_is_signed_zero", "-1e-400", -0.0, -0.0},
        BothSettingsCase{"zero_with_huge_exponent", "0e99999", 0, 0},
        BothSettingsCase{"negative_zero", "-0", -0.0, -0.0},
        BothSettingsCase{"negative_zero_with_exponent", "-0e5", -0.0, -0.0},
        BothSettingsCase{"exponent_beyond_cap_is_infinity", "1e1000000000000000000000", kInf, kInf},
        BothSettingsCase{"negative_exponent_beyond_cap_is_zero", "-1e-99999999999", -0.0, -0.0},
        BothSettingsCase{"long_exponent_in_a_short_text", "1e9999999999", kInf, kInf},
        BothSettingsCase{"five_digit_exponent_in_a_short_text", ",1e00002", 10, kFails},
        BothSettingsCase{"exponent_leading_zeros_count_nothing", "1e0000000000000000000002", 100,
                         100},
        BothSettingsCase{"decimal_exponent_clamped_at_1000", "1e1000", kInf, kInf},
        BothSettingsCase{"huge_exponent_pulled_back_by_point", "0,001e1002", kInf, kFails},
        BothSettingsCase{"smallest_subnormal", "4,9406564584124654e-324", 0x1p-1074, kFails},
        BothSettingsCase{"largest_subnormal", "2,2250738585072009e-308",
                         std::bit_cast<double>(std::uint64_t{0x000fffffffffffff}), kFails},
        BothSettingsCase{"largest_finite", "1,7976931348623157e308",
                         std::numeric_limits<double>::max(), kFails},
        BothSettingsCase{"twenty_three_digits", "12345678901234567890123",
                         std::bit_cast<double>(std::uint64_t{0x4484ea15b273b38a}),
                         std::bit_cast<double>(std::uint64_t{0x4484ea15b273b38a})}),
    [](const auto& row) { return std::string(row.param.name); });

// Only 19 significant digits are kept; the 20th rounds them once. Near 1 the
// binary64 spacing is 2^-52, so where the 19-digit value and the full text lie
// on different sides of a binary midpoint, the two readings differ by an ulp.
struct DigitRoundingCase {
    const char* name;
    std::string_view text;
    // Held as bits because a decimal literal would be rounded by the compiler from all its digits,
    // which is the very reading these rows must tell apart.
    std::uint64_t bits;
};

void PrintTo(const DigitRoundingCase& row, std::ostream* out) { *out << row.name; }

class RoundsAtThe20thDigit : public testing::TestWithParam<DigitRoundingCase> {};

TEST_P(RoundsAtThe20thDigit, Once) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToNumber(GetParam().text, kDotSettings)),
              GetParam().bits);
}

// With one digit before the point, the 19th digit is the 18th decimal. The low hex digits count
// steps of 2^-52 above 1: in the row ending in 5535, the midpoint between steps 11 and 12 is about
// 2.553513e-15, so the full text at 2.5535e-15 would go down to 0x0b, but the rounded 2.554e-15
// goes up to 0x0c. The nines carry to exactly 10^20. In the last row counting starts at the 1, so
// the 20th digit is the final 0 and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Significand, RoundsAtThe20thDigit,
    testing::Values(
        // midpoint 1 + 2^-53 = 1.000000000000000111022...; the text lies above
        // it, but "...111" (digit 20 is 0) lies below: 1.0, not 1 + 2^-52.
        DigitRoundingCase{"digits_after_the_20th_do_not_move_the_value", "1.00000000000000011104",
                          0x3ff0000000000000},
        // 1.000000000000002553|5: a tie at digit 20, and ...553 is odd, so it
        // becomes ...554, above the binary midpoint: 0x...0c (full text: 0x...0b).
        DigitRoundingCase{"ties_at_the_20th_digit_round_to_even_up", "1.0000000000000025535",
                          0x3ff000000000000c},
        // 1.000000000000004996|5: ...996 is even and stays, below the binary
        // midpoint: 0x...16 (full text: 0x...17).
        DigitRoundingCase{"ties_at_the_20th_digit_round_to_even_down", "1.0000000000000049965",
                          0x3ff0000000000016},
        // The same tie with a non-zero digit later is no tie: up to ...997.
        DigitRoundingCase{"non_zero_digit_after_the_20th_breaks_the_tie",
                          "1.00000000000000499650001", 0x3ff0000000000017},
        // Nineteen nines and a 9: the significand carries into 10^19.
        DigitRoundingCase{"carry_out_of_nineteen_nines", "99999999999999999999",
                          0x4415af1d78b58c40},
        DigitRoundingCase{"leading_zeros_are_not_significant", "0000.00012345678901234567890",
                          0x3f202e85be180b74}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ConversionError, QuotesTheTextExactlyAsTyped) {
    const std::string text = " 1.5";
    try {
        (void)TextToNumber(text, kGermanSettings);
        // Without this the test would pass when nothing is thrown, since the checks stand in the
        // handler.
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "\" 1.5\" is an invalid float");
        EXPECT_EQ(error.kindName(), "EConvertError");
    }
}

TEST(ConversionError, KeepsBytesThatAreNoValidText) {
    // The length is given because the text holds a NUL: built from the literal alone, the string
    // would stop after 4 of its 6 bytes.
    const std::string text("\xff<b>\0x", 6);
    try {
        (void)TextToNumber(text, kDotSettings);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        // message() is compared as a whole string; comparing what() as a C string would end at the
        // NUL and miss the x.
        EXPECT_EQ(error.message(), "\"" + text + "\" is an invalid float");
    }
}

TEST(LengthLimit, AppliesAfterTrimming) {
    // 255 ones are 1.11... times 10^254 and still read; one digit more is refused although the
    // value would fit a double.
    EXPECT_EQ(TextToNumber(std::string(255, '1'), kDotSettings), 1.1111111111111111e254);
    EXPECT_THROW((void)TextToNumber(std::string(256, '1'), kDotSettings), EConvertError);
    EXPECT_EQ(TextToNumber(std::string(300, ' ') + "1", kDotSettings), 1.0);
}

TEST(SeparatorChecks, BlankThousandsSeparatorRefusesEveryBlank) {
    constexpr NumberSettings blankGroups{',', ' '};
    EXPECT_EQ(TextToNumber("1,5", blankGroups), 1.5);
    // This blank and the one in the next check stand where trimming would take them away, so the
    // refusal shows that the thousands separator is looked for before trimming.
    EXPECT_THROW((void)TextToNumber(" 1,5", blankGroups), EConvertError);
    EXPECT_THROW((void)TextToNumber("1,5 ", blankGroups), EConvertError);
    EXPECT_THROW((void)TextToNumber("1 500", blankGroups), EConvertError);
}

// The first comma is turned into the point before thousands separators are looked for; in the
// other order even 1,5 would be refused. A second comma is still a comma and fails the text.
TEST(SeparatorChecks, EqualSeparatorsTakeTheFirstAsDecimalPoint) {
    constexpr NumberSettings same{',', ','};
    EXPECT_EQ(TextToNumber("1,5", same), 1.5);
    EXPECT_THROW((void)TextToNumber("1,000,5", same), EConvertError);
}

TEST(SeparatorChecks, ReplacementHappensBeforeTrimming) {
    // With a blank as decimal separator the first blank is the point, even
    // when it stands where trimming would have removed it.
    constexpr NumberSettings blankPoint{' ', '\''};
    // Becomes .5; trimming first would leave a plain 5.
    EXPECT_EQ(TextToNumber(" 5", blankPoint), 0.5);
    // Only the first blank is the point, giving 1.5 and a trailing blank that is then trimmed.
    EXPECT_EQ(TextToNumber("1 5 ", blankPoint), 1.5);
}

TEST(SeparatorChecks, SeparatorsThatTheGrammarAlsoUses) {
    // A separator may be a byte the grammar knows: the first decimal
    // separator is still the point, and a thousands separator still refuses
    // the text wherever it stands.
    struct Case {
        NumberSettings settings;
        std::string text;
        std::optional<double> value;
    };
    // Replacing the first separator gives the text the grammar sees: 1e5e2 becomes 1.5e2, which is
    // 150, while 1E5e2 becomes 1E5.2 and fails, as the match is case-sensitive. -5 becomes .5 and
    // loses its sign; --5 becomes .-5. 15 becomes "1." and reads as 1; 1e15 gets a point in its
    // exponent. With n for thousands both words contain it; with i or a as the point, inf and NaN
    // turn into .nf and N.N.
    const std::vector<Case> cases{
        {{'e', ','}, "1e5e2", 150.0},      {{'e', ','}, "1E5e2", std::nullopt},
        {{'-', '+'}, "-5", 0.5},           {{'-', '+'}, "--5", std::nullopt},
        {{'5', '.'}, "15", 1.0},           {{'5', '.'}, "1e15", std::nullopt},
        {{',', 'n'}, "nan", std::nullopt}, {{',', 'n'}, "inf", std::nullopt},
        {{'i', ','}, "inf", std::nullopt}, {{'a', ','}, "NaN", std::nullopt},
    };
    for (const Case& c : cases) {
        // The cases share one test, so the trace is what names the separators and text of a
        // failing one.
        SCOPED_TRACE(std::string("\"") + c.settings.decimalSeparator + "\" \"" +
                     c.settings.thousandsSeparator + "\" " + c.text);
        if (c.value) {
            EXPECT_EQ(TextToNumber(c.text, c.settings), *c.value);
        } else {
            EXPECT_THROW((void)TextToNumber(c.text, c.settings), EConvertError);
        }
    }
}

}  // namespace
}  // namespace zelvo
