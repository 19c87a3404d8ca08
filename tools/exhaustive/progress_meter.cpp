// SPDX-License-Identifier: MIT
#include "progress_meter.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Turns a count of finished work into a bar, a percentage and an estimate of the time left, with
// times rounded to whole seconds and minutes running on past 59; finish() draws the last state and
// ends the terminal's line.
std::string MinutesAndSeconds(double seconds) {
    const auto whole = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ProgressMeter::ProgressMeter(std::uint64_t total)
    : total_(total), onTerminal_(isatty(STDERR_FILENO) != 0) {}

void ProgressMeter::show(std::uint64_t done) {
    constexpr int kWidth = 40;
    const double fraction =
        total_ == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total_);
    const auto tenth = static_cast<int>(fraction * 10);
    // The initial -1 matches no tenth, so the first call prints even at 0 %.
    if (!onTerminal_ && tenth == lastTenthShown_) return;
    lastTenthShown_ = tenth;

    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Assumes a steady pace: 30 s for a quarter of the work gives 30 / 0.25 - 30 = 90 s, "1:30".
    // At 0 the division has no meaning.
    const std::string left = done == 0 ? "?" : MinutesAndSeconds(elapsed / fraction - elapsed);
    const auto filled = static_cast<int>(fraction * kWidth);
    std::fprintf(stderr, "%s[%s%s] %5.1f%%  elapsed %s  left %s%s", onTerminal_ ? "\r" : "",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(),
                 fraction * 100, MinutesAndSeconds(elapsed).c_str(), left.c_str(),
                 onTerminal_ ? "   " : "\n");
    std::fflush(stderr);
}

void ProgressMeter::finish(std::uint64_t done) {
    show(done);
    if (onTerminal_) std::fputc('\n', stderr);
}
