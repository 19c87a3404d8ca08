// SPDX-License-Identifier: MIT
#include "checked_float.h"

#include <cfenv>
#include <cmath>

#include "errors.h"

namespace zelvo::checked {
namespace {

// A fault must not leave sticky flags behind: whatever runs after the error
// has been reported starts from a clean floating-point state.
template <typename Fault>
[[noreturn]] void Raise() {
    std::feclearexcept(FE_ALL_EXCEPT);
    throw Fault{};
}

bool BothFinite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
bool NeitherNaN(float a, float b) { return !std::isnan(a) && !std::isnan(b); }

float Checked(float result, float a, float b) {
    if (std::isnan(result) && NeitherNaN(a, b)) Raise<EInvalidOp>();
    if (std::isinf(result) && BothFinite(a, b)) Raise<EOverflow>();
    return result;
}

}  // namespace

float Narrow(double value) {
    const auto narrowed = static_cast<float>(value);
    if (std::isinf(narrowed) && std::isfinite(value)) Raise<EOverflow>();
    return narrowed;
}

float NarrowFinite(double value) {
    if (std::isinf(value)) Raise<EOverflow>();
    return Narrow(value);
}

float Add(float a, float b) { return Checked(a + b, a, b); }
float Subtract(float a, float b) { return Checked(a - b, a, b); }
float Multiply(float a, float b) { return Checked(a * b, a, b); }

float Divide(float a, float b) {
    // Only a finite non-zero dividend divides by zero; 0 / 0 is an invalid
    // operation and inf / 0 an exact infinity, as in hardware.
    if (b == 0.0f && std::isfinite(a) && a != 0.0f) Raise<EZeroDivide>();
    return Checked(a / b, a, b);
}

bool IsZero(float value) {
    if (std::isnan(value)) Raise<EInvalidOp>();
    return value == 0.0f;
}

bool IsPositive(float value) {
    if (std::isnan(value)) Raise<EInvalidOp>();
    return value > 0.0f;
}

}  // namespace zelvo::checked
