#include "solve.h"

#include <cmath>

#include "checked_float.h"
#include "number_to_text.h"
#include "text_to_number.h"

namespace zelvo {

Solution Solve(std::string_view textA, std::string_view textB, std::string_view textC,
               NumberSettings settings) {
    using namespace checked;
    const auto show = [settings](float value) { return NumberToText(value, settings); };

    // Each coefficient is read and narrowed before the next text is looked at.
    const float A = Narrow(TextToNumber(textA, settings));
    const float B = Narrow(TextToNumber(textB, settings));
    const float C = Narrow(TextToNumber(textC, settings));

    Solution solution;
    if (!IsZero(A)) {
        // Reduced form x² + P x + Q = 0.
        const float P = Divide(B, A);
        const float Q = Divide(C, A);
        const float D = Subtract(Multiply(Multiply(P, P), 0.25f), Q);
        if (IsPositive(D)) {
            const float halfMinusP = Multiply(-P, 0.5f);
            const float rootD = std::sqrt(D);
            const float X1 = Add(rootD, halfMinusP);
            const float X2 = Subtract(halfMinusP, rootD);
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
