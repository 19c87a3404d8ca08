// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A second, deliberately plain writer of binary32 values in the two-decimal
// number format, used only to check the program's writer. Its digits come from
// exact integer arithmetic, and the rounding and layout follow W1 to W7 of
// docs/number-text.md one by one on digit strings, for clarity rather than
// speed.
namespace zelvo::reference {

// |x| = 0.digits × 10^exponent, digits without leading zeros.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a finite, non-zero, non-negative binary32
// value. Returns false, leaving `out` alone, when the value is below 10^-3:
// then no digit reaches the second decimal place, so the digits are not needed.
//
//   2.675f  -> true, {"26749999523162841796875", 1}
//   0.0001f -> false
bool ExactDigits(float magnitude, SignificantDigits& out);

// The texts of +magnitude and -magnitude under the separators "." and ","; the
// texts under other separators follow by exchanging the two bytes. Keeps its
// buffers from call to call, so that a sweep over all values allocates nothing
// per value; one writer per thread.
struct SignedTexts {
    std::string positive;
    std::string negative;
};

class ReferenceWriter {
public:
    ReferenceWriter();
    const SignedTexts& write(float magnitude);

private:
    void writeFinite(float magnitude);
    // W4 to W7, from the digits left by W3.
    static void writeRounded(std::string digits, int exponent, SignedTexts& texts);

    SignificantDigits expansion_;
    SignedTexts texts_;
    SignedTexts belowOneThousandth_;
};

}  // namespace zelvo::reference
