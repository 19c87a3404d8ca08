// SPDX-License-Identifier: MIT
#pragma once

namespace zelvo::checked {

// Single-precision arithmetic that reports what a trapping processor would:
// EOverflow when finite operands give an infinite result, EInvalidOp when
// operands that are no NaN give a NaN, EZeroDivide for a finite non-zero
// value divided by zero. A quiet NaN operand passes through without error,
// as it does in hardware. Before throwing, the floating-point exception flags
// are cleared, so code that runs after a fault starts with a clean state.

// Rounds a binary64 value to binary32, to nearest with ties to even.
[[nodiscard]] float Narrow(double value);
// The same for a value that stands for a finite number, such as a numeral
// beyond the binary64 range that was read as an infinity: any infinity here
// is an overflow.
[[nodiscard]] float NarrowFinite(double value);

[[nodiscard]] float Add(float a, float b);
[[nodiscard]] float Subtract(float a, float b);
[[nodiscard]] float Multiply(float a, float b);
[[nodiscard]] float Divide(float a, float b);

// Comparisons with zero; a NaN makes them fail with EInvalidOp instead of
// quietly choosing a branch.
[[nodiscard]] bool IsZero(float value);
[[nodiscard]] bool IsPositive(float value);

}  // namespace zelvo::checked
