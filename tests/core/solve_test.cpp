// SPDX-License-Identifier: MIT
#include "solve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>
#include <string>

#include "errors.h"
#include "result_fields.h"

namespace zelvo {
namespace {

// The result fields as one line in the window's order, so that a row reads
// like what the window shows; a row names only the fields that are not "-".
std::string Shows(const Solution& solution) {
    // Each entry of kResultFields goes into the line in table order, so one string comparison
    // checks written and untouched fields together. An untouched field brings its "-" along, so a
    // value that lands in x2 instead of x1 gives a different line.
    std::string line;
    for (const ResultField& field : kResultFields) {
        if (!line.empty()) line += " | ";
        line += solution.*field.text;
    }
    return line;
}

// Builds the expected line of a run that ends in a remark alone: only bemerkungen is set, and the
// other fields keep what a new Solution starts with.
std::string Remark(std::string_view remark) { return Shows({.bemerkungen = std::string(remark)}); }

// What the window would show, or the error kind.
std::string Outcome(std::string_view a, std::string_view b, std::string_view c,
                    NumberSettings settings = kGermanSettings) {
    // Results and error kinds share one string type, so a single expected column serves both. Only
    // the Error family is turned into text; another exception leaves this function and fails the
    // calling test.
    try {
        return Shows(Solve(a, b, c, settings));
    } catch (const Error& error) {
        return std::string(error.kindName());
    }
}

// The coefficients are views of string literals, while expected owns its text because Shows and
// Remark build it at run time. The name becomes part of the test's name, so within one
// instantiation it has to be unique and made of letters, digits and underscores.
struct SolveCase {
    const char* name;
    std::string_view a, b, c;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as a dump of the struct's bytes.
void PrintTo(const SolveCase& row, std::ostream* out) { *out << row.name; }

class SolvesTypedEquations : public testing::TestWithParam<SolveCase> {};

TEST_P(SolvesTypedEquations, UnderGermanSettings) {
    const auto& c = GetParam();
    EXPECT_EQ(Outcome(c.a, c.b, c.c), c.expected) << c.a << "; " << c.b << "; " << c.c;
}

INSTANTIATE_TEST_SUITE_P(
    Branches, SolvesTypedEquations,
    testing::Values(
        SolveCase{"all_zero_has_infinitely_many", "0", "0", "0", Remark(kInfinitelyManySolutions)},
        SolveCase{"two_integer_roots", "1", "-3", "2", Shows({.x1 = "2,00", .x2 = "1,00"})},
        SolveCase{"two_roots_halves", "2", "-7", "3", Shows({.x1 = "3,00", .x2 = "0,50"})},
        SolveCase{"golden_ratio", "1", "-1", "-1", Shows({.x1 = "1,62", .x2 = "-0,62"})},
        SolveCase{"negative_a_larger_root_first", "-1", "0", "4",
                  Shows({.x1 = "2,00", .x2 = "-2,00"})},
        SolveCase{"double_root", "1", "2", "1", Shows({.x12 = "-1,00"})},
        SolveCase{"double_root_half", "4", "4", "1", Shows({.x12 = "-0,50"})},
        SolveCase{"double_root_negative_zero_shows_zero", "2", "0", "0", Shows({.x12 = "0,00"})},
        SolveCase{"negative_discriminant", "1", "0", "1", Remark(kNoRealSolution)},
        // B = 0.200000003, C = 0.00999999978: rounding leaves D = 2^-30 > 0,
        // so an exact double root at -0.1 shows as two close roots.
        SolveCase{"rounding_splits_a_double_root", "1", "0,2", "0,01",
                  Shows({.x1 = "-0,10", .x2 = "-0,10"})},
        // C = 1.00000012 makes D = -2^-23: no real root, with no tolerance.
        SolveCase{"rounding_removes_a_double_root", "1", "-2", "1,0000001",
                  Remark(kNoRealSolution)},
        SolveCase{"root_at_zero", "3", "1", "0", Shows({.x1 = "0,00", .x2 = "-0,33"})},
        SolveCase{"linear", "0", "2", "-4", Shows({.xlin = "2,00"})},
        SolveCase{"linear_without_solution", "0", "0", "5", Remark(kNoRealSolution)},
        SolveCase{"a_underflows_to_zero_so_linear", "1E-50", "2", "-4", Shows({.xlin = "2,00"})},
        SolveCase{"grouped_result", "0", "1", "-1234567", Shows({.xlin = "1.234.567,00"})}),
    [](const auto& row) { return std::string(row.param.name); });

// When sqrt(D) is close to |P/2|, -P/2 -+ sqrt(D) cancels the digits of the
// root of smaller magnitude; the textbook formula shows 0,03 for 0,0100000001.
INSTANTIATE_TEST_SUITE_P(
    SmallerRootKeepsItsDigits, SolvesTypedEquations,
    testing::Values(SolveCase{"positive_roots", "1", "-1000000", "10000",
                              Shows({.x1 = "1.000.000,00", .x2 = "0,01"})},
                    SolveCase{"negative_roots", "1", "1000000", "10000",
                              Shows({.x1 = "-0,01", .x2 = "-1.000.000,00"})},
                    SolveCase{"negative_a_keeps_larger_root_first", "-1", "1000000", "-10000",
                              Shows({.x1 = "1.000.000,00", .x2 = "0,01"})},
                    SolveCase{"roots_of_opposite_sign", "1", "-1000000", "-10000",
                              Shows({.x1 = "1.000.000,00", .x2 = "-0,01"})},
                    SolveCase{"half_a_hundredth_rounds_up", "1", "-10000", "50",
                              Shows({.x1 = "10.000,00", .x2 = "0,01"})}),
    [](const auto& row) { return std::string(row.param.name); });

// Each coefficient is read and narrowed to single precision before the next is read: with 1E39 in
// a, the x in b is never reached. Later steps can overflow too: 1,72E19 gives P*P/4 of about
// 7.4E37, and subtracting -3E38 makes 3.74E38, above the single-precision limit of about
// 3.4028235E38. Narrowing rounds to nearest, so the border is half a step above that limit, near
// 3.40282356779E38: 3,4028235677e38 falls back to the limit and 3,4028235678e38 overflows.
INSTANTIATE_TEST_SUITE_P(
    Errors, SolvesTypedEquations,
    testing::Values(
        SolveCase{"overflow_narrowing_a", "1E39", "x", "x", "EOverflow"},
        SolveCase{"overflow_in_p_times_p", "1", "1E20", "1", "EOverflow"},
        SolveCase{"overflow_in_p", "1E-30", "1E30", "1", "EOverflow"},
        SolveCase{"overflow_in_linear_root", "0", "1E-30", "1E30", "EOverflow"},
        SolveCase{"overflow_in_discriminant_subtraction", "1", "1,72E19", "-3E38", "EOverflow"},
        SolveCase{"first_bad_field_is_reported", "a", "1E39", "b", "EConvertError"},
        SolveCase{"b_read_before_c", "1", "b", "1E39", "EConvertError"},
        SolveCase{"c_is_read_too", "1", "1", "c", "EConvertError"},
        SolveCase{"narrowing_boundary_overflows", "3,4028235678e38", "0", "0", "EOverflow"},
        SolveCase{"just_below_boundary_is_finite", "3,4028235677e38", "0", "0",
                  Shows({.x12 = "0,00"})},
        // A numeral beyond the binary64 range reads as an infinity, but it is
        // a number too large for single precision like 1E39, raised where that
        // coefficient is narrowed.
        SolveCase{"numeral_beyond_double_in_a", "1e400", "1", "1", "EOverflow"},
        SolveCase{"a_narrowed_before_b_is_read", "1e400", "x", "x", "EOverflow"},
        SolveCase{"b_narrowed_before_c_is_read", "1", "-1e309", "x", "EOverflow"},
        SolveCase{"read_in_order_before_narrowing_c", "1", "x", "1e400", "EConvertError"},
        SolveCase{"numeral_beyond_double_in_c", "1", "0", "-1e400", "EOverflow"},
        SolveCase{"clamped_exponent", "0", "1e99999", "1", "EOverflow"},
        SolveCase{"just_beyond_double_with_blanks", "0", "0", " 1,8e308\t", "EOverflow"}),
    [](const auto& row) { return std::string(row.param.name); });

// Infinities and NaNs typed as "Inf" and "Nan" pass through the same steps.
INSTANTIATE_TEST_SUITE_P(
    SpecialValues, SolvesTypedEquations,
    testing::Values(
        SolveCase{"infinite_a_gives_zero_double_root", "Inf", "1", "1", Shows({.x12 = "0,00"})},
        SolveCase{"inf_over_inf_in_p", "Inf", "Inf", "1", "EInvalidOp"},
        SolveCase{"inf_over_inf_in_q", "Inf", "1", "Inf", "EInvalidOp"},
        SolveCase{"inf_minus_inf_in_d", "1", "Inf", "Inf", "EInvalidOp"},
        SolveCase{"inf_minus_inf_in_x1", "1", "Inf", "1", "EInvalidOp"},
        SolveCase{"inf_minus_inf_in_x2", "1", "-Inf", "1", "EInvalidOp"},
        SolveCase{"minus_infinite_d", "1", "1", "Inf", Remark(kNoRealSolution)},
        SolveCase{"infinite_roots", "1", "1", "-Inf", Shows({.x1 = "+Inf", .x2 = "-Inf"})},
        SolveCase{"linear_over_infinite_b", "0", "Inf", "1", Shows({.xlin = "0,00"})},
        SolveCase{"linear_infinite_root", "0", "1", "Inf", Shows({.xlin = "-Inf"})},
        SolveCase{"infinite_c_alone", "0", "0", "-Inf", Remark(kNoRealSolution)},
        SolveCase{"inf_in_any_case", "+iNf", "1", "1", Shows({.x12 = "0,00"})},
        SolveCase{"upper_case_inf_with_blanks", "1", "1", " -INF\t",
                  Shows({.x1 = "+Inf", .x2 = "-Inf"})},
        SolveCase{"lower_case_inf", "0", "1", "inf", Shows({.xlin = "-Inf"})},
        SolveCase{"every_field_is_read_before_any_test", "Nan", "x", "x", "EConvertError"},
        SolveCase{"nan_a_with_numbers", "Nan", "1", "1", "EInvalidOp"},
        SolveCase{"nan_b_at_test_of_d", "1", "Nan", "1", "EInvalidOp"},
        SolveCase{"nan_c_at_test_of_d", "1", "1", "Nan", "EInvalidOp"},
        SolveCase{"nan_at_test_of_b", "0", "Nan", "1", "EInvalidOp"},
        SolveCase{"nan_at_test_of_c", "0", "0", "Nan", "EInvalidOp"},
        SolveCase{"nan_that_meets_no_test_is_shown", "0", "1", "Nan", Shows({.xlin = "Nan"})}),
    [](const auto& row) { return std::string(row.param.name); });

// The rows above name only the fields a run writes; every other one shows "-".
TEST(Solve, FieldsARunDoesNotWriteShowADash) {
    const Solution linear = Solve("0", "2", "-4", kGermanSettings);
    for (const ResultField& field : kResultFields) {
        if (field.text != &Solution::xlin) {
            EXPECT_EQ(linear.*field.text, "-") << field.objectName;
        }
    }
}

struct FaultCase {
    const char* name;
    std::string_view a, b, c;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

class FaultsLeaveTheFlagsClear : public testing::TestWithParam<FaultCase> {};

// The error dialog and everything after it compute on, so the flags must be
// clean where an error leaves the computation, whichever step failed.
TEST_P(FaultsLeaveTheFlagsClear, WhereTheErrorLeavesSolve) {
    const auto& row = GetParam();
    // Raising a flag beforehand makes the check stricter: a Solve that merely avoided setting new
    // flags would still leave FE_INEXACT standing.
    std::feraiseexcept(FE_INEXACT);  // what earlier arithmetic leaves behind
    EXPECT_THROW((void)Solve(row.a, row.b, row.c, kGermanSettings), Error);
    // Floating-point flags stay set until cleared, so they are read straight after the throw,
    // before other arithmetic could add to them. FE_ALL_EXCEPT covers inexact and underflow as
    // well, not just the flag behind the error.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, FaultsLeaveTheFlagsClear,
                         testing::Values(FaultCase{"overflow_narrowing_a", "1E39", "0", "0"},
                                         FaultCase{"overflow_in_p_times_p", "1", "1E20", "1"},
                                         FaultCase{"nan_at_test_of_a", "Nan", "0", "0"},
                                         FaultCase{"inf_over_inf_in_p", "inf", "inf", "1"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The same separators must govern both directions. -(-1234.5) / 1 is 1234.5, read with a dot as
// point and shown as 1,234.50; German output would be 1.234,50.
TEST(Settings, ReadAndWriteWithTheSamePair) {
    constexpr NumberSettings dot{'.', ','};
    EXPECT_EQ(Outcome("0", "1", "-1234.5", dot), Shows({.xlin = "1,234.50"}));
    // The thousands separator appears in results but is refused in input, so here the comma makes
    // the text unreadable.
    EXPECT_EQ(Outcome("0", "1", "-1234,5", dot), "EConvertError");
}

TEST(Errors, CarryTheirMessages) {
    // Only a varies; b and c are plain zeros, so an error can come only from reading, narrowing or
    // testing a.
    const auto message = [](std::string_view a) {
        try {
            (void)Solve(a, "0", "0", kGermanSettings);
        } catch (const Error& error) {
            return std::string(error.message());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("1E39"), "Floating point overflow");
    // 1e400 is already infinite as a double, yet it reports the same overflow as 1E39, which is
    // finite until it is narrowed.
    EXPECT_EQ(message("1e400"), "Floating point overflow");
    EXPECT_EQ(message("Nan"), "Invalid floating point operation");
    // The German pair has the dot as thousands separator, so the text is refused; the message
    // quotes it with its leading blank.
    EXPECT_EQ(message(" 1.5"), "\" 1.5\" is an invalid float");
}

}  // namespace
}  // namespace zelvo
