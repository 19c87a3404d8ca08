// SPDX-License-Identifier: MIT
#pragma once

#include <cstring>
#include <type_traits>

namespace zelvo {

// The object representation of `from` as a `To`: what std::bit_cast does,
// which the standard library of the WebAssembly build (libc++ 13) lacks.
template <typename To, typename From>
[[nodiscard]] To BitCopy(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace zelvo
