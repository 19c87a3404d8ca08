// SPDX-License-Identifier: MIT
#pragma once

#if !defined(__wasm__)
#include "float_control_register.h"
#endif

namespace zelvo {

// Holds the floating-point environment the core's results are defined for,
// from its construction to its end, and then gives the caller's back, also
// when an error unwinds through it.
//
// Why: the environment belongs to the thread, not to us. A library or plug-in
// loaded into the process can leave flush-to-zero, denormals-are-zero or
// another rounding mode behind (a shared library built with -ffast-math sets
// flush-to-zero when it is loaded), and then 1;1e-20;0 would show a double
// root, because D = 2.5e-41 is subnormal and would be flushed to zero. Solve
// holds one of these for each press of the button; TextToNumber and
// NumberToText need none, since their results cannot depend on the
// environment (docs/number-text.md).
//
// The environment: round to nearest with ties to even, subnormal results
// and operands kept (no flush-to-zero, no denormals-are-zero), and every
// exception masked, so that an overflow or an invalid operation gives the
// infinity or NaN that the checked arithmetic turns into its error instead of
// a trap. What of it each architecture's control register holds, and what it
// cannot, is written down in float_control_register.h:
//
//   x86-64, i386  MXCSR: all of it
//   aarch64       FPCR: all of it
//   armhf         FPSCR: all of it
//   others        <cfenv>: the rounding mode; no flush-to-zero to clear
//                 (s390x has none), traps as the caller left them
//
// The status flags are no part of what is saved and restored: they stay
// sticky across a call as for any arithmetic, and the checked arithmetic
// clears them before it raises an error, so an arithmetic error leaves them
// clear.
//
// The check costs one read of the control register; only a caller in another
// environment pays for the switch and the way back.
#if defined(__wasm__)
// WebAssembly has one floating-point environment, fixed by the standard:
// round to nearest with ties to even, subnormals kept, no traps; the
// instruction set has no way to change it. So there is nothing to set or to
// give back, and -ffp-contract=off still keeps every operation rounded once.
// Solve keeps its scope all the same, as on every other target.
class [[maybe_unused]] FloatEnvironmentScope {
public:
    FloatEnvironmentScope() noexcept = default;
    FloatEnvironmentScope(const FloatEnvironmentScope&) = delete;
    FloatEnvironmentScope& operator=(const FloatEnvironmentScope&) = delete;
};

inline bool RoundsToNearest() noexcept { return true; }
#else
class FloatEnvironmentScope {
public:
    FloatEnvironmentScope() noexcept : caller_(float_control::Read()) {
        using namespace float_control;
        if ((caller_ & kHeld) != kDefined) Write((caller_ & ~kHeld) | kDefined);
    }

    ~FloatEnvironmentScope() {
        using namespace float_control;
        if ((caller_ & kHeld) != kDefined) Write((caller_ & kHeld) | (Read() & ~kHeld));
    }

    FloatEnvironmentScope(const FloatEnvironmentScope&) = delete;
    FloatEnvironmentScope& operator=(const FloatEnvironmentScope&) = delete;

private:
    float_control::Word caller_;
};

// Whether the thread rounds to nearest with ties to even right now, from the
// same one register read.
inline bool RoundsToNearest() noexcept {
    using namespace float_control;
    return (Read() & kRounding) == kToNearest;
}
#endif

}  // namespace zelvo
