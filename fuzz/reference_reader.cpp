// SPDX-License-Identifier: MIT
#include "reference_reader.h"

#include <bit>
#include <limits>

namespace zelvo::reference {
namespace {

// Reads a number text in small separate steps. ReadNumber checks the separators on its own copy,
// turns the decimal separator into a dot, trims and takes the sign, then tries the words inf and
// nan before ParseNumeral. ParseNumeral only splits the numeral into views, which stay valid as
// long as ReadNumber's copy does. ValueOf reduces them to a 64-bit significand and a power of ten,
// and leaves the binary rounding to RoundToDouble.
constexpr std::size_t kLongestText = 255;
// Any 19-digit number fits 64 bits, and so does 10^19, which rounding up 9999999999999999999
// produces.
constexpr std::size_t kSignificandDigits = 19;
constexpr int kExponentLimit = 1000;
constexpr int kWrittenExponentLimit = 100000;
constexpr std::uint64_t kNegativeQuietNan = 0xfff8000000000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The cast matters where char is signed: bytes from 128 up would be negative there and count as
// blank.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is lowered, so word must be passed in lowercase.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != word[i]) return false;
    }
    return true;
}

double WithSign(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// The parts of a numeral as written, before any value is taken from them.
struct Numeral {
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    // Empty when there is no exponent and also after a bare sign, as in "1e+"; both count as
    // exponent 0.
    std::string_view exponentDigits;
};

std::string_view DigitRun(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && IsDigit(text[position])) ++position;
    return text.substr(start, position - start);
}

// numeral ::= digit* ["." digit*] [exponent], on what follows the sign;
// std::nullopt unless it matches whole.
std::optional<Numeral> ParseNumeral(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char first = text[0];
    // No digit is required: "." and "e5" match the grammar, and ValueOf reads them as zero.
    if (!IsDigit(first) && first != '.' && first != 'E' && first != 'e') return std::nullopt;
    Numeral numeral;
    std::size_t position = 0;
    numeral.integerDigits = DigitRun(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        numeral.fractionDigits = DigitRun(text, position);
    }
    if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
        ++position;
        // exponent ::= ("e" | "E") (sign digit* | digit+)
        if (position == text.size()) return std::nullopt;
        if (text[position] == '+' || text[position] == '-') {
            numeral.exponentNegative = text[position] == '-';
            ++position;
        }
        numeral.exponentDigits = DigitRun(text, position);
    }
    if (position != text.size()) return std::nullopt;
    return numeral;
}

double ValueOf(const Numeral& numeral, bool negative) {
    const std::string digits =
        std::string(numeral.integerDigits) + std::string(numeral.fractionDigits);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    // Returning here keeps a zero with a huge exponent, such as "0e9999", from becoming an
    // infinity; "-0" keeps its sign.
    if (firstSignificant == std::string::npos) return WithSign(negative, 0.0);

    // V1: the first 19 significant digits form the significand.
    const std::string_view significant = std::string_view(digits).substr(firstSignificant);
    const std::string_view kept = significant.substr(0, kSignificandDigits);
    const std::string_view beyond = significant.substr(kept.size());
    std::uint64_t significand = 0;
    for (const char digit : kept)
        significand = significand * 10 + static_cast<unsigned>(digit - '0');

    // V2: the 20th digit rounds, ties to even; a non-zero digit after it breaks a tie upwards.
    if (!beyond.empty()) {
        const char twentieth = beyond[0];
        const bool nonZeroAfter = beyond.find_first_not_of('0', 1) != std::string_view::npos;
        bool roundUp = false;
        if (twentieth > '5') roundUp = true;
        if (twentieth == '5' && nonZeroAfter) roundUp = true;
        if (twentieth == '5' && !nonZeroAfter) roundUp = significand % 2 == 1;
        if (roundUp) ++significand;
    }

    // V3: exponent digits count only while the exponent read so far is below 100000.
    int written = 0;
    for (const char digit : numeral.exponentDigits) {
        // The last step taken starts from at most 99999, so written never exceeds 999999 and
        // cannot overflow an int.
        if (written < kWrittenExponentLimit) written = written * 10 + (digit - '0');
    }
    const int signedWritten = numeral.exponentNegative ? -written : written;
    // Each dropped digit raises the power of ten by one and each fraction digit lowers it:
    // "0.00123" becomes 123 with exponent -5.
    const int shift =
        static_cast<int>(beyond.size()) - static_cast<int>(numeral.fractionDigits.size());
    int exponent = signedWritten + shift;
    // Clamping does not change the result: the significand lies between 1 and 10^19, so 10^1000
    // puts it far above the binary64 range and 10^-1000 far below. It also bounds the big integers
    // that RoundToDouble builds.
    if (exponent >= kExponentLimit || signedWritten >= kWrittenExponentLimit) {
        exponent = kExponentLimit;
    } else if (exponent <= -kExponentLimit || signedWritten <= -kWrittenExponentLimit) {
        exponent = -kExponentLimit;
    }

    // V4 (a zero significand returned above), then V5.
    if (exponent == -kExponentLimit) return WithSign(negative, 0.0);
    if (exponent == kExponentLimit) {
        return WithSign(negative, std::numeric_limits<double>::infinity());
    }
    return WithSign(negative, RoundToDouble(significand, exponent));
}

}  // namespace

// Callers pass the text as typed, so blanks and original separators appear in the message.
std::string ConversionMessage(std::string_view text) {
    return "\"" + std::string(text) + "\" is an invalid float";
}

std::optional<double> ReadNumber(std::string_view typed, char decimalSeparator,
                                 char thousandsSeparator) {
    std::string text(typed);
    // R1.
    if (thousandsSeparator != decimalSeparator &&
        text.find(thousandsSeparator) != std::string::npos) {
        // Equal separators skip this check; otherwise every text with a decimal separator would be
        // refused.
        return std::nullopt;
    }
    // R2, R3.
    if (decimalSeparator != '.' && text.find('.') != std::string::npos) return std::nullopt;
    // Only the first separator is replaced, so "1,2,3" keeps a comma that ParseNumeral refuses.
    // This happens before trimming: with a blank as decimal separator, " 5" becomes ".5" and reads
    // as 0.5.
    if (const std::size_t at = text.find(decimalSeparator); at != std::string::npos) text[at] = '.';
    // R4, R5.
    std::string_view rest = text;
    while (!rest.empty() && IsControlOrBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsControlOrBlank(rest.back())) rest.remove_suffix(1);
    // The limit applies after trimming but still counts the sign.
    if (rest.size() > kLongestText) return std::nullopt;

    // R6: number ::= [sign] (word | numeral)
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        // Just one sign is taken, so "--1" and "- 1" fail in ParseNumeral, as does a sign alone.
        rest.remove_prefix(1);
    }
    if (EqualsIgnoringCase(rest, "inf")) {
        return WithSign(negative, std::numeric_limits<double>::infinity());
    }
    // Every NaN read is the negative quiet NaN, one of the decisions.
    if (EqualsIgnoringCase(rest, "nan")) return std::bit_cast<double>(kNegativeQuietNan);
    const std::optional<Numeral> numeral = ParseNumeral(rest);
    if (!numeral) return std::nullopt;
    return ValueOf(*numeral, negative);
}

}  // namespace zelvo::reference
