// SPDX-License-Identifier: MIT
// Runs every benchmark and prints each one's ratio to its baseline, measured
// in the same run. Exits with 1 when a result disagrees with its baseline, a
// benchmark fails or a target is missed, so that a script can tell.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "agreement.h"
#include "ratio_reporter.h"

namespace {

using zelvo::bench::Ratio;

// The bound's limit on each corpus.
struct Limits {
    // Zero goes with Bound::kNone, the default of AddBothCorpora, where no limit is set.
    double realistic = 0.0;
    double adversarial = 0.0;
};

// Appends two ratios, one per corpus. The benchmark names come without their corpus, because the
// suffix added here has to match the name BENCHMARK_CAPTURE registers: "BM_Format_Ours" becomes
// "BM_Format_Ours/realistic".
void AddBothCorpora(std::vector<Ratio>& ratios, const std::string& label,
                    const std::string& numerator, const std::string& denominator,
                    Ratio::Bound bound = Ratio::Bound::kNone, Limits limits = {}) {
    // Only the first pair spells out its type; the element type is deduced from it, and the second
    // pair's braces then convert to it.
    for (const auto& [corpus, limit] :
         {std::pair<std::string, double>{"realistic", limits.realistic},
          {"adversarial", limits.adversarial}}) {
        ratios.push_back({label + " (" + corpus + ")", numerator + "/" + corpus,
                          denominator + "/" + corpus, bound, limit});
    }
}

std::vector<Ratio> Ratios() {
    std::vector<Ratio> ratios;
    AddBothCorpora(ratios, "TextToNumber / from_chars", "BM_Parse_Ours", "BM_Parse_FromChars",
                   Ratio::Bound::kAtMost, {1.5, 2.0});
    // Our own code stands on both sides, so this ratio shows what switching the floating-point
    // environment costs.
    AddBothCorpora(ratios, "TextToNumber, foreign caller / own environment",
                   "BM_Parse_OursForeignCaller", "BM_Parse_Ours");
    AddBothCorpora(ratios, "TextToNumber / strtod", "BM_Parse_Ours", "BM_Parse_Strtod");
    // The baseline is the numerator here, so larger is better and the bound turns round: 3.0 asks
    // that QLocale take at least three times as long as ours.
    AddBothCorpora(ratios, "QLocale::toDouble / TextToNumber", "BM_Parse_QLocale", "BM_Parse_Ours",
                   Ratio::Bound::kAtLeast, {3.0, 3.0});
    AddBothCorpora(ratios, "NumberToText / to_chars(fixed, 2)", "BM_Format_Ours",
                   "BM_Format_ToChars", Ratio::Bound::kAtMost, {1.5, 1.5});
    AddBothCorpora(ratios, "NumberToText / snprintf(\"%.2f\")", "BM_Format_Ours",
                   "BM_Format_Snprintf");
    AddBothCorpora(ratios, "QLocale::toString / NumberToText", "BM_Format_QLocale",
                   "BM_Format_Ours");
    // Solve has a realistic corpus only, so its names are written out whole.
    ratios.push_back({"Solve / strtod + float + snprintf (realistic)", "BM_Solve_Ours/realistic",
                      "BM_Solve_CLibrary/realistic"});
    ratios.push_back({"Solve, foreign caller / own environment (realistic)",
                      "BM_Solve_OursForeignCaller/realistic", "BM_Solve_Ours/realistic"});
    return ratios;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the flags it knows out of argv, so it must run before the check for leftovers.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::printf("Agreement with the baselines, checked before timing:\n");
    // Each result is stored before any is tested, so a failure in one check doesn't keep the
    // others from printing their summaries.
    const bool parseAgrees = zelvo::bench::ParseResultsAgree();
    const bool formatAgrees = zelvo::bench::FormatResultsAgree();
    const bool solveAgrees = zelvo::bench::SolveResultsAgree();
    if (!parseAgrees || !formatAgrees || !solveAgrees) {
        std::printf("Results disagree with a baseline; nothing timed.\n");
        return 1;
    }
    std::printf("\n");
    // Output to a file or pipe is held in a buffer; this puts the summary out before the long
    // timing run.
    std::fflush(stdout);

    zelvo::bench::RatioReporter reporter(Ratios());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Zero needs both: targets met and no failed run.
    return reporter.AllTargetsMet() && !reporter.AnyRunFailed() ? 0 : 1;
}
