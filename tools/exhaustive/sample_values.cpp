// SPDX-License-Identifier: MIT
#include "sample_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

// Merges a fixed-stride sweep of bit patterns, NaNs included, with parsed short decimals and their
// adjacent patterns into one ascending list without duplicates.
std::vector<std::uint32_t> SampleMagnitudes() {
    constexpr std::uint32_t kStride = 4093;
    constexpr std::uint32_t kPositiveInfinity = 0x7f800000;
    std::vector<std::uint32_t> magnitudes;
    for (std::uint64_t bits = 0; bits <= 0x7fffffff; bits += kStride) {
        magnitudes.push_back(static_cast<std::uint32_t>(bits));
    }
    for (int exponent = -48; exponent <= 38; ++exponent) {
        for (int significand = 1; significand <= 9999; ++significand) {
            // Parsing text rounds once; scaling a float by a power of ten could round again.
            const std::string text = std::to_string(significand) + "e" + std::to_string(exponent);
            const float value = std::strtof(text.c_str(), nullptr);
            const auto bits = std::bit_cast<std::uint32_t>(value);
            // Overflow, as with 9999e38, parses to infinity and is dropped.
            if (bits >= kPositiveInfinity) continue;
            magnitudes.push_back(bits);
            // 1e-48 underflows to 0, where subtracting 1 would wrap to 0xffffffff.
            if (bits > 0) magnitudes.push_back(bits - 1);
            magnitudes.push_back(bits + 1);
        }
    }
    // unique drops only adjacent repeats, such as those from 1e1 and 10e0, so sorting comes first.
    std::sort(magnitudes.begin(), magnitudes.end());
    magnitudes.erase(std::unique(magnitudes.begin(), magnitudes.end()), magnitudes.end());
    return magnitudes;
}
