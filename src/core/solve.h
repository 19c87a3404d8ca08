// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "number_settings.h"

namespace zelvo {

inline constexpr std::string_view kNoValue = "-";
inline constexpr std::string_view kNoRealSolution = "keine reelle Lösung";
inline constexpr std::string_view kInfinitelyManySolutions = "unendlich viele Lösungen";

// What the result fields show after a run; kNoValue where nothing. Their
// controls and order are in kResultFields (result_fields.h).
struct Solution {
    std::string x1{kNoValue};           // larger of two distinct roots
    std::string x2{kNoValue};           // smaller of two distinct roots
    std::string x12{kNoValue};          // double root
    std::string xlin{kNoValue};         // root of the linear equation (A = 0)
    std::string bemerkungen{kNoValue};  // remark

    friend bool operator==(const Solution&, const Solution&) = default;
};

// Solves 0 = A x² + B x + C from the three field texts in single precision.
//
//   Solve("1", "-3", "2", German)  -> x1 "2,00", x2 "1,00"
//   Solve("0", "0", "0", German)   -> bemerkungen "unendlich viele Lösungen"
//
// Each text is read and narrowed completely before the next, so the first bad
// field of A, B, C is the one reported. Throws EConvertError for a text that
// is no number, EOverflow when a number typed or an intermediate leaves the
// single-precision range (a numeral beyond the binary64 range included, which
// reads as an infinity; only the word Inf stands for one), EInvalidOp when a
// NaN meets a test against zero or an operation has no defined result
// (inf / inf, inf - inf). The root of smaller magnitude is computed from the
// other without cancellation, so it keeps its digits.
[[nodiscard]] Solution Solve(std::string_view textA, std::string_view textB, std::string_view textC,
                             NumberSettings settings);

}  // namespace zelvo
