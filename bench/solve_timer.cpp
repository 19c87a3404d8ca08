// SPDX-License-Identifier: MIT
// The native side of the page's solve benchmark (bench/run-page): times Solve over
// the equations on standard input, one per line as three tab-separated German
// texts, with the outcome a screen reader hears, the core's whole work for a
// press as the page's side times its WebAssembly build of it, and prints the
// median nanoseconds per solve of five rounds. The web build makes it a node
// program too (build/web/solve_timer.js): the same work in WebAssembly with no
// page around it, the floor under the page's side.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "number_settings.h"
#include "outcome.h"
#include "result_fields.h"
#include "solve.h"

namespace {

using Equation = std::array<std::string, 3>;

std::vector<Equation> ReadEquations() {
    std::vector<Equation> equations;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        equations.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1),
                             line.substr(second + 1)});
    }
    return equations;
}

// Solves every equation `repeats` times; the total length of the texts keeps
// the work from being optimised away and is checked by the caller.
std::size_t SolveAll(const std::vector<Equation>& equations, int repeats) {
    std::size_t written = 0;
    for (int r = 0; r < repeats; ++r) {
        for (const Equation& e : equations) {
            const zelvo::Solution s = zelvo::Solve(e[0], e[1], e[2], zelvo::kGermanSettings);
            for (const zelvo::ResultField& field : zelvo::kResultFields) {
                written += (s.*field.text).size();
            }
            written += zelvo::Outcome(s).size();
        }
    }
    return written;
}

}  // namespace

int main() {
    const std::vector<Equation> equations = ReadEquations();
    if (equations.empty()) {
        std::fprintf(stderr, "no equations on standard input\n");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    // Enough repeats for a round of at least 200 ms.
    int repeats = 1;
    while (true) {
        const auto start = Clock::now();
        SolveAll(equations, repeats);
        if (Clock::now() - start >= std::chrono::milliseconds(200)) break;
        repeats *= 2;
    }
    const std::size_t expected = SolveAll(equations, 1) * static_cast<std::size_t>(repeats);
    std::vector<double> perSolve;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        const std::size_t written = SolveAll(equations, repeats);
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        if (written != expected) {
            std::fprintf(stderr, "a round wrote %zu bytes of results, not %zu\n", written,
                         expected);
            return 1;
        }
        perSolve.push_back(elapsed.count() / static_cast<double>(static_cast<std::size_t>(repeats) *
                                                                 equations.size()));
    }
    std::sort(perSolve.begin(), perSolve.end());
    std::printf("%.1f\n", perSolve[2]);
    return 0;
}
