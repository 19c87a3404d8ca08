#include "text_to_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "errors.h"

namespace zelvo {
namespace {

constexpr std::size_t kMaxLength = 255;
constexpr int kSignificandDigits = 19;
// Written exponents stop growing here; the decimal exponent is then clamped to
// +-kExponentLimit, which lies beyond every finite or subnormal binary64.
constexpr int kWrittenExponentCap = 100000;
constexpr int kExponentLimit = 1000;
constexpr std::uint64_t kDefaultNegativeNaN = 0xfff8000000000000;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int DigitValue(char c) { return c - '0'; }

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

// Collects at most 19 significant digits. The 20th digit rounds them to
// nearest, ties to even, and any later non-zero digit breaks a tie upwards, so
// a long typed number rounds once, as if its whole tail had been looked at.
class SignificandBuilder {
public:
    void integerDigit(char c) { take(c, /*fractional=*/false); }
    void fractionDigit(char c) { take(c, /*fractional=*/true); }

    [[nodiscard]] Decimal finish(long long writtenExponent) const {
        Decimal result{significand_, 0};
        const bool roundUp =
            firstDropped_ > 5 ||
            (firstDropped_ == 5 && (nonZeroAfterFirstDropped_ || significand_ % 2 == 1));
        if (roundUp) {
            ++result.significand;  // 10^19 still fits: no renormalising needed
        }
        const long long exponent = writtenExponent + shift_;
        result.exponent =
            static_cast<int>(std::clamp<long long>(exponent, -kExponentLimit, kExponentLimit));
        return result;
    }

private:
    void take(char c, bool fractional) {
        const int digit = DigitValue(c);
        if (taken_ == 0 && digit == 0) {  // leading zero
            if (fractional) --shift_;
            return;
        }
        if (taken_ < kSignificandDigits) {
            significand_ = significand_ * 10 + static_cast<std::uint64_t>(digit);
            ++taken_;
            if (fractional) --shift_;
            return;
        }
        if (!fractional) ++shift_;  // an integer digit beyond the 19th scales by ten
        if (firstDropped_ < 0) {
            firstDropped_ = digit;
        } else if (digit != 0) {
            nonZeroAfterFirstDropped_ = true;
        }
    }

    std::uint64_t significand_ = 0;
    int taken_ = 0;
    int shift_ = 0;
    int firstDropped_ = -1;
    bool nonZeroAfterFirstDropped_ = false;
};

// Powers of ten that binary64 holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactSignificandLimit = std::uint64_t{1} << 53;

double ToBinary64(Decimal decimal) {
    // Most typed numbers are short: significand and power of ten are then both
    // exact binary64 values, and one IEEE multiplication or division rounds
    // their product correctly, ties to even.
    const int maxExact = static_cast<int>(kExactPowersOfTen.size()) - 1;
    if (decimal.significand <= kExactSignificandLimit && decimal.exponent >= -maxExact &&
        decimal.exponent <= maxExact) {
        const auto significand = static_cast<double>(decimal.significand);
        const std::size_t power = static_cast<std::size_t>(std::abs(decimal.exponent));
        return decimal.exponent < 0 ? significand / kExactPowersOfTen[power]
                                    : significand * kExactPowersOfTen[power];
    }
    // Everything else goes to the standard library's correctly rounded
    // reader, as the short decimal "<significand>e<exponent>".
    std::array<char, 32> buffer;  // at most 20 digits, "e", sign and 4 digits
    char* end = std::to_chars(buffer.data(), buffer.data() + 20, decimal.significand).ptr;
    *end++ = 'e';
    end = std::to_chars(end, buffer.data() + buffer.size(), decimal.exponent).ptr;
    double value = 0;
    if (std::from_chars(buffer.data(), end, value).ec == std::errc::result_out_of_range) {
        return decimal.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

double ToValue(Decimal decimal, bool negative) {
    if (decimal.significand == 0 || decimal.exponent == -kExponentLimit) {
        return Signed(0.0, negative);
    }
    if (decimal.exponent == kExponentLimit) {
        return Signed(std::numeric_limits<double>::infinity(), negative);
    }
    return Signed(ToBinary64(decimal), negative);
}

// Digits, an optional "." with more digits, an optional exponent; either run
// of digits may be empty. Gives nothing when the text does not match as a whole.
std::optional<double> ParseNumeral(std::string_view text, bool negative) {
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.' || text[0] == 'e' || text[0] == 'E')) {
        return std::nullopt;
    }
    SignificandBuilder builder;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) builder.integerDigit(text[i]);
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) builder.fractionDigit(text[i]);
    }
    long long writtenExponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        if (++i == text.size()) return std::nullopt;  // "1e": something must follow
        bool exponentNegative = false;
        if (text[i] == '+' || text[i] == '-') exponentNegative = text[i++] == '-';
        // An empty run of digits counts as 0, so "1e+" reads as 1.
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (writtenExponent < kWrittenExponentCap) {
                writtenExponent = writtenExponent * 10 + DigitValue(text[i]);
            }
        }
        if (exponentNegative) writtenExponent = -writtenExponent;
    }
    if (i != text.size()) return std::nullopt;

    return ToValue(builder.finish(writtenExponent), negative);
}

// The text with its first decimal separator replaced by ".", trimmed of
// control characters and blanks at both ends; nothing when it holds a
// thousands separator, a "." that is no decimal separator, or is too long.
class PreparedText {
public:
    [[nodiscard]] bool prepare(std::string_view text, NumberSettings settings) {
        const char ds = settings.decimalSeparator;
        const char ts = settings.thousandsSeparator;
        const bool refuseThousands = ts != ds;
        const bool refuseDot = ds != '.';
        std::size_t separatorAt = std::string_view::npos;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if ((refuseThousands && c == ts) || (refuseDot && c == '.')) return false;
            if (c == ds && separatorAt == std::string_view::npos) separatorAt = i;
        }
        // The replacement comes before trimming: a blank decimal separator
        // is a point, not padding.
        const auto prepared = [&](std::size_t i) { return i == separatorAt ? '.' : text[i]; };
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && IsTrimmed(prepared(begin))) ++begin;
        while (end > begin && IsTrimmed(prepared(end - 1))) --end;
        size_ = end - begin;
        if (size_ > kMaxLength) return false;
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(begin),
                  text.begin() + static_cast<std::ptrdiff_t>(end), bytes_.begin());
        if (separatorAt >= begin && separatorAt < end) bytes_[separatorAt - begin] = '.';
        return true;
    }
    [[nodiscard]] std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, kMaxLength> bytes_;  // only the first size_ bytes are ever read
    std::size_t size_ = 0;
};

// A separator that can never be mistaken for part of a plain numeral or be
// trimmed away.
bool IsPlainSeparator(char c) {
    return !IsTrimmed(c) && !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

// Typed numbers are mostly short and plain ("-12,5", "3e-4"), and are read in
// one pass. The pass accepts only digits, one leading sign, the first decimal
// separator and a short exponent, and at most 19 characters, so no digit is
// ever dropped; it gives up on anything else (blanks to trim, a thousands
// separator, a special word, an unusual numeral), and the general path decides.
std::optional<double> ReadPlainNumber(std::string_view text, NumberSettings settings) {
    constexpr std::size_t kMaxPlainLength = kSignificandDigits;
    constexpr std::size_t kMaxPlainExponentDigits = 4;
    const char ds = settings.decimalSeparator;
    const char ts = settings.thousandsSeparator;
    if (text.empty() || text.size() > kMaxPlainLength || !IsPlainSeparator(ds) ||
        !IsPlainSeparator(ts) || ds == ts) {
        return std::nullopt;
    }
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+') ++i;

    Decimal decimal;
    int digits = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            decimal.significand =
                decimal.significand * 10 + static_cast<std::uint64_t>(DigitValue(c));
            ++digits;
            if (inFraction) --decimal.exponent;
        } else if (c == ds && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;

    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        bool exponentNegative = false;
        if (++i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i++] == '-';
        }
        const std::size_t exponentStart = i;
        int written = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (i - exponentStart < kMaxPlainExponentDigits) {
                written = written * 10 + DigitValue(text[i]);
            }
        }
        const std::size_t exponentDigits = i - exponentStart;
        if (i != text.size() || exponentDigits == 0 || exponentDigits > kMaxPlainExponentDigits) {
            return std::nullopt;
        }
        decimal.exponent += exponentNegative ? -written : written;
    }
    decimal.exponent = std::clamp(decimal.exponent, -kExponentLimit, kExponentLimit);
    return ToValue(decimal, negative);
}

std::optional<double> Parse(std::string_view text, NumberSettings settings) {
    if (const auto plain = ReadPlainNumber(text, settings)) return plain;
    PreparedText prepared;
    if (!prepared.prepare(text, settings)) return std::nullopt;

    std::string_view rest = prepared.view();
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    if (EqualsIgnoringCase(rest, "inf")) {
        return Signed(std::numeric_limits<double>::infinity(), negative);
    }
    if (EqualsIgnoringCase(rest, "nan")) return std::bit_cast<double>(kDefaultNegativeNaN);
    return ParseNumeral(rest, negative);
}

}  // namespace

double TextToNumber(std::string_view text, NumberSettings settings) {
    if (const auto value = Parse(text, settings)) return *value;
    throw EConvertError(text);
}

}  // namespace zelvo
