// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "number_settings.h"

// A fuzz input names its separators in its first two bytes (each cut to
// ASCII, as a separator always is) and carries the text after them, so that
// every pair of separators gets explored and corpus files stay readable:
// ",.1,5" is the text "1,5" under German settings.
struct FuzzInput {
    zelvo::NumberSettings settings;
    std::string_view text;
};

inline bool SplitFuzzInput(const std::uint8_t* data, std::size_t size, FuzzInput& input) {
    if (size < 2) return false;
    input.settings = {static_cast<char>(data[0] & 0x7f), static_cast<char>(data[1] & 0x7f)};
    input.text = std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2);
    return true;
}

// Lowercase hex of the bytes, so that a report shows any text unambiguously.
inline std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0xf];
    }
    return hex;
}
