// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace zelvo {

inline bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The characters of UTF-8 text one by one; a byte that starts no well-formed
// character is U+FFFD, as a text shown on screen reads it.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        char32_t character = lead;
        bool wellFormed =
            lead < 0x80 || (lead >= 0xc2 && lead <= 0xf4 && i + length <= text.size());
        if (length > 1 && wellFormed) {
            character = lead & (0x7fu >> length);
            for (std::size_t k = 1; k < length && wellFormed; ++k) {
                wellFormed = IsContinuationByte(text[i + k]);
                character = (character << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
            }
            const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            wellFormed = wellFormed && character >= shortest && character <= 0x10ffff &&
                         (character < 0xd800 || character > 0xdfff);
        }
        if (!wellFormed) {
            visit(char32_t{0xfffd});
            ++i;
            continue;
        }
        visit(character);
        i += length;
    }
}

}  // namespace zelvo
