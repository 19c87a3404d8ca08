// SPDX-License-Identifier: MIT
#include "number_to_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "bit_copy.h"
#include "float_environment.h"

// The step labels are those of docs/number-text.md.
namespace zelvo {
namespace {

constexpr int kMaxSignificantDigits = 10;
constexpr int kDecimals = 2;

// |x| = 0.digits x 10^exponent, with at most ten significant digits.
struct Digits {
    std::array<char, kMaxSignificantDigits> digits{};
    int count = 0;
    int exponent = 0;
};

// How many significant digits the exact decimal expansion of a positive
// finite binary32 has. With |x| = m * 2^e and m odd, a negative e leaves a
// last digit 5 at the e-th decimal place; a non-negative e gives an integer
// whose trailing zeros come from the fives in m paired with twos.
int ExactDigitCount(float magnitude, int decimalExponent) {
    const auto bits = BitCopy<std::uint32_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 23);
    std::uint32_t mantissa = bits & 0x7fffff;
    int binaryExponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000;
        binaryExponent = biased - 150;
    }
    const int trailingZeroBits = std::countr_zero(mantissa);
    mantissa >>= trailingZeroBits;
    binaryExponent += trailingZeroBits;
    if (binaryExponent < 0) return decimalExponent - binaryExponent;
    int fives = 0;
    for (; mantissa % 5 == 0 && fives < binaryExponent; mantissa /= 5) ++fives;
    return decimalExponent - fives;
}

// W3: the exact expansion rounded to ten digits, to nearest with ties to
// even. The digit count stays ten after rounding, trailing zeros included
// (one of the decisions in docs/number-text.md).
//
// The digits come from {fmt}'s digit generator, the part of its formatting
// that turns a value and a precision into digits and a decimal exponent
// (Grisu where it can decide the rounding, exact Dragon4 arithmetic where it
// cannot); the layout around the digits is ours anyway.
Digits SignificantDigits(float magnitude) {
    fmt::detail::float_specs specs{};
    specs.format = fmt::detail::float_format::exp;
    specs.binary32 = true;
    fmt::basic_memory_buffer<char, 2 * kMaxSignificantDigits> generated;
    // magnitude = generated digits x 10^exponent; trailing zeros are left out.
    const int exponent = fmt::detail::format_float(static_cast<double>(magnitude),
                                                   kMaxSignificantDigits, specs, generated);

    Digits result;
    result.digits.fill('0');
    std::copy(generated.begin(), generated.end(), result.digits.begin());
    result.exponent = exponent + static_cast<int>(generated.size());
    result.count = std::min(ExactDigitCount(magnitude, result.exponent), kMaxSignificantDigits);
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

// Nothing below a thousandth reaches the second decimal, not even by rounding.
constexpr float kSmallestShown = 0.001f;

}  // namespace

std::string NumberToText(float value, NumberSettings settings) {
    const FloatEnvironmentScope environment;
    // W1.
    if (std::isnan(value)) return "Nan";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";

    const float magnitude = std::fabs(value);
    Digits digits;  // empty for zero (W2) and for what W4 rounds to zero anyway
    if (magnitude >= kSmallestShown) {
        digits = SignificantDigits(magnitude);
        RoundToDecimals(digits);
    }
    return Layout(digits, std::signbit(value), settings);
}

}  // namespace zelvo
