#include "reference_solve.h"

#include <cmath>
#include <optional>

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

// An infinite result from finite operands overflowed; a NaN from operands that
// are no NaN had no defined result.
float Checked(float result, float left, float right) {
    if (std::isnan(result) && !std::isnan(left) && !std::isnan(right)) throw InvalidOperation();
    if (std::isinf(result) && std::isfinite(left) && std::isfinite(right)) throw Overflow();
    return result;
}

float Add(float a, float b) { return Checked(a + b, a, b); }
float Subtract(float a, float b) { return Checked(a - b, a, b); }
float Multiply(float a, float b) { return Checked(a * b, a, b); }
float Divide(float a, float b) { return Checked(a / b, a, b); }

bool IsZero(float value) {
    if (std::isnan(value)) throw InvalidOperation();
    return value == 0.0f;
}

bool IsPositive(float value) {
    if (std::isnan(value)) throw InvalidOperation();
    return value > 0.0f;
}

float ReadCoefficient(std::string_view text, NumberSettings settings) {
    const std::optional<double> value =
        ReadNumber(text, settings.decimalSeparator, settings.thousandsSeparator);
    if (!value) throw Failure{"EConvertError", ConversionMessage(text)};
    const auto narrowed = static_cast<float>(*value);
    if (std::isinf(narrowed) && std::isfinite(*value)) throw Overflow();
    return narrowed;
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
            const float halfMinusP = Multiply(-p, 0.5f);
            const float root = std::sqrt(d);
            const float x1 = Add(root, halfMinusP);
            const float x2 = Subtract(halfMinusP, root);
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
