// SPDX-License-Identifier: MIT
// The core's entries compute in their own floating-point environment, whatever
// the caller left behind, and give the caller's environment back.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "caller_environments.h"
#include "errors.h"
#include "float_control_register.h"
#include "number_to_text.h"
#include "solve.h"
#include "text_to_number.h"

namespace zelvo {
namespace {

// The floating-point state right after a call, read before the test's own
// code can change it.
struct After {
    std::string outcome;                // the result as text, or the kind of error thrown
    float_control::Word callerControl;  // the held control bits as the caller set them
    float_control::Word control;        // and as the call left them
    int rounding;
    int flags;  // the raised exception flags
};

// Two subnormal probes, computed in the caller's environment and looked at
// as bits: a comparison would itself count a subnormal as zero under
// denormals-are-zero.
struct Flushing {
    bool results;
    bool operands;
};

Flushing ProbeFlushing() {
    // 1e-40 is subnormal in every rounding mode, and 2^-149 x 2^23 = 2^-126 is
    // normal.
    static volatile float tiny = 1e-30f;
    static volatile float subnormal = std::numeric_limits<float>::denorm_min();
    const auto isZero = [](float value) { return std::bit_cast<std::uint32_t>(value) == 0; };
    return {isZero(tiny * 1e-10f), isZero(subnormal * 0x1p23f)};
}

class InCallersEnvironment : public testing::TestWithParam<CallerEnvironment> {
protected:
    // Runs `call` in the caller's environment, with the inexact flag raised
    // as earlier arithmetic leaves it, and then restores the test's own.
    static After Run(const std::function<std::string()>& call, Flushing* callerFlushing = nullptr) {
        using namespace float_control;
        const CallerEnvironment& caller = GetParam();
        const Word ownControl = Read();
        const int ownRounding = std::fegetround();
        EXPECT_EQ(std::fesetround(caller.rounding), 0);
        Write((Read() & ~caller.clearedBits) | caller.setBits);
        After after{};
        after.callerControl = Read() & kHeld;
        if (callerFlushing != nullptr) *callerFlushing = ProbeFlushing();
        std::feraiseexcept(FE_INEXACT);
        try {
            after.outcome = call();
        } catch (const Error& error) {
            after.outcome = error.kindName();
        }
        after.flags = std::fetestexcept(FE_ALL_EXCEPT);
        after.control = Read() & kHeld;
        after.rounding = std::fegetround();
        std::fesetround(ownRounding);
        Write(ownControl);
        return after;
    }
};

INSTANTIATE_TEST_SUITE_P(Callers, InCallersEnvironment, testing::ValuesIn(kCallerEnvironments),
                         [](const auto& row) { return std::string(row.param.name); });

// The rows below prove something only if the caller's environment really is
// in force when the core is called.
TEST_P(InCallersEnvironment, TheCallersEnvironmentIsInForce) {
    Flushing flushing{};
    const After after = Run([] { return std::string(); }, &flushing);
    EXPECT_EQ(flushing.results, GetParam().flushesResults);
    EXPECT_EQ(flushing.operands, GetParam().flushesOperands);
    EXPECT_EQ(after.rounding, GetParam().rounding);
    EXPECT_EQ(after.callerControl & GetParam().setBits, GetParam().setBits);
    EXPECT_EQ(after.callerControl & GetParam().clearedBits, float_control::Word{0});
}

std::string Shows(const Solution& s) {
    return s.x1 + " | " + s.x2 + " | " + s.x12 + " | " + s.xlin + " | " + s.bemerkungen;
}

// Equations whose answer hangs on a subnormal, on one rounding or on an
// overflow, with what the window shows in the defined environment.
struct SolveCase {
    std::string_view a, b, c;
    std::string expected;
};

const SolveCase kSolveCases[] = {
    // D = 2.5e-41 is subnormal: two roots, not a double root.
    {"1", "1e-20", "0", "0,00 | 0,00 | - | - | -"},
    // A = 1e-40 is subnormal and no zero: B / A overflows.
    {"1E-40", "2", "-4", "EOverflow"},
    {"0", "1e-40", "1e-40", "- | - | - | -1,00 | -"},
    // D = 2^-30 only when each step rounds to nearest.
    {"1", "0,2", "0,01", "-0,10 | -0,10 | - | - | -"},
    {"1", "-2", "1,0000001", "- | - | - | - | keine reelle Lösung"},
    {"1", "-1000000", "10000", "1.000.000,00 | 0,01 | - | - | -"},
    {"1", "1,72E19", "-3E38", "EOverflow"},
};

TEST_P(InCallersEnvironment, SolveShowsWhatTheDefinedEnvironmentGives) {
    for (const SolveCase& row : kSolveCases) {
        const After after = Run([&] { return Shows(Solve(row.a, row.b, row.c, kGermanSettings)); });
        EXPECT_EQ(after.outcome, row.expected) << row.a << "; " << row.b << "; " << row.c;
    }
}

// Texts whose binary64 depends on the rounding of one division or on the
// library's conversion, with the correctly rounded value as bits.
struct ReadCase {
    std::string_view text;
    double expected;
};

const ReadCase kReadCases[] = {
    {"0,1", 0.1},
    {"0,3", 0.3},
    {"1e-5", 1e-5},
    {"7e-10", 7e-10},
    {"0,30000000000000000000001", 0.3},  // beyond 19 digits: the library's conversion
    {"1e-310", 1e-310},                  // subnormal
    {"-4,9e-324", -std::numeric_limits<double>::denorm_min()},
};

std::string Bits(double value) { return std::to_string(std::bit_cast<std::uint64_t>(value)); }

TEST_P(InCallersEnvironment, TextToNumberReadsTheCorrectlyRoundedValue) {
    for (const ReadCase& row : kReadCases) {
        const After after = Run([&] { return Bits(TextToNumber(row.text, kGermanSettings)); });
        EXPECT_EQ(after.outcome, Bits(row.expected)) << row.text;
    }
}

struct WriteCase {
    float value;
    std::string_view expected;
};

const WriteCase kWriteCases[] = {
    {1.005f, "1,01"},
    {-0.125f, "-0,13"},
    {0.055f, "0,05"},
    {17179869184.0f, "17.179.869.180,00"},
    {std::numeric_limits<float>::denorm_min(), "0,00"},
};

TEST_P(InCallersEnvironment, NumberToTextWritesWhatTheDefinedEnvironmentGives) {
    for (const WriteCase& row : kWriteCases) {
        const After after = Run([&] { return NumberToText(row.value, kGermanSettings); });
        EXPECT_EQ(after.outcome, row.expected) << row.value;
    }
}

// Every way out gives the caller's mode and bits back. The flags stay
// sticky: the inexact flag the caller had raised is still raised after a
// result or a text that is no number, while an arithmetic fault leaves them
// clear, as the checked arithmetic promises.
TEST_P(InCallersEnvironment, EveryWayOutRestoresTheCallersEnvironment) {
    const struct {
        const char* name;
        std::function<std::string()> call;
        int flagsAfter;
    } calls[] = {
        {"Solve with a result", [] { return Shows(Solve("1", "1e-20", "0", kGermanSettings)); },
         FE_INEXACT},
        {"Solve with an overflow", [] { return Shows(Solve("1", "1E20", "1", kGermanSettings)); },
         0},
        {"TextToNumber with a number", [] { return Bits(TextToNumber("0,3", kGermanSettings)); },
         FE_INEXACT},
        {"TextToNumber with no number", [] { return Bits(TextToNumber("1.5", kGermanSettings)); },
         FE_INEXACT},
        {"NumberToText", [] { return NumberToText(0.3f, kGermanSettings); }, FE_INEXACT},
    };
    for (const auto& c : calls) {
        const After after = Run(c.call);
        EXPECT_EQ(after.control, after.callerControl) << c.name;
        EXPECT_EQ(after.rounding, GetParam().rounding) << c.name;
        EXPECT_EQ(after.flags & FE_INEXACT, c.flagsAfter) << c.name;
    }
}

}  // namespace
}  // namespace zelvo
