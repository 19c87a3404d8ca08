// SPDX-License-Identifier: MIT
#pragma once

// What a library loaded into the process may leave in this architecture's
// floating-point control register, for the tests that call the core from
// such an environment.

#include <cfenv>
#include <ostream>

#include "float_control_register.h"

namespace zelvo {

struct CallerEnvironment {
    const char* name;
    int rounding;
    float_control::Word setBits;      // control bits switched on
    float_control::Word clearedBits;  // control bits switched off
    // What the environment does, so that a row that failed to take effect
    // cannot pass unnoticed: tiny results become zero, and subnormal operands
    // count as zero.
    bool flushesResults;
    bool flushesOperands;
};

inline void PrintTo(const CallerEnvironment& row, std::ostream* out) { *out << row.name; }

#if defined(__x86_64__) || defined(__i386__)
// MXCSR.
constexpr float_control::Word kDenormalsAreZero = 1u << 6;
constexpr float_control::Word kFlushToZero = 1u << 15;
constexpr float_control::Word kInvalidZeroDivideOverflowMasks = (1u << 7) | (1u << 9) | (1u << 10);

constexpr CallerEnvironment kCallerEnvironments[] = {
    {"flush_to_zero", FE_TONEAREST, kFlushToZero, 0, true, false},
    {"denormals_are_zero", FE_TONEAREST, kDenormalsAreZero, 0, false, true},
    {"upward", FE_UPWARD, 0, 0, false, false},
    {"downward", FE_DOWNWARD, 0, 0, false, false},
    {"toward_zero", FE_TOWARDZERO, 0, 0, false, false},
    {"upward_flushing_subnormals", FE_UPWARD, kFlushToZero | kDenormalsAreZero, 0, true, true},
    {"trapping_overflow_and_invalid", FE_TONEAREST, 0, kInvalidZeroDivideOverflowMasks, false,
     false},
};
#elif defined(__aarch64__) || (defined(__arm__) && defined(__ARM_FP))
// FPCR on aarch64, FPSCR on armhf: the same bits. Flush-to-zero flushes
// subnormal operands as well as results. No row enables a trap: most ARM
// cores, and qemu, keep those bits at zero whatever is written to them.
constexpr float_control::Word kFlushToZero = float_control::Word{1} << 24;

constexpr CallerEnvironment kCallerEnvironments[] = {
    {"flush_to_zero", FE_TONEAREST, kFlushToZero, 0, true, true},
    {"upward", FE_UPWARD, 0, 0, false, false},
    {"downward", FE_DOWNWARD, 0, 0, false, false},
    {"toward_zero", FE_TOWARDZERO, 0, 0, false, false},
    {"upward_flushing_subnormals", FE_UPWARD, kFlushToZero, 0, true, true},
};
#else
// Only the rounding mode can be set here.
constexpr CallerEnvironment kCallerEnvironments[] = {
    {"upward", FE_UPWARD, 0, 0, false, false},
    {"downward", FE_DOWNWARD, 0, 0, false, false},
    {"toward_zero", FE_TOWARDZERO, 0, 0, false, false},
};
#endif

}  // namespace zelvo
