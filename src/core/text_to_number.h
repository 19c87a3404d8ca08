// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "number_settings.h"

namespace zelvo {

// Reads a field's text (UTF-8) as a binary64 value, by the rules R1 to R6 and
// V1 to V5 of docs/number-text.md.
//
//   TextToNumber("1,5", German)       -> 1.5
//   TextToNumber(" -1,5e3\t", German) -> -1500
//   TextToNumber("1.5", German)       -> throws EConvertError("\"1.5\" is an invalid float")
//   TextToNumber("1e400", any)        -> +inf (overflow and underflow are no errors)
//   TextToNumber("nan" or "-nan", any) -> the negative quiet NaN, whatever the sign
//
// The text may carry leading and trailing control characters and blanks, one
// sign, and "Inf" or "Nan" in any case. Only the first 19 significant digits
// form the significand; the 20th rounds it to nearest, ties to even, and any
// later non-zero digit breaks a tie upwards.
//
// Throws EConvertError, quoting the text as passed in, when the text holds the
// thousands separator, a "." that is not the decimal separator, more than 255
// bytes after trimming, or anything outside the grammar.
[[nodiscard]] double TextToNumber(std::string_view text, NumberSettings settings);

}  // namespace zelvo
