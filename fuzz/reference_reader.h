// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A second, deliberately plain reader of number texts, used only to check the
// program's reader: R1 to R6 of docs/number-text.md in their order on a copy
// of the text, the grammar, V1 to V4 (the 19-digit significand with its
// 20th-digit rounding and the exponent limits), then for V5 the exact value
// rounded to binary64 by hand with big integers.
namespace zelvo::reference {

// The value read, or std::nullopt when the text is no number.
//
//   ReadNumber("1,5", ',', '.')     -> 1.5
//   ReadNumber("1.5", ',', '.')     -> std::nullopt
//   ReadNumber("-1e-400", '.', ',') -> -0.0
[[nodiscard]] std::optional<double> ReadNumber(std::string_view text, char decimalSeparator,
                                               char thousandsSeparator);

// The message a text that is no number is reported with.
[[nodiscard]] std::string ConversionMessage(std::string_view text);

// The nearest binary64 to significand × 10^decimalExponent, ties to even;
// overflow gives +inf, underflow +0.
[[nodiscard]] double RoundToDouble(std::uint64_t significand, int decimalExponent);

}  // namespace zelvo::reference
