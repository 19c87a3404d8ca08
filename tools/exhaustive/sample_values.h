// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// The bit patterns of non-negative binary32 values that the quick check covers:
// a spread over all patterns, and the decimals a user types.
//
// - every 4093rd pattern (a prime stride, so that every low mantissa bit occurs);
// - every decimal with up to four significant digits, 1e-48 to 9999e38, read
//   to the nearest binary32, with both of its neighbours: these carry the
//   halfway cases (1.005, 2.675, 0.125) the two-decimal rounding turns on.
[[nodiscard]] std::vector<std::uint32_t> SampleMagnitudes();
