// SPDX-License-Identifier: MIT
#pragma once

#if !defined(__wasm__)
#include <xmmintrin.h>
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
// a trap. All of it lives in the SSE control register, MXCSR: the core
// computes in SSE only, and so do the library conversions it calls, so the
// x87 control word is left as it is.
//
// The status flags are no part of what is saved and restored: they stay
// sticky across a call as for any arithmetic, and the checked arithmetic
// clears them before it raises an error, so an arithmetic error leaves them
// clear.
//
// The check costs one read of MXCSR; only a caller in another environment
// pays for the switch and the way back.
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
#else
class FloatEnvironmentScope {
public:
    FloatEnvironmentScope() noexcept : caller_(_mm_getcsr()) {
        if ((caller_ & kControlBits) != kDefinedControl) {
            _mm_setcsr(kDefinedControl | (caller_ & kStatusFlags));
        }
    }

    ~FloatEnvironmentScope() {
        if ((caller_ & kControlBits) != kDefinedControl) {
            _mm_setcsr((caller_ & kControlBits) | (_mm_getcsr() & kStatusFlags));
        }
    }

    FloatEnvironmentScope(const FloatEnvironmentScope&) = delete;
    FloatEnvironmentScope& operator=(const FloatEnvironmentScope&) = delete;

private:
    // MXCSR: bits 0-5 are the status flags, 6 denormals-are-zero, 7-12 the
    // exception masks, 13-14 the rounding mode and 15 flush-to-zero.
    static constexpr unsigned kStatusFlags = 0x003f;
    static constexpr unsigned kControlBits = 0xffc0;
    // All exceptions masked, round to nearest, neither flush-to-zero nor
    // denormals-are-zero: the processor's state after reset.
    static constexpr unsigned kDefinedControl = 0x1f80;

    unsigned caller_;
};
#endif

}  // namespace zelvo
