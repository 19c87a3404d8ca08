// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zelvo::bench {

// One set of numbers as texts, each in two spellings of the same value: as a
// German user types it (decimal comma) and in the plain "C" form that
// std::from_chars and strtod read.
struct ParseCorpus {
    std::vector<std::string> germanTexts;
    std::vector<std::string> plainTexts;
};

// Coefficients as users type them: short integers, decimals, exponents,
// about a third negative.
const ParseCorpus& RealisticParseCorpus();

// 19 to 25 significant digits and exponents written with up to a dozen
// digits, the work that falls beyond the fast paths of a number reader.
const ParseCorpus& AdversarialParseCorpus();

// Results as the program shows them: roots of typed equations, from about
// 10^-3 to 10^6, and values typed with two or three decimals.
const std::vector<float>& RealisticFormatCorpus();

// Finite binary32 values of every magnitude, up to 39 integer digits.
const std::vector<float>& AdversarialFormatCorpus();

// Three German coefficient texts per equation, all of them solvable without
// an error, so that the figure is the work of a normal click.
struct SolveCase {
    std::array<std::string, 3> germanTexts;
    std::array<std::string, 3> plainTexts;
};
const std::vector<SolveCase>& RealisticSolveCorpus();

}  // namespace zelvo::bench
