// SPDX-License-Identifier: MIT
#include <bit>
#include <cstdint>
#include <limits>

#include "big_unsigned.h"
#include "reference_reader.h"

namespace zelvo::reference {
namespace {

constexpr int kSignificandBits = 53;
constexpr int kSmallestExponent = -1074;        // of the last bit of a subnormal
constexpr int kFirstOverflowingExponent = 972;  // 2^52 × 2^972 = 2^1024
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kSignificandBits - 1);
constexpr std::uint64_t kCarriedOut = kHiddenBit << 1;

}  // namespace

// value = numerator / denominator. Choose the binary exponent e so that
// q = floor(value / 2^e) has 53 bits (fewer only where e is held at the
// subnormal limit), then round the cut-off part by comparing twice the
// remainder with the divisor.
double RoundToDouble(std::uint64_t significand, int decimalExponent) {
    BigUnsigned numerator(significand);
    BigUnsigned denominator(1);
    if (decimalExponent >= 0) {
        numerator.multiplyByPowerOfTen(decimalExponent);
    } else {
        denominator.multiplyByPowerOfTen(-decimalExponent);
    }

    // value lies in [2^(n-d-1), 2^(n-d+1)) for bit lengths n and d.
    int exponent = numerator.bitLength() - denominator.bitLength() - kSignificandBits;
    BigUnsigned::Division division{0, BigUnsigned()};
    BigUnsigned divisor;
    for (;;) {
        if (exponent < kSmallestExponent) exponent = kSmallestExponent;
        BigUnsigned dividend = numerator;
        divisor = denominator;
        if (exponent >= 0) {
            divisor.shiftLeft(exponent);
        } else {
            dividend.shiftLeft(-exponent);
        }
        division = dividend.divideSmallQuotient(divisor);
        if (division.quotient < kCarriedOut) break;
        ++exponent;  // one bit too many: the estimate was low
    }

    std::uint64_t quotient = division.quotient;
    BigUnsigned twiceRemainder = division.remainder;
    twiceRemainder.shiftLeft(1);
    const int half = Compare(twiceRemainder, divisor);
    if (half > 0 || (half == 0 && quotient % 2 == 1)) ++quotient;
    if (quotient == kCarriedOut) {
        quotient = kHiddenBit;
        ++exponent;
    }

    if (exponent >= kFirstOverflowingExponent) return std::numeric_limits<double>::infinity();
    std::uint64_t bits = 0;
    if (quotient >= kHiddenBit) {
        const auto biasedExponent = static_cast<std::uint64_t>(exponent - kSmallestExponent + 1);
        bits = (biasedExponent << (kSignificandBits - 1)) | (quotient - kHiddenBit);
    } else {
        bits = quotient;  // subnormal or zero, exponent held at kSmallestExponent
    }
    return std::bit_cast<double>(bits);
}

}  // namespace zelvo::reference
