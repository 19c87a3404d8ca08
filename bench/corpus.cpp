// SPDX-License-Identifier: MIT
#include "corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

#include "bit_copy.h"
#include "errors.h"
#include "number_settings.h"
#include "solve.h"

namespace zelvo::bench {
namespace {

// Large enough that no branch predictor learns the sequence, small enough to
// stay in the first-level caches.
constexpr std::size_t kCorpusSize = 4096;

// The generator's output is fixed by the standard, unlike the distributions,
// so every platform draws the same corpus.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}

    // Uniform enough over [0, count) for count far below 2^64.
    unsigned Below(unsigned count) { return static_cast<unsigned>(engine_() % count); }
    bool Chance(unsigned percent) { return Below(100) < percent; }
    char Digit() { return static_cast<char>('0' + Below(10)); }
    char NonZeroDigit() { return static_cast<char>('1' + Below(9)); }
    std::uint32_t Bits32() { return static_cast<std::uint32_t>(engine_() >> 32); }

private:
    std::mt19937_64 engine_;
};

std::string Digits(Draw& draw, unsigned count) {
    std::string digits;
    for (unsigned i = 0; i < count; ++i) digits += draw.Digit();
    return digits;
}

// A whole number without leading zeros, of 1 to maxDigits digits.
std::string WholeNumber(Draw& draw, unsigned maxDigits) {
    const unsigned count = 1 + draw.Below(maxDigits);
    if (count == 1) return std::string(1, draw.Digit());
    return draw.NonZeroDigit() + Digits(draw, count - 1);
}

std::string RealisticPlainText(Draw& draw) {
    std::string text = draw.Chance(35) ? "-" : "";
    switch (draw.Below(3)) {
        case 0:  // "17", "-250"
            text += WholeNumber(draw, 3);
            break;
        case 1:  // "3.14", "-0.25", "1250.5"
            text += WholeNumber(draw, 4) + "." + Digits(draw, 1 + draw.Below(4));
            break;
        default:  // "1.5e3", "-2.25E-4", "6e23"
            text += draw.NonZeroDigit();
            if (draw.Chance(70)) text += "." + Digits(draw, 1 + draw.Below(3));
            text += draw.Chance(50) ? "e" : "E";
            if (draw.Chance(50)) text += "-";
            text += WholeNumber(draw, 2);
            break;
    }
    return text;
}

// 19 to 25 significant digits with the point anywhere, and an exponent padded
// with zeros to up to 12 digits; the value stays inside the normal binary64
// range so that every reader gives a finite answer.
std::string AdversarialPlainText(Draw& draw) {
    std::string text = draw.Chance(50) ? "-" : "";
    const unsigned digitCount = 19 + draw.Below(7);
    const std::string digits = draw.NonZeroDigit() + Digits(draw, digitCount - 1);
    const unsigned integerDigits = draw.Below(digitCount + 1);
    text += integerDigits == 0
                ? "0." + digits
                : digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    const int exponent = static_cast<int>(draw.Below(561)) - 280 - static_cast<int>(integerDigits);
    const std::string magnitude = std::to_string(std::abs(exponent));
    const std::size_t width = std::max<std::size_t>(magnitude.size(), 3 + draw.Below(10));
    text += exponent < 0 ? "e-" : "e+";
    text += std::string(width - magnitude.size(), '0') + magnitude;
    return text;
}

std::string ToGerman(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

ParseCorpus MakeParseCorpus(std::uint64_t seed, std::string (*makePlainText)(Draw&)) {
    Draw draw(seed);
    ParseCorpus corpus;
    for (std::size_t i = 0; i < kCorpusSize; ++i) {
        corpus.plainTexts.push_back(makePlainText(draw));
        corpus.germanTexts.push_back(ToGerman(corpus.plainTexts.back()));
    }
    return corpus;
}

float TypedValue(Draw& draw) {
    const std::string text = WholeNumber(draw, 4) + "." + Digits(draw, 2 + draw.Below(2));
    return std::stof(text);
}

// m * 10^k with m in [1, 10) and k from -3 to 6, as a computed root would be.
float ComputedValue(Draw& draw) {
    const double mantissa = 1.0 + 9.0 * draw.Bits32() / 4294967296.0;
    const int exponent = static_cast<int>(draw.Below(10)) - 3;
    return static_cast<float>(mantissa * std::pow(10.0, exponent));
}

std::vector<float> MakeRealisticFormatCorpus() {
    Draw draw(0x7a656c766f02);
    std::vector<float> values;
    for (std::size_t i = 0; i < kCorpusSize; ++i) {
        const float value = draw.Chance(50) ? TypedValue(draw) : ComputedValue(draw);
        values.push_back(draw.Chance(40) ? -value : value);
    }
    return values;
}

std::vector<float> MakeAdversarialFormatCorpus() {
    Draw draw(0x7a656c766f03);
    std::vector<float> values;
    while (values.size() < kCorpusSize) {
        const float value = BitCopy<float>(draw.Bits32());
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

bool SolvesWithoutError(const SolveCase& equation) {
    try {
        static_cast<void>(Solve(equation.germanTexts[0], equation.germanTexts[1],
                                equation.germanTexts[2], kGermanSettings));
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::vector<SolveCase> MakeRealisticSolveCorpus() {
    Draw draw(0x7a656c766f04);
    std::vector<SolveCase> cases;
    while (cases.size() < kCorpusSize) {
        SolveCase equation;
        for (std::size_t i = 0; i < 3; ++i) {
            // Every tenth coefficient zero, so that the linear and the
            // degenerate branches run too.
            equation.plainTexts[i] = draw.Chance(10) ? "0" : RealisticPlainText(draw);
            equation.germanTexts[i] = ToGerman(equation.plainTexts[i]);
        }
        if (SolvesWithoutError(equation)) cases.push_back(std::move(equation));
    }
    return cases;
}

}  // namespace

const ParseCorpus& RealisticParseCorpus() {
    static const ParseCorpus corpus = MakeParseCorpus(0x7a656c766f00, RealisticPlainText);
    return corpus;
}

const ParseCorpus& AdversarialParseCorpus() {
    static const ParseCorpus corpus = MakeParseCorpus(0x7a656c766f01, AdversarialPlainText);
    return corpus;
}

const std::vector<float>& RealisticFormatCorpus() {
    static const std::vector<float> values = MakeRealisticFormatCorpus();
    return values;
}

const std::vector<float>& AdversarialFormatCorpus() {
    static const std::vector<float> values = MakeAdversarialFormatCorpus();
    return values;
}

const std::vector<SolveCase>& RealisticSolveCorpus() {
    static const std::vector<SolveCase> cases = MakeRealisticSolveCorpus();
    return cases;
}

}  // namespace zelvo::bench
