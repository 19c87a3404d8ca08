// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zelvo::bench {

// "numerator / denominator": the CPU time of one benchmark over that of
// another, both run over the same inputs in the same process.
struct Ratio {
    enum class Bound { kNone, kAtMost, kAtLeast };

    std::string label;        // e.g. "TextToNumber / from_chars"
    std::string numerator;    // benchmark names, e.g. "BM_Parse_Ours/realistic"
    std::string denominator;  // e.g. "BM_Parse_FromChars/realistic"
    Bound bound = Bound::kNone;
    double limit = 0.0;
};

// The console output of Google Benchmark, followed by one line per ratio:
//
//   TextToNumber / from_chars   realistic    1.23x  (25.1 vs 20.4 ns per item)  target <= 1.5x  met
//
// With repetitions the medians are used, so one disturbed repetition on a
// busy machine does not decide.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // False when a ratio with a bound was measured and missed it.
    [[nodiscard]] bool AllTargetsMet() const { return allTargetsMet_; }
    // True when a benchmark reported an error instead of a time.
    [[nodiscard]] bool AnyRunFailed() const { return anyRunFailed_; }

private:
    struct Timing {
        double cpuNanoseconds = 0.0;
        double itemsPerIteration = 0.0;
        bool isMedian = false;
    };

    void PrintRatio(const Ratio& ratio);

    std::vector<Ratio> ratios_;
    std::map<std::string, Timing> timings_;
    bool allTargetsMet_ = true;
    bool anyRunFailed_ = false;
};

}  // namespace zelvo::bench
