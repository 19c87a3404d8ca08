// SPDX-License-Identifier: MIT
// The solve computation from three texts to five texts, against the same
// formula written plainly with the C library: strtod, unchecked float
// arithmetic and snprintf("%.2f"). The difference is what our checked
// arithmetic and our number texts cost in a whole click.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "agreement.h"
#include "corpus.h"
#include "foreign_environment.h"
#include "number_settings.h"
#include "result_fields.h"
#include "solve.h"

namespace zelvo::bench {
namespace {

// The buffer holds any float: the largest has 39 digits before the point, and with sign, point and
// two decimals that makes 43 characters.
std::string WriteWithSnprintf(float value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Reads a double and then narrows it, so the value is rounded to float before any arithmetic, and
// the formula runs in float throughout.
float ReadWithStrtod(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// The same steps and roundings as Solve, without overflow and NaN checks and
// without grouping.
Solution SolveWithCLibrary(const SolveCase& equation) {
    // Relies on plainTexts holding the coefficients in the order a, b, c, the order in which
    // SolveOurs passes the German texts.
    const float a = ReadWithStrtod(equation.plainTexts[0]);
    const float b = ReadWithStrtod(equation.plainTexts[1]);
    const float c = ReadWithStrtod(equation.plainTexts[2]);
    Solution solution;
    if (a != 0.0f) {
        const float p = b / a;
        const float q = c / a;
        // Works on x² + px + q = 0, where the discriminant is (p/2)² - q. For 1, -3, 2 that is 9 *
        // 0.25 - 2 = 0.25, so root is 0.5, half is 1.5, and the solutions are 2 and 1.
        const float discriminant = p * p * 0.25f - q;
        if (discriminant > 0.0f) {
            const float half = -p * 0.5f;
            const float root = std::sqrt(discriminant);
            float x1 = root + half;
            float x2 = half - root;
            // The root of larger magnitude without cancellation, the other
            // from the product of the roots.
            if (std::isfinite(half) && std::isfinite(root) && half != 0.0f) {
                // The sign of half tells which sum adds two numbers of like sign and keeps its
                // digits. For 1, -1000000, 10000, half and root are both close to 500000, and half
                // - root would lose nearly all its digits, while q / x1 gives about 0.01. With
                // half at 0 the roots are plus and minus root, and nothing cancels.
                if (half > 0.0f) {
                    x2 = q / x1;
                } else {
                    x1 = q / x2;
                }
            }
            // Keeps x1 the larger root even if rounding in the quotient puts two nearly equal
            // roots the wrong way round.
            if (x2 > x1) std::swap(x1, x2);
            solution.x1 = WriteWithSnprintf(x1);
            solution.x2 = WriteWithSnprintf(x2);
        } else if (discriminant == 0.0f) {
            solution.x12 = WriteWithSnprintf(-p * 0.5f);
        } else {
            solution.bemerkungen = kNoRealSolution;
        }
    } else if (b != 0.0f) {
        // With a at 0 the equation is bx + c = 0: b = 2 and c = -3 give 1.50.
        solution.xlin = WriteWithSnprintf(-c / b);
    } else {
        // With a and b both 0 only c = 0 is left, which is true for every x or for none.
        solution.bemerkungen = c != 0.0f ? kNoRealSolution : kInfinitelyManySolutions;
    }
    return solution;
}

// The order matters: the grouping points go first, then the comma becomes the point, so
// "1.000.000,00" turns into "1000000.00". The other way round the decimal point would be erased
// too.
std::string ToPlain(std::string german) {
    std::erase(german, '.');
    std::replace(german.begin(), german.end(), ',', '.');
    return german;
}

// Ordered from best to worst, because CompareSolutions picks the worst field with std::max. A new
// value has to go in at its rank.
enum class Agreement { kSame, kRoundedByOurRule, kDifferent };

// Our texts group thousands with "." and write a decimal comma; numbers may
// also differ by our rounding (halves up, ten significant digits).
Agreement CompareField(const std::string& ours, const std::string& reference) {
    if (ours == reference) return Agreement::kSame;
    const bool isNumber = ours != kNoValue && ours != kNoRealSolution &&
                          ours != kInfinitelyManySolutions && reference != kNoValue;
    // Equal texts have already returned, so a message or a missing value on our side can only be a
    // real difference here.
    if (!isNumber) return Agreement::kDifferent;
    const std::string plain = ToPlain(ours);
    // A negative value that rounds to zero is written without its sign.
    if (plain == reference || (plain == "0.00" && reference == "-0.00")) return Agreement::kSame;
    const double oursValue = std::strtod(plain.c_str(), nullptr);
    const double referenceValue = std::strtod(reference.c_str(), nullptr);
    // The absolute part allows one step in the second decimal, with a little slack because 0.01
    // has no exact double: 2.35 against 2.34 passes, 2.36 does not. The relative part allows for
    // ten significant digits and takes over for large values, reaching about 1000 at 1e12.
    return std::fabs(oursValue - referenceValue) <= 0.01000001 + 1e-9 * std::fabs(referenceValue)
               ? Agreement::kRoundedByOurRule
               : Agreement::kDifferent;
}

// Compares the solutions field by field through the member pointers in kResultFields, so a field
// missing from that table is not checked. One differing field makes the whole solution differ.
Agreement CompareSolutions(const Solution& ours, const Solution& reference) {
    Agreement worst = Agreement::kSame;
    for (const ResultField& field : kResultFields) {
        worst = std::max(worst, CompareField(ours.*field.text, reference.*field.text));
    }
    return worst;
}

// Shared by the timing and the agreement check, so both run Solve with the same arguments and
// settings.
Solution SolveOurs(const SolveCase& equation) {
    return Solve(equation.germanTexts[0], equation.germanTexts[1], equation.germanTexts[2],
                 kGermanSettings);
}

void BM_Solve_Ours(benchmark::State& state) {
    const std::vector<SolveCase>& cases = RealisticSolveCorpus();
    for (auto _ : state) {
        for (const SolveCase& equation : cases) {
            // Hands the address of the texts to the compiler barrier, so their contents cannot be
            // treated as known and the solve is done anew on each pass.
            benchmark::DoNotOptimize(equation.germanTexts.data());
            Solution solution = SolveOurs(equation);
            benchmark::DoNotOptimize(solution);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cases.size()));
}

// The same with each click switching the environment and back.
void BM_Solve_OursForeignCaller(benchmark::State& state) {
    // Must stay in scope while BM_Solve_Ours runs its loop; otherwise this would time the same
    // thing as the plain benchmark.
    const ForeignEnvironment foreign;
    BM_Solve_Ours(state);
}

void BM_Solve_CLibrary(benchmark::State& state) {
    const std::vector<SolveCase>& cases = RealisticSolveCorpus();
    for (auto _ : state) {
        for (const SolveCase& equation : cases) {
            benchmark::DoNotOptimize(equation.plainTexts.data());
            // Returns a full Solution as Solve does, so building the result strings is part of the
            // time on both sides.
            Solution solution = SolveWithCLibrary(equation);
            benchmark::DoNotOptimize(solution);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cases.size()));
}

// The explicit name adds the corpus suffix that BENCHMARK_CAPTURE gives the parse benchmarks, and
// it is the name under which the run is reported.
BENCHMARK(BM_Solve_Ours)->Name("BM_Solve_Ours/realistic");
BENCHMARK(BM_Solve_OursForeignCaller)->Name("BM_Solve_OursForeignCaller/realistic");
BENCHMARK(BM_Solve_CLibrary)->Name("BM_Solve_CLibrary/realistic");

}  // namespace

// Solves each equation both ways, outside any timing. Results that differ only by the rounding
// rule are counted apart and do not fail the check.
bool SolveResultsAgree() {
    int identical = 0;
    int rounded = 0;
    int wrong = 0;
    for (const SolveCase& equation : RealisticSolveCorpus()) {
        const Solution ours = SolveOurs(equation);
        switch (CompareSolutions(ours, SolveWithCLibrary(equation))) {
            case Agreement::kSame:
                ++identical;
                break;
            case Agreement::kRoundedByOurRule:
                ++rounded;
                break;
            case Agreement::kDifferent:
                // Prints the texts and our fields for the first disagreement only; later ones just
                // raise the count.
                if (wrong++ == 0) {
                    std::printf("    first disagreement: \"%s\" \"%s\" \"%s\" ->",
                                equation.germanTexts[0].c_str(), equation.germanTexts[1].c_str(),
                                equation.germanTexts[2].c_str());
                    // Starts as a blank and becomes a bar after the first field, so the fields
                    // read as "a | b | c" with no bar at either end.
                    const char* separator = " ";
                    for (const ResultField& field : kResultFields) {
                        std::printf("%s%s", separator, (ours.*field.text).c_str());
                        separator = " | ";
                    }
                    std::printf("\n");
                }
                break;
        }
    }
    std::printf("  solve  %-11s %-34s %5d identical, %4d rounded differently, %4d wrong\n",
                "realistic", "Solve vs C library", identical, rounded, wrong);
    return wrong == 0;
}

}  // namespace zelvo::bench
