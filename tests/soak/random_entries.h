// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

#include "number_settings.h"

// Texts a user might type into a coefficient field, from a fixed seed: plain
// and exponent numbers, infinities and NaNs, values beyond or below the
// single-precision range, long digit runs, blanks and control characters
// around a number, the other separators, and texts that are no number at all.
// Numbers are written with the separators in force, so that most runs solve.
class RandomEntries {
public:
    explicit RandomEntries(std::uint32_t seed) : engine_(seed) {}

    [[nodiscard]] QString next(zelvo::NumberSettings settings);

private:
    [[nodiscard]] int uniform(int low, int high);
    [[nodiscard]] bool chance(int percent) { return uniform(1, 100) <= percent; }
    template <typename T, std::size_t N>
    [[nodiscard]] const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(uniform(0, static_cast<int>(N) - 1))];
    }
    [[nodiscard]] QString digits(int count);
    [[nodiscard]] QString sign();

    [[nodiscard]] QString smallInteger();
    [[nodiscard]] QString decimal(zelvo::NumberSettings settings);
    [[nodiscard]] QString outOfRange(zelvo::NumberSettings settings);
    [[nodiscard]] QString specialWord();
    [[nodiscard]] QString grouped(zelvo::NumberSettings settings);
    [[nodiscard]] QString longDigitRun(zelvo::NumberSettings settings);
    [[nodiscard]] QString padded(zelvo::NumberSettings settings);
    [[nodiscard]] QString noNumber();

    std::mt19937 engine_;
};
