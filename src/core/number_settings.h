// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace zelvo {

// The separators numbers are read and written with. Both are single ASCII
// bytes, so every search and insertion on UTF-8 text works on bytes.
struct NumberSettings {
    char decimalSeparator = '.';
    char thousandsSeparator = ',';

    friend bool operator==(const NumberSettings&, const NumberSettings&) = default;
};

inline constexpr NumberSettings kGermanSettings{',', '.'};

// Turns a locale's separator string into the byte we use, or `fallback` when
// the locale gives nothing usable (S1 to S3 of docs/number-text.md). `localeValue` is std::nullopt
// when the query failed. Values of more than three UTF-16 code units count as a failed query,
// because the system hands them over in a four-unit buffer.
//
//   ChooseSeparator(u",", '.')        -> ','
//   ChooseSeparator(u"\u00a0", ',')   -> ' '   (no-break space becomes a blank)
//   ChooseSeparator(u" \u2019", ',')  -> ','   (apostrophe-like: fallback)
//   ChooseSeparator(u"abcd", '.')     -> '.'   (too long)
[[nodiscard]] char ChooseSeparator(std::optional<std::u16string_view> localeValue,
                                   char fallback) noexcept;

// Both separators from the locale's two strings, each with its own default.
// Where both would be the same byte (S4), the thousands separator becomes "." if
// the decimal separator is "," and "," otherwise.
//
//   ChooseNumberSettings(u",", u"\u2019") -> {',', '.'}   (the fallback "," collides)
[[nodiscard]] NumberSettings ChooseNumberSettings(
    std::optional<std::u16string_view> decimalValue,
    std::optional<std::u16string_view> thousandsValue) noexcept;

}  // namespace zelvo
