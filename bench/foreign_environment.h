// SPDX-License-Identifier: MIT
#pragma once

#include <xmmintrin.h>

#include <cfenv>

namespace zelvo::bench {

// What a library loaded into the process may leave behind: flush-to-zero,
// denormals-are-zero and rounding upward, held from construction to the end
// of the scope. Under it each entry of the core has to switch to its own
// environment and back, which is what the benchmarks with "ForeignCaller" in
// their names time.
class ForeignEnvironment {
public:
    ForeignEnvironment() noexcept : ownCsr_(_mm_getcsr()), ownRounding_(std::fegetround()) {
        std::fesetround(FE_UPWARD);
        _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
    }
    ~ForeignEnvironment() {
        std::fesetround(ownRounding_);
        _mm_setcsr(ownCsr_);
    }
    ForeignEnvironment(const ForeignEnvironment&) = delete;
    ForeignEnvironment& operator=(const ForeignEnvironment&) = delete;

private:
    static constexpr unsigned kFlushToZero = 1u << 15;
    static constexpr unsigned kDenormalsAreZero = 1u << 6;

    unsigned ownCsr_;
    int ownRounding_;
};

}  // namespace zelvo::bench
