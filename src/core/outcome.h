// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "solve.h"

namespace zelvo {

// What a screen reader hears after a run: each result field that holds an
// answer, in the order of kResultFields, by its accessible name and its text,
// or by its text alone where the field's row says so; "" where every field
// reads "-".
//
//   x1 "1.000.000,00", x2 "0,01"             -> "x1 = 1.000.000,00, x2 = 0,01"
//   x12 "1,00"                               -> "x1/2 = 1,00"
//   bemerkungen "keine reelle Lösung"        -> "keine reelle Lösung"
[[nodiscard]] std::string Outcome(const Solution& solution);

}  // namespace zelvo
