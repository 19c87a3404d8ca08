// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "number_settings.h"

namespace zelvo {

// Writes a binary32 value in fixed-point notation with exactly two decimals
// and grouped thousands, by the steps W1 to W7 of docs/number-text.md; it
// never fails and never switches to an exponent.
//
//   NumberToText(1234.5f, "." ",")  -> "1,234.50"
//   NumberToText(-0.125f, "." ",")  -> "-0.13"   (halves round away from zero)
//   NumberToText(-0.001f, "," ".")  -> "0,00"    (never a negative zero)
//   NumberToText(1.005f, "." ",")   -> "1.01"    (stored as 1.00499999523...)
//   NumberToText(inf) -> "+Inf", NumberToText(nan) -> "Nan"
//
// The value is first cut to ten significant digits (to nearest, ties to even),
// so large values show zeros beyond the tenth digit. The two decimals then
// round half up; a first dropped 4 followed by nines up to an 8 or 9 as the
// digit before the last rounds up too, so that typed values such as 1.005
// that are stored a hair below the half show as the user wrote them.
[[nodiscard]] std::string NumberToText(float value, NumberSettings settings);

}  // namespace zelvo
