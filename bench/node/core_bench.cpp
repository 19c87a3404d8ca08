// SPDX-License-Identifier: MIT
// The core's reading and writing as the web page's build runs them, timed
// under node against baselines in the same run. The standard library of
// this build (libc++ 13) has no floating-point from_chars or to_chars, so
// the baselines are what stands in for them: fast_float::from_chars, the
// algorithm that the desktop's std::from_chars (libstdc++) runs, and {fmt}'s
// "{:.2f}", the same fixed two-decimal text as to_chars(fixed, 2).
//
//   node build/web/core_bench.js
//
// Prints each ratio (median of five interleaved repetitions) with its target.
#include <emscripten/emscripten.h>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "corpus.h"
#include "number_settings.h"
#include "number_to_text.h"
#include "text_to_number.h"

// The process's processor time in seconds, as node counts it: on a busy
// machine the wall clock would count the other processes' turns too.
EM_JS(double, ProcessorSeconds, (), {
    const usage = process.cpuUsage();
    return (usage.user + usage.system) / 1e6;
});

namespace {

using zelvo::bench::ParseCorpus;

// Keeps results alive so that no loop is optimised away.
std::uint64_t sink = 0;

void Consume(double value) {
    std::uint64_t bits = 0;
    std::copy_n(reinterpret_cast<const char*>(&value), sizeof bits, reinterpret_cast<char*>(&bits));
    sink += bits;
}

struct Timed {
    const char* name;
    std::size_t items;
    std::function<void()> pass;  // one pass over the corpus
    std::vector<double> nanosecondsPerItem;
};

Timed ParseOurs(const char* name, const ParseCorpus& corpus) {
    return {name,
            corpus.germanTexts.size(),
            [&corpus] {
                for (const std::string& text : corpus.germanTexts) {
                    Consume(zelvo::TextToNumber(text, zelvo::kGermanSettings));
                }
            },
            {}};
}

Timed ParseFastFloat(const char* name, const ParseCorpus& corpus) {
    return {name,
            corpus.plainTexts.size(),
            [&corpus] {
                for (const std::string& text : corpus.plainTexts) {
                    double value = 0;
                    fast_float::from_chars(text.data(), text.data() + text.size(), value);
                    Consume(value);
                }
            },
            {}};
}

Timed FormatOurs(const char* name, const std::vector<float>& values) {
    return {name,
            values.size(),
            [&values] {
                for (const float value : values) {
                    sink += zelvo::NumberToText(value, zelvo::kGermanSettings).size();
                }
            },
            {}};
}

Timed FormatFmt(const char* name, const std::vector<float>& values) {
    return {
        name,
        values.size(),
        [&values] {
            std::array<char, 64> buffer;
            for (const float value : values) {
                sink += static_cast<std::uint64_t>(
                    fmt::format_to(buffer.data(), FMT_COMPILE("{:.2f}"), value) - buffer.data());
            }
        },
        {}};
}

// Runs passes for at least `seconds` of processor time and records the time
// per item.
void Repeat(Timed& timed, double seconds) {
    const double start = ProcessorSeconds();
    std::size_t passes = 0;
    double elapsed = 0;
    do {
        timed.pass();
        ++passes;
        elapsed = ProcessorSeconds() - start;
    } while (elapsed < seconds);
    timed.nanosecondsPerItem.push_back(elapsed * 1e9 / static_cast<double>(passes * timed.items));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    std::vector<Timed> benchmarks{
        ParseOurs("TextToNumber realistic", zelvo::bench::RealisticParseCorpus()),
        ParseFastFloat("fast_float realistic", zelvo::bench::RealisticParseCorpus()),
        ParseOurs("TextToNumber adversarial", zelvo::bench::AdversarialParseCorpus()),
        ParseFastFloat("fast_float adversarial", zelvo::bench::AdversarialParseCorpus()),
        FormatOurs("NumberToText realistic", zelvo::bench::RealisticFormatCorpus()),
        FormatFmt("fmt {:.2f} realistic", zelvo::bench::RealisticFormatCorpus()),
        FormatOurs("NumberToText adversarial", zelvo::bench::AdversarialFormatCorpus()),
        FormatFmt("fmt {:.2f} adversarial", zelvo::bench::AdversarialFormatCorpus()),
    };
    constexpr int kRepetitions = 5;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        // Interleaved, each repetition in another order.
        std::rotate(benchmarks.begin(), benchmarks.begin() + 1, benchmarks.end());
        for (Timed& timed : benchmarks) Repeat(timed, 0.2);
    }
    const auto median = [&](const char* name) {
        for (const Timed& timed : benchmarks) {
            if (std::string(timed.name) == name) return Median(timed.nanosecondsPerItem);
        }
        return 0.0;
    };
    struct Ratio {
        const char* label;
        const char* ours;
        const char* baseline;
        double target;
    };
    const Ratio ratios[] = {
        {"TextToNumber / from_chars (realistic)", "TextToNumber realistic", "fast_float realistic",
         1.5},
        {"TextToNumber / from_chars (adversarial)", "TextToNumber adversarial",
         "fast_float adversarial", 2.0},
        {"NumberToText / to_chars(fixed, 2) (realistic)", "NumberToText realistic",
         "fmt {:.2f} realistic", 1.5},
        {"NumberToText / to_chars(fixed, 2) (adversarial)", "NumberToText adversarial",
         "fmt {:.2f} adversarial", 1.5},
    };
    std::printf("WebAssembly under node; from_chars is fast_float, to_chars {fmt}:\n");
    for (const Ratio& ratio : ratios) {
        const double ours = median(ratio.ours);
        const double baseline = median(ratio.baseline);
        std::printf("  %-48s = %5.2fx  (%7.1f vs %7.1f ns per item)  target <= %.1fx  %s\n",
                    ratio.label, ours / baseline, ours, baseline, ratio.target,
                    ours / baseline <= ratio.target ? "met" : "MISSED");
    }
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sink));
    return 0;
}
