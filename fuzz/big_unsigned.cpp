// SPDX-License-Identifier: MIT
#include "big_unsigned.h"

#include <bit>
#include <stdexcept>

namespace zelvo::reference {

// Does exact arithmetic on integers held as 32-bit limbs, least significant first. Zero is the
// empty vector, and isZero, bitLength and the size-first comparison in Compare all rely on the top
// limb being non-zero, so multiplication and subtraction end in trim. Division is built from the
// other operations: it shifts a copy of the divisor, compares it with what is left and subtracts
// it.
BigUnsigned::BigUnsigned(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

BigUnsigned& BigUnsigned::multiplyByPowerOfTen(int exponent) {
    // The largest power of ten that fits a 32-bit factor is 10^9, so an exponent of 20 takes two
    // of these steps and two by 10.
    for (; exponent >= 9; exponent -= 9) multiplyBy(1'000'000'000);
    for (; exponent > 0; --exponent) multiplyBy(10);
    return *this;
}

int BigUnsigned::bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1) + std::bit_width(limbs_.back()));
}

BigUnsigned& BigUnsigned::multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
        // This cannot overflow: (2^32-1)^2 + (2^32-1) is below 2^64, and the carry it leaves fits
        // one limb.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
    return *this;
}

BigUnsigned& BigUnsigned::shiftLeft(int bits) {
    // Zero must stay empty; shifting it by whole limbs would otherwise store zero limbs.
    if (limbs_.empty() || bits == 0) return *this;
    const auto wholeLimbs = static_cast<std::size_t>(bits / 32);
    const int partBits = bits % 32;
    std::vector<std::uint32_t> shifted(wholeLimbs, 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : limbs_) {
        shifted.push_back(partBits == 0 ? limb : (limb << partBits) | carry);
        // The case of no partial shift is kept apart because shifting a 32-bit limb by 32 is
        // undefined.
        carry = partBits == 0 ? 0 : limb >> (32 - partBits);
    }
    if (carry != 0) shifted.push_back(carry);
    limbs_ = std::move(shifted);
    return *this;
}

BigUnsigned& BigUnsigned::subtract(const BigUnsigned& smaller) {
    if (Compare(*this, smaller) < 0) throw std::logic_error("BigUnsigned would go negative");
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
        if (i < smaller.limbs_.size()) difference -= smaller.limbs_[i];
        borrow = difference < 0 ? 1 : 0;
        // The difference is at least -2^32, so adding 2^32 after a borrow brings it back into limb
        // range.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
    return *this;
}

// Long division one quotient bit at a time: slow, and plainly right.
BigUnsigned::Division BigUnsigned::divideSmallQuotient(const BigUnsigned& divisor) const {
    if (divisor.isZero()) throw std::logic_error("division by zero");
    Division result{0, *this};
    // Takes the largest shifted divisor that fits first: 13 / 3 subtracts 12 at bit 2, then 3 no
    // longer fits, giving quotient 4 and remainder 1.
    for (int bit = 63; bit >= 0; --bit) {
        BigUnsigned shifted = divisor;
        shifted.shiftLeft(bit);
        if (Compare(result.remainder, shifted) >= 0) {
            result.remainder.subtract(shifted);
            result.quotient |= std::uint64_t{1} << bit;
        }
    }
    if (Compare(result.remainder, divisor) >= 0) throw std::logic_error("quotient too big");
    return result;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace zelvo::reference
