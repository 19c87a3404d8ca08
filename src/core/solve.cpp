// SPDX-License-Identifier: MIT
#include "solve.h"

#include <cmath>
#include <utility>

#include "checked_float.h"
#include "float_environment.h"
#include "number_to_text.h"
#include "text_to_number.h"

namespace zelvo {

using namespace checked;

namespace {

// A numeral beyond the binary64 range reads as an infinity, yet the user typed
// a number too large for single precision, just like 1E39. Only the word Inf
// stands for an infinity, and it is told apart by its lack of digits: a
// numeral that reads as an infinity has a non-zero digit, the word none.
float ReadCoefficient(std::string_view text, NumberSettings settings) {
    const double value = TextToNumber(text, settings);
    const bool isNumeral = text.find_first_of("0123456789") != std::string_view::npos;
    return isNumeral ? NarrowFinite(value) : Narrow(value);
}

struct DistinctRoots {
    float larger;
    float smaller;
};

// The two roots of x² + P x + Q = 0 when D > 0. Where √D is close to |P/2|,
// −P/2 ± √D cancels the digits of the root of smaller magnitude. So the root
// of larger magnitude is the sum of two numbers of the same sign, and the
// other follows from the product of the roots, which is Q. With −P/2 = 0 there
// is nothing to cancel, and with an infinity the plain formulas keep failing
// or passing as they always did.
DistinctRoots SolveDistinct(float Q, float halfMinusP, float rootD) {
    if (std::isinf(halfMinusP) || std::isinf(rootD) || IsZero(halfMinusP)) {
        return {Add(rootD, halfMinusP), Subtract(halfMinusP, rootD)};
    }
    DistinctRoots roots{};
    if (IsPositive(halfMinusP)) {
        roots.larger = Add(rootD, halfMinusP);
        roots.smaller = Divide(Q, roots.larger);
    } else {
        roots.smaller = Subtract(halfMinusP, rootD);
        roots.larger = Divide(Q, roots.smaller);
    }
    // Rounding must not put the roots in the wrong fields.
    if (roots.smaller > roots.larger) std::swap(roots.larger, roots.smaller);
    return roots;
}

}  // namespace

Solution Solve(std::string_view textA, std::string_view textB, std::string_view textC,
               NumberSettings settings) {
    const FloatEnvironmentScope environment;
    const auto show = [settings](float value) { return NumberToText(value, settings); };

    // Each coefficient is read and narrowed before the next text is looked at.
    const float A = ReadCoefficient(textA, settings);
    const float B = ReadCoefficient(textB, settings);
    const float C = ReadCoefficient(textC, settings);

    Solution solution;
    if (!IsZero(A)) {
        // Reduced form x² + P x + Q = 0.
        const float P = Divide(B, A);
        const float Q = Divide(C, A);
        const float D = Subtract(Multiply(Multiply(P, P), 0.25f), Q);
        if (IsPositive(D)) {
            const auto [X1, X2] = SolveDistinct(Q, Multiply(-P, 0.5f), std::sqrt(D));
            solution.x1 = show(X1);
            solution.x2 = show(X2);
        } else if (IsZero(D)) {
            solution.x12 = show(Multiply(-P, 0.5f));
        } else {
            solution.bemerkungen = kNoRealSolution;
        }
    } else if (!IsZero(B)) {
        solution.xlin = show(Divide(-C, B));
    } else if (!IsZero(C)) {
        solution.bemerkungen = kNoRealSolution;
    } else {
        solution.bemerkungen = kInfinitelyManySolutions;
    }
    return solution;
}

}  // namespace zelvo
