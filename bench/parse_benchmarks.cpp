// SPDX-License-Identifier: MIT
// TextToNumber against std::from_chars, strtod and QLocale::toDouble, each
// reading the same numbers: ours and QLocale the German text, the two C++
// readers its plain "C" form.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "agreement.h"
#include "corpus.h"
#include "errors.h"
#include "foreign_environment.h"
#include "number_settings.h"
#include "text_to_number.h"

namespace zelvo::bench {
namespace {

using CorpusSource = const ParseCorpus& (*)();

// Stands for a failed read in the four ReadWith functions. Comparison::Add tests for it before it
// measures a distance, so a reader that fails is counted as wrong.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Accepts a number only when it fills the whole text: "12x" converts to 12 but leaves end one
// character short, which gives NaN. ReadersAgree takes this result as the reference for the three
// other readers.
double ReadWithFromChars(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : kNotANumber;
}

// strtod skips no trailing characters, so comparing end with the full length rejects a partial
// read. It follows the C locale: where the decimal separator is a comma, "1.5" stops at the point
// and comes back as NaN.
double ReadWithStrtod(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? value : kNotANumber;
}

double ReadWithQLocale(const QLocale& locale, const QString& text) {
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? value : kNotANumber;
}

// Turns the exception into the shared NaN marker, so one unreadable text is counted by Comparison
// instead of ending the whole check.
double ReadWithOurs(std::string_view text) {
    try {
        return TextToNumber(text, kGermanSettings);
    } catch (const Error&) {
        return kNotANumber;
    }
}

// Names language and country outright, so the result does not depend on the default locale of the
// machine.
QLocale GermanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

// Converts up front, in the same order as the input, so index i still names the same number and
// the timed loop is free of the UTF-8 to UTF-16 conversion.
std::vector<QString> ToQStrings(const std::vector<std::string>& texts) {
    std::vector<QString> strings;
    for (const std::string& text : texts) {
        strings.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return strings;
}

// Distance in units in the last place; both values finite and of one sign.
std::int64_t UlpDistance(double a, double b) {
    // Zeros of opposite sign compare equal and count as distance 0. Other pairs of opposite sign
    // get a distance far above the 0 or 1 ulp that ReadersAgree is called with.
    if (std::signbit(a) != std::signbit(b)) return a == b ? 0 : std::numeric_limits<int>::max();
    // For doubles of one sign the bit patterns, read as integers, follow the order of magnitude,
    // and neighbours differ by 1: 1.0 is 0x3FF0000000000000 and the next double
    // 0x3FF0000000000001. With equal signs the subtraction cannot overflow.
    const auto bitsA = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(a));
    const auto bitsB = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(b));
    return bitsA > bitsB ? bitsA - bitsB : bitsB - bitsA;
}

// Tally of one reader against the reference. Each Add raises exactly one of the three counters, so
// their sum is the number of texts compared.
struct Comparison {
    const char* name;
    std::int64_t allowedUlps;
    int exact = 0;
    int close = 0;
    int wrong = 0;

    void Add(const std::string& text, double ours, double reference) {
        // NaN must be caught before UlpDistance, where two NaNs with the same bits would have
        // distance 0 and pass as identical. The maximum exceeds the allowance, so a text that both
        // readers reject is counted as wrong too.
        const std::int64_t distance = std::isnan(ours) || std::isnan(reference)
                                          ? std::numeric_limits<std::int64_t>::max()
                                          : UlpDistance(ours, reference);
        if (distance == 0) {
            ++exact;
        } else if (distance <= allowedUlps) {
            ++close;
        } else if (wrong++ == 0) {
            // Only the first disagreement is printed, the later ones just counted. %a writes the
            // exact binary value, so even a difference of one ulp shows.
            std::printf("    first disagreement, %s: \"%s\" -> %a, reference %a\n", name,
                        text.c_str(), ours, reference);
        }
    }

    // Values within allowedUlps are shown in a column of their own but do not fail the comparison.
    bool Report(const char* corpus) const {
        std::printf("  parse %-11s %-34s %5d identical, %4d one ulp apart, %4d wrong\n", corpus,
                    name, exact, close, wrong);
        return wrong == 0;
    }
};

// Needs germanTexts and plainTexts of equal length with the same number at each index, since one
// index walks both. The allowance applies to our reader alone; strtod and QLocale have to match
// from_chars to the bit.
bool ReadersAgree(const char* corpusName, const ParseCorpus& corpus, std::int64_t oursAllowedUlps) {
    const QLocale german = GermanLocale();
    const std::vector<QString> qtTexts = ToQStrings(corpus.germanTexts);
    Comparison oursVsFromChars{"TextToNumber vs from_chars", oursAllowedUlps};
    Comparison strtodVsFromChars{"strtod vs from_chars", 0};
    Comparison qlocaleVsFromChars{"QLocale::toDouble vs from_chars", 0};
    for (std::size_t i = 0; i < corpus.plainTexts.size(); ++i) {
        const double reference = ReadWithFromChars(corpus.plainTexts[i]);
        oursVsFromChars.Add(corpus.germanTexts[i], ReadWithOurs(corpus.germanTexts[i]), reference);
        strtodVsFromChars.Add(corpus.plainTexts[i], ReadWithStrtod(corpus.plainTexts[i]),
                              reference);
        qlocaleVsFromChars.Add(corpus.germanTexts[i], ReadWithQLocale(german, qtTexts[i]),
                               reference);
    }
    // Each result is stored before they are combined, because chaining the Report calls with &&
    // would drop the later lines after a first failure.
    const bool oursAgree = oursVsFromChars.Report(corpusName);
    const bool strtodAgrees = strtodVsFromChars.Report(corpusName);
    const bool qlocaleAgrees = qlocaleVsFromChars.Report(corpusName);
    return oursAgree && strtodAgrees && qlocaleAgrees;
}

// Calls TextToNumber without the catch of ReadWithOurs, so that wrapper is not timed, and an Error
// would leave the benchmark. The texts must therefore be ones it accepts.
void TimeOurs(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            std::string_view input = text;
            // Makes the compiler treat pointer and length as unknown, so it cannot work out a
            // result in advance or move the parse out of the loop.
            benchmark::DoNotOptimize(input);
            double value = TextToNumber(input, kGermanSettings);
            benchmark::DoNotOptimize(value);
        }
    }
    // Counts numbers, not passes: 100 iterations over 1000 texts are 100000 items. RatioReporter
    // derives its time per item from this rate.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_Parse_Ours(benchmark::State& state, CorpusSource source) {
    TimeOurs(state, source().germanTexts);
}

// The same with each call switching the environment and back.
void BM_Parse_OursForeignCaller(benchmark::State& state, CorpusSource source) {
    // Built before the timed loop and alive until TimeOurs has returned, so its own setup is not
    // measured.
    const ForeignEnvironment foreign;
    TimeOurs(state, source().germanTexts);
}

void BM_Parse_FromChars(benchmark::State& state, CorpusSource source) {
    // The corpus is fetched before the loop, which keeps any work done by source() out of the
    // timing.
    const std::vector<std::string>& texts = source().plainTexts;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            std::string_view input = text;
            benchmark::DoNotOptimize(input);
            double value = 0.0;
            // Keeps the returned pointer and error code alive as well as the value, so the
            // compiler cannot drop the work that produces them.
            benchmark::DoNotOptimize(
                std::from_chars(input.data(), input.data() + input.size(), value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_Parse_Strtod(benchmark::State& state, CorpusSource source) {
    const std::vector<std::string>& texts = source().plainTexts;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // strtod takes no length and relies on the terminating null, so it gets the bare
            // pointer where the other readers get a view.
            const char* input = text.c_str();
            benchmark::DoNotOptimize(input);
            char* end = nullptr;
            double value = std::strtod(input, &end);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(end);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_Parse_QLocale(benchmark::State& state, CorpusSource source) {
    const QLocale german = GermanLocale();
    const std::vector<QString> texts = ToQStrings(source().germanTexts);
    for (auto _ : state) {
        for (const QString& text : texts) {
            // A view spares the loop a QString copy, so the timing covers the parse and little
            // else.
            QStringView input = text;
            benchmark::DoNotOptimize(input);
            bool ok = false;
            double value = german.toDouble(input, &ok);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(ok);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// The second argument becomes the suffix of the name, as in "BM_Parse_Ours/realistic". A Ratio
// finds its timings by that exact name, so renaming here means changing the ratios too.
BENCHMARK_CAPTURE(BM_Parse_Ours, realistic, &RealisticParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_OursForeignCaller, realistic, &RealisticParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_FromChars, realistic, &RealisticParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_Strtod, realistic, &RealisticParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_QLocale, realistic, &RealisticParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_Ours, adversarial, &AdversarialParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_OursForeignCaller, adversarial, &AdversarialParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_FromChars, adversarial, &AdversarialParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_Strtod, adversarial, &AdversarialParseCorpus);
BENCHMARK_CAPTURE(BM_Parse_QLocale, adversarial, &AdversarialParseCorpus);

}  // namespace

bool ParseResultsAgree() {
    // Typed numbers have few digits, so every correctly rounded reader gives
    // the same double. Beyond 19 digits ours rounds the significand at the
    // 20th digit first, which may land one ulp away from the exact rounding.
    const bool realisticAgree = ReadersAgree("realistic", RealisticParseCorpus(), 0);
    // Runs even when the realistic corpus has failed, so the output covers both.
    const bool adversarialAgree = ReadersAgree("adversarial", AdversarialParseCorpus(), 1);
    return realisticAgree && adversarialAgree;
}

}  // namespace zelvo::bench
