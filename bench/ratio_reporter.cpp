// SPDX-License-Identifier: MIT
#include "ratio_reporter.h"

#include <cstdio>
#include <utility>

namespace zelvo::bench {
namespace {

// Brings times to one unit, since each benchmark may report in its own: 2.5 in microseconds
// becomes 2500. Nanoseconds leave the switch and are returned unchanged.
double ToNanoseconds(double time, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kSecond:
            return time * 1e9;
        case benchmark::kMillisecond:
            return time * 1e6;
        case benchmark::kMicrosecond:
            return time * 1e3;
        case benchmark::kNanosecond:
            break;
    }
    return time;
}

const char* BoundText(Ratio::Bound bound) {
    switch (bound) {
        case Ratio::Bound::kAtMost:
            return "<=";
        case Ratio::Bound::kAtLeast:
            return ">=";
        case Ratio::Bound::kNone:
            break;
    }
    return "";
}

}  // namespace

RatioReporter::RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

// May be called many times, and timings_ gathers the results across calls until Finalize compares
// them. The base class call keeps the normal console table.
void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A failed run carries no usable time, so it only sets the flag and adds no timing.
        if (run.error_occurred) {
            anyRunFailed_ = true;
            continue;
        }
        // Of the aggregates only the median counts; mean, standard deviation and the like are
        // skipped.
        const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !isMedian) continue;
        // Single repetitions and their median share this key, so the median replaces the single
        // times. Without a median, the last single run stays.
        Timing& timing = timings_[run.run_name.str()];
        if (timing.isMedian && !isMedian) continue;
        timing.cpuNanoseconds = ToNanoseconds(run.GetAdjustedCPUTime(), run.time_unit);
        timing.isMedian = isMedian;
        // The benchmarks report items per second of CPU time; one iteration
        // handles the whole corpus.
        const auto items = run.counters.find("items_per_second");
        if (items != run.counters.end() && items->second.value > 0.0) {
            // Rate times seconds per iteration gives the items: 5e7 per second at 20000 ns is 5e7
            // * 20000 * 1e-9 = 1000.
            timing.itemsPerIteration = items->second.value * timing.cpuNanoseconds * 1e-9;
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    // The wording goes by the first entry of the map, taken to speak for the whole run.
    std::printf("\nRatios (CPU time, %s):\n", timings_.empty() || !timings_.begin()->second.isMedian
                                                  ? "single runs"
                                                  : "medians of repetitions");
    for (const Ratio& ratio : ratios_) PrintRatio(ratio);
    // Has to follow the loop, because PrintRatio is what clears allTargetsMet_.
    std::printf(allTargetsMet_ ? "All targets met.\n" : "Some targets were MISSED.\n");
    if (anyRunFailed_) std::printf("A benchmark FAILED; see its error above.\n");
    std::fflush(stdout);
}

void RatioReporter::PrintRatio(const Ratio& ratio) {
    const auto numerator = timings_.find(ratio.numerator);
    const auto denominator = timings_.find(ratio.denominator);
    if (numerator == timings_.end() || denominator == timings_.end()) {
        // A filtered run leaves pairs incomplete; say so without failing.
        if (numerator != timings_.end() || denominator != timings_.end()) {
            std::printf("  %-50s   not measured: run %s and %s together\n", ratio.label.c_str(),
                        ratio.numerator.c_str(), ratio.denominator.c_str());
        }
        return;
    }
    const Timing& top = numerator->second;
    const Timing& bottom = denominator->second;
    // Divides times per iteration, so it compares like with like only if both benchmarks handle
    // equally many items in each.
    const double value = top.cpuNanoseconds / bottom.cpuNanoseconds;
    std::printf("  %-50s = %6.2fx", ratio.label.c_str(), value);
    if (top.itemsPerIteration > 0.0 && bottom.itemsPerIteration > 0.0) {
        std::printf("  (%8.1f vs %8.1f ns per item)", top.cpuNanoseconds / top.itemsPerIteration,
                    bottom.cpuNanoseconds / bottom.itemsPerIteration);
    }
    if (ratio.bound != Ratio::Bound::kNone) {
        // A value equal to the limit meets it. The unrounded value is compared, so 1.504 prints as
        // 1.50x and still misses a limit of 1.5.
        const bool met =
            ratio.bound == Ratio::Bound::kAtMost ? value <= ratio.limit : value >= ratio.limit;
        // Once false it stays false, whatever later ratios give.
        allTargetsMet_ = allTargetsMet_ && met;
        std::printf("  target %s %gx  %s", BoundText(ratio.bound), ratio.limit,
                    met ? "met" : "MISSED");
    }
    std::printf("\n");
}

}  // namespace zelvo::bench
