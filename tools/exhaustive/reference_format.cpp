// SPDX-License-Identifier: MIT
#include "reference_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace zelvo::reference {
namespace {

constexpr char kDecimalSeparator = '.';
constexpr char kThousandsSeparator = ',';
constexpr std::size_t kSignificantDigits = 10;

// Holds every binary32 value of 10^-3 or more as an integer count of its last
// decimal place, mantissa × 2^104 or mantissa × 5^33 at most, below 10^45. In
// base 10^9 its decimal digits are those of its limbs, so writing them needs
// no division by a large number, and the arithmetic is the same on 32-bit and
// 64-bit targets.
class DecimalInteger {
public:
    explicit DecimalInteger(std::uint64_t value) {
        for (std::uint32_t& limb : limbs_) {
            limb = static_cast<std::uint32_t>(value % kBase);
            value /= kBase;
        }
    }

    void multiplyByPowerOfTwo(int exponent) {
        for (; exponent > 0; exponent -= kTwoStep) {
            multiplyBy(std::uint32_t{1} << std::min(exponent, kTwoStep));
        }
    }

    void multiplyByPowerOfFive(int exponent) {
        for (; exponent > 0; exponent -= kFiveStep) {
            std::uint32_t factor = 1;
            for (int i = std::min(exponent, kFiveStep); i > 0; --i) factor *= 5;
            multiplyBy(factor);
        }
    }

    // The decimal digits, without leading zeros. The lower limbs give nine
    // digits each, leading zeros included.
    void writeDigits(std::string& out) const {
        std::size_t top = limbs_.size() - 1;
        while (top > 0 && limbs_[top] == 0) --top;
        std::array<char, kDigitsPerLimb * kLimbs> buffer;
        char* first = buffer.data() + buffer.size();
        for (std::size_t i = 0; i < top; ++i) {
            std::uint32_t limb = limbs_[i];
            for (std::size_t d = 0; d < kDigitsPerLimb; ++d, limb /= 10) {
                *--first = static_cast<char>('0' + limb % 10);
            }
        }
        std::uint32_t limb = limbs_[top];
        do {
            *--first = static_cast<char>('0' + limb % 10);
            limb /= 10;
        } while (limb != 0);
        out.assign(first, buffer.data() + buffer.size());
    }

private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr std::size_t kDigitsPerLimb = 9;
    static constexpr std::size_t kLimbs = 5;
    // Factors below 2^31, so that limb × factor + carry fits 64 bits.
    static constexpr int kTwoStep = 30;
    static constexpr int kFiveStep = 13;

    void multiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        if (carry != 0) throw std::logic_error("decimal integer overflow");
    }

    std::array<std::uint32_t, kLimbs> limbs_{};
};

constexpr int kMostDecimals = 33;

// Adds one to the last digit, carrying through nines. Returns false when the
// carry runs out of the first digit (all digits were nines).
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// W3: at most ten significant digits, to nearest, ties to even. The result
// keeps its trailing zeros.
void RoundToTenDigits(std::string& digits, int& exponent) {
    if (digits.size() <= kSignificantDigits) return;
    const char firstDiscarded = digits[kSignificantDigits];
    const bool restIsZero = std::all_of(digits.begin() + kSignificantDigits + 1, digits.end(),
                                        [](char c) { return c == '0'; });
    digits.resize(kSignificantDigits);
    bool roundUp = false;
    if (firstDiscarded > '5') roundUp = true;
    if (firstDiscarded == '5' && !restIsZero) roundUp = true;
    if (firstDiscarded == '5' && restIsZero) roundUp = (digits.back() - '0') % 2 == 1;
    if (roundUp && !IncrementDigits(digits)) {
        digits = "1";
        exponent += 1;
    }
}

// The second way up in W4: a first dropped 4, at least three digits after
// it, an 8 or 9 as the digit before the last, and only nines between the two.
bool FourFollowedByNines(const std::string& digits, int keptCount) {
    const auto m = static_cast<int>(digits.size());
    const auto k = static_cast<std::size_t>(keptCount);
    if (digits[k] != '4' || m - keptCount < 4) return false;
    const char nextToLast = digits[digits.size() - 2];
    if (nextToLast != '8' && nextToLast != '9') return false;
    for (std::size_t i = k + 1; i < digits.size() - 2; ++i) {
        if (digits[i] != '9') return false;
    }
    return true;
}

// W4, with keptCount as k. An empty result means no digit remains.
void RoundToTwoDecimals(std::string& digits, int& exponent) {
    const int m = static_cast<int>(digits.size());
    const int keptCount = exponent + 2;
    if (keptCount < 0) {
        digits.clear();
        return;
    }
    if (keptCount >= m) return;
    const bool roundUp = digits[static_cast<std::size_t>(keptCount)] >= '5' ||
                         FourFollowedByNines(digits, keptCount);
    digits.resize(static_cast<std::size_t>(keptCount));
    if (roundUp && (keptCount == 0 || !IncrementDigits(digits))) {
        digits = "1";
        exponent += 1;
    }
}

// W5, the sign included.
void Layout(bool negative, const std::string& digits, int exponent, std::string& text) {
    text.clear();
    if (negative) text += '-';
    std::size_t integerDigits = 0;
    if (exponent <= 0 || digits.empty()) {
        text += '0';
    } else {
        integerDigits = static_cast<std::size_t>(exponent);
        text.append(digits, 0, integerDigits);
        if (digits.size() < integerDigits) text.append(integerDigits - digits.size(), '0');
    }
    text += kDecimalSeparator;
    const std::size_t fractionStart = text.size();
    if (exponent < 0) text.append(static_cast<std::size_t>(std::min(-exponent, 2)), '0');
    if (digits.size() > integerDigits) text.append(digits, integerDigits);
    const std::size_t fractionDigits = text.size() - fractionStart;
    if (fractionDigits > 2) throw std::logic_error("more than two decimals kept");
    text.append(2 - fractionDigits, '0');
}

// W6: a separator in front of the third, sixth, ... character left of the
// decimal separator, when something other than a leading sign stands before it.
void Group(std::string& text) {
    const std::size_t decimalAt = text.find(kDecimalSeparator);
    for (std::size_t count = 3; count < decimalAt; count += 3) {
        const std::size_t at = decimalAt - count;
        const bool onlySignInFront = at == 1 && text[0] == '-';
        if (!onlySignInFront) text.insert(at, 1, kThousandsSeparator);
    }
}

// W7.
void DropSignOfZero(std::string& text) {
    const bool allZero = std::all_of(text.begin() + 1, text.end(), [](char c) {
        return c == '0' || c == kDecimalSeparator || c == kThousandsSeparator;
    });
    if (text[0] == '-' && allZero) text.erase(0, 1);
}

void WriteSigned(bool negative, const std::string& digits, int exponent, std::string& text) {
    Layout(negative, digits, exponent, text);
    Group(text);
    DropSignOfZero(text);
}

}  // namespace

bool ExactDigits(float magnitude, SignificantDigits& out) {
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint32_t biasedExponent = bits >> 23;
    const std::uint32_t fraction = bits & 0x7fffffU;
    const std::uint64_t mantissa = biasedExponent == 0 ? fraction : (fraction | 0x800000U);
    const int binaryExponent = biasedExponent == 0 ? -149 : static_cast<int>(biasedExponent) - 150;

    // magnitude = mantissa × 2^binaryExponent = mantissa × 5^d / 10^d for d = -binaryExponent
    DecimalInteger scaled(mantissa);
    int decimals = 0;
    if (binaryExponent >= 0) {
        scaled.multiplyByPowerOfTwo(binaryExponent);
    } else {
        decimals = -binaryExponent;
        // mantissa / 2^d < 1/1000, decided in integers; mantissa × 1000 < 2^34.
        if (decimals > kMostDecimals || mantissa * 1000 < (std::uint64_t{1} << decimals)) {
            return false;
        }
        scaled.multiplyByPowerOfFive(decimals);
    }
    scaled.writeDigits(out.digits);
    // Zeros at the end of the fraction belong to the representation, not the value.
    while (decimals > 0 && out.digits.back() == '0') {
        out.digits.pop_back();
        --decimals;
    }
    out.exponent = static_cast<int>(out.digits.size()) - decimals;
    return true;
}

const SignedTexts& ReferenceWriter::write(float magnitude) {
    if (std::isnan(magnitude)) {  // W1
        texts_ = {"Nan", "Nan"};
    } else if (std::isinf(magnitude)) {  // W1
        texts_ = {"+Inf", "-Inf"};
    } else if (magnitude == 0.0f) {  // W2
        texts_ = {"0.00", "0.00"};
    } else {
        writeFinite(magnitude);
    }
    return texts_;
}

ReferenceWriter::ReferenceWriter() {
    // Below 10^-3 the exponent is -3 or less, and W4 then drops every
    // digit, whatever they are: all those values share one pair of texts.
    writeRounded(std::string(), -3, belowOneThousandth_);
}

void ReferenceWriter::writeFinite(float magnitude) {
    if (!ExactDigits(magnitude, expansion_)) {
        texts_ = belowOneThousandth_;
        return;
    }
    RoundToTenDigits(expansion_.digits, expansion_.exponent);
    writeRounded(expansion_.digits, expansion_.exponent, texts_);
}

void ReferenceWriter::writeRounded(std::string digits, int exponent, SignedTexts& texts) {
    // The rounding is symmetric: both signs share the digits kept.
    RoundToTwoDecimals(digits, exponent);
    WriteSigned(false, digits, exponent, texts.positive);
    WriteSigned(true, digits, exponent, texts.negative);
}

}  // namespace zelvo::reference
