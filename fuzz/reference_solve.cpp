// SPDX-License-Identifier: MIT
#include "reference_solve.h"

#include <cmath>
#include <optional>
#include <utility>

#include "number_to_text.h"
#include "reference_reader.h"

namespace zelvo::reference {
namespace {

struct Failure {
    std::string kind;
    std::string message;
};

Failure Overflow() { return {"EOverflow", "Floating point overflow"}; }
Failure InvalidOperation() { return {"EInvalidOp", "Invalid floating point operation"}; }

// 2^128 - 2^103, halfway between the largest binary32 value and 2^128: every
// magnitude from here on rounds to an infinity in binary32.
constexpr double kBinary32OverflowThreshold = 0x1.ffffffp127;

// Each operation is done in binary64 and rounded once to binary32. For + - *
// / and the square root of binary32 operands that gives exactly the binary32
// result (binary64 carries more than twice binary32's precision plus two
// bits), yet none of the program's single-precision arithmetic and none of
// its fault checks is used: an overflow is told by the magnitude of the
// binary64 result, an invalid operation by a NaN from operands that are none.
float Rounded(double exact, float left, float right) {
    const bool operandsAreNumbers = !std::isnan(left) && !std::isnan(right);
    if (std::isnan(exact) && operandsAreNumbers) throw InvalidOperation();
    const bool operandsAreFinite = std::isfinite(left) && std::isfinite(right);
    if (operandsAreFinite && std::fabs(exact) >= kBinary32OverflowThreshold) throw Overflow();
    return static_cast<float>(exact);
}

double Wide(float value) { return static_cast<double>(value); }

float Add(float a, float b) { return Rounded(Wide(a) + Wide(b), a, b); }
float Subtract(float a, float b) { return Rounded(Wide(a) - Wide(b), a, b); }
float Multiply(float a, float b) { return Rounded(Wide(a) * Wide(b), a, b); }
float Divide(float a, float b) { return Rounded(Wide(a) / Wide(b), a, b); }
float SquareRoot(float a) { return Rounded(std::sqrt(Wide(a)), a, a); }

bool IsZero(float value) {
    if (std::isnan(value)) throw InvalidOperation();
    return value == 0.0f;
}

bool IsPositive(float value) {
    if (std::isnan(value)) throw InvalidOperation();
    return value > 0.0f;
}

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Whether a text that was read without error is the word Inf: after the
// bytes the reader trims and one sign, the three letters in any case.
bool IsInfinityWord(std::string_view text) {
    while (!text.empty() && IsControlOrBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsControlOrBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.size() != 3) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(text[0]) == 'i' && lower(text[1]) == 'n' && lower(text[2]) == 'f';
}

// A numeral too large for binary32 overflows, whether binary64 could hold it
// or it read as an infinity; only the word Inf gives an infinite coefficient.
float ReadCoefficient(std::string_view text, NumberSettings settings) {
    const std::optional<double> value =
        ReadNumber(text, settings.decimalSeparator, settings.thousandsSeparator);
    if (!value) throw Failure{"EConvertError", ConversionMessage(text)};
    if (std::isinf(*value) && IsInfinityWord(text)) return static_cast<float>(*value);
    if (std::fabs(*value) >= kBinary32OverflowThreshold) throw Overflow();
    return static_cast<float>(*value);
}

// x1 >= x2 when D > 0: the root of larger magnitude as a sum of two numbers
// of the same sign, the other as q divided by it; the plain formulas when
// -p/2 is zero or an infinity is involved.
std::pair<float, float> DistinctRoots(float q, float halfMinusP, float root) {
    if (std::isinf(halfMinusP) || std::isinf(root) || IsZero(halfMinusP)) {
        return {Add(root, halfMinusP), Subtract(halfMinusP, root)};
    }
    float x1 = 0.0f;
    float x2 = 0.0f;
    if (IsPositive(halfMinusP)) {
        x1 = Add(root, halfMinusP);
        x2 = Divide(q, x1);
    } else {
        x2 = Subtract(halfMinusP, root);
        x1 = Divide(q, x2);
    }
    return x1 < x2 ? std::pair{x2, x1} : std::pair{x1, x2};
}

Solution Compute(float a, float b, float c, NumberSettings settings) {
    Solution fields;
    if (!IsZero(a)) {
        const float p = Divide(b, a);
        const float q = Divide(c, a);
        const float pp = Multiply(p, p);
        const float quarterPp = Multiply(pp, 0.25f);
        const float d = Subtract(quarterPp, q);
        if (IsPositive(d)) {
            const auto [x1, x2] = DistinctRoots(q, Multiply(-p, 0.5f), SquareRoot(d));
            fields.x1 = NumberToText(x1, settings);
            fields.x2 = NumberToText(x2, settings);
        } else if (IsZero(d)) {
            fields.x12 = NumberToText(Multiply(-p, 0.5f), settings);
        } else {
            fields.bemerkungen = kNoRealSolution;
        }
    } else if (!IsZero(b)) {
        fields.xlin = NumberToText(Divide(-c, b), settings);
    } else if (!IsZero(c)) {
        fields.bemerkungen = kNoRealSolution;
    } else {
        fields.bemerkungen = kInfinitelyManySolutions;
    }
    return fields;
}

}  // namespace

SolveOutcome ReferenceSolve(std::string_view textA, std::string_view textB, std::string_view textC,
                            NumberSettings settings) {
    try {
        // Each field is read and narrowed completely before the next.
        const float a = ReadCoefficient(textA, settings);
        const float b = ReadCoefficient(textB, settings);
        const float c = ReadCoefficient(textC, settings);
        return {Compute(a, b, c, settings), "", ""};
    } catch (const Failure& failure) {
        return {Solution{}, failure.kind, failure.message};
    }
}

}  // namespace zelvo::reference
