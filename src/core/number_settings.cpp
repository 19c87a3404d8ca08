// SPDX-License-Identifier: MIT
#include "number_settings.h"

#include <algorithm>
#include <array>

namespace zelvo {
namespace {

// The system hands a separator over in a buffer of four UTF-16 code units,
// one of them the terminator, so a longer value is no value at all.
constexpr std::size_t kMaxCodeUnits = 3;

bool IsSpaceLike(char16_t c) {
    constexpr std::array<char16_t, 6> spaces{u' ',      u'\u00a0', u'\u2002',
                                             u'\u2003', u'\u2009', u'\u202f'};
    return std::find(spaces.begin(), spaces.end(), c) != spaces.end();
}

// S3: maps a character to one ASCII byte; characters that look like a blank, a dot,
// a comma or an apostrophe become that byte, anything else has no byte.
char ToSeparatorByte(char16_t c, char fallback) {
    if (c <= 0x7f) return static_cast<char>(c);
    switch (c) {
        case u'\u00a0':
        case u'\u2002':
        case u'\u2003':
        case u'\u2009':
        case u'\u202f':
            return ' ';
        case u'\u00b7':
            return '.';
        case u'\u066b':
            return ',';
        case u'\u02d9':
        case u'\u066c':
        case u'\u2396':
            return '\'';
        case u'\u2014':
            return '-';
        default:
            return fallback;
    }
}

}  // namespace

char ChooseSeparator(std::optional<std::u16string_view> localeValue, char fallback) noexcept {
    // S1.
    if (!localeValue || localeValue->empty() || localeValue->size() > kMaxCodeUnits) {
        return fallback;
    }
    // S2: in "1 000" style values the blank before the mark is padding: take
    // the first character that is not, but never skip the last one.
    std::u16string_view value = *localeValue;
    while (value.size() > 1 && IsSpaceLike(value.front())) value.remove_prefix(1);
    return ToSeparatorByte(value.front(), fallback);
}

NumberSettings ChooseNumberSettings(std::optional<std::u16string_view> decimalValue,
                                    std::optional<std::u16string_view> thousandsValue) noexcept {
    const NumberSettings defaults;
    NumberSettings settings{ChooseSeparator(decimalValue, defaults.decimalSeparator),
                            ChooseSeparator(thousandsValue, defaults.thousandsSeparator)};
    // S4: a number written with one character for both would read two ways.
    if (settings.thousandsSeparator == settings.decimalSeparator) {
        settings.thousandsSeparator = settings.decimalSeparator == ',' ? '.' : ',';
    }
    return settings;
}

}  // namespace zelvo
