// SPDX-License-Identifier: MIT
#include "number_to_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "bit_copy.h"

// The step labels are those of docs/number-text.md.
//
// Everything here is integer arithmetic on the value's bits, so the text
// cannot depend on the caller's floating-point environment: unlike Solve,
// NumberToText needs no FloatEnvironmentScope.
namespace zelvo {
namespace {

// A binary32 as bits: the sign, 8 exponent bits, 23 fraction bits.
constexpr std::uint32_t kSignBit = 0x80000000;
constexpr std::uint32_t kInfinityBits = 0x7f800000;
constexpr int kFractionBits = 23;

constexpr int kMaxSignificantDigits = 10;
constexpr int kDecimals = 2;

// |x| = 0.digits x 10^exponent, with at most ten significant digits.
struct Digits {
    std::array<char, kMaxSignificantDigits> digits{};
    int count = 0;
    int exponent = 0;
};

// The binary32 magnitude m x 2^e, m an integer of at most 24 bits.
struct Binary {
    std::uint32_t mantissa;
    int exponent;
};

Binary Decompose(std::uint32_t magnitudeBits) {
    const auto biased = static_cast<int>(magnitudeBits >> kFractionBits);
    const std::uint32_t fraction = magnitudeBits & ((1u << kFractionBits) - 1);
    if (biased == 0) return {fraction, -149};
    return {fraction | (1u << kFractionBits), biased - 150};
}

// How many significant digits the exact decimal expansion of a positive
// finite binary32 has. With |x| = m * 2^e and m odd, a negative e leaves a
// last digit 5 at the e-th decimal place; a non-negative e gives an integer
// whose trailing zeros come from the fives in m paired with twos.
int ExactDigitCount(Binary binary, int decimalExponent) {
    const int trailingZeroBits = std::countr_zero(binary.mantissa);
    std::uint32_t mantissa = binary.mantissa >> trailingZeroBits;
    const int binaryExponent = binary.exponent + trailingZeroBits;
    if (binaryExponent < 0) return decimalExponent - binaryExponent;
    int fives = 0;
    for (; mantissa % 5 == 0 && fives < binaryExponent; mantissa /= 5) ++fives;
    return decimalExponent - fives;
}

constexpr std::uint64_t kTenDigitsLow = 1'000'000'000;
constexpr std::uint64_t kTenDigitsEnd = 10'000'000'000;

// The powers that scale a shown value (at least 0.001) up to ten digits.
constexpr auto kScaleUp = [] {
    std::array<std::uint64_t, 13> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// x scaled by 10^(9 - p) and cut to an integer, with how the part cut off
// compares to one half: below (-1), exactly (0) or above (+1).
struct Scaled {
    std::uint64_t integer;
    int droppedAgainstHalf;
};

template <typename Unsigned>
int Compare(Unsigned a, Unsigned b) {
    return a < b ? -1 : (a == b ? 0 : 1);
}

// A binary32 integer, below 2^128, in 32-bit limbs from the least significant
// on. Plain 32-bit limbs with 64-bit intermediates work alike on 32-bit and
// 64-bit targets, with no 128-bit type, which most 32-bit targets lack.
class WideInteger {
public:
    // m x 2^e with m below 2^24 and e at most 104, as every binary32 integer is.
    WideInteger(std::uint32_t mantissa, int exponent) {
        const auto limb = static_cast<std::size_t>(exponent / 32);
        const std::uint64_t shifted = std::uint64_t{mantissa} << (exponent % 32);
        limbs_[limb] = static_cast<std::uint32_t>(shifted);
        if (limb + 1 < limbs_.size()) limbs_[limb + 1] = static_cast<std::uint32_t>(shifted >> 32);
        used_ = std::min(limb + 2, limbs_.size());
    }

    // Divides in place and returns the remainder.
    std::uint32_t divideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = used_; i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
        return static_cast<std::uint32_t>(remainder);
    }

    // Only once the value fits 64 bits.
    [[nodiscard]] std::uint64_t low64() const {
        return (std::uint64_t{limbs_[1]} << 32) | limbs_[0];
    }

private:
    std::array<std::uint32_t, 4> limbs_{};
    std::size_t used_ = 0;
};

// The largest power of ten below 2^32, so that a remainder and the next limb
// fit 64 bits.
constexpr int kDigitsPerDivision = 9;
constexpr std::uint32_t kDivisionStep = 1'000'000'000;

// x / 10^k for an integer x, cut, with the part cut off against one half.
// 10^k is taken in steps of 10^9, the lowest digits first; the remainder of
// the last step holds the highest digits cut off, so it decides against half
// of its divisor, and only an exact half there leaves the decision to whether
// any lower digit cut off is not zero.
Scaled DivideByPowerOfTen(WideInteger x, int k) {
    bool lowerDigitsNonZero = false;
    for (; k > kDigitsPerDivision; k -= kDigitsPerDivision) {
        lowerDigitsNonZero |= x.divideBy(kDivisionStep) != 0;
    }
    const auto divisor = static_cast<std::uint32_t>(kScaleUp[static_cast<std::size_t>(k)]);
    const std::uint32_t highestDropped = x.divideBy(divisor);
    int againstHalf = Compare(highestDropped, divisor / 2);
    if (againstHalf == 0 && lowerDigitsNonZero) againstHalf = 1;
    return {x.low64(), againstHalf};
}

Scaled ScaleToTenDigits(Binary x, int p) {
    const int up = 9 - p;
    if (up >= 0) {
        // m < 2^24 and 10^up <= 10^12: the product fits 64 bits.
        const std::uint64_t scaled = x.mantissa * kScaleUp[static_cast<std::size_t>(up)];
        if (x.exponent >= 0) return {scaled << x.exponent, -1};
        const int shift = -x.exponent;  // at most 34 for a shown value
        const std::uint64_t dropped = scaled & ((std::uint64_t{1} << shift) - 1);
        return {scaled >> shift, Compare(dropped, std::uint64_t{1} << (shift - 1))};
    }
    // Ten or more integer digits: x is an integer below 2^128.
    return DivideByPowerOfTen(WideInteger(x.mantissa, x.exponent), -up);
}

// W3: the exact expansion rounded to ten digits, to nearest with ties to
// even. The digit count stays ten after rounding, trailing zeros included
// (one of the decisions in docs/number-text.md).
Digits SignificantDigits(std::uint32_t magnitudeBits) {
    const Binary x = Decompose(magnitudeBits);
    // With 2^(b-1) <= x < 2^b, the decimal exponent p = floor(log10 x) is
    // floor((b-1) log10 2) or one more (78913 / 2^18 is log10 2 closely
    // enough for every binary32).
    const int bits = x.exponent + static_cast<int>(std::bit_width(x.mantissa));
    int p = ((bits - 1) * 78913 >> 18) + 1;
    Scaled scaled = ScaleToTenDigits(x, p);
    if (scaled.integer < kTenDigitsLow) scaled = ScaleToTenDigits(x, --p);
    std::uint64_t significand = scaled.integer;
    if (scaled.droppedAgainstHalf > 0 || (scaled.droppedAgainstHalf == 0 && significand % 2 == 1)) {
        ++significand;
    }
    if (significand == kTenDigitsEnd) {  // rounded up to the next power of ten
        significand = kTenDigitsLow;
        ++p;
    }

    Digits result;
    for (int i = kMaxSignificantDigits - 1; i >= 0; --i, significand /= 10) {
        result.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + significand % 10);
    }
    result.exponent = p + 1;
    result.count = std::min(ExactDigitCount(x, result.exponent), kMaxSignificantDigits);
    return result;
}

// W4: rounds at the second decimal; `kept` is k. Halves round away from
// zero. A first dropped 4 with at least three digits after it, an 8 or 9 as
// the digit before the last, and only nines between the two rounds up as
// well: such digits are a value typed with a 5 there (1.005) and stored a
// hair below it, and the user expects 1.01.
void RoundToDecimals(Digits& d) {
    const int kept = d.exponent + kDecimals;
    if (kept < 0) {
        d.count = 0;
        return;
    }
    if (kept >= d.count) return;

    const auto at = [&](int i) { return d.digits[static_cast<std::size_t>(i)]; };
    const char firstDropped = at(kept);
    const bool storedBelowHalf = firstDropped == '4' && d.count - kept >= 4 &&
                                 at(d.count - 2) >= '8' &&
                                 std::all_of(&d.digits[static_cast<std::size_t>(kept) + 1],
                                             &d.digits[static_cast<std::size_t>(d.count) - 2],
                                             [](char c) { return c == '9'; });
    const bool roundUp = firstDropped >= '5' || storedBelowHalf;
    d.count = kept;
    if (!roundUp) return;

    int i = kept - 1;
    for (; i >= 0 && at(i) == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {  // all nines, or nothing kept: the carry makes a new leading 1
        d.digits[0] = '1';
        d.count = 1;
        ++d.exponent;
    }
}

// The longest text: sign, 39 integer digits, 12 separators, point, 2 decimals.
constexpr std::size_t kMaxTextLength = 64;

// W5 to W7: the sign, the integer part with grouping, the decimal separator
// and exactly two decimals.
std::string Layout(const Digits& d, bool negative, NumberSettings settings) {
    std::array<char, kMaxTextLength> text;
    std::size_t length = 1;  // text[0] is kept for the sign
    const auto put = [&](char c) { text[length++] = c; };
    const auto digitAt = [&](int i) {
        return i < d.count ? d.digits[static_cast<std::size_t>(i)] : '0';
    };

    if (d.exponent <= 0 || d.count == 0) {
        put('0');
    } else {
        for (int i = 0; i < d.exponent; ++i) {
            if (i > 0 && (d.exponent - i) % 3 == 0) put(settings.thousandsSeparator);  // W6
            put(digitAt(i));
        }
    }
    put(settings.decimalSeparator);
    for (int place = 1; place <= kDecimals; ++place) {
        // The digit at this decimal place is digit (exponent + place - 1) of D.
        const int index = d.exponent + place - 1;
        put(index >= 0 && d.count > 0 ? digitAt(index) : '0');
    }

    // W7: a value that rounds to zero is never shown as negative.
    const bool showsZero = std::all_of(text.begin() + 1, text.begin() + length, [&](char c) {
        return c == '0' || c == settings.decimalSeparator || c == settings.thousandsSeparator;
    });
    if (!negative || showsZero) return {text.data() + 1, length - 1};
    text[0] = '-';
    return {text.data(), length};
}

// Nothing below a thousandth reaches the second decimal, not even by
// rounding. Positive binary32 values order as their bits do.
constexpr std::uint32_t kSmallestShownBits = 0x3a83126f;  // 0.001f

}  // namespace

std::string NumberToText(float value, NumberSettings settings) {
    const auto bits = BitCopy<std::uint32_t>(value);
    const std::uint32_t magnitudeBits = bits & ~kSignBit;
    const bool negative = (bits & kSignBit) != 0;
    // W1.
    if (magnitudeBits > kInfinityBits) return "Nan";
    if (magnitudeBits == kInfinityBits) return negative ? "-Inf" : "+Inf";

    Digits digits;  // empty for zero (W2) and for what W4 rounds to zero anyway
    if (magnitudeBits >= kSmallestShownBits) {
        digits = SignificantDigits(magnitudeBits);
        RoundToDecimals(digits);
    }
    return Layout(digits, negative, settings);
}

}  // namespace zelvo
