// SPDX-License-Identifier: MIT
#include "text_to_number.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "bit_copy.h"
#include "errors.h"
#include "float_environment.h"

// The step labels and grammar productions are those of docs/number-text.md.
namespace zelvo {
namespace {

constexpr std::size_t kMaxLength = 255;
constexpr int kSignificandDigits = 19;
// Written exponents stop growing here; the decimal exponent is then clamped to
// +-kExponentLimit, which lies beyond every finite or subnormal binary64.
constexpr int kWrittenExponentCap = 100000;
constexpr int kExponentLimit = 1000;
constexpr std::uint64_t kNegativeQuietNaN = 0xfff8000000000000;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
int DigitValue(char c) { return c - '0'; }

bool Contains(std::string_view text, char c) {
    return !text.empty() && std::memchr(text.data(), c, text.size()) != nullptr;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c =
            (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lowerWord[i]) return false;
    }
    return true;
}

double Signed(double magnitude, bool negative) { return negative ? -magnitude : magnitude; }

// significand x 10^exponent, before rounding to binary64.
struct Decimal {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// The two digit runs of a numeral as written, leading zeros included.
struct DigitRuns {
    std::string_view integer;
    std::string_view fraction;
};

// V2: the first 19 significant digits, rounded at the 20th to nearest, ties
// to even, where any later non-zero digit breaks a tie upwards. Only numerals
// with more than 19 significant digits come here.
std::uint64_t RoundedSignificand(DigitRuns runs, std::size_t leadingZeros) {
    std::uint64_t significand = 0;
    int taken = 0;
    int firstDropped = -1;
    bool nonZeroAfterFirstDropped = false;
    std::size_t skip = leadingZeros;
    for (const std::string_view run : {runs.integer, runs.fraction}) {
        for (const char c : run) {
            if (skip > 0) {
                --skip;
            } else if (taken < kSignificandDigits) {
                significand = significand * 10 + static_cast<std::uint64_t>(DigitValue(c));
                ++taken;
            } else if (firstDropped < 0) {
                firstDropped = DigitValue(c);
            } else if (c != '0') {
                nonZeroAfterFirstDropped = true;
            }
        }
    }
    const bool roundUp = firstDropped > 5 ||
                         (firstDropped == 5 && (nonZeroAfterFirstDropped || significand % 2 == 1));
    return roundUp ? significand + 1 : significand;  // 10^19 still fits
}

// V1: the zeros in front of the first significant digit.
std::size_t LeadingZeros(DigitRuns runs) {
    const std::size_t inInteger =
        std::min(runs.integer.find_first_not_of('0'), runs.integer.size());
    if (inInteger < runs.integer.size()) return inInteger;
    return inInteger + std::min(runs.fraction.find_first_not_of('0'), runs.fraction.size());
}

// V1 to V3: the significand and its decimal exponent. `wrapped` is every
// digit of both runs accumulated modulo 2^64, which is the significand itself
// whenever there are at most 19 significant digits.
Decimal ToDecimal(DigitRuns runs, std::uint64_t wrapped, int writtenExponent) {
    const std::size_t digitCount = runs.integer.size() + runs.fraction.size();
    Decimal decimal{wrapped, 0};
    std::size_t dropped = 0;
    if (digitCount > kSignificandDigits) {
        const std::size_t significant = digitCount - LeadingZeros(runs);
        if (significant > kSignificandDigits) {
            decimal.significand = RoundedSignificand(runs, digitCount - significant);
            dropped = significant - kSignificandDigits;
        }
    }
    // The text is at most 255 bytes long, so these counts fit an int.
    const int shift = static_cast<int>(dropped) - static_cast<int>(runs.fraction.size());
    decimal.exponent = std::clamp(writtenExponent + shift, -kExponentLimit, kExponentLimit);
    return decimal;
}

// Powers of ten that binary64 holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactSignificandLimit = std::uint64_t{1} << 53;

// V5, for a non-zero significand and an exponent inside the limits.
//
// The result cannot depend on the caller's floating-point environment, so
// reading needs no FloatEnvironmentScope: the one shortcut that rounds in
// hardware is taken only when the thread rounds to nearest, which the control
// register of each architecture tells (float_control_register.h), and it has
// no subnormal operand or result and can neither overflow nor be invalid.
// fast_float does the rest with integers, and it checks the rounding mode
// before its own shortcut too.
double ToBinary64(Decimal decimal) {
    // Most typed numbers are short: significand and power of ten are then both
    // exact binary64 values, and one IEEE multiplication or division rounds
    // their product correctly, ties to even.
    const int maxExact = static_cast<int>(kExactPowersOfTen.size()) - 1;
    if (decimal.significand <= kExactSignificandLimit && decimal.exponent >= -maxExact &&
        decimal.exponent <= maxExact && RoundsToNearest()) {
        const auto significand = static_cast<double>(decimal.significand);
        const std::size_t power = static_cast<std::size_t>(std::abs(decimal.exponent));
        return decimal.exponent < 0 ? significand / kExactPowersOfTen[power]
                                    : significand * kExactPowersOfTen[power];
    }
    // Everything else goes to fast_float's correctly rounded reader, as the
    // short decimal "<significand>e<exponent>".
    std::array<char, 32> buffer;  // at most 20 digits, "e", sign and 4 digits
    char* end = std::to_chars(buffer.data(), buffer.data() + 20, decimal.significand).ptr;
    *end++ = 'e';
    end = std::to_chars(end, buffer.data() + buffer.size(), decimal.exponent).ptr;
    // A value beyond the binary64 range rounds to an infinity or a zero here,
    // as IEEE rounding gives it; the text is a number, so nothing can fail.
    double value = 0;
    fast_float::from_chars(buffer.data(), end, value);
    return value;
}

// V4 and V5.
double ToValue(Decimal decimal, bool negative) {
    if (decimal.significand == 0 || decimal.exponent == -kExponentLimit) {
        return Signed(0.0, negative);
    }
    if (decimal.exponent == kExponentLimit) {
        return Signed(std::numeric_limits<double>::infinity(), negative);
    }
    return Signed(ToBinary64(decimal), negative);
}

// One run of digit* in a numeral, every digit also added into `wrapped`
// (modulo 2^64). Returns where the run ends.
const char* ScanDigits(const char* p, const char* end, std::uint64_t& wrapped) {
    std::uint64_t value = wrapped;
    for (; p != end && IsDigit(*p); ++p)
        value = value * 10 + static_cast<std::uint64_t>(DigitValue(*p));
    wrapped = value;
    return p;
}

// exponent ::= ("e" | "E") (sign digit* | digit+)
// At least one character must follow the letter; an empty run of digits
// counts as 0. V3: digits are added only while the exponent read so far is
// below the cap. Returns where the exponent ends, nullptr when the letter
// ends the text.
const char* ScanExponent(const char* p, const char* end, int& written) {
    if (++p == end) return nullptr;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int value = 0;
    for (; p != end && IsDigit(*p); ++p) {
        if (value < kWrittenExponentCap) value = value * 10 + DigitValue(*p);
    }
    written = negative ? -value : value;
    return p;
}

// R6, the one scanner of the grammar, on a trimmed text in which the byte
// `point` stands for the "." of the grammar. Only its first occurrence can be
// taken as the point; a later one fails to match, as does every byte the
// grammar does not name. The exact fast path is inside the conversion
// (ToBinary64).
//
// number  ::= [sign] (word | numeral), matched as a whole
// numeral ::= digit* ["." digit*] [exponent], not empty
std::optional<double> ScanNumber(std::string_view text, char point) {
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (end - p == 3) {
        const std::string_view word(p, 3);
        if (EqualsIgnoringCase(word, "inf")) {
            return Signed(std::numeric_limits<double>::infinity(), negative);
        }
        if (EqualsIgnoringCase(word, "nan")) return BitCopy<double>(kNegativeQuietNaN);
    }
    if (p == end) return std::nullopt;

    std::uint64_t wrapped = 0;
    DigitRuns runs;
    const char* const integerBegin = p;
    p = ScanDigits(p, end, wrapped);
    runs.integer = {integerBegin, static_cast<std::size_t>(p - integerBegin)};
    if (p != end && *p == point) {
        const char* const fractionBegin = ++p;
        p = ScanDigits(p, end, wrapped);
        runs.fraction = {fractionBegin, static_cast<std::size_t>(p - fractionBegin)};
    }
    int writtenExponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        p = ScanExponent(p, end, writtenExponent);
        if (p == nullptr) return std::nullopt;
    }
    if (p != end) return std::nullopt;
    return ToValue(ToDecimal(runs, wrapped, writtenExponent), negative);
}

// R4, on the text in place.
std::string_view Trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin])) ++begin;
    while (end > begin && IsTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// R1 to R5 done literally, on a copy: the text with its first
// decimal separator replaced by ".", trimmed; nothing when a check fails.
class PreparedText {
public:
    [[nodiscard]] bool prepare(std::string_view text, NumberSettings settings) {
        const char ds = settings.decimalSeparator;
        const char ts = settings.thousandsSeparator;
        if (ts != ds && Contains(text, ts)) return false;
        if (ds != '.' && Contains(text, '.')) return false;
        // The replacement comes before trimming: a blank decimal separator
        // is a point, not padding.
        const std::size_t pointAt = text.find(ds);
        const auto prepared = [&](std::size_t i) { return i == pointAt ? '.' : text[i]; };
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && IsTrimmed(prepared(begin))) ++begin;
        while (end > begin && IsTrimmed(prepared(end - 1))) --end;
        size_ = end - begin;
        if (size_ > kMaxLength) return false;
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(begin),
                  text.begin() + static_cast<std::ptrdiff_t>(end), bytes_.begin());
        if (pointAt >= begin && pointAt < end) bytes_[pointAt - begin] = '.';
        return true;
    }
    [[nodiscard]] std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, kMaxLength> bytes_;  // only the first size_ bytes are ever read
    std::size_t size_ = 0;
};

// A separator the grammar never names and trimming never removes: a
// punctuation mark other than a sign.
bool IsPlainSeparator(char c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool punctuation = byte > 32 && byte < 127 && !IsDigit(c) && !(c >= 'a' && c <= 'z') &&
                             !(c >= 'A' && c <= 'Z');
    return punctuation && c != '+' && c != '-';
}

std::optional<double> Read(std::string_view text, NumberSettings settings) {
    const char ds = settings.decimalSeparator;
    const char ts = settings.thousandsSeparator;
    if (IsPlainSeparator(ds) && IsPlainSeparator(ts) && ds != ts) {
        // With such separators the scanner does R1 to R3 in passing, on the
        // text in place: a thousands separator, a "." that is no decimal
        // separator, or a second decimal separator is a byte the grammar does
        // not match, and none of them is ever trimmed (R4).
        const std::string_view trimmed = Trimmed(text);
        if (trimmed.size() > kMaxLength) return std::nullopt;  // R5
        return ScanNumber(trimmed, ds);
    }
    PreparedText prepared;
    if (!prepared.prepare(text, settings)) return std::nullopt;
    return ScanNumber(prepared.view(), '.');
}

}  // namespace

double TextToNumber(std::string_view text, NumberSettings settings) {
    if (const auto value = Read(text, settings)) return *value;
    throw EConvertError(text);
}

}  // namespace zelvo
