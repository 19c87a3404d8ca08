// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace zelvo::reference {

// An unsigned integer of any size: just what exact decimal-to-binary rounding
// needs, written for obviousness rather than speed.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0);

    [[nodiscard]] int bitLength() const;
    [[nodiscard]] bool isZero() const { return limbs_.empty(); }

    BigUnsigned& multiplyBy(std::uint32_t factor);
    BigUnsigned& multiplyByPowerOfTen(int exponent);
    BigUnsigned& shiftLeft(int bits);
    BigUnsigned& subtract(const BigUnsigned& smaller);  // requires smaller <= *this

    // Quotient and remainder of *this / divisor, for a quotient below 2^64.
    struct Division;
    [[nodiscard]] Division divideSmallQuotient(const BigUnsigned& divisor) const;

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void trim();

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

struct BigUnsigned::Division {
    std::uint64_t quotient;
    BigUnsigned remainder;
};

}  // namespace zelvo::reference
