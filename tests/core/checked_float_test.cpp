// SPDX-License-Identifier: MIT
#include "checked_float.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "errors.h"

namespace zelvo::checked {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The error kind an operation raises, or "none".
std::string Fault(const std::function<void()>& operation) {
    // Only Error is caught, so an exception of another type leaves the helper and fails the test
    // by itself.
    try {
        operation();
        return "none";
    } catch (const Error& error) {
        return std::string(error.kindName());
    }
}

TEST(Faults, AreRaisedWhereHardwareWouldTrap) {
    EXPECT_EQ(Fault([] { (void)Multiply(kMax, 2.0f); }), "EOverflow");
    EXPECT_EQ(Fault([] { (void)Add(kMax, kMax); }), "EOverflow");
    EXPECT_EQ(Fault([] { (void)Subtract(-kMax, kMax); }), "EOverflow");
    EXPECT_EQ(Fault([] { (void)Divide(kMax, 0.5f); }), "EOverflow");
    // The value lies just above 2^128 - 2^103, about 3.40282357e38, so it rounds to infinity in
    // binary32 although it is an ordinary double.
    EXPECT_EQ(Fault([] { (void)Narrow(3.4028236e38); }), "EOverflow");
    EXPECT_EQ(Fault([] { (void)Subtract(kInf, kInf); }), "EInvalidOp");
    EXPECT_EQ(Fault([] { (void)Divide(kInf, -kInf); }), "EInvalidOp");
    EXPECT_EQ(Fault([] { (void)Multiply(0.0f, kInf); }), "EInvalidOp");
    EXPECT_EQ(Fault([] { (void)Divide(0.0f, 0.0f); }), "EInvalidOp");
    // A nonzero finite dividend over zero is a zero divide, unlike 0 / 0 above, and the divisor's
    // minus sign does not change that.
    EXPECT_EQ(Fault([] { (void)Divide(1.0f, -0.0f); }), "EZeroDivide");
    // A plain comparison with a NaN would quietly give false, so the predicates have to raise the
    // fault instead of answering.
    EXPECT_EQ(Fault([] { (void)IsZero(kNaN); }), "EInvalidOp");
    EXPECT_EQ(Fault([] { (void)IsPositive(-kNaN); }), "EInvalidOp");
}

TEST(Faults, InfinitiesAndNaNsAlreadyThereAreNoFault) {
    EXPECT_EQ(Multiply(kInf, 0.25f), kInf);
    EXPECT_EQ(Divide(kInf, 0.0f), kInf);
    EXPECT_EQ(Narrow(-std::numeric_limits<double>::infinity()), -kInf);
    EXPECT_TRUE(std::isnan(Add(kNaN, 1.0f)));
    // The NaN operand wins over the zero divisor: it passes through and no EZeroDivide is raised.
    EXPECT_TRUE(std::isnan(Divide(kNaN, 0.0f)));
    EXPECT_TRUE(std::isnan(Narrow(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Faults, UnderflowAndInexactAreNoFault) {
    EXPECT_EQ(Narrow(1e-50), 0.0f);
    // -0.0f == 0.0f holds, so only the sign bit can show that the minus survives the underflow.
    EXPECT_TRUE(std::signbit(Narrow(-1e-50)));
    EXPECT_EQ(Narrow(1e-40), 1e-40f);  // subnormal
    EXPECT_EQ(Multiply(1e-30f, 1e-30f), 0.0f);
    EXPECT_EQ(Divide(1.0f, 3.0f), 1.0f / 3.0f);
}

TEST(Faults, LeaveTheExceptionFlagsClear) {
    std::feclearexcept(FE_ALL_EXCEPT);
    (void)Divide(1.0f, 3.0f);  // sets the inexact flag
    EXPECT_EQ(Fault([] { (void)Multiply(kMax, kMax); }), "EOverflow");
    // The mask covers every flag, so the inexact flag from the division before must be gone too,
    // not just the overflow's own.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(Fault([] { (void)Subtract(kInf, kInf); }), "EInvalidOp");
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(Narrowing, RoundsToNearestEvenAtTheOverflowBoundary) {
    // 2^128 - 2^103 is the midpoint between the largest binary32 and 2^128:
    // below it the value rounds to the largest binary32, at it to infinity.
    const double boundary = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    EXPECT_EQ(Narrow(std::nextafter(boundary, 0.0)), kMax);
    // The largest binary32 has an odd significand, so the tie goes to its even neighbour 2^128,
    // which is out of range.
    EXPECT_EQ(Fault([&] { (void)Narrow(boundary); }), "EOverflow");
    EXPECT_EQ(Fault([&] { (void)Narrow(-boundary); }), "EOverflow");
}

// Narrow passes an infinity through; NarrowFinite reports it as EOverflow, like a finite value
// beyond the range.
TEST(Narrowing, TakesAnInfinityForAFiniteNumberAsAnOverflow) {
    EXPECT_EQ(Fault([] { (void)NarrowFinite(-std::numeric_limits<double>::infinity()); }),
              "EOverflow");
    EXPECT_EQ(Fault([] { (void)NarrowFinite(3.4028236e38); }), "EOverflow");
    EXPECT_EQ(NarrowFinite(-1e-50), -0.0f);
    EXPECT_EQ(NarrowFinite(0.1), 0.1f);
}

TEST(Comparisons, TreatBothZerosAsZero) {
    EXPECT_TRUE(IsZero(-0.0f));
    EXPECT_FALSE(IsPositive(-0.0f));
    // 2^-149 would count as zero if subnormal operands were flushed.
    EXPECT_FALSE(IsZero(std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(IsPositive(std::numeric_limits<float>::denorm_min()));
}

}  // namespace
}  // namespace zelvo::checked
