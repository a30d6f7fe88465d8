#pragma once

// The build option PULP_VALIDATE (on in the sanitizer presets) makes the runtime check its own
// indexes against the state they index after every change (see Runtime.h). Off, the checks are
// compiled out.
#ifndef PULP_VALIDATE
#define PULP_VALIDATE 0
#endif

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr bool kValidate = PULP_VALIDATE != 0;

// Whether a check over `size` items is due at this call, counted in `calls`: at every call for
// indexes of up to a few hundred items (every unit test's), and for larger ones spaced so that
// each call checks about that many on average. A whole-level run in a sanitizer build then
// costs minutes, not hours, and still checks each index many times over.
inline bool validationDue(std::uint64_t& calls, std::size_t size) {
    constexpr std::size_t kItemsPerCall = 256;
    return ++calls % (size / kItemsPerCall + 1) == 0;
}

}  // namespace platform
