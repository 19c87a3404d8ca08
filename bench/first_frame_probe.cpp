// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a Qt program by bench/startup, this ends the
// process the moment its first frame is on screen and the work already queued
// behind it is done, so that a measurement from launch stops at the same
// point in every program, without any help from the program itself:
//
// - It watches for the first frame (first_frame_watch.h).
// - In the next round of the event loop it handles what is already waiting
//   (queued events, replies from the server) and then ends the process with
//   _exit: neither the event loop nor any destructor runs after the measured
//   point.
//
// If FIRST_FRAME_PROBE_REPORT names a file, the probe writes one line to it:
// the CLOCK_MONOTONIC time of the frame in nanoseconds and the peak resident
// set (VmHWM) in KiB. The programs measured never see the variable.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "first_frame_watch.h"

namespace {

long PeakResidentKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return kib;
}

void ReportAndExit(long long frameNanoseconds) {
    if (const char* path = std::getenv("FIRST_FRAME_PROBE_REPORT")) {
        if (std::FILE* report = std::fopen(path, "w")) {
            std::fprintf(report, "%lld %ld\n", frameNanoseconds, PeakResidentKiB());
            std::fclose(report);
        }
    }
    _exit(0);
}

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void StopAfterDrain() {
    const long long frameNanoseconds = MonotonicNanoseconds();
    probe::DrainEvents();
    ReportAndExit(frameNanoseconds);
}

void InstallWatch() { probe::WatchFirstFrame(&StopAfterDrain); }

[[gnu::constructor]] void RegisterWithQt() { qAddPreRoutine(&InstallWatch); }

}  // namespace
