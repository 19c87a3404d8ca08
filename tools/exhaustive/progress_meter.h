// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// A progress bar with the time left, drawn on standard error. On a terminal it
// redraws one line; otherwise (a test log) it writes a line per tenth of the work.
class ProgressMeter {
public:
    explicit ProgressMeter(std::uint64_t total);

    // Called by the thread that watches the workers.
    void show(std::uint64_t done);
    void finish(std::uint64_t done);

private:
    std::uint64_t total_;
    bool onTerminal_;
    int lastTenthShown_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
