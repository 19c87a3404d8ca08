// SPDX-License-Identifier: MIT
// NumberToText against std::to_chars(float, fixed, 2), snprintf("%.2f") and
// QLocale::toString(x, 'f', 2), each writing the same binary32 values.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "agreement.h"
#include "corpus.h"
#include "number_settings.h"
#include "number_to_text.h"

namespace zelvo::bench {
namespace {

using CorpusSource = const std::vector<float>& (*)();

// Room for the 39 integer digits of the largest float, a sign and the decimals.
constexpr std::size_t kBufferSize = 64;

std::string WriteWithToChars(float value) {
    char buffer[kBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

std::string WriteWithSnprintf(float value) {
    char buffer[kBufferSize];
    const int length = std::snprintf(buffer, kBufferSize, "%.2f", static_cast<double>(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

QLocale GermanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

// A German text with grouping, back in the plain form of to_chars.
std::string ToPlain(std::string german) {
    std::erase(german, '.');
    std::replace(german.begin(), german.end(), ',', '.');
    return german;
}

// Our text may differ from the exactly rounded one in two intended ways: the
// value is cut to ten significant digits first, and halves (and a 4 followed
// by nines) round up. Both move the value by at most one unit in the last
// decimal or in the tenth significant digit.
bool DiffersOnlyByOurRounding(const std::string& text, const std::string& exact) {
    const double textValue = std::strtod(text.c_str(), nullptr);
    const double exactValue = std::strtod(exact.c_str(), nullptr);
    return std::fabs(textValue - exactValue) <= 0.01000001 + 1e-9 * std::fabs(exactValue);
}

// Ours never writes a negative zero; the C library does for small negatives.
std::string WithoutNegativeZero(const std::string& text) { return text == "-0.00" ? "0.00" : text; }

struct Comparison {
    const char* name;
    int identical = 0;
    int rounded = 0;
    int wrong = 0;

    void Add(float value, const std::string& text, const std::string& reference) {
        if (WithoutNegativeZero(text) == WithoutNegativeZero(reference)) {
            ++identical;
        } else if (DiffersOnlyByOurRounding(text, reference)) {
            ++rounded;
        } else if (wrong++ == 0) {
            std::printf("    first disagreement, %s: %a -> \"%s\", reference \"%s\"\n", name,
                        static_cast<double>(value), text.c_str(), reference.c_str());
        }
    }

    bool Report(const char* corpus) const {
        std::printf("  format %-11s %-34s %5d identical, %4d rounded differently, %4d wrong\n",
                    corpus, name, identical, rounded, wrong);
        return wrong == 0;
    }
};

bool WritersAgree(const char* corpusName, const std::vector<float>& values) {
    const QLocale german = GermanLocale();
    Comparison oursVsToChars{"NumberToText vs to_chars"};
    Comparison snprintfVsToChars{"snprintf vs to_chars"};
    Comparison qlocaleVsToChars{"QLocale::toString vs to_chars"};
    for (const float value : values) {
        const std::string reference = WriteWithToChars(value);
        oursVsToChars.Add(value, ToPlain(NumberToText(value, kGermanSettings)), reference);
        snprintfVsToChars.Add(value, WriteWithSnprintf(value), reference);
        qlocaleVsToChars.Add(
            value, ToPlain(german.toString(static_cast<double>(value), 'f', 2).toStdString()),
            reference);
    }
    const bool oursAgree = oursVsToChars.Report(corpusName);
    const bool snprintfAgrees = snprintfVsToChars.Report(corpusName);
    const bool qlocaleAgrees = qlocaleVsToChars.Report(corpusName);
    return oursAgree && snprintfAgrees && qlocaleAgrees;
}

// Times one writer over the corpus. Each value is handed over by const
// reference, so DoNotOptimize takes it as an input only: its in-out form,
// given a float copy, lets g++ 12 drop the copy and pass the same
// uninitialised stack slot on every call, which timed one value, often one
// below 0,001, in place of the corpus. The total length of the texts written
// in the timed loop is checked against one untimed pass, so that a loop that
// writes anything but the corpus fails instead of printing a figure.
template <typename Write>
void TimeWriter(benchmark::State& state, const std::vector<float>& values, Write write) {
    std::size_t lengthPerPass = 0;
    for (const float& value : values) lengthPerPass += write(value);
    std::size_t written = 0;
    for (auto _ : state) {
        for (const float& value : values) {
            benchmark::DoNotOptimize(value);
            written += write(value);
        }
    }
    if (written != lengthPerPass * static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("the timed loop wrote other values than the corpus");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_Format_Ours(benchmark::State& state, CorpusSource source) {
    TimeWriter(state, source(), [](float value) {
        std::string text = NumberToText(value, kGermanSettings);
        benchmark::DoNotOptimize(text);
        return text.size();
    });
}

void BM_Format_ToChars(benchmark::State& state, CorpusSource source) {
    TimeWriter(state, source(), [](float value) {
        char buffer[kBufferSize];
        const auto result =
            std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed, 2);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
        return static_cast<std::size_t>(result.ptr - buffer);
    });
}

void BM_Format_Snprintf(benchmark::State& state, CorpusSource source) {
    TimeWriter(state, source(), [](float value) {
        char buffer[kBufferSize];
        int length = std::snprintf(buffer, kBufferSize, "%.2f", static_cast<double>(value));
        benchmark::DoNotOptimize(length);
        benchmark::ClobberMemory();
        return static_cast<std::size_t>(length);
    });
}

void BM_Format_QLocale(benchmark::State& state, CorpusSource source) {
    const QLocale german = GermanLocale();
    TimeWriter(state, source(), [&german](float value) {
        QString text = german.toString(static_cast<double>(value), 'f', 2);
        benchmark::DoNotOptimize(text);
        return static_cast<std::size_t>(text.size());
    });
}

BENCHMARK_CAPTURE(BM_Format_Ours, realistic, &RealisticFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_ToChars, realistic, &RealisticFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_Snprintf, realistic, &RealisticFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_QLocale, realistic, &RealisticFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_Ours, adversarial, &AdversarialFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_ToChars, adversarial, &AdversarialFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_Snprintf, adversarial, &AdversarialFormatCorpus);
BENCHMARK_CAPTURE(BM_Format_QLocale, adversarial, &AdversarialFormatCorpus);

}  // namespace

bool FormatResultsAgree() {
    const bool realisticAgree = WritersAgree("realistic", RealisticFormatCorpus());
    const bool adversarialAgree = WritersAgree("adversarial", AdversarialFormatCorpus());
    return realisticAgree && adversarialAgree;
}

}  // namespace zelvo::bench
