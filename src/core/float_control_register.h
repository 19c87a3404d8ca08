// SPDX-License-Identifier: MIT
#pragma once

// The register that holds the floating-point control bits on each
// architecture, read and written whole, and which of its bits the core's
// results depend on:
//
//   kHeld       the control bits FloatEnvironmentScope holds
//   kDefined    their values in the environment the core is defined for
//   kRounding   the rounding mode's bits, kToNearest their value for round to
//               nearest with ties to even
//
// Bits outside kHeld (the sticky status flags, where the register has them,
// and control bits the core cannot be affected by) keep whatever value they
// have. WebAssembly has no such register (float_environment.h).

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#elif !defined(__aarch64__) && !(defined(__arm__) && defined(__ARM_FP))
#include <cfenv>
#endif

namespace zelvo::float_control {

#if defined(__x86_64__) || defined(__i386__)
// x86-64 and i386: MXCSR. Bits 0-5 are the status flags, 6 denormals-are-zero,
// 7-12 the exception masks, 13-14 the rounding mode, 15 flush-to-zero. All of
// 6-15 is held. The core computes in SSE only (on i386 it is built with
// -msse2 -mfpmath=sse), so MXCSR governs every operation it does. The x87
// control word is not held: on i386 the x87 unit only carries a float or
// double result back from a function, as the calling convention wants, and
// that load and store are exact whatever its rounding and precision.
using Word = std::uint32_t;
inline Word Read() noexcept { return _mm_getcsr(); }
inline void Write(Word word) noexcept { _mm_setcsr(word); }
inline constexpr Word kHeld = 0xffc0;
// Every exception masked, round to nearest, neither flush-to-zero nor
// denormals-are-zero: the processor's state after reset.
inline constexpr Word kDefined = 0x1f80;
inline constexpr Word kRounding = 0x6000;
inline constexpr Word kToNearest = 0x0000;

#elif defined(__aarch64__)
// aarch64: FPCR. Held: the trap enables (8-12 for invalid, divide by zero,
// overflow, underflow and inexact, 15 for a subnormal operand), the rounding
// mode (22-23) and flush-to-zero (24), all clear in the defined environment.
// The status flags live in FPSR, which is left alone. Not held: default NaN
// (25), which changes only a NaN's payload, never whether a result is one, and
// the half-precision bits, which the core does not use. The alternate
// handling bits FIZ and AH (bits 0 and 1, which would flush subnormal
// operands) arrived with Armv8.7; Debian's arm64 baseline is Armv8.0, where
// they do not exist, so they are not held either.
using Word = std::uint64_t;
inline Word Read() noexcept {
    Word word;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(word));
    return word;
}
inline void Write(Word word) noexcept { __asm__ __volatile__("msr fpcr, %0" : : "r"(word)); }
inline constexpr Word kRounding = Word{3} << 22;
inline constexpr Word kHeld = (Word{0x1f} << 8) | (Word{1} << 15) | kRounding | (Word{1} << 24);
inline constexpr Word kDefined = 0;
inline constexpr Word kToNearest = 0;

#elif defined(__arm__) && defined(__ARM_FP)
// 32-bit ARM with VFP (armhf): FPSCR. Held as on aarch64: the trap enables
// (8-12, 15), the rounding mode (22-23) and flush-to-zero (24), all clear in
// the defined environment. The status flags (0-4, 7) and the comparison flags
// (28-31) share the register and keep their values; default NaN (25) and the
// half-precision bit are not held, for the same reasons as on aarch64. The
// vector length and stride must be zero at every call by the calling
// convention, so they are not held. Debian's armhf compiles scalar
// arithmetic to VFP instructions, which obey FPSCR, never to NEON's, which
// would flush subnormals whatever it says.
using Word = std::uint32_t;
inline Word Read() noexcept {
    Word word;
    __asm__ __volatile__("vmrs %0, fpscr" : "=r"(word));
    return word;
}
inline void Write(Word word) noexcept { __asm__ __volatile__("vmsr fpscr, %0" : : "r"(word)); }
inline constexpr Word kRounding = Word{3} << 22;
inline constexpr Word kHeld = (Word{0x1f} << 8) | (Word{1} << 15) | kRounding | (Word{1} << 24);
inline constexpr Word kDefined = 0;
inline constexpr Word kToNearest = 0;

#else
// Every other architecture (s390x among them): what <cfenv> can set, which is
// the rounding mode; the whole word is the rounding mode, and all of it is
// held. Flush-to-zero is out of reach here: s390x has no such mode, and
// <cfenv> has no way to set one where it exists. <cfenv> cannot read whether
// a trap is enabled either, so the traps stay as the caller left them;
// Linux starts every program with all of them masked.
using Word = int;
inline Word Read() noexcept { return std::fegetround(); }
inline void Write(Word word) noexcept { std::fesetround(word); }
inline constexpr Word kHeld = ~0;
inline constexpr Word kDefined = FE_TONEAREST;
inline constexpr Word kRounding = ~0;
inline constexpr Word kToNearest = FE_TONEAREST;
#endif

}  // namespace zelvo::float_control
