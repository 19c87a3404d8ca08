// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "number_settings.h"
#include "solve.h"

// A second solve computation, used only to check the program's: the reference
// reader, each single-precision step done in binary64 and rounded once, and
// checks of its own after every operation and before every comparison for
// what a trapping processor reports.
namespace zelvo::reference {

struct SolveOutcome {
    Solution fields;        // all "-" when the run failed
    std::string errorKind;  // empty when none, else "EConvertError", "EOverflow", "EInvalidOp"
    std::string message;

    friend bool operator==(const SolveOutcome&, const SolveOutcome&) = default;
};

// The result values are written with the program's NumberToText, which the
// exhaustive check compares with a reference writer for every binary32 value.
[[nodiscard]] SolveOutcome ReferenceSolve(std::string_view textA, std::string_view textB,
                                          std::string_view textC, NumberSettings settings);

}  // namespace zelvo::reference
